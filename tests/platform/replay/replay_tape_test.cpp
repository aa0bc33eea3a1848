/*
 * Runs one scripted session with the replay tape recording it, then plays the tape into a rebuilt
 * engine and demands the same log, line for line. The script feeds input from outside the frame,
 * Bot feeds more from inside it, and Probe turns whatever the game could read into text that can
 * be compared exactly. The shorter tests pin down single rules of the tape: times in whole ticks,
 * positions as shares of the screen, what is kept once a run ends, and keys stored after
 * rebinding. Input, the clock, the UI and the tape are reached through static calls or instances,
 * so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/application_pause.h"
#include "platform/app/frame_loop.h"
#include "platform/app/frame_system.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/replay/replay_file.h"
#include "platform/replay/replay_tape.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace {

using eng::Input;
using eng::Key;
using eng::ReplayTape;

// Writes down, every frame, everything the game could read from outside.
class Probe : public eng::Component {
public:
    // One list takes updates, fixed steps, pauses and clicks alike, so comparing two logs also
    // compares the order in which these happened.
    std::vector<std::string> log;
    // Number of the last Update that ran; a fixed step is logged under it, so extra, missing or
    // moved fixed steps show up as a difference.
    int frame = 0;

    void Update() override {
        char line[512];
        const glm::vec2 p = Input::pointerPosition();
        const glm::vec3 g = Input::acceleration();
        // %a prints the exact bits of a double in hexadecimal, so two lines are equal only if the
        // values are; a rounded decimal format could hide a small drift in time or position. The
        // floats are cast to double to match the format.
        std::snprintf(line, sizeof line,
                      "%d dt=%a real=%a game=%a space=%d up=%d left=%d a=%d ptr=%d%d%d %a,%a touches=%d acc=%a,%a,%a screen=%dx%d",
                      ++frame, static_cast<double>(eng::Time::unscaledDeltaTime()), eng::Time::unscaledTimeExact(),
                      eng::Time::timeExact(), Input::getKeyDown(Key::Space), Input::getKeyDown(Key::Up), Input::getKey(Key::Left), Input::getKey(Key::A),
                      Input::pointerDown(), Input::pointerHeld(), Input::pointerUp(), static_cast<double>(p.x),
                      static_cast<double>(p.y), Input::touchCount(), static_cast<double>(g.x), static_cast<double>(g.y),
                      static_cast<double>(g.z), Input::screenWidth(), Input::screenHeight());
        log.emplace_back(line);
        using eng::Direction;
        using eng::PadButton;
        const glm::vec2 stick = Input::padStick();
        std::snprintf(line, sizeof line, "   pads=%d a=%d%d start=%d push=%d%d%d%d stick=%a,%a wheel=%a focus=%d", Input::padCount(),
                      Input::getPadButtonDown(PadButton::A), Input::getPadButton(PadButton::A), Input::getPadButton(PadButton::Start),
                      Input::padPushed(Direction::Left), Input::padPushed(Direction::Right), Input::padPushed(Direction::Up),
                      Input::padPushed(Direction::Down), static_cast<double>(stick.x), static_cast<double>(stick.y),
                      static_cast<double>(Input::mouseScrollDelta().y), eng::UiSystem::instance().focusedButton() != nullptr);
        log.emplace_back(line);
    }
    void FixedUpdate() override { log.push_back("fixed " + std::to_string(frame)); }
    void OnApplicationPause(bool paused) override { log.push_back(paused ? "paused" : "resumed"); }
    void OnButtonClick(std::string_view name) { log.push_back("click " + std::string(name)); }
};

// Stands in for the autoplay bot: keys and a button click fed from inside the frame, after the UI.
class Bot : public eng::FrameSystem {
public:
    // Counts from when the bot is added, not from when recording starts. Five warm-up frames run
    // first, so its frame 9 is the script's i = 3, frame 10 is i = 4 and the click in frame 12
    // falls in i = 6.
    int frame = 0;
    void beginFrame() override {
        ++frame;
        if (frame == 9) Input::keyEvent(Key::Up, true);
        if (frame == 10) Input::keyEvent(Key::Up, false);
        if (frame == 12) eng::UiSystem::instance().click(eng::UiSystem::instance().findButton("Go"));
    }
};

class ReplayTapeTest : public testsupport::EngineTest {
protected:
    // A canvas with one button over its left half, and the probe.
    Probe* build() {
        // Built once per engine: the recording and the playback each need their own scene, and the
        // two must be identical for the logs to match.
        eng::GameObject* root = eng::GameObject::create("Canvas");
        root->addComponent<eng::Canvas>(eng::CanvasDef{.referenceResolution = {800.0f, 600.0f}});
        root->addComponent<eng::RectTransform>(eng::RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {1, 1}});
        eng::GameObject* go = eng::GameObject::create("Go", root->transform());
        // Anchors from 0 to 0.5 across give the button the left half at any screen size: x below
        // 400 at 800 wide, below 512 at 1024 wide. The script's touch stays at x = 640 and beyond,
        // so it clicks nothing.
        go->addComponent<eng::RectTransform>(eng::RectTransformDef{.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}});
        go->addComponent<eng::UiImage>();
        Probe* probe = eng::GameObject::create("Probe")->addComponent<Probe>();
        // The button calls the probe through this raw pointer, so the probe has to exist before
        // the binding and stay alive as long as the button can be clicked.
        go->addComponent<eng::UiButton>()->onClick.bind<&Probe::OnButtonClick>(probe);
        return probe;
    }

    // What a player and the window feed before frame `i` (0-based).
    static void feed(int i) {
        // The order of the cases has no meaning, only their numbers do. Frames 0, 12, 15 and 23
        // have no case, so the tape also has to cope with frames that get nothing from outside.
        switch (i) {
            case 1: Input::keyEvent(Key::Space, true); break;
            case 2:
                Input::keyEvent(Key::Space, false);
                Input::keyEvent(Key::Left, true);
                break;
            // Pressed at x = 123.4 and released two frames later at x = 151, both inside the
            // button's left half, so this makes the first tap.
            case 3: Input::mouseButtonEvent(0, true, {123.4f, 456.7f}); break;
            case 4: Input::mouseMoveEvent({150.25f, 400.5f}); break;
            case 5: Input::mouseButtonEvent(0, false, {151.0f, 401.0f}); break;
            case 6:
                Input::touchEvent(4, eng::TouchPhase::Began, {700.1f, 20.2f});
                Input::setAcceleration({0.25f, -0.5f, -0.8f});
                break;
            case 7: Input::touchEvent(4, eng::TouchPhase::Moved, {650.3f, 80.9f}); break;
            case 8: Input::touchEvent(4, eng::TouchPhase::Ended, {640.0f, 90.0f}); break;
            // Sent between frames, so the probe's "paused" entry lands in the log ahead of the
            // lines of frame 14.
            case 14: eng::ApplicationPause::send(true); break;
            case 16:
                eng::ApplicationPause::send(false);
                // The screen changes in the middle of the run, so later positions are shares of
                // another size than earlier ones; the tap at 100, 100 still falls on the button.
                Input::setScreenSize(1024, 768);
                break;
            case 17: Input::mouseButtonEvent(0, true, {100.0f, 100.0f}); break;
            case 18: Input::mouseButtonEvent(0, false, {100.0f, 100.0f}); break;
            // A gamepad plugged in mid-run: a press, a stick push and back, the wheel, unplugged.
            case 9:
                Input::padConnectEvent(1, true);
                Input::padButtonEvent(1, eng::PadButton::A, true);
                break;
            case 10:
                Input::padStickEvent(1, {0.9f, 0.1f});
                Input::padButtonEvent(1, eng::PadButton::A, false);
                break;
            case 11:
                Input::padStickEvent(1, {0.05f, 0.0f});
                Input::mouseWheelEvent({0.0f, 2.0f});
                break;
            case 13: Input::padConnectEvent(1, false); break;
            // Enter twice: the first shows the focus, the second clicks its button (once).
            case 19: Input::keyEvent(Key::Enter, true); break;
            case 20: Input::keyEvent(Key::Enter, false); break;
            case 21: Input::keyEvent(Key::Enter, true); break;
            case 22: Input::keyEvent(Key::Enter, false); break;
            default: break;
        }
    }
    // Uneven frame lengths, repeated every six frames: some are exact fractions of a second,
    // others are not, and 0.4 is a long hitch. With 24 frames the cycle runs four times.
    static double frameTime(int i) {
        const double times[] = {1.0 / 60.0, 0.0171234567, 0.05, 1.0 / 30.0, 0.0123, 0.4};
        return times[i % 6];
    }
    static constexpr int kFrames = 24;
};

TEST_F(ReplayTapeTest, APlayedRecordingFeedsTheGameWhatItReadFrameForFrame) {
    Input::setScreenSize(800, 600);
    // A and the pad's Start go down before record(), so no press of theirs happens during the
    // recording. The playback engine is never given them live, and its log matches only if the
    // tape carries the state held at its start.
    Input::keyEvent(Key::A, true);  // held as the recording starts
    Input::padButtonEvent(0, eng::PadButton::Start, true);
    Probe* probe = build();
    Bot bot;
    eng::FrameLoop::addSystem(&bot);
    step(5, 0.013);  // the run scene's clocks are well under way when its recording starts
    ReplayTape& tape = ReplayTape::instance();
    tape.record(eng::ReplayData{.gameVersion = "test", .seed = 99});
    // Drops the warm-up frames, so both logs begin with the first frame on tape and number it 1.
    probe->log.clear();
    probe->frame = 0;
    for (int i = 0; i < kFrames; ++i) {
        // Input is fed before the frame that reads it, while the bot feeds its own during the
        // frame; the tape has to keep both moments apart.
        feed(i);
        eng::FrameLoop::frame(frameTime(i));
    }
    tape.endRun({eng::ReplayValue::integer("coins", 1)});
    // Copied out, because the comparison comes after the engine has been reset and a new probe
    // built.
    const std::vector<std::string> recorded = probe->log;
    ASSERT_EQ(tape.data().frameCount(), static_cast<uint32_t>(kFrames));
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "click Go"), recorded.end()) << "the tapped button";
    // The mouse taps end in frames 5 and 18, the bot clicks in frame 6, and the second Enter
    // clicks in frame 21.
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "click Go"), 4) << "two taps, the bot's click and Enter's";
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "paused"), recorded.end());
    // Guards against an empty success: two logs that both lack the pad, the stick or the focus
    // would also be equal, so the recording must first prove that it contains them.
    auto saw = [&](const char* part) {
        return std::any_of(recorded.begin(), recorded.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(saw("pads=2 a=11 start=1")) << "the plugged pad's press, beside the pad held from the start";
    EXPECT_TRUE(saw("push=0100")) << "the stick's push to the right";
    EXPECT_TRUE(saw("focus=1"));

    // Through the file and into a fresh engine, on another screen, with live input going on.
    eng::ReplayData replay;
    ASSERT_TRUE(eng::ReplayFile::decode(eng::ReplayFile::encode(tape.data()), "test", replay).ok());
    eng::Engine::reset();
    eng::Engine::addStandardSystems();
    Input::setScreenSize(1600, 1200);
    // No Bot is added this time. Its Up key and its click have to come from the tape, or the logs
    // differ.
    Probe* again = build();
    eng::FrameLoop::addSystem(&ReplayTape::instance());
    // Puts the clocks at other values than the recording had: two frames of 0.1 here against five
    // of 0.013 there, about 0.2 s against 0.065 s. The logged times match only if playing restores
    // the recording's clocks.
    step(2, 0.1);
    ReplayTape::instance().play(replay);
    again->log.clear();
    again->frame = 0;
    for (int i = 0; i < kFrames; ++i) {
        // Each pass feeds live input that contradicts the tape: keys, mouse, screen size, pause,
        // pads and wheel. None of it may show in the log.
        Input::keyEvent(Key::Space, i % 2 == 0);
        Input::mouseButtonEvent(0, i % 3 == 0, {10.0f * static_cast<float>(i), 5.0f});
        Input::setScreenSize(300 + i, 200);
        eng::ApplicationPause::send(i % 2 == 0);
        Input::padButtonEvent(2, eng::PadButton::A, i % 2 == 0);
        Input::padStickEvent(2, {i % 2 == 0 ? -1.0f : 0.0f, 0.0f});
        Input::padConnectEvent(0, i % 4 != 0);
        Input::mouseWheelEvent({0.0f, -1.0f});
        if (i == 20) Input::keyEvent(Key::Enter, true);
        // Always 0.1, unlike the times that were recorded, so the logged frame lengths have to
        // come from the tape.
        eng::FrameLoop::frame(0.1);
    }
    EXPECT_TRUE(ReplayTape::instance().finished());
    EXPECT_EQ(again->log, recorded);
}

// A sixtieth of a second is 100000 ticks, which makes 6,000,000 ticks a second. A time that falls
// between ticks is moved to a whole one while recording too, so that the recorded run and its
// replay use the same number.
TEST_F(ReplayTapeTest, FrameTimesAreWholeTicksSoASixtiethStaysExact) {
    ReplayTape& tape = ReplayTape::instance();
    tape.record(eng::ReplayData{});
    eng::FrameLoop::frame(1.0 / 60.0);
    EXPECT_EQ(eng::Time::unscaledDeltaTime(), static_cast<float>(1.0 / 60.0));
    // About 102740.7 ticks, so it cannot be kept as it is.
    eng::FrameLoop::frame(0.0171234567);
    // The frame ran on the time the replay will give it, not on the clock's reading.
    EXPECT_EQ(eng::Time::unscaledDeltaTime(), static_cast<float>(ReplayTape::fromTicks(ReplayTape::toTicks(0.0171234567))));
    EXPECT_NE(eng::Time::unscaledDeltaTime(), static_cast<float>(0.0171234567));
    ASSERT_EQ(tape.data().frames.size(), 2u);
    EXPECT_EQ(tape.data().frames[0].ticks, 100000u);
    EXPECT_EQ(ReplayTape::fromTicks(100000), 1.0 / 60.0);
    // Out of range times are clamped, not wrapped: a negative one becomes 0, and one beyond 32
    // bits, about 716 s, becomes the largest count.
    EXPECT_EQ(ReplayTape::toTicks(-1.0), 0u);
    EXPECT_EQ(ReplayTape::toTicks(1e9), 0xFFFFFFFFu);
}

TEST_F(ReplayTapeTest, PositionsAreKeptAsSharesOfTheScreenAndTheGameReadsTheSharedValue) {
    Input::setScreenSize(1280, 720);
    ReplayTape& tape = ReplayTape::instance();
    tape.record(eng::ReplayData{});
    // Stored as roughly 0.9645 and 0.1236 of the screen. Multiplying back may differ from the
    // original in the last bits, so the game is handed the multiplied value already during
    // recording and a replay can repeat it.
    const glm::vec2 at{1234.567f, 89.0123f};
    Input::mouseButtonEvent(0, true, at);
    const eng::ReplayEvent& e = tape.data().events.back();
    EXPECT_EQ(e.kind, eng::ReplayEventKind::MouseButton);
    EXPECT_EQ(glm::vec2(e.value), at / glm::vec2(1280.0f, 720.0f));
    EXPECT_EQ(Input::pointerPosition(), ReplayTape::toPixels(glm::vec2(e.value), {1280, 720}));
    // The event came before any frame ran, and it belongs to the frame about to start; events
    // count frames from 1.
    EXPECT_EQ(e.frame, 1u);
    EXPECT_EQ(e.phase, eng::ReplayPhase::BeforeFrame);
}

TEST_F(ReplayTapeTest, AnEndedRecordingKeepsNoLaterInputAndAStoppedReplayLetsLiveInputBackIn) {
    ReplayTape& tape = ReplayTape::instance();
    tape.record(eng::ReplayData{});
    Input::keyEvent(Key::Space, true);
    step(1);
    Input::keyEvent(Key::Space, false);  // for frame 2, which the run does not reach
    tape.endRun({});
    step(1);
    EXPECT_EQ(tape.data().frameCount(), 1u);
    // Only the press of Space remains. Its release was waiting for a second frame when endRun()
    // came, and the frame stepped afterwards is not recorded either.
    EXPECT_EQ(tape.data().events.size(), 1u);
    eng::ReplayData kept;
    EXPECT_TRUE(eng::ReplayFile::decode(eng::ReplayFile::encode(tape.data()), "", kept).ok()) << "what is kept makes a valid file";

    // Even a tape without frames shuts live input out as soon as it plays.
    tape.play(eng::ReplayData{});
    Input::keyEvent(Key::Up, true);
    EXPECT_FALSE(Input::getKey(Key::Up));
    tape.stop();
    // Pressed again because the press made during playback was dropped, not held back until
    // stop().
    Input::keyEvent(Key::Up, true);
    EXPECT_TRUE(Input::getKey(Key::Up));
}

// J bound to left, the arrow bound away: the tape keeps the game key, and playing it back under
// the same bindings must not put it through them a second time (the arrow would be dropped).
TEST_F(ReplayTapeTest, RecordedKeysPlayBackUnderRebindingsAsTheGameKeysTheyWere) {
    // Starts from the identity map so that keys other than these two keep their meaning. The index
    // is the key pressed, the entry the key the game sees.
    Input::KeyMap map = Input::identityKeyMap();
    map[static_cast<std::size_t>(Key::J)] = Key::Left;
    map[static_cast<std::size_t>(Key::Left)] = Key::Unknown;
    Input::setKeyMap(map);
    ReplayTape& tape = ReplayTape::instance();
    tape.record(eng::ReplayData{});
    Input::keyEvent(Key::J, true);
    step(1);
    EXPECT_TRUE(Input::getKey(Key::Left));
    tape.endRun({});
    const eng::ReplayData recorded = tape.data();
    ASSERT_EQ(recorded.events.size(), 1u);
    EXPECT_EQ(static_cast<Key>(recorded.events[0].code), Key::Left);

    // J is let go before playing, so that Left being held afterwards can only come from the tape.
    Input::keyEvent(Key::J, false);
    step(1);
    tape.play(recorded);
    step(1);
    EXPECT_TRUE(Input::getKey(Key::Left)) << "the replayed key reached the game";
    EXPECT_FALSE(Input::getKey(Key::J));
}

}  // namespace
