/*
 * Selects the mixer that sources talk to, packs and checks voice ids, and implements a silent
 * mixer that counts requests and tracks playback. With no mixer set, calls go to one built-in
 * NullMixer. Its play() claims a free slot and returns an id, which later calls resolve through
 * find(). Playback there ages only when advance() is called, so clips do not end by themselves.
 */
#include "platform/audio/mixer.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/core/math_util.h"

namespace eng {
namespace {
constexpr int kSlotSpan = 16;
// A slot number must stay below the span, or it would spill into the serial part of the id.
static_assert(Mixer::kMaxVoices <= kSlotSpan);

NullMixer& builtIn() {
    static NullMixer mixer;
    return mixer;
}
Mixer* gCurrent = nullptr;
}  // namespace

// Falls back to the built-in mixer when the current one dies, so current() never returns a
// dangling reference.
Mixer::~Mixer() {
    if (gCurrent == this) gCurrent = nullptr;
}

Mixer& Mixer::current() { return gCurrent != nullptr ? *gCurrent : builtIn(); }

void Mixer::setCurrent(Mixer* mixer) { gCurrent = mixer; }

void Mixer::reset() {
    gCurrent = nullptr;
    builtIn().clear();
    sMusicGain = 1.0f;
    sEffectsGain = 1.0f;
}

void Mixer::setMusicGain(float gain) {
    sMusicGain = clampVolume(gain);
    // The gains are shared by all mixers, so the current one is told to apply the new value to
    // what it already plays.
    current().gainsChanged();
}

void Mixer::setEffectsGain(float gain) {
    sEffectsGain = clampVolume(gain);
    current().gainsChanged();
}

// Slot 3 with serial 2 packs to 2 * 16 + 3 = 35; 35 % 16 and 35 / 16 give them back.
int Mixer::packVoice(int slot, int serial) { return serial * kSlotSpan + slot; }

int Mixer::voiceSlot(int voice) {
    if (voice == kNoVoice) return -1;
    const int slot = voice % kSlotSpan;
    // Serials handed out start at 1, so ids 0 to 15 can't be real and are refused with the
    // negative ones.
    if (voice < 0 || voice / kSlotSpan == 0 || slot >= kMaxVoices) {
        Log::warning(logText("mixer: bad voice id ", voice));
        return -1;
    }
    return slot;
}

int Mixer::voiceSerial(int voice) { return voice / kSlotSpan; }

int Mixer::nextSerial(int serial) {
    // Stopping one short of the maximum keeps serial * 16 + slot within int; after that serials
    // wrap to 1, skipping 0.
    constexpr int kLast = std::numeric_limits<int>::max() / kSlotSpan - 1;
    return serial >= kLast ? 1 : serial + 1;
}

float Mixer::clampVolume(float volume) {
    // Infinities are refused along with NaN, rather than being treated as full volume.
    ENG_CHECK(std::isfinite(volume), 0.0f, "mixer: volume is not a number, using 0");
    return clamp01(volume);
}

int NullMixer::play(const AudioClip& clip, float volume, bool loop) {
    if (clip.samples.empty() || clip.sampleRate <= 0) {
        ENG_WARN_ONCE("mixer: clip '", clip.name, "' has no samples");
        ++mCounts.rejectedPlays;
        return kNoVoice;
    }
    for (int slot = 0; slot < kMaxVoices; ++slot) {
        Voice& v = mVoices[slot];
        if (v.playing) continue;
        v.clip = &clip;
        v.volume = clampVolume(volume);
        v.elapsed = 0.0f;
        v.loop = loop;
        v.playing = true;
        // A new serial per play makes older ids for this slot stale: slot 0 gives 16 first, then
        // 32.
        v.serial = nextSerial(v.serial);
        ++mCounts.plays;
        mLastPlayed = &clip;
        return packVoice(slot, v.serial);
    }
    ++mCounts.rejectedPlays;
    return kNoVoice;
}

void NullMixer::stop(int voice) {
    // Requests are counted even when the id is stale and nothing is stopped.
    ++mCounts.stops;
    if (Voice* v = find(voice)) v->playing = false;
}

bool NullMixer::isPlaying(int voice) const { return find(voice) != nullptr; }

void NullMixer::setVoiceVolume(int voice, float volume) {
    ++mCounts.voiceVolumeChanges;
    if (Voice* v = find(voice)) v->volume = clampVolume(volume);
}

void NullMixer::playMusic(const AudioClip& clip, float volume, bool loop) {
    ++mCounts.musicPlays;
    if (clip.samples.empty() || clip.sampleRate <= 0) {
        ENG_WARN_ONCE("mixer: music clip '", clip.name, "' has no samples");
        // A music clip without samples still ends the music that was playing.
        mMusic.playing = false;
        return;
    }
    mMusic.clip = &clip;
    mMusic.volume = clampVolume(volume);
    mMusic.elapsed = 0.0f;
    mMusic.loop = loop;
    mMusic.playing = true;
}

void NullMixer::stopMusic() {
    ++mCounts.musicStops;
    mMusic.playing = false;
}

bool NullMixer::isMusicPlaying() const { return mMusic.playing; }

void NullMixer::setMusicVolume(float volume) {
    ++mCounts.musicVolumeChanges;
    mMusic.volume = clampVolume(volume);
}

void NullMixer::pauseAll() {
    ++mCounts.pauses;
    mPaused = true;
}

void NullMixer::resumeAll() {
    ++mCounts.resumes;
    mPaused = false;
}

void NullMixer::setMasterEnabled(bool enabled) {
    ++mCounts.masterChanges;
    mMasterEnabled = enabled;
}

void NullMixer::preload(const AudioClip&) { ++mCounts.preloads; }

void NullMixer::advance(float seconds) {
    // Written as a negated comparison so that NaN is turned away as well as zero and negative
    // steps.
    if (mPaused || !(seconds > 0.0f)) return;
    for (Voice& v : mVoices) age(v, seconds);
    age(mMusic, seconds);
}

void NullMixer::finishAll() {
    for (Voice& v : mVoices) v.playing = false;
    mMusic.playing = false;
}

void NullMixer::clear() {
    // Serials survive so ids handed out before the clear stay stale.
    for (Voice& v : mVoices) v = Voice{.serial = v.serial};
    mMusic = Voice{};
    mCounts = NullMixerCounts{};
    mLastPlayed = nullptr;
    mPaused = false;
    mMasterEnabled = true;
}

const AudioClip* NullMixer::voiceClip(int voice) const {
    const Voice* v = find(voice);
    return v != nullptr ? v->clip : nullptr;
}

float NullMixer::voiceVolume(int voice) const {
    const Voice* v = find(voice);
    return v != nullptr ? v->volume : 0.0f;
}

bool NullMixer::voiceLoops(int voice) const {
    const Voice* v = find(voice);
    return v != nullptr && v->loop;
}

int NullMixer::playingVoices() const {
    int n = 0;
    for (const Voice& v : mVoices) n += v.playing ? 1 : 0;
    return n;
}

const NullMixer::Voice* NullMixer::find(int voice) const {
    const int slot = voiceSlot(voice);
    if (slot < 0) return nullptr;
    const Voice& v = mVoices[slot];
    // Both tests are needed: a finished voice keeps its serial until the slot is reused, and a
    // reused slot is playing under another serial.
    return v.playing && v.serial == voiceSerial(voice) ? &v : nullptr;
}

NullMixer::Voice* NullMixer::find(int voice) {
    return const_cast<Voice*>(static_cast<const NullMixer*>(this)->find(voice));
}

void NullMixer::age(Voice& voice, float seconds) {
    // Loops never run out; they last until stopped, finished or cleared.
    if (!voice.playing || voice.loop) return;
    voice.elapsed += seconds;
    // Reads the clip through the stored pointer, so the clip must outlive its playback.
    if (voice.elapsed >= voice.clip->length()) voice.playing = false;
}

}  // namespace eng
