/*
 * Checks the two loaders that open the run scene after a delay, and the turning graphic and
 * cycling text of a loading screen. Both scenes are registered empty, so a test recognises a load
 * by the active index or the load count, and time passes only through the steps and advances it
 * makes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/ui_label.h"
#include "screens/loading_screens.h"
#include "support/engine_fixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Loading : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::SceneManager::registerScene(1, "Loading", [] {});
        eng::SceneManager::registerScene(2, "Game", [] {});
        eng::SceneManager::loadScene(1);
    }
    static int scene() { return eng::SceneManager::activeSceneIndex(); }
};

TEST_F(Loading, EachScreenOpensTheRunSceneAtTheEndOfTheFrameAfterItsDelay) {
    const struct {
        const char* name;
        double delay;
        void (*make)(eng::GameObject*);
    } cases[] = {
        {"loading panel", 0.2, [](eng::GameObject* o) { o->addComponent<LoadingMenu>(); }},
        {"loading scene", 2.0, [](eng::GameObject* o) { o->addComponent<LoadingRotation>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case ends in scene 2, so scene 1 is loaded again before the next loader is
        // made.
        eng::SceneManager::loadScene(1);
        c.make(eng::GameObject::create("Loader"));
        // Brackets the delay: the panel is checked at 0.16 s and 0.22 s, the scene at 1.96 s and
        // 2.02 s.
        advance(c.delay - 0.04, kFrame);
        EXPECT_EQ(scene(), 1);
        advance(0.06, kFrame);
        EXPECT_EQ(scene(), 2);
    }
}

TEST_F(Loading, TheLoadingPanelLoadsAtMostOnce) {
    auto* menu = eng::GameObject::create("Loader")->addComponent<LoadingMenu>();
    step(1, kFrame);
    const int loads = eng::SceneManager::loadCount();
    menu->PlayGame();
    menu->PlayGame();
    // The flag is already set before another frame passes; the second call must find it and add no
    // load.
    EXPECT_TRUE(menu->justOnce);
    step(1, kFrame);
    EXPECT_EQ(eng::SceneManager::loadCount(), loads + 1);
    EXPECT_EQ(scene(), 2);
}

TEST_F(Loading, TheGraphicTurnsTenDegreesClockwiseEveryFrameWhateverItsLength) {
    eng::GameObject* graphic = eng::GameObject::create("LoadinBg");
    auto* spin = eng::GameObject::create("Loader")->addComponent<LoadingRotation>();
    spin->LoadinBg = graphic;
    step(1, kFrame);
    // Euler angles read back in [0, 360).
    EXPECT_NEAR(graphic->transform()->localEulerAngles().z, 350.0f, 1e-3f);
    // Frames of very different length: three turns of 10 make 30, so 360 - 30 = 330.
    step(1, 0.1);
    step(1, 0.005);
    EXPECT_NEAR(graphic->transform()->localEulerAngles().z, 330.0f, 1e-3f);
}

TEST_F(Loading, TheTextCyclesItsFramesAtSpeedFramesPerSecond) {
    eng::GameObject* o = eng::GameObject::create("Text");
    auto* label = o->addComponent<eng::UiLabel>();
    auto* frames = o->addComponent<loadingText>();
    frames->loading = label;
    frames->TextArray = {"A", "B", "C", "D"};
    // 5 frames a second at 0.1 s a step: index 0, 0.5, 1.0, ... shown rounded to the nearest.
    std::vector<std::string> shown;
    for (int i = 0; i < 9; ++i) {
        // The label is written before the index moves on, so the first step shows A. Halves round
        // up: 2.5 shows D, not C.
        step(1, 0.1);
        shown.push_back(label->text);
    }
    // Index after each step: 0.5 1 1.5 2 2.5 3 3.5 (> 3: back to 0) 0.5 ...
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "B", "C", "C", "D", "D", "A", "B"}));

    frames->speed = 10.0f;
    // Back to the start, or the second run would begin mid-cycle. At 10 a second each 0.1 s step
    // moves a whole frame, and 4 is past the last index, so A returns.
    frames->index = 0.0f;
    shown.clear();
    for (int i = 0; i < 5; ++i) {
        step(1, 0.1);
        shown.push_back(label->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C", "D", "A"})) << "twice the speed, twice the rate";
}

TEST_F(Loading, AnEmptyListOfFramesLeavesTheLabelAlone) {
    eng::GameObject* o = eng::GameObject::create("Text");
    auto* label = o->addComponent<eng::UiLabel>();
    label->setText("Loading");
    // TextArray stays empty, so there is no frame to index and the text set above must survive
    // three updates.
    o->addComponent<loadingText>()->loading = label;
    step(3, kFrame);
    EXPECT_EQ(label->text, "Loading");
}

}  // namespace
