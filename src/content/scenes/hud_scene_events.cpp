#include "content/scenes/hud_scene_events.h"

#include "common/saved_keys.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/static_reset.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"
#include "run/game_controller.h"
#include "run/player_controller.h"
#include "screens/main_menu_screens.h"
#include "screens/pim_ingame_ui_control.h"
#include "screens/run_start_gate.h"
#include "screens/select_scene.h"

namespace content {
namespace {

DebugScreen gDebugScreen = DebugScreen::None;
void resetDebugScreen() { gDebugScreen = DebugScreen::None; }
ENG_RESET_STATICS(&resetDebugScreen);

bool playing() { return GameController::Static && GameController::Static->currentGameState == GameState::Playing; }

}  // namespace

void BestDistanceNotice::Start() { mBest = Saved::get(Keys::BestDistance); }

void BestDistanceNotice::Update() {
    Pim_IngameUiControl* hud = Pim_IngameUiControl::Static;
    if (mShown || mBest <= 0.0f || !hud || !playing() || Pim_IngameUiControl::isGameEnd) return;
    if (hud->inGameDistance <= mBest) return;
    mShown = true;
    hud->ShowHighestIndicatorAnim();
}

bool parseDebugScreen(std::string_view name, DebugScreen& out) {
    struct Entry {
        std::string_view name;
        DebugScreen screen;
    };
    constexpr Entry entries[] = {{"pause", DebugScreen::Pause},     {"continue", DebugScreen::Continue},
                                 {"nocoins", DebugScreen::NoCoins}, {"results", DebugScreen::Results},
                                 {"notices", DebugScreen::Notices}, {"tutorial", DebugScreen::Tutorial},
                                 {"countdown", DebugScreen::CountDown}, {"carousel", DebugScreen::Carousel},
                                 {"credits", DebugScreen::Credits}};
    for (const Entry& e : entries)
        if (e.name == name) {
            out = e.screen;
            return true;
        }
    return false;
}

void setDebugScreen(DebugScreen screen) { gDebugScreen = screen; }
DebugScreen debugScreen() { return gDebugScreen; }

void DebugScreenDriver::crash() {
    // What a crash into an obstacle does, without the obstacle.
    GameController* gc = GameController::Static;
    PlayerController* runner = gc && gc->player ? gc->player->getComponent<PlayerController>() : nullptr;
    if (runner) {
        if (runner->playerAnimator) runner->playerAnimator->setTrigger("CrashBack");
        runner->CurrentState = PlayerStates::PlayerDead;
    }
    if (gc) gc->ONGameEnd();
    if (Pim_IngameUiControl::Static) Pim_IngameUiControl::Static->ContinueScreen();
}

// The front end's targets: they need no crash and no long run first.
void DebugScreenDriver::front() {
    mWait -= eng::Time::unscaledDeltaTime();
    switch (target) {
        case DebugScreen::Tutorial:
        case DebugScreen::CountDown: {
            // Once the HUD is up, as the menu flow opens the gate.
            if (!playing() || MainMenuScreens::currentScreen != MenuScreens::HudMenu || !RunStartGate::main) return;
            const int wanted = target == DebugScreen::Tutorial ? 0 : 2;
            if ((Saved::get(Keys::tutorials) > 1) != (wanted > 1)) {
                eng::Log::info("debug: tutorial count set to " + std::to_string(wanted));
                Saved::set(Keys::tutorials, wanted);
            }
            RunStartGate::main->OpenGate();
            mStep = -1;
            break;
        }
        case DebugScreen::Carousel: {
            // One stop on every second, from a third of a second after the scene starts.
            SelectScene* scene = eng::GameObject::findObjectOfType<SelectScene>();
            if (mStep == 0) mWait = 0.3f;
            mStep = 1;
            if (!scene || mWait > 0.0f) return;
            if (scene->currentChapter >= scene->totalChapter) {
                mStep = -1;
                return;
            }
            scene->NextScene();
            mWait = 1.0f;
            break;
        }
        case DebugScreen::Credits:
            // As from the settings panel, which is where the credits are opened.
            if (eng::Transform* canvas = gameObject()->transform()->parent())
                if (eng::Transform* credits = canvas->find("CreditsMenu")) credits->gameObject()->setActive(true);
            MainMenuScreens::currentScreen = MenuScreens::SettingPanel;
            mStep = -1;
            break;
        default: break;
    }
}

void DebugScreenDriver::Update() {
    if (target == DebugScreen::None || mStep < 0) return;
    if (target >= DebugScreen::Tutorial) {
        front();
        return;
    }
    if (mStep == 0) {
        if (!playing()) return;
        mPlaying += eng::Time::unscaledDeltaTime();
        if (mPlaying < runFor) return;
    } else {
        mWait -= eng::Time::unscaledDeltaTime();
        if (mWait > 0.0f) return;
    }
    Pim_IngameUiControl* hud = Pim_IngameUiControl::Static;
    MainMenuScreens* menu = gameObject()->getComponent<MainMenuScreens>();
    if (!hud || !menu) {
        eng::Log::warning("debug: no HUD or menu to walk");
        mStep = -1;
        return;
    }
    eng::Log::info("debug: walking to a screen, step " + std::to_string(mStep));
    switch (target) {
        case DebugScreen::Pause: menu->OnButtunClick("Pause"); mStep = -1; break;
        case DebugScreen::Continue: crash(); mStep = -1; break;
        case DebugScreen::NoCoins:
        case DebugScreen::Results:
            if (mStep == 0) {
                crash();
                mStep = 1;
                mWait = 0.8f;
            } else {
                menu->OnButtunClick(target == DebugScreen::NoCoins ? "CoinsContinues" : "CloseContinuePanel");
                mStep = -1;
            }
            break;
        case DebugScreen::Notices:
            hud->setPowerUpIndicatorText("Magnet Power");
            hud->ShowPowerIndicatorAnim();
            hud->showPowerBadge(PowerUpKind::Magnet, true);
            hud->showPowerBadge(PowerUpKind::Multiplier, true);
            hud->setPowerBarFill(PowerUpKind::Multiplier, 0.45f);
            hud->showPowerBadge(PowerUpKind::FlyMode, true);
            hud->setPowerBarFill(PowerUpKind::FlyMode, 0.8f);
            if (hud->missionCompletedText) hud->missionCompletedText->setText("Collect Magnet Power Completed");
            if (hud->moveIndicatorAnim) hud->moveIndicatorAnim->setTrigger("NewPosition");
            if (hud->highestScoreAnim) hud->highestScoreAnim->setTrigger("ShowHighestScore");
            if (hud->highestScoreText) hud->highestScoreText->setNumber(1234);
            mStep = -1;
            break;
        default: break;
    }
}

}  // namespace content
