// The one player of sound effects and music: effects by clip name on two effect channels (gated
// by the effects switch), the music channel, and the coin, count-up and jet pack channels that
// other components switch directly.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/static_reset.h"

namespace eng {
class AudioSource;
struct AudioClip;
}  // namespace eng

class SoundController : public eng::Component {
public:
    ENG_STATIC_INSTANCE(SoundController, Static)

    eng::AudioSource* audioSources[2] = {nullptr, nullptr};
    std::vector<const eng::AudioClip*> Clips;
    std::vector<std::string> ClipsName;
    eng::AudioSource* bgSound = nullptr;
    eng::AudioSource* coinsCount = nullptr;
    eng::AudioSource* jetPackSound = nullptr;
    eng::AudioSource* coinSoundSource = nullptr;
    const eng::AudioClip* coinSound = nullptr;
    std::vector<const eng::AudioClip*> backgrounds;

    // Plays the effect listed as `name` (exact) once, unless effects are off; unknown names play nothing.
    void playSoundFromName(std::string_view name);
    // Plays coinSound on its own channel, unless effects are off.
    void playCoinSound();
    // Makes backgrounds[index] the music channel's clip without starting it.
    void ChangeBackgroundMusic(int index);
    // Applies GameData::Music_state to the music channel.
    void ToggleBGM();
    // Enable / disable the music channel: its enabled flag is the music switch.
    void PlayBG();
    void CloseBG();
    // Mutes the music channel (volume 0).
    void StopBG();
    // Stops the audio source on the controller's own object.
    void StopSounds();
    // Plays `clip` (borrowed) once on channel 0, or on channel 1 while channel 0 is still sounding.
    void swithAudioSources(const eng::AudioClip* clip);

    void Awake() override;
    void Start() override;

    ENG_METHODS(SoundController, eng::Component, ENG_METHOD(SoundController, playCoinSound),
                ENG_METHOD(SoundController, ToggleBGM), ENG_METHOD(SoundController, PlayBG),
                ENG_METHOD(SoundController, CloseBG), ENG_METHOD(SoundController, StopBG),
                ENG_METHOD(SoundController, StopSounds))
};
