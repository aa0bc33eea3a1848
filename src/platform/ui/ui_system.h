// The UI's part of the frame. At the start of each frame it hit-tests the pointer against the
// top-most active widget of the active canvases and dispatches button press, release and click;
// when the renderer builds a frame it appends every canvas's quads and texts back to front.
// It owns nothing: canvases register while active, and it only keeps pointers to them.
#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/app/frame_system.h"
#include "platform/core/handle.h"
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

    mutable std::vector<Canvas*> mCanvases;  // kept in draw order
    Handle<UiButton> mPressed;  // held across frames, so read through a handle
    bool mPointerOverUi = false;
    ClickTap mClickTap = nullptr;
};

}  // namespace eng
