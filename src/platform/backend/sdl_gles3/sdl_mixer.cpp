/*
 * Plays clips through SDL_mixer channels, with music on channel 0 and each voice slot on the
 * channel one above it. A clip goes through chunkFor(), which converts it once and caches the
 * result, and then start(), which puts it on a channel. Callers get a voice number that packs the
 * slot with a serial, and channelOf() turns it back while it is still current. mVolumes holds
 * volumes before the gains, so gainsChanged() can work out each channel afresh.
 */
#include "platform/backend/sdl_gles3/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace eng {
namespace {
constexpr int kMusicChannel = 0;
// One channel for each voice and one more for music.
constexpr int kChannels = Mixer::kMaxVoices + 1;
// Sample frames mixed at a time. More of them delay the start of sounds, fewer risk gaps; at 44100
// Hz, 1024 frames last about 23 ms.
constexpr int kBufferFrames = 1024;
// SDL_mixer's device is shared by the whole process, so this allows one SdlMixer at a time.
bool gOpen = false;

// Volume 1 maps to 128 and 0.5 to 64. The input must not be negative, since Mix_Volume takes a
// negative number as a question and changes nothing.
int toMixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// Little-endian writers into a buffer already sized for the whole WAV image.
void put32(uint8_t* at, uint32_t v) {
    // Lowest byte first whatever the machine's own order: 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}
void putTag(uint8_t* at, const char* tag) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(tag[i]);
}

bool hasSamples(const AudioClip& clip) { return !clip.samples.empty() && clip.sampleRate > 0; }
}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::create() {
    if (gOpen) {
        Log::warning("mixer: audio is already open, keeping the first mixer");
        return nullptr;
    }
    // Remembers whether audio was already running, so that only a mixer that started the subsystem
    // shuts it down.
    const bool ownsSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(logText("mixer: no audio (", SDL_GetError(), "), sound is off"));
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kDefaultSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Log::warning(logText("mixer: no audio device (", Mix_GetError(), "), sound is off"));
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer starts with 8 channels; play() relies on all the voice channels being there.
    Mix_AllocateChannels(kChannels);
    // Keeps automatic channel picking off the music channel.
    Mix_ReserveChannels(1);
    gOpen = true;
    return std::unique_ptr<SdlMixer>(new SdlMixer(ownsSubsystem));
}

SdlMixer::SdlMixer(bool ownsAudioSubsystem) : mOwnsAudioSubsystem(ownsAudioSubsystem) {}

SdlMixer::~SdlMixer() {
    // Channels stop before their chunks are freed, and chunks are freed before the device closes.
    // Clearing gOpen at the end lets create() succeed again.
    Mix_HaltChannel(-1);
    for (auto& [clip, cached] : mChunks)
        if (cached.chunk != nullptr) Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    if (mOwnsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

int SdlMixer::play(const AudioClip& clip, float volume, bool loop) {
    ENG_CHECK(hasSamples(clip), kNoVoice, "mixer: clip '", clip.name, "' has no samples");
    Mix_Chunk* chunk = chunkFor(clip);
    if (chunk == nullptr) return kNoVoice;
    for (int slot = 0; slot < kMaxVoices; ++slot) {
        const int channel = slot + 1;
        // A paused channel still counts as playing, so sounds held by pauseAll() do not lose their
        // slot to a new one.
        if (Mix_Playing(channel) != 0) continue;
        mVolumes[channel] = clampVolume(volume);
        if (!start(channel, chunk, mVolumes[channel] * effectsGain(), loop)) return kNoVoice;
        // A new serial makes older voice numbers for this slot stale, so a late stop() for a sound
        // that has ended cannot cut off its successor.
        mSerials[slot] = nextSerial(mSerials[slot]);
        return packVoice(slot, mSerials[slot]);
    }
    ENG_WARN_ONCE("mixer: all voices busy, dropping new sounds until one ends");
    return kNoVoice;
}

void SdlMixer::stop(int voice) {
    const int channel = channelOf(voice);
    // Voices that have ended and been replaced, and kNoVoice, do nothing here.
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlMixer::isPlaying(int voice) const {
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixer::setVoiceVolume(int voice, float volume) {
    const int channel = channelOf(voice);
    if (channel < 0) return;
    mVolumes[channel] = clampVolume(volume);
    Mix_Volume(channel, toMixVolume(mVolumes[channel] * effectsGain()));
}

void SdlMixer::playMusic(const AudioClip& clip, float volume, bool loop) {
    ENG_CHECK(hasSamples(clip), , "mixer: music clip '", clip.name, "' has no samples");
    Mix_Chunk* chunk = chunkFor(clip);
    mVolumes[kMusicChannel] = clampVolume(volume);
    // Starting on a fixed channel replaces the music already playing there.
    if (chunk != nullptr) start(kMusicChannel, chunk, mVolumes[kMusicChannel] * musicGain(), loop);
}

void SdlMixer::stopMusic() { Mix_HaltChannel(kMusicChannel); }

bool SdlMixer::isMusicPlaying() const { return Mix_Playing(kMusicChannel) != 0; }

void SdlMixer::setMusicVolume(float volume) {
    mVolumes[kMusicChannel] = clampVolume(volume);
    Mix_Volume(kMusicChannel, toMixVolume(mVolumes[kMusicChannel] * musicGain()));
}

void SdlMixer::gainsChanged() {
    // A paused channel keeps its volume too; pausing does not go through the volume.
    Mix_Volume(kMusicChannel, toMixVolume(mVolumes[kMusicChannel] * musicGain()));
    // Idle channels are included; that has no lasting effect, as start() sets the volume anew.
    for (int channel = 1; channel <= kMaxVoices; ++channel)
        Mix_Volume(channel, toMixVolume(mVolumes[channel] * effectsGain()));
}

void SdlMixer::pauseAll() {
    // The flag is for sounds started later: Mix_Pause reaches only channels that are active now.
    mPaused = true;
    Mix_Pause(-1);
}

void SdlMixer::resumeAll() {
    mPaused = false;
    Mix_Resume(-1);
}

// Works on the whole mix, so the channel volumes survive being switched off and on.
void SdlMixer::setMasterEnabled(bool enabled) { Mix_MasterVolume(enabled ? MIX_MAX_VOLUME : 0); }

void SdlMixer::preload(const AudioClip& clip) {
    ENG_CHECK(hasSamples(clip), , "mixer: clip '", clip.name, "' has no samples");
    // The result stays in the cache, so the first play() does not have to convert.
    chunkFor(clip);
}

Mix_Chunk* SdlMixer::chunkFor(const AudioClip& clip) {
    auto it = mChunks.find(&clip);
    if (it != mChunks.end()) {
        Cached& cached = it->second;
        // The address alone does not identify a clip, so the sample pointer and count are compared
        // as well. Samples must therefore not be edited in place once converted.
        if (cached.data == clip.samples.data() && cached.size == clip.samples.size()) return cached.chunk;
        // A different clip now lives at this address (or its samples were replaced).
        if (cached.chunk != nullptr) Mix_FreeChunk(cached.chunk);
        // Mix_FreeChunk also halts a channel still playing the old chunk, so nothing refers to it
        // when the entry is replaced.
        cached = Cached{convert(clip), clip.samples.data(), clip.samples.size()};
        return cached.chunk;
    }
    // A failed conversion is cached too, so a broken clip logs once rather than every play.
    Mix_Chunk* chunk = convert(clip);
    mChunks.emplace(&clip, Cached{chunk, clip.samples.data(), clip.samples.size()});
    return chunk;
}

Mix_Chunk* SdlMixer::convert(const AudioClip& clip) {
    // A WAV image in memory lets SDL_mixer resample and widen to whatever the device took.
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));
    // 12 bytes of RIFF header, 24 for the format block and 8 to open the data block.
    constexpr std::size_t kHeader = 44;
    std::vector<uint8_t> wav(kHeader + dataBytes);
    uint8_t* w = wav.data();
    putTag(w, "RIFF");
    // The size counts what follows these first 8 bytes. For 1000 samples there are 2000 data
    // bytes, so this is 2036 and the whole image is 2044.
    put32(w + 4, 36 + dataBytes);
    putTag(w + 8, "WAVE");
    putTag(w + 12, "fmt ");
    put32(w + 16, 16);
    // Format 1 is plain PCM, followed by one channel: the samples are taken as mono.
    put16(w + 20, 1);
    put16(w + 22, 1);
    put32(w + 24, static_cast<uint32_t>(clip.sampleRate));
    // Bytes per second, at 2 bytes per mono sample: 44100 Hz gives 88200.
    put32(w + 28, static_cast<uint32_t>(clip.sampleRate) * 2);
    put16(w + 32, 2);
    put16(w + 34, 16);
    putTag(w + 36, "data");
    put32(w + 40, dataBytes);
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        put16(w + kHeader + 2 * i, static_cast<uint16_t>(clip.samples[i]));

    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The 1 makes SDL_mixer close rw, also on failure. The chunk has its own converted copy, so
    // the local buffer can go when this returns.
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) Log::error(logText("mixer: cannot convert clip '", clip.name, "': ", Mix_GetError()));
    return chunk;
}

bool SdlMixer::start(int channel, Mix_Chunk* chunk, float volume, bool loop) {
    // While paused, a new sound starts silent and is paused before it gets its real volume,
    // so nothing leaks out before resumeAll.
    Mix_Volume(channel, mPaused ? 0 : toMixVolume(volume));
    // -1 repeats without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        ENG_WARN_ONCE("mixer: cannot play on channel ", channel, ": ", Mix_GetError());
        return false;
    }
    if (mPaused) {
        Mix_Pause(channel);
        Mix_Volume(channel, toMixVolume(volume));
    }
    return true;
}

int SdlMixer::channelOf(int voice) const {
    const int slot = voiceSlot(voice);
    // The slot is tested first because it indexes mSerials. An older serial means the slot has
    // since been given to another sound.
    if (slot < 0 || mSerials[slot] != voiceSerial(voice)) return -1;
    return slot + 1;
}

}  // namespace eng
