// Starting a run the way a player does: the run scene opens in its main menu, and a tap on
// "PlayButton" starts the run.
#pragma once
#include "platform/ui/ui_system.h"

namespace testsupport {

// Presses "PlayButton" if the main menu shows it now; false (quietly) when it does not.
inline bool pressPlayIfShown() {
    eng::UiSystem& ui = eng::UiSystem::instance();
    eng::GameObject* play = ui.findButton("PlayButton");
    return play && ui.click(play);
}

// Call before each frame: presses "PlayButton" the first time it shows, then never again.
class PlayPresser {
public:
    void beforeFrame() {
        if (!mPressed) mPressed = pressPlayIfShown();
    }
    bool pressed() const { return mPressed; }

private:
    bool mPressed = false;
};

}  // namespace testsupport
