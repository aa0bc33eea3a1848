// Audio sources on scene objects: a clip, a volume, a loop flag and one-shots that mix on the
// same source. isPlaying() is worked out from clip lengths and real time, so choosing a free
// channel behaves the same with a real mixer, the null mixer or none at all. A disabled source
// or one on an inactive object ignores play requests and stops what it plays.
#pragma once
#include <array>

#include "platform/core/component.h"

namespace eng {

struct AudioClip;

struct AudioSourceDef {
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;  // play the clip whenever the source becomes enabled
    bool music = false;        // goes to the mixer's music slot
};

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(const AudioSourceDef& def);

    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;
    bool music = false;

    float volume() const { return mVolume; }
    // Linear gain 0..1; applies to what is playing now too.
    void setVolume(float v);

    void play();
    void stop();
    // Plays `c` once, mixed with whatever this source already plays.
    void playOneShot(const AudioClip* c, float volumeScale = 1.0f);
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Shot {
        int voice = -1;
        double endsAt = 0.0;
    };
    bool canPlay() const;
    int mVoice = -1;
    bool mPlaying = false;
    double mStartedAt = 0.0;
    float mVolume = 1.0f;
    std::array<Shot, 6> mShots{};
};

}  // namespace eng
