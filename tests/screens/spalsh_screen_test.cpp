/*
 * Checks the splash scene: it gives way to the next scene after a second or on a press, fades its
 * logo in by its own rule, and quits on the back key. Each test starts in scene 0, steps time in
 * frames of a sixtieth of a second, and reads the active scene index or the logo's colour.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/engine.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/ui/ui_image.h"
#include "screens/spalsh_screen.h"
#include "support/engine_fixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Splash : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Runs on every load of scene 0 and points logo and splash at the new objects, so pointers
        // saved from an earlier load must not be used.
        eng::SceneManager::registerScene(0, "Boot", [this] {
            eng::GameObject* art = eng::GameObject::create("Logo");
            logo = art->addComponent<eng::UiImage>(eng::UiImageDef{.colour = {1.0f, 0.5f, 0.25f, 0.0f}});
            splash = eng::GameObject::create("SpalshScreen")->addComponent<SpalshScreen>();
            splash->logo = art;
        });
        // Empty, because the tests look at nothing but its index.
        eng::SceneManager::registerScene(1, "Loading", [] {});
        eng::SceneManager::loadScene(0);
    }
    static int scene() { return eng::SceneManager::activeSceneIndex(); }

    eng::UiImage* logo = nullptr;
    SpalshScreen* splash = nullptr;
};

TEST_F(Splash, TheLoadingSceneFollowsOneSecondLater) {
    // 0.98 s and then 1.02 s in all bracket the one-second mark without landing on it.
    advance(0.98, kFrame);
    EXPECT_EQ(scene(), 0);
    advance(0.04, kFrame);
    EXPECT_EQ(scene(), 1);
}

TEST_F(Splash, ATouchOrTheMouseButtonHeldLoadsItAtOnce) {
    const struct {
        const char* name;
        void (*press)();
    } cases[] = {
        {"touch", [] { eng::Input::touchEvent(0, eng::TouchPhase::Began, {300.0f, 200.0f}); }},
        {"mouse", [] { eng::Input::mouseButtonEvent(0, true, {300.0f, 200.0f}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the press left from the previous case, which would otherwise end the reloaded
        // splash early.
        eng::Input::reset();
        eng::SceneManager::loadScene(0);
        // Far short of one second, so the scene change below can come from nothing but the press.
        advance(0.2, kFrame);
        ASSERT_EQ(scene(), 0);
        c.press();
        step(1, kFrame);
        EXPECT_EQ(scene(), 1);
    }
}

TEST_F(Splash, TheLogoIsOpaqueFromTheFirstFrameAndItsColourKept) {
    step(1, kFrame);
    // Alpha climbs towards 255 by a hundredth a frame: past 1 at once, so fully opaque.
    EXPECT_NEAR(splash->alphaValue, 2.55f, 1e-4f);
    EXPECT_GT(logo->colour.a, 1.0f);
    // The conversion to vec3 drops alpha, so just the red, green and blue set at creation are
    // compared.
    EXPECT_EQ(glm::vec3(logo->colour), glm::vec3(1.0f, 0.5f, 0.25f));
    step(9, kFrame);
    // Ten frames in total, each closing a hundredth of the gap to 255: 255 * (1 - 0.99^10) is
    // about 24.4.
    EXPECT_NEAR(splash->alphaValue, 255.0f * (1.0f - std::pow(0.99f, 10.0f)), 1e-2f);
}

// Presses the back key from inside a frame, so the quit lands in a running loop.
class BackKey : public eng::Component {
public:
    void Update() override { eng::Input::keyEvent(eng::Key::Escape, true); }
};

TEST_F(Splash, HoldingTheBackKeyQuits) {
    eng::GameObject::create("Back")->addComponent<BackKey>();
    eng::HeadlessBackend headless;
    // A result below 5 shows that the key ended the loop well before the 30 passed in. The scene
    // is still 0, so the key did not skip the splash instead.
    EXPECT_LT(eng::Engine::run(headless, 30), 5);
    EXPECT_EQ(scene(), 0);
}

}  // namespace
