// The sound output seen by the engine: one-shot and looping voices, a music slot, pause and
// a master switch. `Mixer::current()` is the process's mixer; it is a silent NullMixer until a
// backend installs a real one. Main thread only; volumes are linear gains clamped to [0, 1].
#pragma once
#include <array>

#include "platform/audio/audio_clip.h"

namespace eng {

class Mixer {
public:
    static constexpr int kNoVoice = -1;
    // Voices that can sound at once, music excluded.
    static constexpr int kMaxVoices = 15;

    // A mixer that is current when destroyed hands the slot back to the NullMixer.
    virtual ~Mixer();

    // Starts `clip` (borrowed; must outlive the voice) and returns its voice id, or kNoVoice.
    virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
    // Ids of voices that already ended are ignored, so holding an old id is harmless.
    virtual void stop(int voice) = 0;
    // True while the voice sounds or is paused; false for ended or unknown ids.
    virtual bool isPlaying(int voice) const = 0;
    // Takes effect at once, also while paused; ended voices are ignored.
    virtual void setVoiceVolume(int voice, float volume) = 0;

    // One music clip at a time; a new one replaces the old.
    virtual void playMusic(const AudioClip& clip, float volume, bool loop) = 0;
    // Stopping when nothing plays is harmless.
    virtual void stopMusic() = 0;
    // True while the music sounds or is paused.
    virtual bool isMusicPlaying() const = 0;
    // Changes the current music only; each playMusic brings its own volume.
    virtual void setMusicVolume(float volume) = 0;

    // Used when the window loses and regains focus; voices started while paused wait too.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    // Off silences everything without forgetting voice volumes.
    virtual void setMasterEnabled(bool enabled) = 0;
    // Converts a clip ahead of time so its first play does no work; optional.
    virtual void preload(const AudioClip& clip) = 0;

    // The player's volume settings, 0..1: what reaches the speakers is the music's volume times
    // the music gain, and every voice's volume times the effects gain. Process-wide, so a mixer
    // installed later starts with them; a change reaches what is sounding at once.
    static void setMusicGain(float gain);
    static void setEffectsGain(float gain);
    static float musicGain() { return sMusicGain; }
    static float effectsGain() { return sEffectsGain; }

    // The process's mixer; never null.
    static Mixer& current();
    // Borrowed; null puts the built-in NullMixer back.
    static void setCurrent(Mixer* mixer);
    // Restores the built-in NullMixer, clears its records and puts both gains back at 1 (tests).
    static void reset();

protected:
    // The gains changed: apply them to what sounds now.
    virtual void gainsChanged() {}
    // Ids pack a slot with that slot's play count, so a stale id never reaches a reused slot.
    static int packVoice(int slot, int serial);
    // The slot of a well-formed id, or -1 (logged when the id is neither kNoVoice nor valid).
    static int voiceSlot(int voice);
    static int voiceSerial(int voice);
    static int nextSerial(int serial);
    // Clamps to [0, 1]; a non-finite value logs and becomes 0.
    static float clampVolume(float volume);

private:
    static inline float sMusicGain = 1.0f;
    static inline float sEffectsGain = 1.0f;
};

// What a NullMixer has been asked to do, for tests to read.
struct NullMixerCounts {
    int plays = 0;
    int rejectedPlays = 0;
    int stops = 0;
    int voiceVolumeChanges = 0;
    int musicPlays = 0;
    int musicStops = 0;
    int musicVolumeChanges = 0;
    int pauses = 0;
    int resumes = 0;
    int masterChanges = 0;
    int preloads = 0;
};

// A silent mixer that keeps voice state like a real one: loops sound until stopped, one-shots
// end once `advance` has moved their clip length of time forward.
class NullMixer final : public Mixer {
public:
    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setVoiceVolume(int voice, float volume) override;
    void playMusic(const AudioClip& clip, float volume, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void setMasterEnabled(bool enabled) override;
    void preload(const AudioClip& clip) override;

    // Moves the silent playback on by `seconds` (nothing moves while paused).
    void advance(float seconds);
    // Ends every voice and the music, as if they had all run out.
    void finishAll();
    // Back to a fresh mixer with zeroed counts.
    void clear();

    const NullMixerCounts& counts() const { return mCounts; }
    // The voice's clip and volume; null / 0 for ended or unknown ids.
    const AudioClip* voiceClip(int voice) const;
    float voiceVolume(int voice) const;
    bool voiceLoops(int voice) const;
    int playingVoices() const;
    const AudioClip* lastPlayed() const { return mLastPlayed; }
    const AudioClip* musicClip() const { return mMusic.playing ? mMusic.clip : nullptr; }
    float musicVolume() const { return mMusic.volume; }
    // What would reach the speakers: the volume times its gain (0 when nothing sounds).
    float musicOutput() const { return mMusic.playing ? mMusic.volume * musicGain() : 0.0f; }
    float voiceOutput(int voice) const { return voiceVolume(voice) * effectsGain(); }
    bool musicLoops() const { return mMusic.loop; }
    bool paused() const { return mPaused; }
    bool masterEnabled() const { return mMasterEnabled; }

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        float volume = 0.0f;
        float elapsed = 0.0f;
        bool loop = false;
        bool playing = false;
        int serial = 0;
    };
    const Voice* find(int voice) const;
    Voice* find(int voice);
    static void age(Voice& voice, float seconds);

    std::array<Voice, kMaxVoices> mVoices{};
    Voice mMusic{};
    NullMixerCounts mCounts{};
    const AudioClip* mLastPlayed = nullptr;
    bool mPaused = false;
    bool mMasterEnabled = true;
};

}  // namespace eng
