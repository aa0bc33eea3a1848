/*
 * Plays clips through a fixed set of OpenAL sources, plus one source kept for music. play() and
 * playMusic() both get a buffer from bufferFor(), which uploads a clip on first use, and hand it
 * to start(). A voice handle packs a slot with that slot's serial, and sourceIndexOf() checks the
 * serial before stop(), isPlaying() or setVoiceVolume() touches a source. mPaused is shared by
 * pauseAll(), resumeAll() and start(), so a sound begun during a pause waits with the others.
 * gOpen keeps it to one mixer at a time, from a successful create() to the destructor.
 */
#include "platform/backend/web_gles3/openal_mixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/core/log.h"

namespace eng {
namespace {
bool gOpen = false;

bool hasSamples(const AudioClip& clip) { return !clip.samples.empty() && clip.sampleRate > 0; }
}  // namespace

std::unique_ptr<OpenAlMixer> OpenAlMixer::create() {
    if (gOpen) {
        Log::warning("mixer: audio is already open, keeping the first mixer");
        return nullptr;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::warning("mixer: no audio device, sound is off");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::warning("mixer: no audio context, sound is off");
        // The context belongs to the device, so it goes first. It can exist here when only making
        // it current failed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    gOpen = true;
    return std::unique_ptr<OpenAlMixer>(new OpenAlMixer(device, context));
}

OpenAlMixer::OpenAlMixer(void* device, void* context) : mDevice(device), mContext(context) {
    alGenSources(kMaxVoices, mSources);
    alGenSources(1, &mMusic);
}

OpenAlMixer::~OpenAlMixer() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
    // holds. All of this needs the context, so it is released only afterwards.
    alSourceStopv(kMaxVoices, mSources);
    alSourceStop(mMusic);
    alDeleteSources(kMaxVoices, mSources);
    alDeleteSources(1, &mMusic);
    for (auto& [clip, cached] : mBuffers)
        if (cached.buffer != 0) alDeleteBuffers(1, &cached.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(mContext));
    alcCloseDevice(static_cast<ALCdevice*>(mDevice));
    gOpen = false;
}

// A paused source counts as sounding, so play() does not hand its slot to another sound during a
// pause.
bool OpenAlMixer::sounding(unsigned source) const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

int OpenAlMixer::play(const AudioClip& clip, float volume, bool loop) {
    ENG_CHECK(hasSamples(clip), kNoVoice, "mixer: clip '", clip.name, "' has no samples");
    // Comes before the slot search because bufferFor() may stop sources while replacing a stale
    // buffer, which frees their slots.
    const unsigned buffer = bufferFor(clip);
    if (buffer == 0) return kNoVoice;
    for (int slot = 0; slot < kMaxVoices; ++slot) {
        if (sounding(mSources[slot])) continue;
        start(mSources[slot], buffer, clampVolume(volume), loop);
        // A new serial makes older handles to this slot stale. If a sound in slot 3 ends and
        // another takes the slot, stop() with the first handle does nothing to the second.
        mSerials[slot] = nextSerial(mSerials[slot]);
        return packVoice(slot, mSerials[slot]);
    }
    ENG_WARN_ONCE("mixer: all voices busy, dropping new sounds until one ends");
    return kNoVoice;
}

void OpenAlMixer::stop(int voice) {
    const int i = sourceIndexOf(voice);
    if (i >= 0) alSourceStop(mSources[i]);
}

bool OpenAlMixer::isPlaying(int voice) const {
    const int i = sourceIndexOf(voice);
    return i >= 0 && sounding(mSources[i]);
}

void OpenAlMixer::setVoiceVolume(int voice, float volume) {
    const int i = sourceIndexOf(voice);
    if (i >= 0) alSourcef(mSources[i], AL_GAIN, clampVolume(volume));
}

void OpenAlMixer::playMusic(const AudioClip& clip, float volume, bool loop) {
    ENG_CHECK(hasSamples(clip), , "mixer: music clip '", clip.name, "' has no samples");
    const unsigned buffer = bufferFor(clip);
    if (buffer == 0) return;
    alSourceStop(mMusic);
    start(mMusic, buffer, clampVolume(volume), loop);
}

void OpenAlMixer::stopMusic() { alSourceStop(mMusic); }

bool OpenAlMixer::isMusicPlaying() const { return sounding(mMusic); }

void OpenAlMixer::setMusicVolume(float volume) { alSourcef(mMusic, AL_GAIN, clampVolume(volume)); }

void OpenAlMixer::pauseAll() {
    mPaused = true;
    for (unsigned s : mSources)
        if (sounding(s)) alSourcePause(s);
    if (sounding(mMusic)) alSourcePause(mMusic);
}

void OpenAlMixer::resumeAll() {
    mPaused = false;
    ALint state = AL_STOPPED;
    for (unsigned s : mSources) {
        // Only paused sources are played again: alSourcePlay on a stopped one would restart a
        // finished sound from its beginning.
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(s);
    }
    alGetSourcei(mMusic, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(mMusic);
}

// Mutes at the listener, so sources keep their own gains and go on advancing while silent.
void OpenAlMixer::setMasterEnabled(bool enabled) { alListenerf(AL_GAIN, enabled ? 1.0f : 0.0f); }

void OpenAlMixer::preload(const AudioClip& clip) {
    ENG_CHECK(hasSamples(clip), , "mixer: clip '", clip.name, "' has no samples");
    bufferFor(clip);
}

unsigned OpenAlMixer::bufferFor(const AudioClip& clip) {
    auto it = mBuffers.find(&clip);
    if (it != mBuffers.end() && it->second.data == clip.samples.data() && it->second.size == clip.samples.size())
        return it->second.buffer;
    // New, or a different clip now lives at this address (or its samples were replaced). A
    // failed upload is kept too, so a broken clip logs once rather than every play.
    Cached fresh{0, clip.samples.data(), clip.samples.size()};
    // Clears any earlier error, so the check below reports on this upload alone.
    alGetError();
    alGenBuffers(1, &fresh.buffer);
    alBufferData(fresh.buffer, AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Log::error(logText("mixer: cannot upload clip '", clip.name, "'"));
        alDeleteBuffers(1, &fresh.buffer);
        fresh.buffer = 0;
    }
    if (it != mBuffers.end()) {
        // A buffer still attached to a source cannot be deleted: detach it first.
        for (unsigned s : mSources) {
            ALint attached = 0;
            alGetSourcei(s, AL_BUFFER, &attached);
            if (it->second.buffer != 0 && static_cast<unsigned>(attached) == it->second.buffer) {
                alSourceStop(s);
                alSourcei(s, AL_BUFFER, 0);
            }
        }
        ALint attached = 0;
        alGetSourcei(mMusic, AL_BUFFER, &attached);
        if (it->second.buffer != 0 && static_cast<unsigned>(attached) == it->second.buffer) {
            alSourceStop(mMusic);
            alSourcei(mMusic, AL_BUFFER, 0);
        }
        if (it->second.buffer != 0) alDeleteBuffers(1, &it->second.buffer);
        it->second = fresh;
    } else {
        mBuffers.emplace(&clip, fresh);
    }
    return fresh.buffer;
}

void OpenAlMixer::start(unsigned source, unsigned buffer, float volume, bool loop) {
    // OpenAL does not let a playing or paused source change its buffer. Looping and gain are set
    // every time, since the source may keep those of its last sound.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, volume);
    alSourcePlay(source);
    // While paused a new sound waits with the rest until resumeAll.
    if (mPaused) alSourcePause(source);
}

int OpenAlMixer::sourceIndexOf(int voice) const {
    const int slot = voiceSlot(voice);
    // The slot is tested first, since a negative one must not index mSerials.
    if (slot < 0 || mSerials[slot] != voiceSerial(voice)) return -1;
    return slot;
}

}  // namespace eng
