/*
 * Drives the run scene through its menu canvas as a player would, with clicks, mouse, gamepad and
 * keyboard input, then checks the game state and the widgets. The fixture loads the scene, presses
 * play and waits until the run is being played. From there a test opens screens in the order the
 * game offers them, so a click usually depends on the screen the previous one brought up. Tests
 * move time themselves by stepping or advancing frames, which is why waits stand between an action
 * and its checks. Game objects are reached through static instances or by name, and are looked up
 * again after a scene load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/player_settings.h"
#include "common/saved_keys.h"
#include "common/menu_state.h"
#include "common/run_types.h"
#include "content/scenes/hud_scene_events.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "content/scenes/ui_motion.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/services/scripted_ads.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_widget.h"
#include "progress/progress_bar.h"
#include "run/game_controller.h"
#include "run/player_controller.h"
#include "screens/game_end.h"
#include "screens/main_menu_screens.h"
#include "screens/pim_ingame_ui_control.h"
#include "run/input_controller.h"
#include "run/play_game_manager.h"
#include "support/engine_fixture.h"
#include "support/menu_play.h"
#include "support/scripted_pad.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Registers the content before any scene is loaded by name. The helpers look up the canvas on each
// call instead of keeping a pointer, so they still work after a scene has been loaded again.
class MenuLayer : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::registerAll();
    }
    // The run scene a moment after "PlayButton", its run under way.
    void runScene() {
        // The saved value has to be in place before the load, since the scene decides from it how
        // the run opens.
        Saved::set(Keys::tutorials, 2);  // a returning player: the countdown, not the tutorial, opens the run
        eng::SceneManager::loadScene(content::kRunScene);
        step(1, kFrame);
        // An ASSERT that fails here leaves this helper and not the test that called it, so the
        // first failure in the log is the one to read.
        ASSERT_TRUE(testsupport::pressPlayIfShown());
        advance(2.0, kFrame);
        ASSERT_EQ(GameController::Static->currentGameState, GameState::Playing);
    }
    static eng::GameObject* canvas() { return eng::GameObject::find("MenuCanvas"); }
    static void walk(eng::GameObject* o, std::vector<eng::GameObject*>& out) {
        // Adds the parent before its children, depth first, and filters nothing. Callers that care
        // about what is shown must test activeInHierarchy themselves.
        out.push_back(o);
        for (eng::Transform* t : o->transform()->children()) walk(t->gameObject(), out);
    }
    static bool clickable(std::string_view name) {
        std::vector<eng::GameObject*> all;
        walk(canvas(), all);
        // A name can occur on more than one screen, as Home does on the pause menu and on the
        // results. The search therefore goes on past a hidden object with the right name and fails
        // after the last one.
        for (eng::GameObject* o : all)
            if (o->name() == name && o->getComponent<eng::UiButton>() && o->activeInHierarchy()) return true;
        return false;
    }
};

TEST_F(MenuLayer, EveryFieldOfTheInRunScreensIsWired) {
    runScene();
    Pim_IngameUiControl* hud = Pim_IngameUiControl::Static;
    ASSERT_NE(hud, nullptr);
    // The fields have different pointer types; casting each to const void* lets one list and one
    // loop check them.
    for (const void* field : {static_cast<const void*>(hud->GameEndMenuParent), static_cast<const void*>(hud->HUD),
                              static_cast<const void*>(hud->continueScreen), static_cast<const void*>(hud->coinsCountText),
                              static_cast<const void*>(hud->distanceCountText), static_cast<const void*>(hud->missionCompletedText),
                              static_cast<const void*>(hud->ProjectileCountText), static_cast<const void*>(hud->magnetIndicator),
                              static_cast<const void*>(hud->multiplierIndicator), static_cast<const void*>(hud->playerInFlyIndicator),
                              static_cast<const void*>(hud->playerInJumpIndicator), static_cast<const void*>(hud->unSufficentCoins),
                              static_cast<const void*>(hud->progressBarScript), static_cast<const void*>(hud->moveIndicatorAnim),
                              static_cast<const void*>(hud->InGameAnimator), static_cast<const void*>(hud->ClockFillBar),
                              static_cast<const void*>(hud->multiplierCountText), static_cast<const void*>(hud->powerIndicatorAnim),
                              static_cast<const void*>(hud->highestScoreAnim), static_cast<const void*>(hud->powerUpIndicatorText),
                              static_cast<const void*>(hud->highestScoreText)})
        EXPECT_NE(field, nullptr);
    EXPECT_EQ(hud->ClockFillBar->fillMethod, eng::FillMethod::Radial360);
    ProgressBar* bars = ProgressBar::main;
    // The HUD's reference and the static instance must be the same bar. The assertion stops the
    // test here if they differ, because the next lines read through it.
    ASSERT_EQ(bars, hud->progressBarScript);
    EXPECT_NE(bars->magnetProgressBar, nullptr);
    EXPECT_NE(bars->jumpModeProgressbar, nullptr);
    // The bar must follow the runner that the game controller holds, not just some player
    // component in the scene.
    EXPECT_EQ(bars->playerScript.get(), GameController::Static->player->getComponent<PlayerController>());
    // The HUD came up a second after the start, over the run.
    EXPECT_TRUE(hud->HUD->activeSelf());
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::HudMenu);
    EXPECT_TRUE(clickable("Pause"));
}

// One run is taken through pause, resume, the continue offer, the coin shortage and the results.
// Clicks that open the next screen are asserted, since the checks after them would mean nothing if
// the screen had not changed.
TEST_F(MenuLayer, EachScreenOffersItsButtonsByTheNamesTheMenuFlowKnows) {
    runScene();
    eng::UiSystem& ui = eng::UiSystem::instance();
    ASSERT_TRUE(ui.click("Pause"));
    EXPECT_EQ(GameController::Static->currentGameState, GameState::Pause);
    for (const char* name : {"NoGiveUp", "GiveUp", "Home"}) EXPECT_TRUE(clickable(name)) << name;
    ASSERT_TRUE(ui.click("NoGiveUp"));
    EXPECT_EQ(GameController::Static->currentGameState, GameState::Playing);

    // Opens the continue offer directly, which spares the test from having to crash the runner at
    // a known moment.
    Pim_IngameUiControl::Static->ContinueScreen();
    step(1, kFrame);
    for (const char* name : {"CoinsContinues", "VideoContinue", "CloseContinuePanel"}) EXPECT_TRUE(clickable(name)) << name;
    EXPECT_FALSE(clickable("Pause"));
    ASSERT_TRUE(ui.click("CoinsContinues"));  // a fresh save has no coins
    EXPECT_TRUE(clickable("NoCoinsGameOver"));
    ASSERT_TRUE(ui.click("NoCoinsGameOver"));
    EXPECT_EQ(GameController::Static->currentGameState, GameState::GameOver);
    // The results get a second and a half to come up before their buttons are looked for.
    advance(1.5, kFrame);
    for (const char* name : {"PlayAgain", "Home", "Share", "Leaderboard", "FBLogin"}) EXPECT_TRUE(clickable(name)) << name;
    // Nothing records runs here (as in the browser): no replay to save, no button for it.
    EXPECT_FALSE(clickable("SaveReplay"));
    EXPECT_FALSE(clickable("FBShare"));  // nobody is signed in
    EXPECT_FALSE(clickable("FBInvite"));
    // Signed out of the game services, the leaderboard asks for a sign-in first.
    ASSERT_TRUE(ui.click("Leaderboard"));
    step(1, kFrame);
    EXPECT_NE(ui.findButton("LeaderboardSignIn"), nullptr);
    EXPECT_EQ(ui.findButton("ShowLeaderboard"), nullptr);
}

TEST_F(MenuLayer, EveryScreenFitsALandscapeWindowAndAPortraitPhone) {
    runScene();
    // Everything shown lies inside the canvas, whichever way the screen is turned.
    const auto fits = [&](const char* screenName) {
        SCOPED_TRACE(screenName);
        std::vector<eng::GameObject*> all;
        // The objects are gathered once for the four sizes, while their activity is tested again
        // inside the loop for each size.
        walk(canvas(), all);
        int shown = 0;
        for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280), glm::ivec2(2400, 1080), glm::ivec2(1080, 2400)}) {
            eng::Input::setScreenSize(screen.x, screen.y);
            // Read straight after the size change with no frame in between, so the canvas has to
            // follow the new size at once.
            const glm::vec2 size = canvas()->getComponent<eng::Canvas>()->size();
            // For 2400x1080 the short side 1080 maps to 720, a factor of 1.5, which makes the long
            // side 1600 if the proportions are kept.
            EXPECT_NEAR(std::min(size.x, size.y), 720.0f, 1.0f);  // the short side is always 720
            for (eng::GameObject* o : all) {
                // Objects without a widget just group others, so their rectangles are not held to
                // the canvas edges.
                if (!o->activeInHierarchy() || !o->getComponent<eng::UiWidget>()) continue;
                ++shown;
                const eng::UiRect r = o->getComponent<eng::RectTransform>()->worldRect();
                // The parent's name and the screen size go into the message because widget names
                // repeat and the same widget is tested at four sizes.
                const std::string where = o->name() + " under " + o->transform()->parent()->gameObject()->name() + " at " +
                                          std::to_string(screen.x) + "x" + std::to_string(screen.y);
                // Half a canvas unit of slack on each edge absorbs rounding in the layout
                // arithmetic.
                EXPECT_GE(r.x, -0.5f) << where;
                EXPECT_GE(r.y, -0.5f) << where;
                EXPECT_LE(r.x + r.width, size.x + 0.5f) << where;
                EXPECT_LE(r.y + r.height, size.y + 0.5f) << where;
            }
        }
        // Keeps the check from passing on an empty canvas. The count runs over the four sizes
        // together, so six widgets shown at each size give 24 and pass, while five give 20 and
        // fail.
        EXPECT_GT(shown, 20);
        // Back to landscape, so that the next screen is opened and animated at the same size
        // whichever one was measured before.
        eng::Input::setScreenSize(1280, 720);
    };
    Pim_IngameUiControl* hud = Pim_IngameUiControl::Static;
    // Four badges at once, with the notices below, make the HUD as crowded as this test can get
    // it; a layout that fits now also has room for fewer.
    for (PowerUpKind kind : {PowerUpKind::Magnet, PowerUpKind::Multiplier, PowerUpKind::JumpMode, PowerUpKind::FlyMode})
        hud->showPowerBadge(kind, true);
    hud->setPowerUpIndicatorText(" JetPack Power");
    hud->ShowPowerIndicatorAnim();
    hud->ShowHighestIndicatorAnim();
    hud->missionCompletedText->setText("Collect Coin Multiplier Power Completed");
    hud->moveIndicatorAnim->setTrigger("NewPosition");
    // Lets the triggered animations run for 0.6 seconds, so the notices are measured where they
    // have moved to and not where they start.
    advance(0.6, kFrame);
    fits("HUD with every badge and notice");

    ASSERT_TRUE(eng::UiSystem::instance().click("Pause"));
    step(1, kFrame);
    fits("pause");
    ASSERT_TRUE(eng::UiSystem::instance().click("NoGiveUp"));

    hud->ContinueScreen();
    advance(0.5, kFrame);
    fits("continue");
    ASSERT_TRUE(eng::UiSystem::instance().click("CoinsContinues"));
    step(1, kFrame);
    fits("not enough coins");
    ASSERT_TRUE(eng::UiSystem::instance().click("NoCoinsGameOver"));
    advance(1.6, kFrame);
    fits("results");
}

TEST_F(MenuLayer, TheCardsUnderTheAdvertBannerKeepClearOfItAtEveryUiScale) {
    auto network = std::make_unique<eng::ScriptedAdNetwork>();
    // Ownership moves to the ad network slot on the next line. This raw pointer is kept to set the
    // banner height later, and it holds as long as no other network is installed.
    eng::ScriptedAdNetwork* ads = network.get();
    eng::AdNetwork::install(std::move(network));
    // Each card, whole, between the banner's top and the screen's top, inside its sides.
    const auto clear = [&](const char* screenName, const char* cardPath) {
        SCOPED_TRACE(screenName);
        eng::GameObject* card = eng::GameObject::find(cardPath);
        // Leaves the lambda before the card is dereferenced below, when the path is wrong or the
        // screen did not open.
        ASSERT_TRUE(card && card->activeInHierarchy());
        for (const int uiScale : {100, 140}) {
            PlayerSettings::setUiScale(uiScale);
            for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280), glm::ivec2(2400, 1080)}) {
                const std::string at = std::to_string(screen.x) + "x" + std::to_string(screen.y) + " at " + std::to_string(uiScale) + "%";
                eng::Input::setScreenSize(screen.x, screen.y);
                // A desktop banner's height: 56 of a 720-pixel short side, grown with the UI.
                ads->bannerPixels = 56.0f * static_cast<float>(std::min(screen.x, screen.y)) / 720.0f * static_cast<float>(uiScale) / 100.0f;
                advance(0.5, kFrame);  // past the pop-in
                const eng::UiRect r = card->getComponent<eng::RectTransform>()->screenRect();
                // Both sides are in screen pixels, with y counted up from the bottom, where the
                // banner lies. At 1280x720 the banner is 56 high at 100% and 78.4 at 140%; at
                // 2400x1080 and 140% it is 56 * 1.5 * 1.4 = 117.6. This edge has no half-pixel
                // slack, unlike the other three, because the card may touch the banner but not
                // enter it.
                EXPECT_GE(r.y, ads->bannerPixels) << at;
                EXPECT_LE(r.y + r.height, static_cast<float>(screen.y) + 0.5f) << at;
                EXPECT_GE(r.x, -0.5f) << at;
                EXPECT_LE(r.x + r.width, static_cast<float>(screen.x) + 0.5f) << at;
            }
        }
        // The scale and the screen size are shared settings, so they are put back before the next
        // card is opened.
        PlayerSettings::setUiScale(100);
        eng::Input::setScreenSize(1280, 720);
    };
    eng::SceneManager::loadScene(content::kRunScene);
    step(1, kFrame);
    // The missions are opened from the main menu, so this part uses the freshly loaded scene
    // before any run has started.
    ASSERT_TRUE(eng::UiSystem::instance().click("Mission"));
    clear("missions", "MenuCanvas/MissionsMenu/Card");

    // Loads the scene again, which also does away with the missions card left open above.
    runScene();
    ASSERT_TRUE(eng::UiSystem::instance().click("Pause"));
    clear("pause", "MenuCanvas/PauseMenu/Card");
    ASSERT_TRUE(eng::UiSystem::instance().click("NoGiveUp"));
    Pim_IngameUiControl::Static->ContinueScreen();
    advance(0.5, kFrame);
    // Turning down the continue offer ends the run and leads to the results card.
    ASSERT_TRUE(eng::UiSystem::instance().click("CloseContinuePanel"));
    clear("results", "MenuCanvas/GameEndMenu/Card");
}

TEST_F(MenuLayer, AButtonLooksPressedWhileHeldAndClicksOnRelease) {
    runScene();
    eng::GameObject* pause = nullptr;
    std::vector<eng::GameObject*> all;
    // Walks the tree because the test needs the button's object itself, for its rectangle and its
    // children, and needs it again after it has been hidden.
    walk(canvas(), all);
    for (eng::GameObject* o : all)
        if (o->name() == "Pause") pause = o;
    ASSERT_NE(pause, nullptr);
    const eng::UiRect r = pause->getComponent<eng::RectTransform>()->screenRect();
    const glm::vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // The pressed look is checked on this child, which is scaled and tinted while the button is
    // held.
    eng::Transform* face = pause->transform()->find("Face");
    ASSERT_NE(face, nullptr);

    eng::Input::mouseButtonEvent(0, true, centre);
    // Six frames are a tenth of a second, enough for the shrink and the tint to pass the limits
    // below.
    step(6, kFrame);
    EXPECT_LT(face->localScale().x, 0.95f);
    EXPECT_LT(face->gameObject()->getComponent<eng::UiImage>()->colour.g, 0.6f);  // darker orange
    // The button is still held, so the game must not have paused yet; the click belongs to the
    // release.
    EXPECT_EQ(GameController::Static->currentGameState, GameState::Playing);
    // Released at the same point it was pressed, which makes the pair a click on this button.
    eng::Input::mouseButtonEvent(0, false, centre);
    step(1, kFrame);
    EXPECT_EQ(GameController::Static->currentGameState, GameState::Pause);
    EXPECT_FALSE(pause->activeInHierarchy());
}

TEST_F(MenuLayer, AGamepadPlaysTheRunAndThePauseMenuAndTheKeyboardToo) {
    runScene();
    eng::UiSystem& ui = eng::UiSystem::instance();
    PlayerController* runner = PlayGameManager::Static->playerScript.get();
    ASSERT_NE(runner, nullptr);
    // Hands back the ring of the shown button with this name even when the ring itself is switched
    // off, so a test can ask whether it is visible. Null means no such button is shown or it has
    // no ring.
    const auto ring = [](const char* button) {
        std::vector<eng::GameObject*> all;
        walk(canvas(), all);
        for (eng::GameObject* o : all)
            if (o->name() == button && o->activeInHierarchy())
                if (eng::Transform* r = o->transform()->find("FocusRing")) return r->gameObject();
        return static_cast<eng::GameObject*>(nullptr);
    };
    // An empty string stands for no focus, which lets a failed comparison print the name of the
    // button that had it.
    const auto focused = [&ui] {
        const eng::UiButton* b = ui.focusedButton();
        return b ? std::string(b->gameObject()->name()) : std::string();
    };
    testsupport::ScriptedPad pad;
    pad.plug();

    // In the run: the d-pad steers, A throws, and no focus shows on the HUD.
    const auto lane = runner->currentLane;
    // Moves the runner off the lane remembered above. The Right key further down brings it back to
    // that lane, so the two checks depend on each other.
    pad.tap(eng::PadButton::DpadLeft);
    step(1, kFrame);
    EXPECT_NE(runner->currentLane, lane);
    pad.tap(eng::PadButton::A);
    step(1, kFrame);
    // The press is read back through this flag, which the input controller sets when it handles
    // it.
    EXPECT_TRUE(InputController::Static->stopTutorial);
    EXPECT_EQ(focused(), "");

    // Start pauses; the d-pad finds resume, the ring shows around it only, and A resumes.
    pad.tap(eng::PadButton::Start);
    step(1, kFrame);
    ASSERT_EQ(GameController::Static->currentGameState, GameState::Pause);
    // With nothing focused yet, the first press lands on NoGiveUp instead of moving past it.
    pad.tap(eng::PadButton::DpadDown);
    // Twenty frames, a third of a second, give the ring time to fade in or out before its active
    // flag is read.
    step(20, kFrame);
    EXPECT_EQ(focused(), "NoGiveUp");
    ASSERT_NE(ring("NoGiveUp"), nullptr);
    EXPECT_TRUE(ring("NoGiveUp")->activeSelf());
    EXPECT_FALSE(ring("GiveUp")->activeSelf());
    pad.tap(eng::PadButton::DpadDown);
    step(20, kFrame);
    EXPECT_EQ(focused(), "GiveUp");
    EXPECT_FALSE(ring("NoGiveUp")->activeSelf()) << "the ring fades out with the focus";
    // Goes back up from GiveUp to NoGiveUp, so that A resumes the run and does not end it.
    pad.tap(eng::PadButton::DpadUp);
    step(1, kFrame);
    pad.tap(eng::PadButton::A);
    step(1, kFrame);
    EXPECT_EQ(GameController::Static->currentGameState, GameState::Playing);
    EXPECT_EQ(focused(), "") << "its panel hid";

    // The keyboard: the arrows still steer in the run, and work the pause menu's buttons.
    pad.unplug();
    // With the pad unplugged, what follows can come from the keyboard alone.
    eng::Input::keyEvent(eng::Key::Right, true);
    step(1, kFrame);
    eng::Input::keyEvent(eng::Key::Right, false);
    EXPECT_EQ(runner->currentLane, lane);
    ASSERT_TRUE(ui.click("Pause"));
    // The first Down focuses NoGiveUp, the second moves to GiveUp and Enter presses it. Each key
    // is held for one frame and let go for one, so the second Down counts as a new press and not
    // as the first one still held.
    for (eng::Key k : {eng::Key::Down, eng::Key::Down, eng::Key::Enter}) {
        eng::Input::keyEvent(k, true);
        step(1, kFrame);
        eng::Input::keyEvent(k, false);
        step(1, kFrame);
    }
    EXPECT_EQ(GameController::Static->currentGameState, GameState::GameOver) << "Enter on give up";
    EXPECT_TRUE(Pim_IngameUiControl::Static->GameEndMenuParent->activeSelf());
}

TEST_F(MenuLayer, TheDebugDriverMakesMenuPressesOnceItsScreenIsUp) {
    std::vector<content::DebugKey> keys;
    // One bad entry spoils the whole list, even after a good one, as in the last example.
    for (const char* bad : {"", "down,,up", "sideways", "down,Enter"}) EXPECT_FALSE(content::parseDebugKeys(bad, keys)) << bad;
    ASSERT_TRUE(content::parseDebugKeys("down,down", keys));
    // The screen and the keys are set before the load; after that the test sends no input of its
    // own.
    content::setDebugScreen(content::DebugScreen::Pause);
    content::setDebugKeys(keys);
    eng::SceneManager::loadScene(content::kRunScene);
    // Six seconds cover the start of the run, the pause and both key presses, which the driver
    // makes by itself.
    advance(6.0, kFrame);
    ASSERT_EQ(GameController::Static->currentGameState, GameState::Pause);
    const eng::UiButton* focused = eng::UiSystem::instance().focusedButton();
    ASSERT_NE(focused, nullptr);
    // Two presses of down: the first focuses NoGiveUp, the second GiveUp.
    EXPECT_EQ(focused->gameObject()->name(), "GiveUp");
}

TEST_F(MenuLayer, PlayAgainKeepsTheOpeningSectionAndStartsTheNextRunHalfASecondAfterTheReload) {
    runScene();
    const int world = GameData::CurrentStartWorld;
    eng::GameObject* opening = GameController::Static->StartingWorldGroup.get();
    ASSERT_NE(opening, nullptr);
    // Copied as text, because the object belongs to the scene that the reload throws away.
    const std::string openingName = opening->name();
    Pim_IngameUiControl::Static->ContinueScreen();
    step(1, kFrame);
    ASSERT_TRUE(eng::UiSystem::instance().click("CloseContinuePanel"));
    advance(1.6, kFrame);
    ASSERT_TRUE(eng::UiSystem::instance().click("PlayAgain"));
    step(2, kFrame);  // the reload, then the new scene's first frame
    // The world index and the section's name must both survive the reload, so the new run opens on
    // the same scenery.
    EXPECT_EQ(GameData::CurrentStartWorld, world);
    ASSERT_NE(GameController::Static->StartingWorldGroup, nullptr);
    EXPECT_EQ(GameController::Static->StartingWorldGroup->name(), openingName);
    EXPECT_EQ(GameController::Static->currentGameState, GameState::SelectPlayer);
    // Half a second plus three frames of margin, so the change to Ready has just happened when it
    // is checked.
    advance(0.55, kFrame);
    EXPECT_EQ(GameController::Static->currentGameState, GameState::Ready);
    // These flags are static and outlive the scene, so the new run has to clear them or it would
    // start out marked as a replay or as already ended.
    EXPECT_FALSE(GameData::PlayAgain);
    EXPECT_FALSE(Pim_IngameUiControl::isGameEnd);
    EXPECT_FALSE(eng::Log::contains("", eng::LogLevel::Error));
}

}  // namespace
