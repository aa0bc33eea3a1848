/*
 * Records the input and frame times of a run, and plays them back in place of the live ones. One
 * shared tape hooks itself into the input, the frame loop, the pause and the UI clicks. While
 * recording, the hooks pass what they see to note(), which stamps it with the frame number; while
 * playing, frameStarts() and beginFrame() feed stored events through the same entry points, and
 * live input is turned away. Times and positions are rounded to their stored form before the live
 * game gets them, so run and replay work from the same numbers.
 */
#include "platform/replay/replay_tape.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/app/application_pause.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/static_reset.h"
#include "platform/ui/ui_system.h"

namespace eng {
namespace {

constexpr uint32_t kMaxTicks = 0xFFFFFFFFu;

// Converts the positions between pixels and shares of the state's own screen; toShare picks the
// direction. The movement of a touch is cleared because the replay file does not hold it, and the
// live run must not start with something its replay lacks.
Input::State scaled(const Input::State& in, bool toShare) {
    Input::State s = in;
    auto conv = [&](glm::vec2 p) {
        return toShare ? ReplayTape::normalise(p, s.screen) : ReplayTape::toPixels(p, s.screen);
    };
    s.mousePosition = conv(s.mousePosition);
    s.pointerPosition = conv(s.pointerPosition);
    for (int i = 0; i < s.touchCount && i < Input::kMaxTouches; ++i) {
        Touch& t = s.touches[static_cast<std::size_t>(i)];
        t.position = conv(t.position);
        t.deltaPosition = glm::vec2(0.0f);
    }
    return s;
}

}  // namespace

ReplayTape& ReplayTape::instance() {
    static ReplayTape tape;
    return tape;
}

uint32_t ReplayTape::toTicks(double seconds) {
    const double t = std::round(seconds * ReplayData::kTicksPerSecond);
    // Written as a negation so that not a number gives 0 as well as zero and negative times. The
    // upper limit is applied before the cast, which is undefined for a double that does not fit.
    if (!(t > 0.0)) return 0;
    return t >= static_cast<double>(kMaxTicks) ? kMaxTicks : static_cast<uint32_t>(t);
}

double ReplayTape::fromTicks(uint32_t ticks) { return static_cast<double>(ticks) / ReplayData::kTicksPerSecond; }

// On a 1280 by 720 screen, (640, 180) becomes (0.5, 0.25). Nothing is clamped, so a point outside
// the screen keeps its place. A side of 0 counts as 1 to avoid dividing by zero.
glm::vec2 ReplayTape::normalise(glm::vec2 pixels, glm::ivec2 screen) {
    return pixels / glm::vec2(static_cast<float>(std::max(1, screen.x)), static_cast<float>(std::max(1, screen.y)));
}

glm::vec2 ReplayTape::toPixels(glm::vec2 normalised, glm::ivec2 screen) {
    return normalised * glm::vec2(static_cast<float>(std::max(1, screen.x)), static_cast<float>(std::max(1, screen.y)));
}

void ReplayTape::attach() {
    Input::setTap(this);
    FrameLoop::setTap(this);
    ApplicationPause::setTap(&ReplayTape::onAppPause);
    UiSystem::instance().setClickTap(&ReplayTape::onClick);
}

void ReplayTape::detach() {
    // Cleared only if it is still this tape, so a tap that something else has set since stays in
    // place.
    if (Input::tap() == this) Input::setTap(nullptr);
    FrameLoop::setTap(nullptr);
    ApplicationPause::setTap(nullptr);
    UiSystem::instance().setClickTap(nullptr);
}

// Takes the version, seed, setup and save from `start`, but the clock and the held input from the
// running game. So it must be called when both already stand as the run is to begin. The stop() at
// the top unhooks the tape before it changes the input state.
void ReplayTape::record(ReplayData start) {
    stop();
    mData.gameVersion = std::move(start.gameVersion);
    mData.seed = start.seed;
    mData.setup = std::move(start.setup);
    mData.save = std::move(start.save);
    mData.result.clear();
    mData.clock = FrameLoop::clock();
    // Going to shares and back can change the last bits of a position, so the live state is
    // replaced with the converted one below.
    mData.input = scaled(Input::state(), true);
    // The live run goes on from the input its replay will start from.
    Input::restore(scaled(mData.input, false));
    // Kept from run to run, with room for ten minutes of a window's frames and a busy run's
    // input, so the frames of a run do not allocate.
    mData.frames.clear();
    mData.events.clear();
    mData.frames.reserve(kReservedFrames);
    mData.events.reserve(kReservedEvents);
    mFrame = 0;
    mEnded = false;
    mWarnedLength = false;
    mMode = Mode::Recording;
    attach();
}

// Only the first call while recording counts. The tape stays hooked in, but adds no more frames or
// events. If the run ends in frame 500, a key pressed after that frame is already stamped 501 and
// is taken out again.
void ReplayTape::endRun(std::vector<ReplayValue> result) {
    if (mMode != Mode::Recording || mEnded) return;
    mData.result = std::move(result);
    mEnded = true;
    // Input fed for a frame that will not be part of it.
    std::erase_if(mData.events, [this](const ReplayEvent& e) { return e.frame > mFrame; });
}

// Restores the clock and the input before hooking in, while the tape cannot turn anything away.
// The seed, setup and save are not applied here: the caller has to start the game from them.
void ReplayTape::play(ReplayData data) {
    stop();
    mData = std::move(data);
    mTotalFrames = mData.frameCount();
    mFrame = 0;
    mRun = 0;
    mInRun = 0;
    mNextEvent = 0;
    FrameLoop::restoreClock(mData.clock);
    Input::restore(scaled(mData.input, false));
    mMode = Mode::Playing;
    attach();
}

// Leaves the data alone, so a finished recording can still be read. Calling it again does nothing
// more.
void ReplayTape::stop() {
    if (mMode != Mode::Off) detach();
    mMode = Mode::Off;
    mFeeding = false;
}

void ReplayTape::reset() {
    ReplayTape& t = instance();
    t.stop();
    t.mData = ReplayData{};
    t.mFrame = 0;
    t.mTotalFrames = 0;
    t.mEnded = false;
    t.mRun = 0;
    t.mInRun = 0;
    t.mNextEvent = 0;
}

// Returns the length the frame is to have. A recording gives back the time rounded to ticks, not
// the real one, so the live run steps exactly as its replay will.
double ReplayTape::frameStarts(double realDeltaSeconds) {
    if (mMode == Mode::Recording && !mEnded) {
        if (mFrame >= kMaxRecordedFrames) {
            if (!mWarnedLength) Log::warning("replay: the run is too long to record; its replay stops here");
            mWarnedLength = true;
            // The game goes on unrecorded with real times, and the frames so far are kept.
            stop();
            return realDeltaSeconds;
        }
        const uint32_t ticks = toTicks(realDeltaSeconds);
        mData.addFrame(ticks);
        ++mFrame;
        return fromTicks(ticks);
    }
    // Past the last frame the real time is passed through, yet the mode is still Playing, so live
    // input stays shut out until stop().
    if (mMode == Mode::Playing && mFrame < mTotalFrames) {
        // mInRun counts the frames already taken from the current run. With the runs {2, 167} and
        // {1, 166}, frames 1 and 2 get 167; at the third mInRun has reached 2, so the next run
        // begins and gives 166.
        while (mRun < mData.frames.size() && mInRun >= mData.frames[mRun].count) {
            ++mRun;
            mInRun = 0;
        }
        const uint32_t ticks = mRun < mData.frames.size() ? mData.frames[mRun].ticks : 0;
        ++mInRun;
        // Raised before feeding, because events carry the number of the frame they belong to,
        // counted from 1.
        ++mFrame;
        feed(ReplayPhase::BeforeFrame);
        return fromTicks(ticks);
    }
    return realDeltaSeconds;
}

void ReplayTape::beginFrame() {
    if (mMode == Mode::Playing && mFrame > 0) feed(ReplayPhase::InFrame);
}

// Moves forward through the list only. It skips events of earlier frames that were not fed, then
// applies those that match and stops at the first that does not, so an in-frame event waits for
// beginFrame().
void ReplayTape::feed(ReplayPhase phase) {
    const std::vector<ReplayEvent>& events = mData.events;
    // Events are in the order they were fed: a frame's own before its in-frame ones.
    while (mNextEvent < events.size() && events[mNextEvent].frame < mFrame) ++mNextEvent;
    while (mNextEvent < events.size() && events[mNextEvent].frame == mFrame && events[mNextEvent].phase == phase)
        apply(events[mNextEvent++]);
}

void ReplayTape::apply(const ReplayEvent& e) {
    // The events go through the entry points of live input, which ask this tape in turn. The flag
    // lets them pass; without it the tape would refuse its own events.
    mFeeding = true;
    // Read anew for each event, so positions after a recorded resize are scaled to the new size.
    const glm::ivec2 screen(Input::screenWidth(), Input::screenHeight());
    const glm::vec2 at = toPixels(glm::vec2(e.value), screen);
    switch (e.kind) {
        case ReplayEventKind::Key: Input::gameKeyEvent(static_cast<Key>(e.code), e.state != 0); break;
        case ReplayEventKind::MouseButton: Input::mouseButtonEvent(e.code, e.state != 0, at); break;
        case ReplayEventKind::MouseMove: Input::mouseMoveEvent(at); break;
        case ReplayEventKind::Touch: Input::touchEvent(e.code, static_cast<TouchPhase>(e.state), at); break;
        case ReplayEventKind::Acceleration: Input::setAcceleration(e.value); break;
        case ReplayEventKind::ScreenSize: Input::setScreenSize(e.code, e.state); break;
        case ReplayEventKind::AppPause: ApplicationPause::deliver(e.state != 0); break;
        case ReplayEventKind::UiClick:
            // A missing button means that the game no longer matches the recording. It is logged
            // and playback goes on.
            if (GameObject* b = UiSystem::instance().findButton(e.button)) {
                UiSystem::instance().click(b);
            } else {
                Log::warning(logText("replay: no button '", e.button, "' to press at frame ", e.frame,
                                     "; the replay has gone its own way"));
            }
            break;
        case ReplayEventKind::MouseWheel: Input::mouseWheelEvent(glm::vec2(e.value)); break;
        case ReplayEventKind::PadConnect: Input::padConnectEvent(e.pad, e.state != 0); break;
        case ReplayEventKind::PadButton: Input::padButtonEvent(e.pad, static_cast<PadButton>(e.code), e.state != 0); break;
        case ReplayEventKind::PadStick: Input::padStickEvent(e.pad, glm::vec2(e.value)); break;
        case ReplayEventKind::Count: break;
    }
    mFeeding = false;
}

// Input between frames belongs to the next one: after frame 10 a key is stamped frame 11,
// BeforeFrame. The same key while frame 11 runs is stamped 11, InFrame. Playback feeds the two at
// different points, so a wrong phase would shift the input within the frame.
void ReplayTape::note(ReplayEvent e) {
    if (mMode != Mode::Recording || mEnded) return;
    const bool inFrame = FrameLoop::inFrame();
    e.frame = inFrame ? mFrame : mFrame + 1;
    e.phase = inFrame ? ReplayPhase::InFrame : ReplayPhase::BeforeFrame;
    if (e.frame == 0) return;  // the rest of the frame the recording began in
    mData.events.push_back(std::move(e));
}

// Stores the position as a share and writes the pixels worked out from that share back to the
// caller. The live game thus gets the same rounded position that apply() will compute.
glm::vec2 ReplayTape::keep(glm::vec2& position, ReplayEvent& e) {
    const glm::ivec2 screen(Input::screenWidth(), Input::screenHeight());
    const glm::vec2 share = normalise(position, screen);
    e.value = glm::vec3(share, 0.0f);
    position = toPixels(share, screen);
    return share;
}

// The pattern of the input hooks: true lets the event through. In playback that holds just for
// events that apply() is feeding; otherwise the event is noted and passed on, and note() ignores
// it unless a recording is running.
bool ReplayTape::key(Key k, bool pressed) {
    if (mMode == Mode::Playing) return mFeeding;
    note(ReplayEvent{.kind = ReplayEventKind::Key, .code = static_cast<int32_t>(k), .state = pressed ? 1 : 0});
    return true;
}

bool ReplayTape::mouseButton(int button, bool pressed, glm::vec2& position) {
    if (mMode == Mode::Playing) return mFeeding;
    // Tested here as well as in note(), so that keep() does not alter positions once the run has
    // ended.
    if (mMode != Mode::Recording || mEnded) return true;
    ReplayEvent e{.kind = ReplayEventKind::MouseButton, .code = button, .state = pressed ? 1 : 0};
    keep(position, e);
    note(std::move(e));
    return true;
}

bool ReplayTape::mouseMove(glm::vec2& position) {
    if (mMode == Mode::Playing) return mFeeding;
    if (mMode != Mode::Recording || mEnded) return true;
    ReplayEvent e{.kind = ReplayEventKind::MouseMove};
    keep(position, e);
    note(std::move(e));
    return true;
}

bool ReplayTape::touch(int fingerId, TouchPhase phase, glm::vec2& position) {
    if (mMode == Mode::Playing) return mFeeding;
    if (mMode != Mode::Recording || mEnded) return true;
    ReplayEvent e{.kind = ReplayEventKind::Touch, .code = fingerId, .state = static_cast<int32_t>(phase)};
    keep(position, e);
    note(std::move(e));
    return true;
}

bool ReplayTape::mouseWheel(glm::vec2& notches) {
    if (mMode == Mode::Playing) return mFeeding;
    if (mMode != Mode::Recording || mEnded) return true;
    // Refused and not just left out of the tape: the replay reader rejects numbers that are not
    // finite, and the live game must not act on input its replay lacks.
    if (!std::isfinite(notches.x) || !std::isfinite(notches.y)) return false;
    note(ReplayEvent{.kind = ReplayEventKind::MouseWheel, .value = glm::vec3(notches, 0.0f)});
    return true;
}

bool ReplayTape::padConnect(int pad, bool connected) {
    if (mMode == Mode::Playing) return mFeeding;
    note(ReplayEvent{.kind = ReplayEventKind::PadConnect, .state = connected ? 1 : 0, .pad = static_cast<uint8_t>(pad)});
    return true;
}

bool ReplayTape::padButton(int pad, PadButton button, bool pressed) {
    if (mMode == Mode::Playing) return mFeeding;
    note(ReplayEvent{.kind = ReplayEventKind::PadButton, .code = static_cast<int32_t>(button), .state = pressed ? 1 : 0,
                     .pad = static_cast<uint8_t>(pad)});
    return true;
}

bool ReplayTape::padStick(int pad, glm::vec2& raw) {
    if (mMode == Mode::Playing) return mFeeding;
    note(ReplayEvent{.kind = ReplayEventKind::PadStick, .value = glm::vec3(raw, 0.0f), .pad = static_cast<uint8_t>(pad)});
    return true;
}

bool ReplayTape::acceleration(glm::vec3& g) {
    if (mMode == Mode::Playing) return mFeeding;
    if (mMode != Mode::Recording || mEnded) return true;
    // Not a number cannot be written down; the game would make nothing of it either.
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) return false;
    note(ReplayEvent{.kind = ReplayEventKind::Acceleration, .value = g});
    return true;
}

bool ReplayTape::screenSize(int& width, int& height) {
    if (mMode == Mode::Playing) return mFeeding;
    // Both sizes are references, so the game gets the clamped values too. The range is the one the
    // replay reader accepts.
    width = std::clamp(width, 1, 65535);
    height = std::clamp(height, 1, 65535);
    note(ReplayEvent{.kind = ReplayEventKind::ScreenSize, .code = width, .state = height});
    return true;
}

bool ReplayTape::onAppPause(bool paused) {
    ReplayTape& t = instance();
    if (t.mMode == Mode::Playing) return t.mFeeding;
    t.note(ReplayEvent{.kind = ReplayEventKind::AppPause, .state = paused ? 1 : 0});
    return true;
}

// Has no answer to give, so it cannot hold a click back; it notes clicks while recording and
// ignores them in playback.
void ReplayTape::onClick(GameObject* button) {
    ReplayTape& t = instance();
    if (t.mMode != Mode::Recording || t.mEnded || !button) return;
    // The replay finds the button again by its name, as the bots do.
    if (UiSystem::instance().findButton(button->name()) != button)
        Log::warning(logText("replay: another active button is also named '", button->name(),
                             "'; its replay may press that one"));
    t.note(ReplayEvent{.kind = ReplayEventKind::UiClick, .button = button->name()});
}

// The tape is a single static object, so its data and position last until reset() clears them.
ENG_RESET_STATICS(&ReplayTape::reset);

}  // namespace eng
