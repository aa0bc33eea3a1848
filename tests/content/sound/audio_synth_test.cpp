/*
 * Checks sound from raw samples up to playback. Small measuring helpers (peak, loudness, sample
 * steps, zero crossings, energy) turn buffers and clips into numbers that can be compared with
 * arithmetic done by hand. The synth tests build short buffers and change them in place, the music
 * tests render tiny note patterns, and the game's own clips are built once and read by several
 * tests. The mixer tests drive time by calling advance() themselves, so voices end at exact
 * moments without real playback. Tests that expect warnings use a fixture which captures the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/sound/game_sounds.h"
#include "content/sound/music_loop.h"
#include "content/sound/synth.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"

namespace {

constexpr float kFullScale = 32767.0f;

int peakOf(const eng::AudioClip& clip) {
    int peak = 0;
    // Widening to int comes before abs because the magnitude of -32768 does not fit in 16 bits.
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Root mean square as a fraction of full scale, so 0.01 means one percent. The clip must hold at
// least one sample, since its size is the divisor.
float rmsOf(const eng::AudioClip& clip) {
    double sum = 0.0;
    for (int16_t s : clip.samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples.size())) / kFullScale);
}

// Largest jump between neighbouring samples inside the clip, and across its loop seam.
int largestStep(const eng::AudioClip& clip) {
    int step = 0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i)
        step = std::max(step, std::abs(clip.samples[i] - clip.samples[i - 1]));
    return step;
}
// The step heard when playback wraps from the last sample to the first. The clip must not be
// empty, as front() and back() need an element.
int seamStep(const eng::AudioClip& clip) { return std::abs(clip.samples.front() - clip.samples.back()); }

// Counts negative to non-negative steps between neighbours in [from, to). A sine makes one per
// cycle, so over one second the count is its pitch in hertz, give or take a cycle at the edges.
int risingZeroCrossings(const synth::Buffer& b, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (b[i - 1] < 0.0f && b[i] >= 0.0f) ? 1 : 0;
    return n;
}

// Sum of squares over [from, to), not divided by the length, so only ranges of equal length
// compare fairly. It is exactly 0 for untouched silence.
float energy(const synth::Buffer& b, std::size_t from, std::size_t to) {
    float e = 0.0f;
    for (std::size_t i = from; i < to; ++i) e += b[i] * b[i];
    return e;
}

// Captures log lines for one test and resets the log afterwards, so the warning counts belong to
// that test alone.
class LogCapture : public ::testing::Test {
protected:
    // Re-armed here too: a test that counts once-per-site warnings must not lean on the last one's cleanup.
    void SetUp() override {
        eng::Log::rearmOnceSites();
        eng::Log::startCapture();
    }
    void TearDown() override { eng::Log::reset(); }
    int warnings() const {
        return static_cast<int>(std::count_if(eng::Log::captured().begin(), eng::Log::captured().end(),
                                              [](const eng::LogLine& l) { return l.level == eng::LogLevel::Warning; }));
    }
};

// GoogleTest does not let TEST and TEST_F share a suite name, so the cases that need the captured
// log get suites of their own beside GameSounds and MusicLoop.
class GameSoundsLookup : public LogCapture {};
class MusicLoopParsing : public LogCapture {};

// Built once: every test reads the same set, as the game does.
const GameSounds& sounds() {
    static const GameSounds set;
    return set;
}

struct ClipLength {
    std::string_view name;
    float seconds;
    bool loops;
};
// The loops flag decides which edge rule a clip must meet: one-shots begin and end on exact zero,
// while loops must join end to start. A clip added to the game needs a row here, because the
// table's size is compared with the number of clips.
constexpr ClipLength kClipLengths[] = {
    {"Click", 0.06f, false},     {"Event", 0.75f, false},    {"GameOver", 1.4f, false},
    {"hit", 0.3f, false},        {"Cat", 0.55f, false},      {"yun", 0.4f, false},
    {"Jump", 0.25f, false},      {"jumpTrigger", 0.5f, false}, {"roll", 0.35f, false},
    {"swipe", 0.2f, false},      {"PickUp", 0.5f, false},    {"Pot", 0.4f, false},
    {"Shuriken", 0.35f, false},  {"fenshu", 0.12f, false},   {"coin", 0.35f, false},
    {"countUp", 0.4f, true},     {"jetPack", 1.0f, true},    {"menuMusic", 9.6f, true},
    {"runMusic", 12.8f, true},
};

}  // namespace

TEST(GameSounds, EveryClipHasItsLengthAndIsNeitherSilentNorClipped) {
    // The names in the table are all different, so equal counts together with a successful lookup
    // of each row leave no room for an unlisted clip.
    EXPECT_EQ(sounds().clips().size(), std::size(kClipLengths));
    for (const ClipLength& expected : kClipLengths) {
        SCOPED_TRACE(std::string(expected.name));
        const eng::AudioClip* clip = sounds().find(expected.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_NEAR(clip->length(), expected.seconds, 0.001f);
        EXPECT_GT(rmsOf(*clip), 0.01f);
        // The peak must lie above 13106 and at or below 29490, which are 0.4 and 0.9 of 32767 cut
        // to whole numbers. This leaves headroom and still catches a clip that is nearly silent.
        EXPECT_GT(peakOf(*clip), static_cast<int>(0.4f * kFullScale));
        EXPECT_LE(peakOf(*clip), static_cast<int>(0.9f * kFullScale));
    }
}

TEST(GameSounds, EveryRequestedNameAndBothMusicTracksAreThere) {
    for (std::string_view name : GameSounds::kEffectNames) EXPECT_NE(sounds().find(name), nullptr) << name;
    ASSERT_NE(sounds().music(1), nullptr);
    EXPECT_EQ(sounds().music(1)->name, "runMusic");
    EXPECT_EQ(sounds().music(0)->name, "menuMusic");
}

TEST(GameSounds, OneShotsStartAndEndAtZero) {
    for (const ClipLength& c : kClipLengths) {
        if (c.loops) continue;
        const eng::AudioClip& clip = *sounds().find(c.name);
        // A one-shot that began or stopped away from zero would make the output jump, which is
        // heard as a click.
        EXPECT_EQ(clip.samples.front(), 0) << c.name;
        EXPECT_EQ(clip.samples.back(), 0) << c.name;
    }
}

TEST(GameSounds, LoopsRunFromTheirEndIntoTheirStartWithoutAJumpAndStartNearZero) {
    for (const ClipLength& c : kClipLengths) {
        if (!c.loops) continue;
        const eng::AudioClip& clip = *sounds().find(c.name);
        // The wrap may be no rougher than the roughest step already inside the clip, so the seam
        // does not stand out from the waveform itself.
        EXPECT_LE(seamStep(clip), largestStep(clip)) << c.name;
        // One percent of full scale is about 327, low enough that starting or stopping the loop
        // makes no marked jump either.
        EXPECT_LT(std::abs(clip.samples.front()), 0.01f * kFullScale) << c.name;
        EXPECT_LT(std::abs(clip.samples.back()), 0.01f * kFullScale) << c.name;
    }
}

TEST_F(GameSoundsLookup, UnknownNamesGiveNullAndOneWarningEach) {
    // The clip is listed as "Click", so this miss also shows that lookup is case sensitive.
    EXPECT_EQ(sounds().find("click"), nullptr);
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(eng::Log::contains("sound: no clip 'click'", eng::LogLevel::Warning));
    EXPECT_EQ(sounds().music(2), nullptr);
    EXPECT_EQ(sounds().music(-1), nullptr);
    // The count runs on from the first miss: one warning for the name and one for each of the two
    // bad music numbers.
    EXPECT_EQ(warnings(), 3);
}

TEST(SynthEnvelope, FollowsAttackDecaySustainAndRelease) {
    // With these times the gain climbs to 1 at 0.1 s, falls to 0.5 at 0.2 s, holds, then fades
    // over 0.2 s once hold has passed. At t=0.15 the decay is half done, giving 0.75; at t=1.1
    // with hold 1 the release is half done, giving 0.25.
    const synth::Envelope env{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    struct Case { float t; float hold; float gain; };
    const Case cases[] = {
        {-0.01f, 1.0f, 0.0f}, {0.05f, 1.0f, 0.5f},  {0.1f, 1.0f, 1.0f},  {0.15f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f},   {1.1f, 1.0f, 0.25f},  {1.2f, 1.0f, 0.0f},  {5.0f, 1.0f, 0.0f},
        // Released during the attack: the fade starts from the level reached, not from 1.
        {0.05f, 0.05f, 0.5f}, {0.15f, 0.05f, 0.25f},
    };
    for (const Case& c : cases) EXPECT_NEAR(env.at(c.t, c.hold), c.gain, 1e-4f) << "t=" << c.t << " hold=" << c.hold;
}

TEST(SynthTone, SineHasItsPitchAndAGlideReachesItsEndPitch) {
    // With no attack, decay or release and full sustain, the tone keeps one level for its whole
    // hold, so the envelope has no part in the crossing counts.
    const synth::Envelope flat{.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};
    synth::Buffer steady = synth::silence(1.0f);
    synth::addTone(steady, 0.0f, {.startHz = 441.0f, .hold = 1.0f, .gain = 1.0f, .envelope = flat});
    EXPECT_NEAR(risingZeroCrossings(steady, 0, steady.size()), 441, 2);

    synth::Buffer glide = synth::silence(1.0f);
    synth::addTone(glide, 0.0f, {.startHz = 200.0f, .endHz = 800.0f, .hold = 1.0f, .gain = 1.0f, .envelope = flat});
    const std::size_t tenth = glide.size() / 10;
    // A steady 200 Hz would give 20 cycles in a tenth of a second and a steady 800 Hz would give
    // 80. The expected 21 and 77 lie just inside those ends because the pitch is already moving
    // within each tenth.
    EXPECT_NEAR(risingZeroCrossings(glide, 0, tenth), 21, 3);
    EXPECT_NEAR(risingZeroCrossings(glide, glide.size() - tenth, glide.size()), 77, 3);
}

TEST(SynthTone, VibratoBendsThePitchAroundItsCentre) {
    const synth::Envelope flat{.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};
    synth::Buffer b = synth::silence(1.0f);
    synth::addTone(b, 0.0f, {.startHz = 440.0f, .hold = 1.0f, .gain = 1.0f, .envelope = flat,
                             .vibratoHz = 2.0f, .vibratoSemitones = 2.0f});
    // Two whole wobbles: the average pitch stays put, the first quarter wobble runs sharp.
    EXPECT_NEAR(risingZeroCrossings(b, 0, b.size()), 440, 6);
    // A steady 440 Hz makes 110 crossings in a quarter of a second, so more than 114 means the
    // pitch ran above its centre there.
    EXPECT_GT(risingZeroCrossings(b, 0, b.size() / 4), 110 + 4);
}

TEST(SynthTone, ToneRunningPastTheEndIsCutAndStartsWhereAsked) {
    synth::Buffer b = synth::silence(0.1f);
    synth::addTone(b, 0.05f, {.wave = synth::Wave::Square, .startHz = 300.0f, .hold = 1.0f});
    ASSERT_EQ(b.size(), 4410u);
    // The buffer is 0.1 s, or 4410 samples, and a start at 0.05 s falls on sample 2205. Everything
    // before that must stay exactly zero.
    EXPECT_EQ(energy(b, 0, 2205), 0.0f);
    EXPECT_GT(energy(b, 2205, 4410), 0.0f);
    // This tone starts after the buffer has ended. It must be dropped without making the buffer
    // longer.
    synth::addTone(b, 0.2f, {.hold = 1.0f});
    EXPECT_EQ(b.size(), 4410u);
}

TEST(SynthFilter, LowPassDampsHighTonesFarMoreThanLowOnes) {
    auto filtered = [](float hz) {
        synth::Buffer b = synth::silence(0.2f);
        synth::addTone(b, 0.0f, {.startHz = hz, .hold = 0.2f, .gain = 1.0f,
                                 .envelope = {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f}});
        synth::lowPass(b, 500.0f);
        // Only the second half is measured, which keeps the filter's settling at the start out of
        // the comparison.
        return energy(b, b.size() / 2, b.size());
    };
    EXPECT_GT(filtered(100.0f), 20.0f * filtered(8000.0f));
}

TEST(SynthBuffer, NormalizeSetsThePeakAndLeavesSilenceAlone) {
    synth::Buffer b{0.0f, 0.25f, -0.5f, 0.1f};
    synth::normalize(b, 0.8f);
    // The largest magnitude is 0.5, so the factor is 0.8 / 0.5 = 1.6. It applies to every sample
    // and keeps the sign: -0.5 becomes -0.8 and 0.25 becomes 0.4.
    EXPECT_FLOAT_EQ(b[2], -0.8f);
    EXPECT_FLOAT_EQ(b[1], 0.4f);
    // Silence has a peak of 0, which gives no usable factor; the samples must stay 0 and not turn
    // into NaN.
    synth::Buffer quiet = synth::silence(0.01f);
    synth::normalize(quiet, 0.8f);
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](float s) { return s == 0.0f; }));
}

TEST(SynthBuffer, FoldIntoLoopShortensByTheOverlapAndJoinsTheSeam) {
    synth::Buffer b = synth::silence(0.6f);
    synth::addTone(b, 0.0f, {.wave = synth::Wave::Noise, .hold = 1.0f, .gain = 0.5f,
                             .envelope = {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f},
                             .lowPassHz = 400.0f});
    // The fold changes the buffer in place, so a copy is needed to compare the seam with the
    // original samples.
    const synth::Buffer before = b;
    synth::foldIntoLoop(b, 0.1f);
    // 0.6 s is 26460 samples and the 0.1 s overlap is 4410, which leaves 22050.
    ASSERT_EQ(b.size(), 22050u);
    // The new start picks up where the cut-off tail began, so end-to-start is one plain step.
    EXPECT_NEAR(b.front(), before[22050], 0.01f);
    EXPECT_EQ(b.back(), before[22049]);
}

TEST(SynthBuffer, StartAtZeroCrossingTurnsTheLoopWithoutChangingIt) {
    synth::Buffer b{0.5f, 0.2f, -0.3f, -0.6f, -0.01f, 0.02f, 0.4f, 0.3f};
    // The first rising crossing lies between -0.01 and 0.02, so the buffer turns left by five
    // places. The earlier falling crossing, from 0.2 to -0.3, is passed over.
    synth::startAtZeroCrossing(b);
    EXPECT_EQ(b, (synth::Buffer{0.02f, 0.4f, 0.3f, 0.5f, 0.2f, -0.3f, -0.6f, -0.01f}));
}

TEST(SynthBuffer, WrapTailAddsWhatRingsPastTheLoopOntoItsStart) {
    synth::Buffer b{1.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.25f};
    // The loop is 4 samples long, so samples 4 and 5 are added to samples 0 and 1: 1.0 + 0.5 = 1.5
    // and 0 + 0.25 = 0.25. The tail is then cut off.
    synth::wrapTail(b, 4);
    EXPECT_EQ(b, (synth::Buffer{1.5f, 0.25f, 0.0f, 0.0f}));
}

TEST(SynthClip, ConversionClampsToSixteenBits) {
    const eng::AudioClip clip = synth::toClip("t", {0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 0.5f});
    // The scale is 32767 on both sides, so -1 and anything below it give -32767 and not -32768.
    // Half scale is 16383.5, which rounds up to 16384.
    EXPECT_EQ(clip.samples, (std::vector<int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
    EXPECT_NEAR(clip.length(), 6.0f / 44100.0f, 1e-7f);
}

TEST(MusicLoop, NoteNamesParseToMidiNumbers) {
    struct Case { std::string_view token; int midi; };
    // A note is 12 * (octave + 1) plus its semitone above C, so F#5 is 72 + 6 = 78. G9 reaches
    // 127, the top of the MIDI range, and A9 would be 129, so it gives -1, as do malformed names.
    const Case cases[] = {{"A4", 69}, {"C4", 60}, {"F#5", 78}, {"Bb3", 58}, {"C0", 12}, {"G9", 127}, {"A9", -1},
                          {"H4", -1}, {"C", -1}, {"C#", -1}, {"Cx4", -1}, {"", -1}, {"c4", -1}, {"C44", -1}};
    for (const Case& c : cases) EXPECT_EQ(parseNote(c.token), c.midi) << c.token;
}

TEST(MusicLoop, HoldsLengthenANoteAndRestsStaySilent) {
    auto render = [](std::string_view steps) {
        const MusicLoopDef def{.name = "t", .bpm = 120.0f, .bars = 1, .beatsPerBar = 4, .stepsPerBeat = 1,
                               .tracks = {{steps, {.wave = synth::Wave::Triangle}}}};
        return renderMusicLoop(def);
    };
    const eng::AudioClip held = render("C4 - - .");
    const eng::AudioClip shortNote = render("C4 . . .");
    // At 120 beats a minute a beat lasts 0.5 s, or 22050 samples. Four beats with one step each
    // make 88200.
    ASSERT_EQ(held.samples.size(), 88200u);
    const std::size_t step = 22050;
    // Tells whether a step sounds. It skips 2000 samples at both ends of the step, so a note
    // fading out just past its border does not make the next step count as loud.
    auto loud = [&](const eng::AudioClip& c, std::size_t s) {
        return std::any_of(c.samples.begin() + static_cast<long>(s * step + 2000),
                           c.samples.begin() + static_cast<long>((s + 1) * step - 2000),
                           [](int16_t v) { return std::abs(v) > 100; });
    };
    EXPECT_TRUE(loud(held, 2));
    EXPECT_FALSE(loud(held, 3));
    EXPECT_TRUE(loud(shortNote, 0));
    EXPECT_FALSE(loud(shortNote, 1));
}

TEST_F(MusicLoopParsing, BadStepsAreLoggedAndTheLoopStillRenders) {
    // The loop lasts 2 s, which is four beats or eight steps at this tempo. The three steps of the
    // first track do not fit evenly into eight, the middle one is no note, and the second track
    // has no steps, so each fault gives its own warning.
    const MusicLoopDef def{.name = "odd", .bpm = 120.0f, .bars = 1, .stepsPerBeat = 2,
                           .tracks = {{"C4 Q9 E4", {}}, {"", {}}}};
    const eng::AudioClip clip = renderMusicLoop(def);
    EXPECT_NEAR(clip.length(), 2.0f, 0.001f);
    EXPECT_GT(peakOf(clip), 0);
    EXPECT_TRUE(eng::Log::contains("bad step 'Q9'", eng::LogLevel::Warning));
    EXPECT_TRUE(eng::Log::contains("does not divide", eng::LogLevel::Warning));
    EXPECT_TRUE(eng::Log::contains("empty track", eng::LogLevel::Warning));

    // A tempo of 0 gives no beat length, so the result is an empty clip and a warning.
    const eng::AudioClip none = renderMusicLoop({.name = "still", .bpm = 0.0f});
    EXPECT_TRUE(none.samples.empty());
    EXPECT_TRUE(eng::Log::contains("music 'still' has no length", eng::LogLevel::Warning));
}

namespace {
eng::AudioClip testClip(float seconds) {
    return eng::AudioClip{.name = "beep", .samples = std::vector<int16_t>(static_cast<std::size_t>(seconds * 44100), 1000)};
}

// Gives each test a fresh mixer and a half-second clip on top of the captured log. GoogleTest
// calls TearDown before it destroys these members, so the mixer still exists when the shared mixer
// state is reset.
class NullMixer : public LogCapture {
protected:
    void TearDown() override {
        eng::Mixer::reset();
        LogCapture::TearDown();
    }
    eng::NullMixer mixer;
    eng::AudioClip shortClip = testClip(0.5f);
};
}  // namespace

TEST_F(NullMixer, OneShotsEndAfterTheirLengthAndLoopsRunUntilStopped) {
    const int once = mixer.play(shortClip, 0.5f, false);
    const int loop = mixer.play(shortClip, 2.0f, true);
    ASSERT_NE(once, eng::Mixer::kNoVoice);
    ASSERT_NE(loop, eng::Mixer::kNoVoice);
    EXPECT_NE(once, loop);
    // The requested volume of 2 is limited to 1.
    EXPECT_FLOAT_EQ(mixer.voiceVolume(loop), 1.0f);
    mixer.advance(0.4f);
    EXPECT_TRUE(mixer.isPlaying(once));
    // 0.4 s and 0.2 s add up to 0.6 s, past the end of the 0.5 s clip.
    mixer.advance(0.2f);
    EXPECT_FALSE(mixer.isPlaying(once));
    EXPECT_TRUE(mixer.isPlaying(loop));
    mixer.stop(loop);
    EXPECT_FALSE(mixer.isPlaying(loop));
    EXPECT_EQ(mixer.counts().plays, 2);
    // Only the explicit stop is counted; the one-shot that ran out by itself is not.
    EXPECT_EQ(mixer.counts().stops, 1);
}

TEST_F(NullMixer, AStaleVoiceIdCannotTouchTheSoundThatReusedItsSlot) {
    const int first = mixer.play(shortClip, 1.0f, false);
    mixer.stop(first);
    const int second = mixer.play(shortClip, 1.0f, true);
    ASSERT_NE(second, eng::Mixer::kNoVoice);
    // An id must not come back for a later sound. Otherwise a caller still holding the old one
    // could stop or mute the new sound, which the next lines try without effect and without a
    // warning.
    EXPECT_NE(first, second);
    mixer.stop(first);
    mixer.setVoiceVolume(first, 0.0f);
    EXPECT_TRUE(mixer.isPlaying(second));
    EXPECT_FLOAT_EQ(mixer.voiceVolume(second), 1.0f);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(NullMixer, PausingHoldsOneShotsAndClearingKeepsOldIdsStale) {
    const int voice = mixer.play(shortClip, 1.0f, false);
    mixer.pauseAll();
    // Ten seconds would end the half-second clip many times over, so its survival shows that
    // paused time is not counted.
    mixer.advance(10.0f);
    EXPECT_TRUE(mixer.isPlaying(voice));
    mixer.resumeAll();
    mixer.advance(1.0f);
    EXPECT_FALSE(mixer.isPlaying(voice));

    const int beforeClear = mixer.play(shortClip, 1.0f, true);
    mixer.clear();
    EXPECT_EQ(mixer.counts().plays, 0);
    const int afterClear = mixer.play(shortClip, 1.0f, true);
    // clear() sets the counters back to 0 but must not restart the ids, or the old one would match
    // the new voice.
    EXPECT_NE(beforeClear, afterClear);
    EXPECT_FALSE(mixer.isPlaying(beforeClear));
}

TEST_F(NullMixer, RunsOutOfVoicesAndRefusesEmptyClipsWithoutCrashing) {
    for (int i = 0; i < eng::Mixer::kMaxVoices; ++i) EXPECT_NE(mixer.play(shortClip, 1.0f, true), eng::Mixer::kNoVoice);
    EXPECT_EQ(mixer.play(shortClip, 1.0f, true), eng::Mixer::kNoVoice);
    const eng::AudioClip empty{.name = "nothing"};
    mixer.finishAll();
    EXPECT_EQ(mixer.play(empty, 1.0f, false), eng::Mixer::kNoVoice);
    EXPECT_TRUE(eng::Log::contains("mixer: clip 'nothing' has no samples", eng::LogLevel::Warning));
    // The two refusals are the play beyond the last voice and the empty clip, so finishAll()
    // leaves this counter alone.
    EXPECT_EQ(mixer.counts().rejectedPlays, 2);
}

TEST_F(NullMixer, BadIdsAndVolumesAreLoggedButNoVoiceIsQuiet) {
    // kNoVoice is what a refused play returns, so callers may pass it on without checking and
    // cause no warning. Other bad ids do warn.
    mixer.stop(eng::Mixer::kNoVoice);
    EXPECT_FALSE(mixer.isPlaying(eng::Mixer::kNoVoice));
    EXPECT_EQ(warnings(), 0);
    mixer.stop(-7);
    mixer.setVoiceVolume(15, 1.0f);
    EXPECT_EQ(warnings(), 2);
    // Comparisons with NaN are false, so an ordinary clamp would let it through. It has to become
    // 0 and be logged.
    const int voice = mixer.play(shortClip, std::nanf(""), false);
    EXPECT_FLOAT_EQ(mixer.voiceVolume(voice), 0.0f);
    EXPECT_TRUE(eng::Log::contains("mixer: volume", eng::LogLevel::Warning));
}

TEST_F(NullMixer, MusicReplacesItselfAndAOneShotTuneEnds) {
    const eng::AudioClip other = testClip(2.0f);
    mixer.playMusic(shortClip, 0.3f, true);
    mixer.playMusic(other, 0.6f, false);
    // The mixer hands back the caller's own address, so a music clip has to stay alive for as long
    // as the mixer may use it.
    EXPECT_EQ(mixer.musicClip(), &other);
    EXPECT_FLOAT_EQ(mixer.musicVolume(), 0.6f);
    mixer.advance(2.5f);
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_EQ(mixer.counts().musicPlays, 2);
}

TEST_F(NullMixer, CurrentIsTheBuiltInMixerUntilOneIsInstalledAndAfterItDies) {
    eng::Mixer& builtIn = eng::Mixer::current();
    EXPECT_NE(&builtIn, &mixer);
    {
        eng::NullMixer installed;
        eng::Mixer::setCurrent(&installed);
        EXPECT_EQ(&eng::Mixer::current(), &installed);
    }
    // Leaving the block destroyed the installed mixer, and current() must fall back and not keep a
    // dangling pointer. Passing nullptr has the same result.
    EXPECT_EQ(&eng::Mixer::current(), &builtIn);
    eng::Mixer::setCurrent(&mixer);
    eng::Mixer::setCurrent(nullptr);
    EXPECT_EQ(&eng::Mixer::current(), &builtIn);
}
