// The store and the roster without their looks: a saved game in memory whose rows and synced
// writes a test can read, the wallet, and a sound player of silent clips on the null mixer.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/backend/headless/memory_save_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/storage/save_store.h"
#include "progress/total_coins.h"
#include "support/engine_fixture.h"

namespace shoptest {

constexpr double kFrame = 1.0 / 60.0;

class ShopTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        save = std::make_shared<eng::MemorySaveFile>();
        eng::SaveStore::open(std::make_unique<eng::MemorySaveBackend>(save));
        eng::GameObject* o = eng::GameObject::create("SoundController");
        sounds = o->addComponent<SoundController>();
        sounds->audioSources[0] = o->addComponent<eng::AudioSource>();
        sounds->audioSources[1] = o->addComponent<eng::AudioSource>();
        for (const char* name : {"Click", "Cat"}) {
            auto clip = std::make_unique<eng::AudioClip>();
            clip->name = name;
            clip->samples.assign(441, 0);
            sounds->ClipsName.emplace_back(name);
            sounds->Clips.push_back(clip.get());
            clips.push_back(std::move(clip));
        }
        wallet = eng::GameObject::create("Wallet")->addComponent<TotalCoins>();
    }

    // The wallet as the menu would show it after the save was changed behind its back.
    void setCoins(int saved, int credit = 0) {
        Saved::set(Keys::TotalCoins, saved);
        Saved::set(Keys::AddMissionCoins, credit);
        wallet->UpdateCoins();
    }
    // What reached the "disk".
    int onDisk(const std::string& key, int absent = 0) const {
        const auto it = save->rows.find(key);
        return it == save->rows.end() ? absent : it->second.intValue;
    }
    eng::NullMixer& mixer() { return static_cast<eng::NullMixer&>(eng::Mixer::current()); }
    std::string lastSound() { return mixer().lastPlayed() ? mixer().lastPlayed()->name : std::string(); }
    static bool logged(const std::string& line) {
        for (const eng::LogLine& l : eng::Log::captured())
            if (l.text == line) return true;
        return false;
    }
    static eng::GameObject* object(const char* name, eng::GameObject* parent = nullptr, bool active = true) {
        eng::GameObject* o = eng::GameObject::create(name, parent ? parent->transform() : nullptr);
        o->setActive(active);
        return o;
    }

    std::shared_ptr<eng::MemorySaveFile> save;
    SoundController* sounds = nullptr;
    TotalCoins* wallet = nullptr;
    std::vector<std::unique_ptr<eng::AudioClip>> clips;
};

}  // namespace shoptest
