#include "content/scenes/sound_table.h"

#include <string>

#include "common/sound_controller.h"
#include "content/sound/game_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace content {

const GameSounds& sharedSounds() {
    static const GameSounds sounds;
    return sounds;
}

namespace {

eng::AudioSource* channel(eng::GameObject* owner, const char* name, const eng::AudioSourceDef& def) {
    eng::GameObject* o = eng::GameObject::create(name, owner->transform());
    return o->addComponent<eng::AudioSource>(def);
}

}  // namespace

eng::GameObject* createSoundController() {
    const GameSounds& sounds = sharedSounds();
    eng::GameObject* root = eng::GameObject::create("SoundController");
    SoundController* sc = root->addComponent<SoundController>();

    // Effect channel 0 sits on the controller's own object (StopSounds stops it); 1 is a child.
    sc->audioSources[0] = root->addComponent<eng::AudioSource>();
    sc->audioSources[1] = channel(root, "EffectChannel1", {});
    for (std::string_view name : GameSounds::kEffectNames) {
        sc->ClipsName.emplace_back(name);
        sc->Clips.push_back(sounds.find(name));
    }

    sc->coinSound = sounds.find(GameSounds::kCoin);
    sc->coinSoundSource = channel(root, "CoinChannel", {});
    // The jet pack hums all run long at volume 0; picking one up turns the volume up.
    sc->jetPackSound = channel(root, "JetPackChannel",
                               {.clip = sounds.find(GameSounds::kJetPack), .volume = 0.0f, .loop = true,
                                .playOnAwake = true});
    // Off until the results screen switches it on; enabling it starts the loop.
    sc->coinsCount = channel(root, "CountUpChannel",
                             {.clip = sounds.find(GameSounds::kCountUp), .loop = true, .playOnAwake = true});
    sc->coinsCount->setEnabled(false);

    for (int i = 0; i < static_cast<int>(GameSounds::kMusicNames.size()); ++i)
        sc->backgrounds.push_back(sounds.music(i));
    // The enabled flag is the music switch: enabling the channel starts the current track.
    sc->bgSound = channel(root, "MusicChannel",
                          {.clip = sc->backgrounds.empty() ? nullptr : sc->backgrounds[0], .volume = 0.7f,
                           .loop = true, .playOnAwake = true, .music = true});
    return root;
}

}  // namespace content
