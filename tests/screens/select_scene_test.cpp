/*
 * Moves the menu camera along a row of cats and checks which stop it reaches and which cat becomes
 * the runner. A drag is made of a press on one frame and a release on the next; its signed length
 * decides between a tap and a move of one stop, and the arrow actions call the same moves
 * directly. Chapters count from 1 while cats and stops out count from 0, so chapter 4 is cat 3,
 * three stops from the start. Ownership and the chosen cat must be set before the carousel is
 * built, because it places itself on its first frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/menu_state.h"
#include "common/pim_events.h"
#include "common/run_types.h"
#include "common/saved_keys.h"
#include "platform/backend/headless/memory_save_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/storage/save_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_panel.h"
#include "run/run_fixture.h"
#include "screens/select_scene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Stops run from kStart towards -x: the camera at x = 3 - 300 = -297 stands (3 + 297) / 150 = 2
// stops out.
constexpr float kStep = 150.0f;
constexpr int kStops = 7;
const glm::vec3 kStart{3.0f, 1.3f, -44.0f};

// The menu camera as the run scene has it: a rig turned to look down -x, the camera its child.
class Carousel : public runtest::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // A fresh in-memory store, so cats bought in one test are not owned in the next.
        eng::SaveStore::open(std::make_unique<eng::MemorySaveBackend>(std::make_shared<eng::MemorySaveFile>()));
    }

    SelectScene* makeCarousel() {
        rig = eng::GameObject::create("CameraRig");
        rig->transform()->setPosition(kStart);
        rig->transform()->setEulerAngles({0.0f, -90.0f, 0.0f});
        eng::GameObject* view = eng::GameObject::create("Main Camera", rig->transform());
        view->setTag("MainCamera");
        view->addComponent<eng::Camera>();
        left = eng::GameObject::create("LeftBtn");
        right = eng::GameObject::create("RightBtn");
        scene = rig->addComponent<SelectScene>();
        // Fixed here so the tests do not depend on which input the platform would choose.
        scene->inputPath = SelectScene::InputPath::Mouse;
        scene->totalChapter = kStops;
        scene->betweenDistance = kStep;
        scene->LeftBtn = left;
        scene->RightBtn = right;
        // Runs the component's start, which places the rig at the chosen cat's stop and sets the
        // arrows. Fields set after this come too late for that.
        step(1, kFrame);
        return scene;
    }
    // How many stops the camera stands from the first.
    float stopsOut() const { return (kStart.x - rig->transform()->position().x) / kStep; }

    // Negative dx is a drag to the left, which moves on to the next stop; positive goes back. Zero
    // makes a plain tap. The frame between press and release lets each be seen on its own.
    void drag(float dx) {
        eng::Input::mouseButtonEvent(0, true, {640.0f, 300.0f});
        step(1, kFrame);
        eng::Input::mouseButtonEvent(0, false, {640.0f + dx, 300.0f});
        step(1, kFrame);
    }
    // A move lasts about half a second, so 0.6 s carries it to its end with a few frames to spare.
    void settle() { advance(0.6, kFrame); }
    static void own(int cat) { eng::SaveStore::setInt(Keys::isPlayerPurchased(cat), 1); }
    static void ownAll() {
        // Starts at 1 because cat 0 counts as owned without a purchase.
        for (int cat = 1; cat < kStops; ++cat) own(cat);
    }
    eng::GameObject* giftAhead(const char* tag) {
        eng::GameObject* g = eng::GameObject::create("Gift");
        g->setTag(tag);
        // Four units ahead of wherever the rig stands now, in the path of a tap from drag. It has
        // to be created after the carousel is in place.
        g->transform()->setPosition(rig->transform()->position() + rig->transform()->forward() * 4.0f);
        g->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.size = {1.0f, 1.0f, 1.0f}});
        return g;
    }

    eng::GameObject* rig = nullptr;
    eng::GameObject* left = nullptr;
    eng::GameObject* right = nullptr;
    SelectScene* scene = nullptr;
};

TEST_F(Carousel, TwentyPixelsIsATapAndTwentyOneMovesOneStopEitherWay) {
    ownAll();
    GameData::CurrentScenePlayer = 3;
    makeCarousel();
    ASSERT_EQ(scene->currentChapter, 4);
    const struct {
        float dx;
        int chapter;
    } cases[] = {{20.0f, 4}, {-20.0f, 4}, {21.0f, 3}, {-21.0f, 4}, {-21.0f, 5}, {300.0f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        drag(c.dx);
        // The distance keeps its sign, end minus start, and is stored for taps too.
        EXPECT_FLOAT_EQ(scene->dis, c.dx);
        settle();
        EXPECT_EQ(scene->currentChapter, c.chapter);
        EXPECT_NEAR(stopsOut(), c.chapter - 1.0f, 1e-4f);
        EXPECT_EQ(GameData::CurrentScenePlayer, c.chapter - 1);
    }
}

TEST_F(Carousel, DragsPastEitherEndClampTheStopAndLeaveTheCamera) {
    ownAll();
    makeCarousel();
    drag(200.0f);
    settle();
    EXPECT_EQ(scene->currentChapter, 1);
    EXPECT_NEAR(stopsOut(), 0.0f, 1e-4f);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());

    // Six moves lead from the first stop to the seventh. Each must settle before the next, so the
    // arrows are checked at rest.
    for (int i = 1; i < kStops; ++i) {
        scene->NextScene();
        settle();
    }
    ASSERT_EQ(scene->currentChapter, kStops);
    EXPECT_FALSE(right->activeSelf());
    EXPECT_TRUE(left->activeSelf());
    drag(-200.0f);
    settle();
    EXPECT_EQ(scene->currentChapter, kStops);
    EXPECT_NEAR(stopsOut(), kStops - 1.0f, 1e-4f);
    // A drag that is clamped at the end must not leave the carousel marked as moving, since drags
    // are ignored during a move.
    EXPECT_FALSE(scene->moving);
}

TEST_F(Carousel, AMoveTakesAboutHalfASecondOfRealTimeWhateverTheTimeScale) {
    ownAll();
    makeCarousel();
    // The second pass goes on from where the first ended, so it runs from chapter 2 to 3 at a
    // quarter of the game speed and must meet the same real time limits.
    for (float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        eng::Time::setTimeScale(scale);
        const int chapter = scene->currentChapter;
        scene->NextScene();
        ASSERT_TRUE(scene->moving);
        advance(0.45, kFrame);
        EXPECT_TRUE(scene->moving);
        EXPECT_EQ(GameData::CurrentScenePlayer, chapter - 1) << "the cat changes when the move ends";
        const float midway = stopsOut();
        // At 0.45 s the camera is past nine tenths of the way but not there: between 0.9 and 1
        // stops out on the first pass, between 1.9 and 2 on the second.
        EXPECT_GT(midway, chapter - 1.0f + 0.9f);
        EXPECT_LT(midway, static_cast<float>(chapter));
        advance(0.05, kFrame);
        EXPECT_FALSE(scene->moving);
        EXPECT_NEAR(stopsOut(), static_cast<float>(chapter), 1e-4f);
        EXPECT_EQ(GameData::CurrentScenePlayer, chapter);
    }
}

TEST_F(Carousel, DragsAreIgnoredOutsideTheMainMenuBeforeARunAndDuringAMove) {
    ownAll();
    makeCarousel();
    const struct {
        const char* name;
        void (*set)(GameController*);
        void (*undo)(GameController*);
    } cases[] = {
        {"paused time", [](GameController*) { eng::Time::setTimeScale(0.0f); }, [](GameController*) { eng::Time::setTimeScale(1.0f); }},
        {"store open", [](GameController*) { MenuShared::currentScreen = MenuScreens::StoreMenu; },
         [](GameController*) { MenuShared::currentScreen = MenuScreens::MainMenu; }},
        {"run starting", [](GameController* gc) { gc->currentGameState = GameState::Ready; },
         [](GameController* gc) { gc->currentGameState = GameState::SelectPlayer; }},
    };
    // Each state is undone before the next row, so a row tests one reason alone. The chapter has
    // to be 1 every time, which also shows that no ignored drag was kept for later.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(game);
        drag(-100.0f);
        settle();
        EXPECT_EQ(scene->currentChapter, 1);
        c.undo(game);
    }
    // While a move runs a second drag does nothing.
    scene->NextScene();
    // Sent right after the move begins. If it counted, the carousel would end at chapter 3.
    drag(-100.0f);
    settle();
    EXPECT_EQ(scene->currentChapter, 2);
    EXPECT_NEAR(stopsOut(), 1.0f, 1e-4f);
}

TEST_F(Carousel, APointerOverTheUiNeverMovesIt) {
    ownAll();
    makeCarousel();
    eng::GameObject* canvas = eng::GameObject::create("Canvas");
    canvas->addComponent<eng::Canvas>();
    canvas->addComponent<eng::RectTransform>(eng::RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    eng::GameObject* panel = eng::GameObject::create("Menu", canvas->transform());
    // Anchors from 0 to 1 with no size offset stretch the panel over the whole canvas, so wherever
    // drag presses, the pointer is over the UI.
    panel->addComponent<eng::RectTransform>(eng::RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    panel->addComponent<eng::UiPanel>(eng::UiPanelDef{.background = true});
    drag(-100.0f);
    settle();
    EXPECT_EQ(scene->currentChapter, 1);
}

TEST_F(Carousel, TheTouchPathReadsTheFirstTouchsBeginningAndEnd) {
    ownAll();
    makeCarousel();
    scene->inputPath = SelectScene::InputPath::Touch;
    eng::Input::touchEvent(0, eng::TouchPhase::Began, {700.0f, 300.0f});
    step(1, kFrame);
    // From 700 to 600 is -100 pixels, the same direction and meaning as a mouse drag of -100.
    eng::Input::touchEvent(0, eng::TouchPhase::Ended, {600.0f, 300.0f});
    step(1, kFrame);
    settle();
    EXPECT_EQ(scene->currentChapter, 2);
    // The mouse means nothing to it.
    drag(-100.0f);
    settle();
    EXPECT_EQ(scene->currentChapter, 2);
}

TEST_F(Carousel, ATapOnAGiftAsksForAVideoOnlyWhenSomeoneListens) {
    makeCarousel();
    int videos = 0;
    struct Listener : eng::Component {
        int* count = nullptr;
        void onVideo(void*, const eng::EventArgs&) { ++*count; }
    };
    eng::GameObject* gift = giftAhead("VideoGift");
    // Nobody listens yet: the tap finds the gift and logs its tag, but the line for a present
    // listener must be missing.
    drag(0.0f);
    EXPECT_TRUE(eng::Log::contains("-------VideoGift---------"));
    EXPECT_FALSE(eng::Log::contains("---------PimEvents.showVideo != null"));

    auto* listener = eng::GameObject::create("Ads")->addComponent<Listener>();
    listener->count = &videos;
    listener->listen(PimEvents::showVideo, &Listener::onVideo);
    // Fifteen pixels is within the tap limit of twenty, so a slightly shaky tap still opens the
    // video and moves nothing.
    drag(15.0f);
    EXPECT_EQ(videos, 1);
    EXPECT_TRUE(eng::Log::contains("---------PimEvents.showVideo != null"));
    EXPECT_EQ(scene->currentChapter, 1) << "a tap never moves";

    gift->setTag("Obstacle");
    drag(0.0f);
    EXPECT_EQ(videos, 1) << "another tag does nothing";
    // The box stays in the scene but is switched off, so the tap now has nothing to hit.
    gift->setActive(false);
    drag(0.0f);
    EXPECT_EQ(videos, 1) << "nor does a tap on nothing";
}

TEST_F(Carousel, EveryMenuStartOpensAtTheChosenCatsStopWithOrWithoutPlayAgain) {
    ownAll();
    for (bool playAgain : {false, true})
        for (int cat = 0; cat < kStops; ++cat) {
            SCOPED_TRACE(std::to_string(cat) + (playAgain ? " play again" : " menu"));
            // There is no rig on the first pass. Later ones remove the old rig, so two carousels
            // never answer the same input.
            if (rig) eng::GameObject::destroy(rig);
            GameData::PlayAgain = playAgain;
            GameData::CurrentScenePlayer = cat;
            makeCarousel();
            EXPECT_EQ(scene->currentChapter, cat + 1);
            EXPECT_NEAR(stopsOut(), static_cast<float>(cat), 1e-4f);
            EXPECT_EQ(GameData::CurrentScenePlayer, cat) << "the saved choice is kept";
            // An arrow is hidden only at its own end: the left one at cat 0, the right one at cat
            // 6.
            EXPECT_EQ(left->activeSelf(), cat != 0);
            EXPECT_EQ(right->activeSelf(), cat != kStops - 1);
        }
}

TEST_F(Carousel, AStopWhoseCatIsNotOwnedNeverChoosesTheRunner) {
    // Of the cats that must be bought only cat 2 is. Visiting cats 1, 2, 1 and 0 should leave 0,
    // 2, 2 and 0 as the chosen runner.
    own(2);
    GameData::CurrentScenePlayer = 0;
    makeCarousel();
    scene->NextScene();  // cat 1: not bought
    settle();
    EXPECT_EQ(scene->currentChapter, 2);
    EXPECT_EQ(GameData::CurrentScenePlayer, 0);
    scene->NextScene();  // cat 2: bought
    settle();
    EXPECT_EQ(GameData::CurrentScenePlayer, 2);
    scene->PreviousScene();
    settle();
    EXPECT_EQ(GameData::CurrentScenePlayer, 2) << "walking back past it keeps the last owned cat";
    scene->PreviousScene();
    settle();
    EXPECT_EQ(GameData::CurrentScenePlayer, 0) << "the first cat is always owned";
}

TEST_F(Carousel, ArrowsPressedDuringAMoveStillEndOnAStop) {
    ownAll();
    makeCarousel();
    // Unlike drags, arrow presses count during a move. Three forward and one back from chapter 1
    // give 1 + 3 - 1 = 3, and the camera must end exactly on that stop though its moves were cut
    // short.
    scene->NextScene();
    advance(0.2, kFrame);
    scene->NextScene();
    advance(0.1, kFrame);
    scene->PreviousScene();
    scene->NextScene();
    settle();
    EXPECT_EQ(scene->currentChapter, 3);
    EXPECT_NEAR(stopsOut(), 2.0f, 1e-4f);
    EXPECT_FALSE(scene->moving);
    EXPECT_EQ(GameData::CurrentScenePlayer, 2);
}

TEST_F(Carousel, TheBackActionLoadsTheFirstScene) {
    int built = 0;
    eng::SceneManager::registerScene(0, "Boot", [&] { ++built; });
    makeCarousel();
    scene->BackMainScene();
    // No frame has run since the call, so the scene is loaded within BackMainScene itself.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(eng::SceneManager::activeSceneIndex(), 0);
}

}  // namespace
