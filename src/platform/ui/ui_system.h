// The UI's part of the frame. At the start of each frame it hit-tests the pointer against the
// top-most active widget of the active canvases and dispatches button press, release and click,
// then moves the keyboard and gamepad focus (arrows, d-pad, left stick; Enter or A clicks);
// when the renderer builds a frame it appends every canvas's quads and texts back to front.
// It owns nothing: canvases register while active, and it only keeps pointers to them.
#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/app/frame_system.h"
#include "platform/core/handle.h"
#include "platform/input/input.h"
#include "platform/render/render_frame.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_placement.h"

namespace eng {

class Canvas;
class GameObject;
class UiButton;

class UiSystem : public FrameSystem, public FrameContributor {
public:
    static UiSystem& instance();
    // Joins the frame loop and the renderer's contributors. Engine::reset() clears both, so call
    // it again after every reset (after Engine::addStandardSystems()).
    static void install();
    // Forgets canvases, the pressed button, the sprite resolver and the warnings (Engine::reset).
    static void reset();

    // Hit test and button dispatch, once the frame's input has arrived.
    void beginFrame() override;
    void contribute(RenderFrame& frame) override { fillFrame(frame); }

    // Appends every active canvas's UI to the frame, back to front, and sets frame.uiSize to the
    // first canvas's size (others are converted into it). Allocates nothing once the frame's
    // vectors have grown.
    void fillFrame(RenderFrame& frame);

    // Whether the pointer was over a raycast target at the start of this frame.
    bool isPointerOverUi() const { return mPointerOverUi; }
    // The top-most object under a screen point (pixels, y up) that catches the pointer; null if none.
    GameObject* raycast(glm::vec2 screen) const;
    // The button that a pointer at `screen` would press: the one on, or above, the top-most hit.
    UiButton* buttonAt(glm::vec2 screen) const;
    // The button held down by the pointer right now; null when none.
    UiButton* pressedButton() const;

    // Clicks a button as if tapped (tests and bots); false, with a log line, when it cannot be.
    // The click tap hears each one first (a bot's clicks are input a replay must repeat).
    bool click(GameObject* button);
    using ClickTap = void (*)(GameObject* button);
    void setClickTap(ClickTap tap) { mClickTap = tap; }
    // The same for an active button object with this name, searched from the top-most canvas.
    bool click(std::string_view buttonName);
    // The button object click(buttonName) would press, when it is active and interactable; null
    // otherwise, without a log line (bots look before they press).
    GameObject* findButton(std::string_view buttonName) const;

    // Menu navigation. The buttons it moves among are the active, visible (not faded out),
    // interactable ones of the top-most modal panel (a panel whose background takes the
    // pointer), or of every canvas when no modal panel is up. It owns the arrow keys, Enter and
    // the gamepad for the frame (navigationActive) while a modal panel is up or while the game's
    // check says no gameplay wants them; otherwise they are the game's and no focus shows.
    // Focus appears with the first push or Enter (on the panel's main button), and is dropped
    // when the pointer is pressed, when its button stops being a candidate (its panel hid, or a
    // modal panel came over it) and when navigation stops.
    UiButton* focusedButton() const;
    bool navigationActive() const { return mNavigationActive; }
    // `gameplayWantsKeys` (a plain function; null: never) tells whether gameplay reads the
    // arrows, Enter and the pad right now. The game registers it; Engine::reset() clears it.
    void setGameplayCheck(bool (*gameplayWantsKeys)()) { mGameplayCheck = gameplayWantsKeys; }
    // What an arrow press does, and what Enter does (clicks the focused button as a tap would,
    // or only shows the focus when none shows yet); false when there was nothing to focus.
    bool navigate(Direction d);
    bool confirm();

    // Internal: canvases and buttons report their activation.
    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);
    void buttonStopped(UiButton* button);
    const std::vector<Canvas*>& canvases() const { return mCanvases; }

private:
    void sortCanvases() const;
    GameObject* findNamedButton(std::string_view buttonName) const;
    void press(glm::vec2 screen);
    void release(glm::vec2 screen);
    // Refreshes mTargets / mTargetRects and mModalUp from the active canvases.
    void collectTargets();
    bool modalUp() const;
    int focusedIndex() const;
    void updateNavigation();
    bool moveFocus(Direction d);
    // `tapped` false: Enter or A made the click, and a replay repeats the key itself, so the
    // click tap must not hear it as well.
    bool confirmFocus(bool tapped);

    mutable std::vector<Canvas*> mCanvases;  // kept in draw order
    Handle<UiButton> mPressed;  // held across frames, so read through a handle
    bool mPointerOverUi = false;
    // `tapped`: the click tap hears it (not for the focus's own clicks, made by input it saw).
    bool clickButton(GameObject* button, bool tapped);
    ClickTap mClickTap = nullptr;

    Handle<UiButton> mFocused;
    bool mNavigationActive = false;
    bool mModalUp = false;
    bool (*mGameplayCheck)() = nullptr;
    // Navigation candidates this frame; reused, so steady frames allocate nothing.
    std::vector<UiButton*> mTargets;
    std::vector<UiRect> mTargetRects;
};

}  // namespace eng
