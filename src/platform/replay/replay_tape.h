// The replay tape: records what reaches the game from outside, frame by frame, at the points
// where it gets in (Input's feeding, the frame loop's real time, focus changes, a bot's button
// clicks), and plays such a recording back through the same points while live input is kept
// out. A recording starts where a run starts (the game calls record() there) and its frame 1 is
// the next frame; positions are written normalised to the screen size of their moment, and the
// live game reads the value its replay will rebuild, so the two stay bit for bit the same.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/app/frame_loop.h"
#include "platform/app/frame_system.h"
#include "platform/input/input.h"
#include "platform/replay/replay_data.h"

namespace eng {

class GameObject;

class ReplayTape final : public FrameSystem, public InputTap, public FrameTap {
public:
    enum class Mode { Off, Recording, Playing };

    // A recording stops (and says so once) past this many frames: about 18 hours at 60 a second.
    static constexpr uint32_t kMaxRecordedFrames = 4'000'000;
    static constexpr std::size_t kReservedFrames = 36'000;
    static constexpr std::size_t kReservedEvents = 8'192;

    static ReplayTape& instance();
    Mode mode() const { return mMode; }

    // Starts a new recording now, dropping any other: `start` brings the seed and the game's own
    // values, the tape adds the clock and the held input as they are.
    void record(ReplayData start);
    // The run is over: the recording ends with the frame now running and holds `result`.
    // Input after it is no longer kept.
    void endRun(std::vector<ReplayValue> result);
    // The recording so far, or the one being played.
    const ReplayData& data() const { return mData; }
    bool runEnded() const { return mEnded; }

    // Plays `data` from the next frame on: puts its clock and held input back now, then feeds
    // each frame its recorded time and events; live input, focus changes and frame times stay
    // out until stop(), also after the last frame (then frames take their live time again).
    // Add the tape to the frame loop (where a bot would sit: after the UI) for in-frame events.
    void play(ReplayData data);
    // Frames fed so far, and whether all of them were.
    uint32_t framesPlayed() const { return mFrame; }
    bool finished() const { return mMode == Mode::Playing && mFrame >= mTotalFrames; }

    // Back to off: live input reaches the game again. The data stays readable.
    void stop();
    static void reset();

    // FrameSystem: a playing tape's in-frame events (a bot's keys and clicks).
    void beginFrame() override;
    // FrameTap.
    double frameStarts(double realDeltaSeconds) override;
    // InputTap.
    bool key(Key key, bool pressed) override;
    bool mouseButton(int button, bool pressed, glm::vec2& position) override;
    bool mouseMove(glm::vec2& position) override;
    bool mouseWheel(glm::vec2& notches) override;
    bool touch(int fingerId, TouchPhase phase, glm::vec2& position) override;
    bool padConnect(int pad, bool connected) override;
    bool padButton(int pad, PadButton button, bool pressed) override;
    bool padStick(int pad, glm::vec2& raw) override;
    bool acceleration(glm::vec3& g) override;
    bool screenSize(int& width, int& height) override;

    // Ticks a frame time is written as, and the time those ticks stand for.
    static uint32_t toTicks(double seconds);
    static double fromTicks(uint32_t ticks);
    // A position in pixels as a share of the screen, and back.
    static glm::vec2 normalise(glm::vec2 pixels, glm::ivec2 screen);
    static glm::vec2 toPixels(glm::vec2 normalised, glm::ivec2 screen);

private:
    ReplayTape() = default;
    void attach();
    void detach();
    // Records an event for this frame (fed from inside it) or for the next one.
    void note(ReplayEvent e);
    // Plays every event of the current frame in `phase`.
    void feed(ReplayPhase phase);
    void apply(const ReplayEvent& e);
    // A recorded position as the live game will read it.
    glm::vec2 keep(glm::vec2& position, ReplayEvent& e);
    static bool onAppPause(bool paused);
    static void onClick(GameObject* button);

    Mode mMode = Mode::Off;
    ReplayData mData;
    uint32_t mFrame = 0;  // frames recorded, or fed
    uint32_t mTotalFrames = 0;
    bool mEnded = false;
    bool mFeeding = false;  // the tape itself is feeding Input: let it in
    bool mWarnedLength = false;
    // Playback cursor: the frame run and how far into it, and the next event.
    std::size_t mRun = 0;
    uint32_t mInRun = 0;
    std::size_t mNextEvent = 0;
};

}  // namespace eng
