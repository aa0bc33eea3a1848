#include "platform/input/input.h"

namespace eng {

const Touch& Input::getTouch(int index) {
    static const Touch none{};
    return index >= 0 && index < sTouchCount ? sTouches[index] : none;
}

void Input::press(Button& b, bool pressed) {
    if (pressed && !b.held) b.down = true;
    if (!pressed && b.held) b.up = true;
    b.held = pressed;
}

void Input::keyEvent(Key k, bool pressed) {
    if (k == Key::Unknown) return;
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

void Input::touchEvent(int fingerId, TouchPhase phase, glm::vec2 position) {
    if (sTap && !sTap->touch(fingerId, phase, position)) return;
    int slot = -1;
    for (int i = 0; i < sTouchCount; ++i)
        if (sTouches[i].fingerId == fingerId && sTouches[i].phase != TouchPhase::Ended &&
            sTouches[i].phase != TouchPhase::Canceled)
            slot = i;
    if (phase == TouchPhase::Began) {
        if (slot < 0) {
            if (sTouchCount >= kMaxTouches) return;
            slot = sTouchCount++;
        }
        sTouches[slot] = Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began};
        if (sPointerFinger < 0 && !sPointer.held) {
            sPointerFinger = fingerId;
            press(sPointer, true);
            sPointerPosition = position;
        }
        return;
    }
    if (slot < 0) return;  // a move or end of a touch we never saw begin
    Touch& t = sTouches[slot];
    t.deltaPosition += position - t.position;
    t.position = position;
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        if (t.phase != TouchPhase::Began) t.phase = phase;
    } else {
        t.phase = phase;
    }
    if (fingerId == sPointerFinger) {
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

void Input::setScreenSize(int width, int height) {
    if (sTap && !sTap->screenSize(width, height)) return;
    sScreen = glm::ivec2(width > 0 ? width : 1, height > 0 ? height : 1);
}

void Input::endFrame() {
    for (Button& b : sKeys) b.down = b.up = false;
    for (Button& b : sMouse) b.down = b.up = false;
    sPointer.down = sPointer.up = false;
    int w = 0;
    for (int i = 0; i < sTouchCount; ++i) {
        Touch t = sTouches[i];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
        sTouches[w++] = t;
    }
    sTouchCount = w;
}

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
    s.acceleration = sAcceleration;
    s.screen = sScreen;
    return s;
}

void Input::restore(const State& s) {
    for (int i = 0; i < kKeyCount; ++i) sKeys[static_cast<std::size_t>(i)] = Button{s.keys[static_cast<std::size_t>(i)], false, false};
    for (int i = 0; i < 3; ++i) sMouse[static_cast<std::size_t>(i)] = Button{s.mouse[static_cast<std::size_t>(i)], false, false};
    sMousePosition = s.mousePosition;
    sTouchCount = s.touchCount < 0 ? 0 : s.touchCount > kMaxTouches ? kMaxTouches : s.touchCount;
    sTouches = s.touches;
    for (Touch& t : sTouches) t.deltaPosition = glm::vec2(0.0f);
    sPointerFinger = s.pointerFinger;
    sPointer = Button{s.pointerHeld, false, false};
    sPointerPosition = s.pointerPosition;
    sAcceleration = s.acceleration;
    sScreen = glm::ivec2(s.screen.x > 0 ? s.screen.x : 1, s.screen.y > 0 ? s.screen.y : 1);
}

void Input::reset() {
    sKeys = {};
    sMouse = {};
    sMousePosition = glm::vec2(0.0f);
    sTouches = {};
    sTouchCount = 0;
    sPointerFinger = -1;
    sPointer = {};
    sPointerPosition = glm::vec2(0.0f);
    sAcceleration = glm::vec3(0.0f, 0.0f, -1.0f);
    sScreen = glm::ivec2(1280, 720);
}

}  // namespace eng
