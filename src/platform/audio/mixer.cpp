#include "platform/audio/mixer.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/core/math_util.h"

namespace eng {
namespace {
constexpr int kSlotSpan = 16;
static_assert(Mixer::kMaxVoices <= kSlotSpan);

NullMixer& builtIn() {
    static NullMixer mixer;
    return mixer;
}
Mixer* gCurrent = nullptr;
}  // namespace

Mixer::~Mixer() {
    if (gCurrent == this) gCurrent = nullptr;
}

Mixer& Mixer::current() { return gCurrent != nullptr ? *gCurrent : builtIn(); }

void Mixer::setCurrent(Mixer* mixer) { gCurrent = mixer; }

void Mixer::reset() {
    gCurrent = nullptr;
    builtIn().clear();
}

int Mixer::packVoice(int slot, int serial) { return serial * kSlotSpan + slot; }

int Mixer::voiceSlot(int voice) {
    if (voice == kNoVoice) return -1;
    const int slot = voice % kSlotSpan;
    if (voice < 0 || voice / kSlotSpan == 0 || slot >= kMaxVoices) {
        Log::warning("mixer: bad voice id " + std::to_string(voice));
        return -1;
    }
    return slot;
}

int Mixer::voiceSerial(int voice) { return voice / kSlotSpan; }

int Mixer::nextSerial(int serial) {
    constexpr int kLast = std::numeric_limits<int>::max() / kSlotSpan - 1;
    return serial >= kLast ? 1 : serial + 1;
}

float Mixer::clampVolume(float volume) {
    if (!std::isfinite(volume)) {
        Log::warning("mixer: volume is not a number, using 0");
        return 0.0f;
    }
    return clamp01(volume);
}

int NullMixer::play(const AudioClip& clip, float volume, bool loop) {
    if (clip.samples.empty() || clip.sampleRate <= 0) {
        Log::warning("mixer: clip '" + clip.name + "' has no samples");
        ++counts_.rejectedPlays;
        return kNoVoice;
    }
    for (int slot = 0; slot < kMaxVoices; ++slot) {
        Voice& v = voices_[slot];
        if (v.playing) continue;
        v.clip = &clip;
        v.volume = clampVolume(volume);
        v.elapsed = 0.0f;
        v.loop = loop;
        v.playing = true;
        v.serial = nextSerial(v.serial);
        ++counts_.plays;
        lastPlayed_ = &clip;
        return packVoice(slot, v.serial);
    }
    ++counts_.rejectedPlays;
    return kNoVoice;
}

void NullMixer::stop(int voice) {
    ++counts_.stops;
    if (Voice* v = find(voice)) v->playing = false;
}

bool NullMixer::isPlaying(int voice) const { return find(voice) != nullptr; }

void NullMixer::setVoiceVolume(int voice, float volume) {
    ++counts_.voiceVolumeChanges;
    if (Voice* v = find(voice)) v->volume = clampVolume(volume);
}

void NullMixer::playMusic(const AudioClip& clip, float volume, bool loop) {
    ++counts_.musicPlays;
    if (clip.samples.empty() || clip.sampleRate <= 0) {
        Log::warning("mixer: music clip '" + clip.name + "' has no samples");
        music_.playing = false;
        return;
    }
    music_.clip = &clip;
    music_.volume = clampVolume(volume);
    music_.elapsed = 0.0f;
    music_.loop = loop;
    music_.playing = true;
}

void NullMixer::stopMusic() {
    ++counts_.musicStops;
    music_.playing = false;
}

bool NullMixer::isMusicPlaying() const { return music_.playing; }

void NullMixer::setMusicVolume(float volume) {
    ++counts_.musicVolumeChanges;
    music_.volume = clampVolume(volume);
}

void NullMixer::pauseAll() {
    ++counts_.pauses;
    paused_ = true;
}

void NullMixer::resumeAll() {
    ++counts_.resumes;
    paused_ = false;
}

void NullMixer::setMasterEnabled(bool enabled) {
    ++counts_.masterChanges;
    masterEnabled_ = enabled;
}

void NullMixer::preload(const AudioClip&) { ++counts_.preloads; }

void NullMixer::advance(float seconds) {
    if (paused_ || !(seconds > 0.0f)) return;
    for (Voice& v : voices_) age(v, seconds);
    age(music_, seconds);
}

void NullMixer::finishAll() {
    for (Voice& v : voices_) v.playing = false;
    music_.playing = false;
}

void NullMixer::clear() {
    // Serials survive so ids handed out before the clear stay stale.
    for (Voice& v : voices_) v = Voice{.serial = v.serial};
    music_ = Voice{};
    counts_ = NullMixerCounts{};
    lastPlayed_ = nullptr;
    paused_ = false;
    masterEnabled_ = true;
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
    for (const Voice& v : voices_) n += v.playing ? 1 : 0;
    return n;
}

const NullMixer::Voice* NullMixer::find(int voice) const {
    const int slot = voiceSlot(voice);
    if (slot < 0) return nullptr;
    const Voice& v = voices_[slot];
    return v.playing && v.serial == voiceSerial(voice) ? &v : nullptr;
}

NullMixer::Voice* NullMixer::find(int voice) {
    return const_cast<Voice*>(static_cast<const NullMixer*>(this)->find(voice));
}

void NullMixer::age(Voice& voice, float seconds) {
    if (!voice.playing || voice.loop) return;
    voice.elapsed += seconds;
    if (voice.elapsed >= voice.clip->length()) voice.playing = false;
}

}  // namespace eng
