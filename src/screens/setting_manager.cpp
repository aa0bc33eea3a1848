/*
 * Keeps each switch in step across its saved key, GameData and its button's sprite. Awake loads
 * the saved values and hooks up the clicks; OnEnable redraws both buttons whenever the panel is
 * shown, so changes made meanwhile appear.
 */
#include "screens/setting_manager.h"

#include <string_view>

#include "common/run_types.h"
#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace {

// A button draws nothing itself: the sprite widget on its object is its normal look as well.
void showSprite(eng::UiImage* widget, const std::string& sprite) {
    if (widget) widget->setSprite(sprite);
}

// The method to call is a template argument, so the lambda captures nothing and needs only the
// manager, handed back as a void pointer.
template <void (SettingManager::*Toggle)()>
void bindClick(eng::UiImage* widget, SettingManager* target) {
    if (!widget) return;
    eng::UiButton* button = widget->gameObject()->getComponent<eng::UiButton>();
    if (!button || button->onClick.bound()) return;
    button->onClick.bind(target, [](void* t, std::string_view) { (static_cast<SettingManager*>(t)->*Toggle)(); });
}

}  // namespace

void SettingManager::Awake() {
    GameData::Sound_state = Saved::get(Keys::SoundOn) == 1;
    GameData::Music_state = Saved::get(Keys::MusicOn) == 1;
    bindClick<&SettingManager::SoundButton>(SoundBtn, this);
    bindClick<&SettingManager::MusicButton>(MusicBtn, this);
}

void SettingManager::OnEnable() {
    SetSoundState();
    SetMusicState();
}

void SettingManager::SetSoundState() { showSprite(SoundBtn, GameData::Sound_state ? SoundOn : SoundOff); }

void SettingManager::SetMusicState() { showSprite(MusicBtn, GameData::Music_state ? MusicOn : MusicOff); }

// Unlike MusicButton, this makes no call to the sound controller: only the switch changes.
void SettingManager::SoundButton() {
    GameData::Sound_state = !GameData::Sound_state;
    Saved::set(Keys::SoundOn, GameData::Sound_state ? 1 : 0);
    SetSoundState();
}

void SettingManager::MusicButton() {
    GameData::Music_state = !GameData::Music_state;
    Saved::set(Keys::MusicOn, GameData::Music_state ? 1 : 0);
    SetMusicState();
    // With no sound controller the new setting is still saved and shown.
    if (SoundController::Static) SoundController::Static->ToggleBGM();
}
