// A recorded run in memory: where it started (the random seed, the clocks, the held input, the
// game's own start values and the save it read) and what reached the game every frame after
// that (each frame's real time and every input event, in order), plus what the run reached.
// Positions are kept normalised to the screen size of their moment, as they are written.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/app/frame_loop.h"
#include "platform/input/input.h"
#include "platform/storage/save_backend.h"

namespace eng {

// A named number: a save key, one of the game's start values, or a result.
struct ReplayValue {
    std::string name;
    SaveValue value;

    static ReplayValue integer(std::string_view name, int32_t v) {
        return {std::string(name), SaveValue{.type = SaveValueType::Int, .intValue = v}};
    }
    static ReplayValue number(std::string_view name, float v) {
        return {std::string(name), SaveValue{.type = SaveValueType::Float, .floatValue = v}};
    }
};

enum class ReplayEventKind : uint8_t {
    Key,           // code: Key, state: pressed
    MouseButton,   // code: button, state: pressed, value: position
    MouseMove,     // value: position
    Touch,         // code: finger id, state: TouchPhase, value: position
    Acceleration,  // value: g
    ScreenSize,    // code: width, state: height (pixels)
    AppPause,      // state: paused
    UiClick,       // button: the clicked button's name (a bot's click)
    MouseWheel,    // value: notches
    PadConnect,    // pad: slot, state: connected
    PadButton,     // pad: slot, code: PadButton, state: pressed
    PadStick,      // pad: slot, value: the left stick's raw position (-1..1)
    Count
};

// Where in its frame an event lands: before it starts (what the backend fed between frames), or
// at its start after the UI's pointer dispatch (what a bot fed from inside the frame).
enum class ReplayPhase : uint8_t { BeforeFrame, InFrame };

struct ReplayEvent {
    uint32_t frame = 1;  // the recording's frame, counted from 1
    ReplayPhase phase = ReplayPhase::BeforeFrame;
    ReplayEventKind kind = ReplayEventKind::Key;
    int32_t code = 0;
    int32_t state = 0;
    glm::vec3 value{0.0f};
    std::string button{};
    uint8_t pad = 0;  // the gamepad slot of pad events
};

// Frames in a row that took the same real time (all of a headless run's do).
struct ReplayFrameRun {
    uint32_t count = 0;
    uint32_t ticks = 0;
};

struct ReplayData {
    // Frame times are whole ticks of this many per second: exact for 1/60 s (100000 ticks).
    static constexpr double kTicksPerSecond = 6'000'000.0;

    std::string gameVersion;
    uint64_t seed = 0;
    FrameLoop::Clock clock{};
    // Held input at the start; mouse, pointer and touch positions normalised to `input.screen`.
    Input::State input{};
    std::vector<ReplayValue> setup{};   // the game's own start values (cat, opening section, ...)
    std::vector<ReplayValue> save{};    // every save key as the run started
    std::vector<ReplayValue> result{};  // what the run reached (distance, coins)
    std::vector<ReplayFrameRun> frames{};  // each frame's real time, run-length coded
    std::vector<ReplayEvent> events{};     // by frame, in the order they were fed

    uint32_t frameCount() const;
    void addFrame(uint32_t ticks);
    // Real seconds the frames took.
    double seconds() const;
    // The named value of a list; null when it is not there.
    static const ReplayValue* find(const std::vector<ReplayValue>& list, std::string_view name);
};

}  // namespace eng
