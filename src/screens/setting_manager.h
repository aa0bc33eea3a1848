// The settings panel: two toggle buttons for sound effects and music. Their state lives in the
// saved keys "SoundOn" and "MusicOn" (1 on, anything else off) and in the GameData switches;
// each button shows the on or off sprite of its switch. The buttons play no click of their own.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace eng {
class UiImage;
}

class SettingManager : public eng::Component {
public:
    // Sprite widgets that are also the toggle buttons (scene settings).
    eng::UiImage* SoundBtn = nullptr;
    eng::UiImage* MusicBtn = nullptr;
    // Sprite names of the on and off look of each button (scene settings).
    std::string SoundOn;
    std::string SoundOff;
    std::string MusicOn;
    std::string MusicOff;

    // Flip the effects switch, save it and show it.
    void SoundButton();
    // Flip the music switch, save it, show it and apply it to the music channel.
    void MusicButton();
    // Show each switch on its button.
    void SetSoundState();
    void SetMusicState();

    // Reads the saved switches and binds the two buttons' clicks (unless the scene bound them).
    void Awake() override;
    void OnEnable() override;

    ENG_METHODS(SettingManager, eng::Component, ENG_METHOD(SettingManager, SoundButton),
                ENG_METHOD(SettingManager, MusicButton), ENG_METHOD(SettingManager, SetSoundState),
                ENG_METHOD(SettingManager, SetMusicState))
};
