/*
 * Plays effects through two shared channels and coins through a separate source member, and
 * switches the background music by enabling or disabling its source. Awake copies the saved
 * switches into GameData; effects check Sound_state when they are played, while the music follows
 * Music_state only when Awake or ToggleBGM applies it.
 */
#include "common/sound_controller.h"

#include <string>

#include "common/run_types.h"
#include "common/saved_keys.h"
#include "platform/app/engine.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

void SoundController::Awake() {
    GameData::Sound_state = Saved::get(Keys::SoundOn) == 1;
    GameData::Music_state = Saved::get(Keys::MusicOn) == 1;
    if (!GameData::Music_state) CloseBG();
}

void SoundController::Start() { registerInstance(); }

void SoundController::playSoundFromName(std::string_view name) {
    if (!GameData::Sound_state) return;
    // Names and clips are parallel lists, so the search stops at the shorter one; the first match
    // wins and an unknown name plays nothing.
    const std::size_t n = ClipsName.size() < Clips.size() ? ClipsName.size() : Clips.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (ClipsName[i] == name) {
            swithAudioSources(Clips[i]);
            return;
        }
    }
}

void SoundController::swithAudioSources(const eng::AudioClip* clip) {
    if (!clip) return;
    eng::AudioSource* first = audioSources[0];
    eng::AudioSource* second = audioSources[1];
    // A long effect on channel 0 must not cut the next one short: it goes to channel 1.
    eng::AudioSource* channel = (first && first->isPlaying()) ? second : first;
    // Falls back to whichever channel exists: if channel 0 is busy and channel 1 is null, channel
    // 0 takes this effect too.
    if (!channel) channel = first ? first : second;
    if (!channel) {
        eng::Log::warning("sound: no effect channel for '" + clip->name + "'");
        return;
    }
    channel->playOneShot(clip);
}

void SoundController::playCoinSound() {
    if (!GameData::Sound_state || !coinSoundSource) return;
    coinSoundSource->playOneShot(coinSound);
}

void SoundController::ChangeBackgroundMusic(int index) {
    if (index < 0 || index >= static_cast<int>(backgrounds.size())) {
        eng::Log::warning("sound: no music track " + std::to_string(index));
        return;
    }
    // Swaps the clip only; nothing here enables or starts the source.
    if (bgSound) bgSound->clip = backgrounds[static_cast<std::size_t>(index)];
}

// Does not flip the switch itself: Music_state must already hold the new choice, and this applies
// it.
void SoundController::ToggleBGM() {
    if (GameData::Music_state) {
        PlayBG();
    } else {
        CloseBG();
    }
}

void SoundController::PlayBG() {
    if (bgSound) bgSound->setEnabled(true);
}

void SoundController::CloseBG() {
    if (bgSound) bgSound->setEnabled(false);
}

// Silences by volume, so the source stays enabled, unlike with CloseBG.
void SoundController::StopBG() {
    if (bgSound) bgSound->setVolume(0.0f);
}

void SoundController::StopSounds() {
    if (eng::AudioSource* own = gameObject()->getComponent<eng::AudioSource>()) own->stop();
}
