/*
 * Walks through the gesture hints with one flag per expected swipe: a step is taken only when the
 * input reports the gesture and its flag is set. It then clears the input, swaps the hints and
 * sets the next flag. OnEnable either opens this sequence or goes straight to ActivateCountDown.
 */
#include "screens/tutorials.h"

#include "common/saved_keys.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_label.h"
#include "run/game_controller.h"
#include "run/play_game_manager.h"

namespace {

// Shown while the saved count is at most this: the first two runs.
constexpr int kLastTutorialRun = 1;

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

}  // namespace

void Tutorials::OnEnable() {
    if (!GCScript) GCScript = GameController::Static ? GameController::Static : eng::GameObject::findObjectOfType<GameController>();
    const int shownSoFar = Saved::get(Keys::tutorials);
    // Saved counts 0 and 1 show the tutorial and become 1 and 2; at 2 the run starts directly.
    // Returning here leaves showTuto unset.
    if (shownSoFar > kLastTutorialRun) {
        ActivateCountDown();
        if (swipeInfo) swipeInfo->setText("");
        return;
    }
    showTuto = true;
    setShown(hud, false);
    setShown(swipeLeft_Obj, true);
    if (swipeInfo) swipeInfo->setText("Swipe to Move");
    swipeLeft = true;
    // Counted on opening, so a tutorial left halfway still uses up one showing.
    Saved::set(Keys::tutorials, shownSoFar + 1);
}

void Tutorials::Update() {
    PlayGameManager* input = PlayGameManager::Static;
    if (!showTuto || !input) return;
    // The else-if chain takes at most one step a frame.
    if (input->swipeLeft && swipeLeft) {
        setShown(swipeLeft_Obj, false);
        setShown(swiperight_Obj, true);
        input->swipeLeft = false;
        if (swipeInfo) swipeInfo->setText("Swipe to Move");
        swipeLeft = false;
        swipeRight = true;
    } else if (input->swipeRight && swipeRight) {
        setShown(swipeUp_Obj, true);
        setShown(swiperight_Obj, false);
        input->swipeRight = false;
        if (swipeInfo) swipeInfo->setText("Swipe up to Jump");
        swipeRight = false;
        swipeUp = true;
    } else if (input->swipeUp && swipeUp) {
        setShown(swipeDown_Obj, true);
        setShown(swipeUp_Obj, false);
        input->swipeUp = false;
        if (swipeInfo) swipeInfo->setText("Swipe Down to Roll");
        swipeUp = false;
        swipeDown = true;
        ActivateCountDown();
    } else if (input->swipeDown && swipeDown) {
        // The roll and throw steps: the jump step above ends the tutorial before they come.
        setShown(swipeDown_Obj, false);
        input->swipeDown = false;
        if (swipeInfo) swipeInfo->setText("Single Tap to throw Ball");
        swipeDown = false;
        doubleTap = true;
    } else if (input->stopTutorial && doubleTap) {
        if (swipeInfo) swipeInfo->setText("");
        ActivateCountDown();
    }
}

void Tutorials::ActivateCountDown() {
    setShown(hud, true);
    setShown(tutorialParent, false);
    // A missing or destroyed controller is passed over; the tutorial still closes and disables
    // itself, which stops Update.
    if (GameController* gc = GCScript.get(); gc && !gc->isDestroyed()) gc->ON_GAME_Start();
    setEnabled(false);
}
