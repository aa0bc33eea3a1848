/*
 * Turns platform events into state that a game can poll. Handlers offer an event to sTap, which
 * can swallow it by returning false, and then update held flags and the one-frame down and up
 * edges. endFrame clears those edges, so it must run after the frame's readers. Mouse and touch
 * share a single pointer, which belongs to at most one finger at a time. state and restore carry
 * over what is held and leave the edges out.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace eng {

// An index out of range yields a shared default touch instead of failing. A reference to a real
// slot should not be kept past endFrame, which moves touches between slots.
const Touch& Input::getTouch(int index) {
    static const Touch none{};
    return index >= 0 && index < sTouchCount ? sTouches[index] : none;
}

// Edges come only from a change, so repeated press events do not set down again. A press and
// release within one frame leaves both down and up set with held false, so a quick tap is still
// seen.
void Input::press(Button& b, bool pressed) {
    if (pressed && !b.held) b.down = true;
    if (!pressed && b.held) b.up = true;
    b.held = pressed;
}

const char* keyName(Key k) {
    // Must follow the order of the Key enum; the assertion below checks only the count.
    static constexpr const char* kNames[] = {
        "",      "LEFT", "RIGHT", "UP", "DOWN", "A", "D", "W", "S", "SPACE", "ESC", "ENTER", "P", "M", "F12",
        "BACKSPACE", "R", "G", "`", "SHIFT", "B", "C", "E", "F", "H", "I", "J", "K", "L", "N", "O", "Q",
        "T",     "U",    "V",     "X",  "Y",    "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
        "TAB",   ",",    ".",     "/",  ";",    "CTRL", "ALT", "PAUSE"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count), "a name for every key");
    const auto i = static_cast<std::size_t>(k);
    return i < std::size(kNames) ? kNames[i] : "";
}

// Slot 0 is forced back to Unknown whatever the caller passes. Another key mapped to Unknown is
// effectively unbound, as gameKeyEvent drops it.
void Input::setKeyMap(const KeyMap& map) {
    sKeyMap = map;
    sKeyMap[0] = Key::Unknown;
}

void Input::beginKeyCapture() {
    sCapturing = true;
    sCaptured = Key::Unknown;
}

void Input::cancelKeyCapture() {
    sCapturing = false;
    sCaptured = Key::Unknown;
}

// Meant for polling: it returns Unknown and leaves the capture open until a key has arrived, then
// hands that key out once and closes the capture.
Key Input::takeCapturedKey() {
    const Key k = sCaptured;
    if (k != Key::Unknown) sCapturing = false;
    sCaptured = Key::Unknown;
    return k;
}

void Input::keyEvent(Key k, bool pressed) {
    if (k == Key::Unknown || static_cast<int>(k) >= static_cast<int>(Key::Count)) return;
    // The bindings come first: a key being bound is the capture's alone, any other one arrives
    // as the game key it is bound to.
    if (sCapturing && pressed) {
        // The first press wins; later ones are swallowed until the key is taken. Releases are not
        // caught by this branch, so a key held when the capture began can still be let go.
        if (sCaptured == Key::Unknown) sCaptured = k;
        return;
    }
    gameKeyEvent(sKeyMap[idx(k)], pressed);
}

// Takes a key after mapping, so the tap sees game keys and not physical ones. The range is checked
// again because the map can yield Unknown.
void Input::gameKeyEvent(Key k, bool pressed) {
    if (k == Key::Unknown || static_cast<int>(k) >= static_cast<int>(Key::Count)) return;
    if (sTap && !sTap->key(k, pressed)) return;
    press(sKeys[idx(k)], pressed);
}

void Input::updatePointerFromMouse() {
    if (sPointerFinger >= 0) return;  // a touch owns the pointer
    sPointerPosition = sMousePosition;
}

void Input::mouseButtonEvent(int button, bool pressed, glm::vec2 position) {
    if (!validButton(button)) return;
    if (sTap && !sTap->mouseButton(button, pressed, position)) return;
    sMousePosition = position;
    press(sMouse[button], pressed);
    // The left button doubles as the pointer unless a finger owns it.
    if (button == 0 && sPointerFinger < 0) {
        press(sPointer, pressed);
        sPointerPosition = position;
    }
}

void Input::mouseMoveEvent(glm::vec2 position) {
    if (sTap && !sTap->mouseMove(position)) return;
    sMousePosition = position;
    updatePointerFromMouse();
}

void Input::mouseWheelEvent(glm::vec2 notches) {
    if (sTap && !sTap->mouseWheel(notches)) return;
    // Adds up, since several wheel events may arrive before endFrame clears the sum.
    sScroll += notches;
}

void Input::touchEvent(int fingerId, TouchPhase phase, glm::vec2 position) {
    if (sTap && !sTap->touch(fingerId, phase, position)) return;
    int slot = -1;
    // Touches that have finished are passed over, so a finger id used again in the same frame gets
    // a new slot and the finished touch stays readable until endFrame.
    for (int i = 0; i < sTouchCount; ++i)
        if (sTouches[i].fingerId == fingerId && sTouches[i].phase != TouchPhase::Ended &&
            sTouches[i].phase != TouchPhase::Canceled)
            slot = i;
    if (phase == TouchPhase::Began) {
        if (slot < 0) {
            // A touch beyond the limit is dropped, and its later moves and end find no slot and
            // are ignored too.
            if (sTouchCount >= kMaxTouches) return;
            slot = sTouchCount++;
        }
        sTouches[slot] = Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began};
        // A finger takes the pointer only if no other finger or held mouse button has it. When the
        // owner lifts, a second finger already down does not inherit it; only a new touch can.
        if (sPointerFinger < 0 && !sPointer.held) {
            sPointerFinger = fingerId;
            press(sPointer, true);
            sPointerPosition = position;
        }
        return;
    }
    if (slot < 0) return;  // a move or end of a touch we never saw begin
    Touch& t = sTouches[slot];
    // Moves within a frame add up: from 10 to 12 to 15 leaves a delta of 5.
    t.deltaPosition += position - t.position;
    t.position = position;
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        // Began is kept for the rest of its frame even if the finger moves, so readers do not miss
        // the start. An end or cancel does replace it.
        if (t.phase != TouchPhase::Began) t.phase = phase;
    } else {
        t.phase = phase;
    }
    if (fingerId == sPointerFinger) {
        // Updated before the release, so the up edge is read together with the final position.
        sPointerPosition = position;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            press(sPointer, false);
            sPointerFinger = -1;
        }
    }
}

void Input::setAcceleration(glm::vec3 g) {
    if (sTap && !sTap->acceleration(g)) return;
    sAcceleration = g;
}

int Input::padCount() {
    int n = 0;
    for (const Pad& p : sPads) n += p.connected ? 1 : 0;
    return n;
}

bool Input::getPadButton(PadButton b) {
    for (const Pad& p : sPads)
        if (p.buttons[padIdx(b)].held) return true;
    return false;
}

bool Input::getPadButtonDown(PadButton b) {
    for (const Pad& p : sPads)
        if (p.buttons[padIdx(b)].down) return true;
    return false;
}

bool Input::getPadButtonUp(PadButton b) {
    for (const Pad& p : sPads)
        if (p.buttons[padIdx(b)].up) return true;
    return false;
}

// The pad tilted furthest wins; sticks are not added together. Starting the search at the dead
// zone means smaller tilts never qualify.
glm::vec2 Input::padStick() {
    glm::vec2 best(0.0f);
    float bestLength = kStickDeadZone;
    for (const Pad& p : sPads) {
        const float l = glm::length(p.stick);
        if (!p.connected || l <= bestLength) continue;
        bestLength = l;
        best = p.stick;
    }
    if (bestLength <= kStickDeadZone) return glm::vec2(0.0f);
    // Rescaled along its own direction, so a slight tilt reads small and full tilt reads 1.
    const float scaled = std::min(1.0f, (bestLength - kStickDeadZone) / (1.0f - kStickDeadZone));
    // With a dead zone of 0.2, for example, a tilt of 0.6 would read 0.5. The cap at 1 matters
    // because a stick pushed into a corner can be longer than 1. bestLength is above the dead zone
    // here, so the division is sound.
    return best / bestLength * scaled;
}

bool Input::padPushed(Direction d) {
    static constexpr PadButton kDpad[] = {PadButton::DpadLeft, PadButton::DpadRight, PadButton::DpadUp,
                                          PadButton::DpadDown};
    // The mask keeps the index inside the four entries; kDpad has to list its buttons in the order
    // of Direction.
    const int i = static_cast<int>(d) & 3;
    for (const Pad& p : sPads)
        if (p.pushed[i] || p.buttons[padIdx(kDpad[i])].down) return true;
    return false;
}

void Input::padConnectEvent(int pad, bool connected) {
    if (!validPad(pad)) return;
    if (sTap && !sTap->padConnect(pad, connected)) return;
    Pad& p = sPads[pad];
    if (!connected) {
        // Released through press, so a button held when the pad drops out still produces its up
        // edge.
        for (Button& b : p.buttons) press(b, false);
        p.stick = glm::vec2(0.0f);
        p.stickArmed = true;
    }
    p.connected = connected;
}

void Input::padButtonEvent(int pad, PadButton b, bool pressed) {
    if (!validPad(pad) || b == PadButton::Count) return;
    if (sTap && !sTap->padButton(pad, b, pressed)) return;
    // Input from a pad marks it connected, even if no connect event came first.
    sPads[pad].connected = true;
    press(sPads[pad].buttons[padIdx(b)], pressed);
}

void Input::padStickEvent(int pad, glm::vec2 raw) {
    if (!validPad(pad)) return;
    // A value that is not finite counts as centred. This and the clamp come before the tap, so the
    // tap receives the same value that is stored.
    if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) raw = glm::vec2(0.0f);
    raw = glm::clamp(raw, glm::vec2(-1.0f), glm::vec2(1.0f));
    if (sTap && !sTap->padStick(pad, raw)) return;
    Pad& p = sPads[pad];
    p.connected = true;
    p.stick = raw;
    const float l = glm::length(p.stick);
    // Two thresholds keep a stick trembling near the push point from firing repeatedly: after a
    // push it must fall below kStickRearm before it can push again.
    if (l < kStickRearm) {
        p.stickArmed = true;
        return;
    }
    if (!p.stickArmed || l < kStickPush) return;
    // One push per tilt, along the axis it leans on most.
    p.stickArmed = false;
    // A tie goes to the horizontal axis: (-0.6, 0.6) is a push to the left. Positive y is up.
    const Direction d = std::fabs(p.stick.x) >= std::fabs(p.stick.y)
                            ? (p.stick.x < 0.0f ? Direction::Left : Direction::Right)
                            : (p.stick.y < 0.0f ? Direction::Down : Direction::Up);
    p.pushed[static_cast<int>(d)] = true;
}

void Input::setScreenSize(int width, int height) {
    // Backends report the size every frame; only a change is an event (a replay keeps it).
    if (glm::ivec2(width > 0 ? width : 1, height > 0 ? height : 1) == sScreen) return;
    if (sTap && !sTap->screenSize(width, height)) return;
    sScreen = glm::ivec2(width > 0 ? width : 1, height > 0 ? height : 1);
}

// Call once the frame's readers are done. Held flags, positions and stick tilts stay; edges,
// pushes, scroll and touch deltas go.
void Input::endFrame() {
    for (Button& b : sKeys) b.down = b.up = false;
    for (Button& b : sMouse) b.down = b.up = false;
    sPointer.down = sPointer.up = false;
    sScroll = glm::vec2(0.0f);
    for (Pad& p : sPads) {
        for (Button& b : p.buttons) b.down = b.up = false;
        p.pushed = {};
    }
    int w = 0;
    for (int i = 0; i < sTouchCount; ++i) {
        Touch t = sTouches[i];
        // Finished touches are dropped here, after being readable for their frame. The rest close
        // up in place, and as w never passes i, no unread touch is overwritten.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
        sTouches[w++] = t;
    }
    sTouchCount = w;
}

// Takes held buttons, positions, touches, pads, acceleration and screen size. Edges, scroll, stick
// pushes, the key map and any key capture are not part of it.
Input::State Input::state() {
    State s;
    for (int i = 0; i < kKeyCount; ++i) s.keys[static_cast<std::size_t>(i)] = sKeys[static_cast<std::size_t>(i)].held;
    for (int i = 0; i < 3; ++i) s.mouse[static_cast<std::size_t>(i)] = sMouse[static_cast<std::size_t>(i)].held;
    s.mousePosition = sMousePosition;
    s.touches = sTouches;
    s.touchCount = sTouchCount;
    s.pointerFinger = sPointerFinger;
    s.pointerHeld = sPointer.held;
    s.pointerPosition = sPointerPosition;
    for (int i = 0; i < kMaxPads; ++i) {
        const Pad& from = sPads[static_cast<std::size_t>(i)];
        PadHeld& to = s.pads[static_cast<std::size_t>(i)];
        to.connected = from.connected;
        for (int b = 0; b < kPadButtonCount; ++b) to.buttons[static_cast<std::size_t>(b)] = from.buttons[static_cast<std::size_t>(b)].held;
        to.stick = from.stick;
        to.stickArmed = from.stickArmed;
    }
    s.acceleration = sAcceleration;
    s.screen = sScreen;
    return s;
}

void Input::restore(const State& s) {
    // Restored with both edges false, so a key held in the snapshot does not count as newly
    // pressed, yet its later release still gives an up edge.
    for (int i = 0; i < kKeyCount; ++i) sKeys[static_cast<std::size_t>(i)] = Button{s.keys[static_cast<std::size_t>(i)], false, false};
    for (int i = 0; i < 3; ++i) sMouse[static_cast<std::size_t>(i)] = Button{s.mouse[static_cast<std::size_t>(i)], false, false};
    sMousePosition = s.mousePosition;
    // The count is forced into range, because the touch loops index sTouches by it.
    sTouchCount = s.touchCount < 0 ? 0 : s.touchCount > kMaxTouches ? kMaxTouches : s.touchCount;
    sTouches = s.touches;
    for (Touch& t : sTouches) t.deltaPosition = glm::vec2(0.0f);
    sPointerFinger = s.pointerFinger;
    sPointer = Button{s.pointerHeld, false, false};
    sPointerPosition = s.pointerPosition;
    for (int i = 0; i < kMaxPads; ++i) {
        const PadHeld& from = s.pads[static_cast<std::size_t>(i)];
        Pad& to = sPads[static_cast<std::size_t>(i)];
        // Starting from a fresh Pad also clears stick pushes left from before the restore.
        to = Pad{};
        to.connected = from.connected;
        for (int b = 0; b < kPadButtonCount; ++b) to.buttons[static_cast<std::size_t>(b)] = Button{from.buttons[static_cast<std::size_t>(b)], false, false};
        to.stick = from.stick;
        to.stickArmed = from.stickArmed;
    }
    sScroll = glm::vec2(0.0f);
    sAcceleration = s.acceleration;
    sScreen = glm::ivec2(s.screen.x > 0 ? s.screen.x : 1, s.screen.y > 0 ? s.screen.y : 1);
}

// Also puts the key map back to identity and ends any capture, which restore does not do. sTap is
// left as it is.
void Input::reset() {
    sKeys = {};
    sKeyMap = identityKeyMap();
    sCapturing = false;
    sCaptured = Key::Unknown;
    sMouse = {};
    sMousePosition = glm::vec2(0.0f);
    sScroll = glm::vec2(0.0f);
    sTouches = {};
    sTouchCount = 0;
    sPointerFinger = -1;
    sPointer = {};
    sPointerPosition = glm::vec2(0.0f);
    sPads = {};
    sAcceleration = glm::vec3(0.0f, 0.0f, -1.0f);
    sScreen = glm::ivec2(1280, 720);
}

}  // namespace eng
