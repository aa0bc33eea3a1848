/*
 * Plays silent clips of known length through one source and moves the clock with advance(), so
 * isPlaying() can be checked on either side of the moment a sound should end. The mixer is reset
 * before and after each test, because the source and the music query both depend on what it holds.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

using eng::AudioSource;
using eng::GameObject;

namespace {

eng::AudioClip clipOf(float seconds) {
    eng::AudioClip c;
    c.name = "test";
    // The length comes from the sample count alone: half a second is half of sampleRate, all
    // zeros.
    c.samples.assign(static_cast<std::size_t>(seconds * c.sampleRate), 0);
    return c;
}

class AudioSourceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Mixer::reset();
        src = GameObject::create("speaker")->addComponent<AudioSource>();
    }
    void TearDown() override {
        eng::Mixer::reset();
        EngineTest::TearDown();
    }
    AudioSource* src = nullptr;
    // The source gets pointers to these clips; as fixture members they outlive TearDown.
    eng::AudioClip half = clipOf(0.5f);
    eng::AudioClip longOne = clipOf(2.0f);
};

TEST_F(AudioSourceTest, IsPlayingFollowsClipLengthsOnRealTime) {
    src->playOneShot(&half);
    EXPECT_TRUE(src->isPlaying());
    eng::Time::setTimeScale(0.0f);  // paused game: sounds still run out
    advance(0.4);
    EXPECT_TRUE(src->isPlaying());
    advance(0.2);
    EXPECT_FALSE(src->isPlaying());
    // One-shots overlap: the longer one keeps the source busy.
    src->playOneShot(&longOne);
    src->playOneShot(&half);
    // The short clip ended at 0.5 s; the long one runs to 2.0 s, between the checks at 1.0 and
    // 2.1.
    advance(1.0);
    EXPECT_TRUE(src->isPlaying());
    advance(1.1);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, LoopsPlayUntilStoppedAndDisabledSourcesIgnorePlay) {
    src->clip = &half;
    src->loop = true;
    src->play();
    advance(3.0);
    EXPECT_TRUE(src->isPlaying());
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    src->setEnabled(false);
    src->play();
    src->playOneShot(&half);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeRestartsWhenReenabled) {
    src->clip = &longOne;
    src->music = true;
    src->playOnAwake = true;
    // The component was enabled before playOnAwake was set, so it takes a new enable to start it.
    src->setEnabled(false);
    src->setEnabled(true);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(eng::Mixer::current().isMusicPlaying(), true);
    src->setEnabled(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FALSE(eng::Mixer::current().isMusicPlaying());
}

}  // namespace
