// The Mixer on OpenAL, which the browser build runs over Web Audio: one source per voice and
// one for music, each clip uploaded once as a mono 16-bit buffer at its own rate (the browser
// resamples) and cached per clip. Browsers keep audio suspended until the first touch, click or
// key; until then sounds are started silently and nothing else changes. Only one may be open.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/audio/mixer.h"

namespace eng {

class OpenAlMixer final : public Mixer {
public:
    // Null and one log line when there is no audio device or another OpenAlMixer is open.
    static std::unique_ptr<OpenAlMixer> create();
    ~OpenAlMixer() override;
    OpenAlMixer(const OpenAlMixer&) = delete;
    OpenAlMixer& operator=(const OpenAlMixer&) = delete;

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

private:
    struct Cached {
        unsigned buffer = 0;  // 0: the clip could not be uploaded
        const int16_t* data = nullptr;
        std::size_t size = 0;
    };

    OpenAlMixer(void* device, void* context);
    unsigned bufferFor(const AudioClip& clip);
    // Starts `buffer` on `source`, held paused when the mixer is paused.
    void start(unsigned source, unsigned buffer, float volume, bool loop);
    bool sounding(unsigned source) const;
    int sourceIndexOf(int voice) const;

    void* mDevice = nullptr;
    void* mContext = nullptr;
    unsigned mSources[kMaxVoices] = {};
    unsigned mMusic = 0;
    int mSerials[kMaxVoices] = {};
    std::unordered_map<const AudioClip*, Cached> mBuffers;
    bool mPaused = false;
};

}  // namespace eng
