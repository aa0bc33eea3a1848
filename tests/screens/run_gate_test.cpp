/*
 * Checks the two ways a run can open, a swipe tutorial for new players and an image countdown for
 * the others, and the gate that picks between them from a saved count. Each helper builds its
 * panel inactive and wires it up, and the test then activates it, so that the component starts
 * with its references in place. Both openings end the same way: the HUD is shown, the panel goes
 * away and the run controller is told to start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/saved_keys.h"
#include "platform/backend/headless/memory_save_backend.h"
#include "platform/core/game_object.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_texture.h"
#include "run/run_fixture.h"
#include "screens/count_down.h"
#include "screens/run_start_gate.h"
#include "screens/tutorials.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The two gates that open a run, over a run controller whose power-up rhythm shows whether
// ON_GAME_Start was called.
class RunGate : public runtest::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // A fresh in-memory store for each test, so the tutorial count saved by one cannot decide
        // which opening another gets.
        eng::SaveStore::open(std::make_unique<eng::MemorySaveBackend>(std::make_shared<eng::MemorySaveFile>()));
        hud = eng::GameObject::create("HUD");
    }
    // The repeating call stays scheduled once a run has started, so a test that checks several
    // starts must cancel it in between.
    bool runStarted() const { return game->isInvoking(ENG_NAME(GameController, GeneratePowerUps)); }

    // The tutorial panel, hidden, with its label and four hints.
    Tutorials* makeTutorial() {
        // The run controller reference is left unset on purpose, since one test checks that the
        // tutorial finds it by itself.
        tutorialPanel = eng::GameObject::create("Tutorials");
        tutorialPanel->setActive(false);
        tutorial = tutorialPanel->addComponent<Tutorials>();
        tutorial->tutorialParent = tutorialPanel;
        tutorial->hud = hud;
        tutorial->swipeInfo = eng::GameObject::create("SwipeInfo", tutorialPanel->transform())->addComponent<eng::UiLabel>();
        // Walks over the addresses of the four fields, so each receives its own hint object,
        // hidden until the tutorial shows it.
        for (eng::GameObject** hint : {&tutorial->swipeLeft_Obj, &tutorial->swiperight_Obj, &tutorial->swipeUp_Obj, &tutorial->swipeDown_Obj}) {
            *hint = eng::GameObject::create("Hint", tutorialPanel->transform());
            (*hint)->setActive(false);
        }
        return tutorial;
    }
    // Uses each hint's own active flag, so the answer does not depend on whether the panel around
    // it is shown. The letters come in a fixed order, and a single letter means that exactly one
    // hint is on.
    std::string shownHints() const {
        std::string s;
        if (tutorial->swipeLeft_Obj->activeSelf()) s += "L";
        if (tutorial->swiperight_Obj->activeSelf()) s += "R";
        if (tutorial->swipeUp_Obj->activeSelf()) s += "U";
        if (tutorial->swipeDown_Obj->activeSelf()) s += "D";
        return s;
    }
    CountDown* makeCountDown() {
        countDownObject = eng::GameObject::create("CountDown");
        countDownObject->setActive(false);
        // The texture goes on the same object as the countdown, so the scale of that object is the
        // size of the image.
        image = countDownObject->addComponent<eng::UiTexture>();
        countDown = countDownObject->addComponent<CountDown>();
        // Four distinct ids, so a test can tell which image is up.
        countDown->CountDownTextures = {11, 12, 13, 14};
        countDown->hudParent = hud;
        return countDown;
    }

    eng::GameObject* hud = nullptr;
    eng::GameObject* tutorialPanel = nullptr;
    Tutorials* tutorial = nullptr;
    eng::GameObject* countDownObject = nullptr;
    eng::UiTexture* image = nullptr;
    CountDown* countDown = nullptr;
};

TEST_F(RunGate, TheTutorialShowsOnTheFirstTwoRunsAndReturningPlayersSkipItAtOnce) {
    const struct {
        int count;
        bool shown;
    } cases[] = {{0, true}, {1, true}, {2, false}, {7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Rows that skip the tutorial start the run, and that state would make the next row's
        // runStarted true from the outset.
        game->cancelInvoke();
        hud->setActive(true);
        Saved::set(Keys::tutorials, c.count);
        makeTutorial();
        // Old text shows that skipping clears the label, where an untouched one would still read
        // "old".
        tutorial->swipeInfo->setText("old");
        tutorialPanel->setActive(true);
        step(1, kFrame);
        EXPECT_EQ(tutorial->showTuto, c.shown);
        // The count rises only when the tutorial is shown, so it stops at 2 and does not grow for
        // returning players.
        EXPECT_EQ(Saved::get(Keys::tutorials), c.shown ? c.count + 1 : c.count);
        EXPECT_EQ(tutorial->GCScript.get(), game) << "found when not set";
        if (c.shown) {
            EXPECT_FALSE(hud->activeSelf());
            EXPECT_EQ(shownHints(), "L");
            EXPECT_EQ(tutorial->swipeInfo->text, "Swipe to Move");
            EXPECT_TRUE(tutorial->swipeLeft);
            EXPECT_FALSE(runStarted());
        } else {
            EXPECT_TRUE(hud->activeSelf());
            EXPECT_FALSE(tutorialPanel->activeSelf());
            EXPECT_EQ(tutorial->swipeInfo->text, "");
            EXPECT_FALSE(tutorial->enabled());
            EXPECT_TRUE(runStarted());
        }
        eng::GameObject::destroy(tutorialPanel);
    }
}

TEST_F(RunGate, TheTutorialTeachesLeftRightAndJumpInTurnThenStartsTheRun) {
    makeTutorial();
    tutorialPanel->setActive(true);
    step(1, kFrame);

    // A gesture out of turn waits; the one asked for moves the lesson on and is used up.
    gestures->swipeUp = true;
    step(2, kFrame);
    EXPECT_EQ(shownHints(), "L");
    gestures->swipeLeft = true;
    step(1, kFrame);
    EXPECT_FALSE(gestures->swipeLeft);
    EXPECT_EQ(shownHints(), "R");
    EXPECT_EQ(tutorial->swipeInfo->text, "Swipe to Move");
    EXPECT_TRUE(tutorial->swipeRight);

    // Cleared by hand, as the early swipe up is still pending and would answer the jump lesson
    // without a new gesture.
    gestures->swipeUp = false;
    gestures->swipeRight = true;
    step(1, kFrame);
    EXPECT_FALSE(gestures->swipeRight);
    EXPECT_EQ(shownHints(), "U");
    EXPECT_EQ(tutorial->swipeInfo->text, "Swipe up to Jump");
    EXPECT_FALSE(runStarted());

    gestures->swipeUp = true;
    step(1, kFrame);
    EXPECT_FALSE(gestures->swipeUp);
    // The jump is the last gesture waited for. The text and the flag move on to rolling, but in
    // the same frame the panel closes and the run starts.
    EXPECT_EQ(tutorial->swipeInfo->text, "Swipe Down to Roll");
    EXPECT_TRUE(tutorial->swipeDown);
    EXPECT_TRUE(runStarted());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(tutorialPanel->activeSelf());
    EXPECT_FALSE(tutorial->enabled());
}

TEST_F(RunGate, TheCountdownShowsFourImagesTheLastAtHalfSizeThenGoesAndStartsTheRun) {
    makeCountDown();
    // Hidden beforehand, so finding it shown at the end proves that the countdown did it.
    hud->setActive(false);
    countDownObject->setActive(true);
    step(1, kFrame);  // Start: the first image
    EXPECT_EQ(countDown->gameControllerScript.get(), game) << "taken by the \"GameController\" tag";
    const struct {
        eng::TextureId texture;
        float scale;
    } shown[] = {{11, 6.0f}, {12, 6.0f}, {13, 6.0f}, {14, 3.0f}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // The first image comes from Start. The later ones are asked for by calling tweenPunch
        // directly, with no frames in between, so the test does not depend on the punch
        // animation's timing.
        if (k > 0) countDown->tweenPunch();
        EXPECT_EQ(image->texture, shown[k].texture);
        EXPECT_EQ(countDownObject->transform()->localScale(), glm::vec3(shown[k].scale));
        EXPECT_EQ(countDown->i, k + 1);
        EXPECT_TRUE(image->enabled());
    }
    EXPECT_FALSE(runStarted());
    // With the images used up, this call hides the texture and puts the scale back from 3 to 6.
    // The start follows after a short delay: not yet at 0.05 s, done by 0.15 s.
    countDown->tweenPunch();  // the fifth call
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(countDownObject->transform()->localScale(), glm::vec3(6.0f));
    advance(0.05, kFrame);
    EXPECT_FALSE(runStarted());
    EXPECT_FALSE(countDownObject->isDestroyed());
    advance(0.1, kFrame);
    EXPECT_TRUE(runStarted());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(eng::GameObject::find("CountDown"), nullptr);
}

TEST_F(RunGate, ACountdownOutlivingTheRunControllerStartsNothing) {
    makeCountDown();
    countDownObject->setActive(true);
    step(1, kFrame);
    // Removes the controller while the countdown still refers to it; hiding the countdown must
    // then cope without one.
    eng::GameObject::destroy(game->gameObject());
    step(1, kFrame);
    countDownObject->setActive(false);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(eng::Log::contains("", eng::LogLevel::Error));
}

TEST_F(RunGate, TheGateOpensTheTutorialOnTheFirstTwoRunsAndTheCountdownAfterOncePerScene) {
    for (int count : {0, 1, 2, 3}) {
        SCOPED_TRACE(count);
        // Saved before the gate opens, because OpenGate chooses by this value: 0 and 1 give the
        // tutorial, 2 and 3 the countdown.
        Saved::set(Keys::tutorials, count);
        eng::GameObject* tutorialObject = eng::GameObject::create("Tutorial");
        eng::GameObject* countObject = eng::GameObject::create("Countdown");
        tutorialObject->setActive(false);
        countObject->setActive(false);
        auto* gate = eng::GameObject::create("Gate")->addComponent<RunStartGate>();
        gate->tutorialObject = tutorialObject;
        gate->countDownObject = countObject;
        // Gates from earlier rows are still in the scene, so this also shows that the newest one
        // takes over as main.
        EXPECT_EQ(RunStartGate::main, gate);
        gate->OpenGate();
        EXPECT_EQ(tutorialObject->activeSelf(), count <= 1);
        EXPECT_EQ(countObject->activeSelf(), count > 1);
        // Both are hidden again, so a second opening would show up as one of them turning active.
        tutorialObject->setActive(false);
        countObject->setActive(false);
        gate->OpenGate();
        EXPECT_FALSE(tutorialObject->activeSelf() || countObject->activeSelf()) << "one gate a run";
        EXPECT_TRUE(gate->opened());
    }
    // The saved count is still 3 from the last row, so this gate goes for the countdown, which it
    // was not given, and logs an error.
    auto* bare = eng::GameObject::create("Gate")->addComponent<RunStartGate>();
    bare->OpenGate();
    EXPECT_TRUE(eng::Log::contains("gate: no countdown to open the run", eng::LogLevel::Error));
}

}  // namespace
