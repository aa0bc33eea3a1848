/*
 * Plays real game clips through the SDL mixer and checks which voices it reports as playing and
 * what reaches the log. The clip table is built once and shared by the suite, while each test
 * opens its own mixer after log capture has started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "content/sound/game_sounds.h"
#include "platform/backend/sdl_gles3/sdl_mixer.h"
#include "platform/core/log.h"

namespace {

class SdlMixerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The final 0 keeps a driver already named in the environment; otherwise SDL's dummy
        // driver stands in for a sound device. This has to happen before the first mixer opens
        // audio.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        sounds_ = new GameSounds();
    }
    static void TearDownTestSuite() {
        delete sounds_;
        sounds_ = nullptr;
    }
    void SetUp() override {
        eng::Log::startCapture();
        mixer = eng::SdlMixer::create();
        ASSERT_NE(mixer, nullptr);
    }
    void TearDown() override {
        // Released before the log is reset and before the next SetUp, because a second mixer
        // cannot open while this one lives.
        mixer.reset();
        eng::Log::reset();
    }
    static bool anyErrorLogged() {
        const auto& lines = eng::Log::captured();
        return std::any_of(lines.begin(), lines.end(), [](const eng::LogLine& l) { return l.level == eng::LogLevel::Error; });
    }
    // The lookup result is dereferenced directly, so the name must be one the table holds.
    static const eng::AudioClip& clip(std::string_view name) { return *sounds_->find(name); }

    static GameSounds* sounds_;
    std::unique_ptr<eng::SdlMixer> mixer;
};
GameSounds* SdlMixerTest::sounds_ = nullptr;

}  // namespace

TEST_F(SdlMixerTest, PlaysAnEffectAndTheMusicAndStopsThem) {
    const int voice = mixer->play(clip("GameOver"), 0.8f, false);
    ASSERT_NE(voice, eng::Mixer::kNoVoice);
    EXPECT_TRUE(mixer->isPlaying(voice));
    mixer->playMusic(clip("runMusic"), 0.5f, true);
    EXPECT_TRUE(mixer->isMusicPlaying());

    mixer->stop(voice);
    EXPECT_FALSE(mixer->isPlaying(voice));
    EXPECT_TRUE(mixer->isMusicPlaying());
    mixer->stopMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());
    EXPECT_FALSE(anyErrorLogged());
}

TEST_F(SdlMixerTest, AStaleVoiceIdLeavesTheNewSoundOnItsChannelAlone) {
    const int old = mixer->play(clip("jetPack"), 0.5f, true);
    mixer->stop(old);
    const int fresh = mixer->play(clip("jetPack"), 0.5f, true);
    ASSERT_NE(fresh, eng::Mixer::kNoVoice);
    // This id was stopped already, and its channel may now carry the fresh sound. Stopping by
    // channel alone would silence that one.
    mixer->stop(old);
    EXPECT_TRUE(mixer->isPlaying(fresh));
    EXPECT_FALSE(mixer->isPlaying(old));
}

TEST_F(SdlMixerTest, EveryGameClipConvertsAndPausedOrMutedVoicesKeepTheirPlace) {
    for (const eng::AudioClip& c : sounds_->clips()) mixer->preload(c);
    mixer->pauseAll();
    // Started while everything is paused, the voice still counts as playing, and does so through
    // the mute and the resume.
    const int voice = mixer->play(clip("Cat"), 1.0f, false);
    EXPECT_TRUE(mixer->isPlaying(voice));
    mixer->setMasterEnabled(false);
    mixer->resumeAll();
    EXPECT_TRUE(mixer->isPlaying(voice));
    mixer->setMasterEnabled(true);
    EXPECT_FALSE(anyErrorLogged());
}

TEST_F(SdlMixerTest, OnlyOneMixerOpensAtATime) {
    // The fixture's mixer already holds the audio, so the second create yields null and a warning,
    // and the first must go on working.
    EXPECT_EQ(eng::SdlMixer::create(), nullptr);
    EXPECT_TRUE(eng::Log::contains("mixer: audio is already open", eng::LogLevel::Warning));
    const int voice = mixer->play(clip("Click"), 1.0f, false);
    EXPECT_NE(voice, eng::Mixer::kNoVoice);
}
