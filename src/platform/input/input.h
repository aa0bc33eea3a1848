// Input as the frame sees it: keys, mouse buttons, touches, the pointer (the mouse, or the first
// touch), the device's acceleration and the screen size. Backends and test scripts feed events
// between frames; "down"/"up" edges last for the frame that follows them. Pixels, y up. A tap
// (the replay recorder or player) sees every fed event first and may keep it out.
#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace eng {

enum class Key : uint8_t {
    Unknown, Left, Right, Up, Down, A, D, W, S, Space, Escape, Enter, P, M, F12, Backspace,
    Count
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

struct InputButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

// Sees each event fed to Input before it lands. Returning false keeps the event out (a replay
// plays, so live input must not reach the game); a recorder may also replace a position with
// the value it will replay, so the live run reads exactly what its replay will.
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual bool key(Key key, bool pressed) = 0;
    virtual bool mouseButton(int button, bool pressed, glm::vec2& position) = 0;
    virtual bool mouseMove(glm::vec2& position) = 0;
    virtual bool touch(int fingerId, TouchPhase phase, glm::vec2& position) = 0;
    virtual bool acceleration(glm::vec3& g) = 0;
    virtual bool screenSize(int& width, int& height) = 0;
};

class Input {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kKeyCount = static_cast<int>(Key::Count);

    // What is held between frames: enough to pick up a run where a recording of it started.
    // This frame's down/up edges are not part of it.
    struct State {
        std::array<bool, kKeyCount> keys{};
        std::array<bool, 3> mouse{};
        glm::vec2 mousePosition{0.0f};
        std::array<Touch, kMaxTouches> touches{};
        int touchCount = 0;
        int pointerFinger = -1;
        bool pointerHeld = false;
        glm::vec2 pointerPosition{0.0f};
        glm::vec3 acceleration{0.0f, 0.0f, -1.0f};
        glm::ivec2 screen{1280, 720};
    };

    static bool getKey(Key k) { return sKeys[idx(k)].held; }
    static bool getKeyDown(Key k) { return sKeys[idx(k)].down; }
    static bool getKeyUp(Key k) { return sKeys[idx(k)].up; }
    // The Android back key is Escape.
    static bool backPressed() { return getKeyDown(Key::Escape); }

    // Button 0 is the left (primary) button.
    static bool getMouseButton(int b) { return validButton(b) && sMouse[b].held; }
    static bool getMouseButtonDown(int b) { return validButton(b) && sMouse[b].down; }
    static bool getMouseButtonUp(int b) { return validButton(b) && sMouse[b].up; }
    static glm::vec2 mousePosition() { return sMousePosition; }

    static int touchCount() { return sTouchCount; }
    // The touch at `index`; an empty Began touch for an index out of range.
    static const Touch& getTouch(int index);

    // The pointer: the first touch when there is one, otherwise the mouse's primary button.
    static bool pointerDown() { return sPointer.down; }
    static bool pointerHeld() { return sPointer.held; }
    static bool pointerUp() { return sPointer.up; }
    static glm::vec2 pointerPosition() { return sPointerPosition; }

    // Device acceleration in units of g (x sideways, y up the screen, z out of it).
    static glm::vec3 acceleration() { return sAcceleration; }
    static int screenWidth() { return sScreen.x; }
    static int screenHeight() { return sScreen.y; }

    // Feeding: backends and test scripts.
    static void keyEvent(Key k, bool pressed);
    static void mouseButtonEvent(int button, bool pressed, glm::vec2 position);
    static void mouseMoveEvent(glm::vec2 position);
    static void touchEvent(int fingerId, TouchPhase phase, glm::vec2 position);
    static void setAcceleration(glm::vec3 g);
    static void setScreenSize(int width, int height);

    // The tap every fed event goes through first; null for none. Not owned.
    static void setTap(InputTap* tap) { sTap = tap; }
    static InputTap* tap() { return sTap; }
    static State state();
    // Puts the held state back; edges and touch deltas start cleared.
    static void restore(const State& state);

    // Frame loop: clears this frame's edges and settles touch phases.
    static void endFrame();
    static void reset();

private:
    using Button = InputButtonState;
    static int idx(Key k) { return static_cast<int>(k) < static_cast<int>(Key::Count) ? static_cast<int>(k) : 0; }
    static bool validButton(int b) { return b >= 0 && b < 3; }
    static void press(Button& b, bool pressed);
    static void updatePointerFromMouse();

    static inline std::array<Button, static_cast<int>(Key::Count)> sKeys{};
    static inline std::array<Button, 3> sMouse{};
    static inline glm::vec2 sMousePosition{0.0f};
    static inline std::array<Touch, kMaxTouches> sTouches{};
    static inline int sTouchCount = 0;
    static inline int sPointerFinger = -1;
    static inline Button sPointer{};
    static inline glm::vec2 sPointerPosition{0.0f};
    static inline glm::vec3 sAcceleration{0.0f, 0.0f, -1.0f};
    static inline glm::ivec2 sScreen{1280, 720};
    static inline InputTap* sTap = nullptr;
};

}  // namespace eng
