/*
 * Turns a press and its release into a step back, a step on or a tap. Update filters the input and
 * records both points, Release compares them, and the step methods change currentChapter before
 * MoveCamera starts the CameraMove coroutine. The choice reaches GameData::CurrentScenePlayer when
 * that coroutine ends, and Start reads it back to open at the same stop. Stops count from 1 and
 * cats from 0, hence the shifts by one.
 */
#include "screens/select_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/menu_state.h"
#include "common/pim_events.h"
#include "common/run_types.h"
#include "common/saved_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math_util.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "run/game_controller.h"

namespace {

constexpr float kDragPixels = 20.0f;
constexpr int kBootScene = 0;

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

// Without a run controller the state counts as SelectPlayer, so the carousel still takes input.
GameState runState() { return GameController::Static ? GameController::Static->currentGameState : GameState::SelectPlayer; }

}  // namespace

SelectScene::InputPath SelectScene::platformInputPath() {
#if defined(__ANDROID__)
    return InputPath::Touch;
#elif defined(__linux__) || defined(_WIN32) || defined(__APPLE__)
    return InputPath::Mouse;
#else
    return InputPath::None;
#endif
}

bool SelectScene::isCatOwned(int index) {
    if (index == 0) return true;
    // A negative index is refused before a key is built from it, and a cat with no saved purchase
    // reads as 0, not owned.
    return index > 0 && eng::SaveStore::getInt(Keys::isPlayerPurchased(index), 0) == 1;
}

void SelectScene::Start() {
    _transform = transform();
    m_Camera = gameObject()->getComponentInChildren<eng::Camera>(true);
    // A restart and a plain menu start alike open at the chosen cat's stop: the selection made
    // in the roster (or on the carousel before a play-again) is kept, for every cat.
    const int chosen = GameData::CurrentScenePlayer;
    // With two stops, 0 and 1 are valid; a 2 opens at the first stop and leaves the saved choice
    // as it was.
    if (chosen < 0 || chosen >= totalChapter) {
        eng::Log::warning("carousel: no stop for cat " + std::to_string(chosen) + "; starting at the first");
        currentChapter = 1;
    } else {
        currentChapter = chosen + 1;
        // Counts on the camera standing at stop 1 in the scene: cat 1 with stops 100 apart moves
        // it 100 forward.
        _transform->setPosition(_transform->position() + _transform->forward() * (static_cast<float>(chosen) * betweenDistance));
    }
    setShown(LeftBtn, currentChapter != 1);
    setShown(RightBtn, currentChapter != totalChapter);
}

void SelectScene::Update() {
    if (eng::Time::timeScale() == 0.0f) return;
    if (MenuShared::currentScreen != MenuScreens::MainMenu) return;
    if (runState() != GameState::SelectPlayer) return;
    // Keeps a click on an arrow button from also being read as a drag or a tap.
    if (eng::UiSystem::instance().isPointerOverUi()) return;
    switch (inputPath) {
        case InputPath::Mouse:
            if (moving) return;
            if (eng::Input::getMouseButtonDown(0)) beginPoint = eng::Input::mousePosition();
            if (eng::Input::getMouseButtonUp(0)) {
                pressendPoint = eng::Input::mousePosition();
                Release();
            }
            break;
        case InputPath::Touch: {
            // The count is tested before touch 0 is read, since there may be no finger down.
            if (moving || eng::Input::touchCount() == 0) return;
            const eng::Touch& touch = eng::Input::getTouch(0);
            if (touch.phase == eng::TouchPhase::Began) beginPoint = touch.position;
            if (touch.phase == eng::TouchPhase::Ended) {
                pressendPoint = touch.position;
                Release();
            }
            break;
        }
        case InputPath::None: break;
    }
}

// Both limits are strict: from x 100 to 121 is 21 pixels and steps back, while to 120 is exactly
// 20 and counts as a tap.
void SelectScene::Release() {
    dis = pressendPoint.x - beginPoint.x;
    if (dis > kDragPixels) {
        PreviousScene();
    } else if (dis < -kDragPixels) {
        NextScene();
    } else {
        GiftPick();
    }
}

void SelectScene::PreviousScene() {
    // Steps first and checks after: at stop 1 the count falls to 0 and is put back to 1, with no
    // camera move.
    currentChapter -= 1;
    if (currentChapter >= 1) {
        MoveCamera(-betweenDistance);
        setShown(LeftBtn, currentChapter != 1);
        setShown(RightBtn, true);
    } else {
        currentChapter = 1;
    }
}

void SelectScene::NextScene() {
    // The same at the far end: on stop 2 of 2 the count reaches 3 and returns to 2.
    currentChapter += 1;
    if (currentChapter <= totalChapter) {
        setShown(RightBtn, currentChapter != totalChapter);
        setShown(LeftBtn, true);
        MoveCamera(betweenDistance);
    } else {
        currentChapter = totalChapter;
    }
}

void SelectScene::BackMainScene() { eng::SceneManager::loadScene(kBootScene); }

void SelectScene::MoveCamera(float along) {
    if (!_transform) return;
    // A second move while one runs (the arrows do not wait) carries on from where the first was
    // going, so the camera always comes to rest on a stop.
    const glm::vec3 from = moving ? targetPosition : _transform->position();
    // The old coroutine must stop first, or two of them would write the transform in the same
    // frames. Caught at 40 on the way from 0 to 100, the camera goes on from 40 to 200.
    if (moving) stopCoroutine(mMove);
    position = _transform->position();
    targetPosition = from + _transform->forward() * along;
    mMove = startCoroutine(CameraMove());
}

eng::Routine SelectScene::CameraMove() {
    moving = true;
    float t = 0.0f;
    while (t < 1.0f) {
        // 0.5 per second at the ends, 5.5 in the middle: about 0.48 s, whatever the time scale.
        t += (0.5f - std::fabs(0.5f - t) + 0.05f) * eng::Time::unscaledDeltaTime() * 10.0f;
        // The last step can carry t past 1; the clamp makes the camera land exactly on the target.
        _transform->setPosition(glm::mix(position, targetPosition, eng::clamp01(t)));
        co_await eng::WaitNextFrame{};
    }
    // Reached only by a move that runs to its end, so a stop passed over by a second move is never
    // chosen.
    moving = false;
    // A cat that is not owned never runs: its stop shows its price and the way to the roster.
    const int shown = currentChapter - 1;
    if (isCatOwned(shown)) GameData::CurrentScenePlayer = shown;
}

void SelectScene::GiftPick() {
    if (!m_Camera) return;
    ray = m_Camera->screenPointToRay(pressendPoint);
    // Clears what the previous tap hit before casting again.
    hit = eng::RaycastHit{};
    if (!eng::Physics::raycast(ray.origin, ray.direction, hit, m_Camera->farClipPlane)) return;
    if (!hit.gameObject || !hit.gameObject->compareTag("VideoGift")) return;
    eng::Log::info("-------VideoGift---------");
    if (PimEvents::showVideo.hasSubscribers()) {
        eng::Log::info("---------PimEvents.showVideo != null");
        PimEvents::showVideo.raise();
    }
}
