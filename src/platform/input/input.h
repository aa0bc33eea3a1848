// Input as the frame sees it: keys, mouse buttons, touches, the pointer (the mouse, or the first
// touch), gamepads, the device's acceleration and the screen size. Backends and test scripts feed
// events between frames; "down"/"up" edges last for the frame that follows them. Pixels, y up.
// Gamepads are merged: any connected pad's button or push counts, so whichever pad the player
// picks up plays. A tap (the replay recorder or player) sees every fed event first and may keep
// it out.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

namespace eng {

// Saved key bindings store these values: new keys go at the end, before Count.
enum class Key : uint8_t {
    Unknown, Left, Right, Up, Down, A, D, W, S, Space, Escape, Enter, P, M, F12, Backspace, R,
    G, BackQuote,
    Shift,  // either shift key
    B, C, E, F, H, I, J, K, L, N, O, Q, T, U, V, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Tab, Comma, Period, Slash, Semicolon,
    Ctrl,  // either control key
    Alt,   // either alt key
    // The pause action's game key: no keyboard sends it, a binding does.
    Pause,
    Count
};

// The name a key is shown by in the settings ("LEFT", "SPACE", "J"); "" for Unknown.
const char* keyName(Key k);

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// The buttons of a standard gamepad, named by position (A is the bottom face button).
enum class PadButton : uint8_t {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

// One of the four pushes of a d-pad, a stick or the arrow keys.
enum class Direction : uint8_t { Left, Right, Up, Down };

struct InputButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct InputPadState {
    bool connected = false;
    std::array<InputButtonState, static_cast<int>(PadButton::Count)> buttons{};
    glm::vec2 stick{0.0f};         // raw
    bool stickArmed = true;        // back near the centre since the last push
    std::array<bool, 4> pushed{};  // this frame's stick pushes, by Direction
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
    virtual bool mouseWheel(glm::vec2& notches) = 0;
    virtual bool touch(int fingerId, TouchPhase phase, glm::vec2& position) = 0;
    virtual bool padConnect(int pad, bool connected) = 0;
    virtual bool padButton(int pad, PadButton button, bool pressed) = 0;
    // `raw` comes already cleaned (finite, -1..1).
    virtual bool padStick(int pad, glm::vec2& raw) = 0;
    virtual bool acceleration(glm::vec3& g) = 0;
    virtual bool screenSize(int& width, int& height) = 0;
};

class Input {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kKeyCount = static_cast<int>(Key::Count);
    static constexpr int kMaxPads = 4;
    static constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

    // A pad's held part: its buttons, its stick and whether the stick may push again.
    struct PadHeld {
        bool connected = false;
        std::array<bool, kPadButtonCount> buttons{};
        glm::vec2 stick{0.0f};
        bool stickArmed = true;
    };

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
        std::array<PadHeld, kMaxPads> pads{};
        glm::vec3 acceleration{0.0f, 0.0f, -1.0f};
        glm::ivec2 screen{1280, 720};
    };

    static bool getKey(Key k) { return sKeys[idx(k)].held; }
    static bool getKeyDown(Key k) { return sKeys[idx(k)].down; }
    static bool getKeyUp(Key k) { return sKeys[idx(k)].up; }
    // The back key: Escape (the Android back key arrives as Escape) or a gamepad's B.
    static bool backPressed() { return getKeyDown(Key::Escape) || getPadButtonDown(PadButton::B); }

    // Button 0 is the left (primary) button.
    static bool getMouseButton(int b) { return validButton(b) && sMouse[b].held; }
    static bool getMouseButtonDown(int b) { return validButton(b) && sMouse[b].down; }
    static bool getMouseButtonUp(int b) { return validButton(b) && sMouse[b].up; }
    static glm::vec2 mousePosition() { return sMousePosition; }
    // Wheel movement since the last frame, in notches: y > 0 away from the user (scroll up).
    static glm::vec2 mouseScrollDelta() { return sScroll; }

    static int touchCount() { return sTouchCount; }
    // The touch at `index`; an empty Began touch for an index out of range.
    static const Touch& getTouch(int index);

    // The pointer: the first touch when there is one, otherwise the mouse's primary button.
    static bool pointerDown() { return sPointer.down; }
    static bool pointerHeld() { return sPointer.held; }
    static bool pointerUp() { return sPointer.up; }
    static glm::vec2 pointerPosition() { return sPointerPosition; }

    // Gamepads (up to kMaxPads). A stick inside the dead zone reads as centred; past it the
    // reading is rescaled so the zone's edge is 0 and full tilt 1 (y up).
    static constexpr float kStickDeadZone = 0.25f;
    // A stick tilted past kStickPush is one push; the next needs it back inside kStickRearm.
    static constexpr float kStickPush = 0.6f;
    static constexpr float kStickRearm = 0.35f;
    static int padCount();
    static bool padConnected(int pad) { return validPad(pad) && sPads[pad].connected; }
    static bool getPadButton(PadButton b);
    static bool getPadButtonDown(PadButton b);
    static bool getPadButtonUp(PadButton b);
    // The left stick of the pad tilted furthest, after the dead zone.
    static glm::vec2 padStick();
    // A push this frame on any pad: a d-pad press, or the left stick leaving the centre that way.
    static bool padPushed(Direction d);

    // Device acceleration in units of g (x sideways, y up the screen, z out of it).
    static glm::vec3 acceleration() { return sAcceleration; }
    static int screenWidth() { return sScreen.x; }
    static int screenHeight() { return sScreen.y; }

    // Feeding: backends and test scripts. A key first goes through the key map (the player's
    // bindings), so nothing past that point ever sees a physical key, only the game key it is
    // bound to; a key the map drops, or one taken by a capture, goes no further.
    static void keyEvent(Key k, bool pressed);
    // A key that has already been through the bindings (a replay's recorded keys): the tap sees
    // it, the key map does not, so a replay plays the same whatever the bindings are now.
    static void gameKeyEvent(Key k, bool pressed);

    // The key map: the game key each physical key arrives as (Unknown drops it). Identity until
    // set; reset() puts identity back.
    using KeyMap = std::array<Key, static_cast<int>(Key::Count)>;
    static constexpr KeyMap identityKeyMap() {
        KeyMap map{};
        for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<Key>(i);
        return map;
    }
    static void setKeyMap(const KeyMap& map);
    static Key mapKey(Key physical) { return sKeyMap[idx(physical)]; }
    // A capture takes the next key press whole (for binding it): the key is kept as pressed on
    // the keyboard, and nothing else sees it. Releases pass as usual.
    static void beginKeyCapture();
    static void cancelKeyCapture();
    static bool capturingKey() { return sCapturing; }
    // The key the capture took, once; Unknown while none (the capture ends when taken).
    static Key takeCapturedKey();
    static void mouseButtonEvent(int button, bool pressed, glm::vec2 position);
    static void mouseMoveEvent(glm::vec2 position);
    static void mouseWheelEvent(glm::vec2 notches);
    static void touchEvent(int fingerId, TouchPhase phase, glm::vec2 position);
    // A pad in slot `pad` came or went; going releases its held buttons (up edges) and centres
    // its stick. Button and stick events connect a pad that was not yet known.
    static void padConnectEvent(int pad, bool connected);
    static void padButtonEvent(int pad, PadButton b, bool pressed);
    // The left stick's raw position, -1..1 per axis, y up.
    static void padStickEvent(int pad, glm::vec2 raw);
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
    static bool validPad(int p) { return p >= 0 && p < kMaxPads; }
    static int padIdx(PadButton b) { return static_cast<int>(b) < static_cast<int>(PadButton::Count) ? static_cast<int>(b) : 0; }
    static void press(Button& b, bool pressed);
    static void updatePointerFromMouse();

    static inline std::array<Button, static_cast<int>(Key::Count)> sKeys{};
    static inline KeyMap sKeyMap = identityKeyMap();
    static inline bool sCapturing = false;
    static inline Key sCaptured = Key::Unknown;
    static inline std::array<Button, 3> sMouse{};
    static inline glm::vec2 sMousePosition{0.0f};
    static inline glm::vec2 sScroll{0.0f};
    static inline std::array<Touch, kMaxTouches> sTouches{};
    static inline int sTouchCount = 0;
    static inline int sPointerFinger = -1;
    static inline Button sPointer{};
    static inline glm::vec2 sPointerPosition{0.0f};
    using Pad = InputPadState;
    static inline std::array<Pad, kMaxPads> sPads{};
    static inline glm::vec3 sAcceleration{0.0f, 0.0f, -1.0f};
    static inline glm::ivec2 sScreen{1280, 720};
    static inline InputTap* sTap = nullptr;
};

}  // namespace eng
