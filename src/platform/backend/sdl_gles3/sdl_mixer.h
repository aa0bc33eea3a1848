// The Mixer on SDL2_mixer: 16 channels, channel 0 kept for music, the rest for voices.
// Clips are converted to the device format on first use (or by preload) and cached per clip.
// SDL_mixer is process-global, so only one SdlMixer may be open at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/audio/mixer.h"

struct Mix_Chunk;

namespace eng {

class SdlMixer final : public Mixer {
public:
    // Opens the default device at 44.1 kHz, 16-bit stereo; null and one log line when there is
    // no device (the game then keeps the NullMixer) or another SdlMixer is open.
    static std::unique_ptr<SdlMixer> create();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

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

protected:
    void gainsChanged() override;

private:
    struct Cached {
        Mix_Chunk* chunk = nullptr;
        const int16_t* data = nullptr;
        std::size_t size = 0;
    };

    explicit SdlMixer(bool ownsAudioSubsystem);
    Mix_Chunk* chunkFor(const AudioClip& clip);
    Mix_Chunk* convert(const AudioClip& clip);
    // Starts `chunk` on `channel`, held paused when the mixer is paused; false on failure.
    bool start(int channel, Mix_Chunk* chunk, float volume, bool loop);
    int channelOf(int voice) const;

    std::unordered_map<const AudioClip*, Cached> mChunks;
    int mSerials[kMaxVoices] = {};
    // Each channel's own volume, before the player's gain (channel 0 is the music).
    float mVolumes[kMaxVoices + 1] = {};
    bool mOwnsAudioSubsystem = false;
    bool mPaused = false;
};

}  // namespace eng
