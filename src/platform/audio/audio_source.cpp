/*
 * Plays a main clip and overlapping one-shots through the current mixer. The main clip goes to the
 * music slot or to a voice whose id is kept for later volume changes and stops; one-shots get
 * voices of their own, remembered in a small set of slots so that disabling the source can silence
 * them.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/game_object.h"
#include "platform/core/math_util.h"
#include "platform/core/time.h"

namespace eng {

AudioSource::AudioSource(const AudioSourceDef& def)
    : clip(def.clip), loop(def.loop), playOnAwake(def.playOnAwake), music(def.music), mVolume(def.volume) {}

bool AudioSource::canPlay() const { return isActiveAndEnabled(); }

void AudioSource::setVolume(float v) {
    mVolume = clamp01(v);
    if (!mPlaying) return;
    if (music) {
        Mixer::current().setMusicVolume(mVolume);
    } else if (mVoice >= 0) {
        Mixer::current().setVoiceVolume(mVoice, mVolume);
    }
}

void AudioSource::play() {
    if (!canPlay() || !clip) return;
    // Ends the previous run first, as its voice id is about to be overwritten and could not be
    // stopped afterwards.
    stop();
    mPlaying = true;
    mStartedAt = Time::unscaledTimeExact();
    if (music) {
        Mixer::current().playMusic(*clip, mVolume, loop);
    } else {
        // If the mixer refuses the clip, mPlaying stays true and isPlaying() still runs for the
        // clip's length.
        mVoice = Mixer::current().play(*clip, mVolume, loop);
    }
}

void AudioSource::stop() {
    if (mPlaying) {
        if (music) {
            Mixer::current().stopMusic();
        } else if (mVoice >= 0) {
            Mixer::current().stop(mVoice);
        }
    }
    mPlaying = false;
    mVoice = -1;
}

void AudioSource::playOneShot(const AudioClip* c, float volumeScale) {
    if (!canPlay() || !c) return;
    const double now = Time::unscaledTimeExact();
    // Reuse the slot that ends first; old one-shots keep sounding in the mixer regardless.
    Shot* slot = &mShots[0];
    // Unused slots have endsAt 0, so they are taken before one still sounding.
    for (Shot& s : mShots)
        if (s.endsAt < slot->endsAt) slot = &s;
    slot->voice = Mixer::current().play(*c, clamp01(mVolume * volumeScale), false);
    slot->endsAt = now + c->length();
}

bool AudioSource::isPlaying() const {
    const double now = Time::unscaledTimeExact();
    for (const Shot& s : mShots)
        if (s.endsAt > now) return true;
    if (!mPlaying || !clip) return false;
    // A loop counts as playing until stop(); otherwise a 2 s clip started at 10 ends at 12.
    return loop || now < mStartedAt + clip->length();
}

void AudioSource::OnEnable() {
    if (playOnAwake) play();
}

void AudioSource::OnDisable() {
    stop();
    for (Shot& s : mShots) {
        if (s.voice >= 0) Mixer::current().stop(s.voice);
        s = Shot{};
    }
}

void AudioSource::OnDestroy() { OnDisable(); }

}  // namespace eng
