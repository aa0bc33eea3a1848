/*
 * Plays the game's own scenes from boot through loading to the run and checks what each one leaves
 * standing: the terrain pools, the main menu, the opening worlds and the sounds. The fixture
 * registers the content, a test loads a scene by its constant, and step or advance then moves the
 * clock so that timed scene and state changes can happen. Results are read through shared statics
 * such as GameController::Static, GameData and SoundController::Static. Because those outlive a
 * scene, a test that depends on a value there or in the save sets it before the load.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/run_types.h"
#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "content/sound/game_sounds.h"
#include "content/templates/track_templates.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/pool/object_pool.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "run/game_controller.h"
#include "run/player_camera.h"
#include "run/player_controller.h"
#include "screens/main_menu_screens.h"
#include "support/engine_fixture.h"
#include "track/create_pool_terrains.h"

namespace {

class Scenes : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The engine has to be up before the content is registered, and the content registered
        // before a test can load a scene by its constant.
        EngineTest::SetUp();
        content::registerAll();
    }
    // Returns a count rather than one object, so that a second builder left behind by a reload
    // shows up as 2.
    static int poolBuilders() {
        std::vector<CreatePoolTerrains*> all;
        eng::GameObject::findObjectsOfType(all, true);
        return static_cast<int>(all.size());
    }
    // The cast is to a reference, so it throws std::bad_cast if the current mixer is of another
    // type instead of handing back a null to dereference.
    eng::NullMixer& mixer() { return dynamic_cast<eng::NullMixer&>(eng::Mixer::current()); }
};

TEST_F(Scenes, BootBuildsThePoolsAndMovesOnToLoadingAfterOneSecond) {
    ASSERT_TRUE(eng::SceneManager::loadScene(content::kBootScene));
    // Fatal on purpose: the builder found next is dereferenced without a null check.
    ASSERT_EQ(poolBuilders(), 1);
    auto* pools = eng::GameObject::findObjectOfType<CreatePoolTerrains>();
    EXPECT_EQ(pools->listTerrainPool.size(), 4u);
    for (eng::ObjectPool* p : pools->listTerrainPool) EXPECT_NE(p, nullptr);
    ASSERT_NE(pools->obstanclePool, nullptr);
    // Obstacle templates are looked up by a number written as text, not by an integer.
    EXPECT_TRUE(pools->obstanclePool->hasTemplate("1"));
    EXPECT_TRUE(pools->obstanclePool->hasTemplate("37"));

    // 0.96 s is just short of the one-second wait. The next 0.08 s brings the total to 1.04 s, so
    // the change of scene is pinned between the two checks.
    advance(0.96);
    EXPECT_EQ(eng::SceneManager::activeSceneIndex(), content::kBootScene);
    advance(0.08);
    EXPECT_EQ(eng::SceneManager::activeSceneIndex(), content::kLoadingScene);
    EXPECT_EQ(poolBuilders(), 1);  // kept across the load
    // The clock now stands at 2.94 s and loading still shows. Another 0.16 s makes 3.10 s, which
    // puts the end of loading about two seconds after it began.
    advance(1.9);
    EXPECT_EQ(eng::SceneManager::activeSceneIndex(), content::kLoadingScene);
    advance(0.16);
    EXPECT_EQ(eng::SceneManager::activeSceneIndex(), content::kRunScene);
    EXPECT_EQ(eng::SceneManager::activeSceneName(), content::kRunSceneName);
    EXPECT_EQ(poolBuilders(), 1);
}

// The first builder is kept across loads, so a second visit to the boot scene could leave two. The
// count must stay at one, and the boot scene's wait must still run its course the second time.
TEST_F(Scenes, ReturningToBootKeepsOneSetOfPools) {
    eng::SceneManager::loadScene(content::kBootScene);
    // Long enough for both waits, about one second of boot and two of loading.
    advance(3.2);
    ASSERT_EQ(eng::SceneManager::activeSceneIndex(), content::kRunScene);
    eng::SceneManager::loadScene(content::kBootScene);
    EXPECT_EQ(poolBuilders(), 1);
    advance(1.1);
    EXPECT_EQ(eng::SceneManager::activeSceneIndex(), content::kLoadingScene);
}

TEST_F(Scenes, TheRunSceneOpensInItsMainMenuAndThePlayButtonStartsTheRun) {
    Saved::set(Keys::SelectedPlayer, 4);  // the run scene restores the saved selection
    eng::SceneManager::loadScene(content::kBootScene);
    advance(3.04);
    ASSERT_EQ(eng::SceneManager::activeSceneIndex(), content::kRunScene);
    ASSERT_NE(GameController::Static, nullptr);
    // This test fixes no start world, so it can only require an index from 0 to 3.
    EXPECT_GE(GameData::CurrentStartWorld, 0);
    EXPECT_LT(GameData::CurrentStartWorld, 4);
    ASSERT_NE(GameController::Static->StartingWorldGroup, nullptr);
    EXPECT_TRUE(GameController::Static->StartingWorldGroup->activeSelf());
    EXPECT_EQ(GameController::Static->currentGameState, GameState::SelectPlayer);

    // Only the chosen cat stands in the menu.
    std::vector<PlayerController*> cats;
    // The other cats are inactive rather than missing. This search leaves out the flag that
    // poolBuilders passes, so they are not counted.
    eng::GameObject::findObjectsOfType(cats);
    ASSERT_EQ(cats.size(), 1u);
    PlayerController* runner = cats[0];
    EXPECT_EQ(runner->gameObject()->name(), "Cat4");
    const glm::vec3 runnerAtRest = runner->transform()->position();

    // The main menu waits for the player.
    advance(2.0);
    EXPECT_EQ(GameController::Static->currentGameState, GameState::SelectPlayer);
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
    ASSERT_NE(eng::UiSystem::instance().findButton("PlayButton"), nullptr);
    // Compared exactly, without a tolerance: the cat must not creep forward while the menu waits.
    EXPECT_EQ(runner->transform()->position(), runnerAtRest);

    ASSERT_TRUE(eng::UiSystem::instance().click("PlayButton"));
    // The press itself moves the state to Ready, with no frame in between. Playing comes later,
    // within the 1.2 s below.
    EXPECT_EQ(GameController::Static->currentGameState, GameState::Ready);
    EXPECT_EQ(GameController::Static->player, runner->gameObject());
    EXPECT_EQ(eng::UiSystem::instance().findButton("PlayButton"), nullptr) << "the menu went away";

    advance(1.2);
    EXPECT_EQ(GameController::Static->currentGameState, GameState::Playing);
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
    // By the time the run is being played the camera has to have settled at its running tilt, 17
    // about the x axis.
    const glm::vec3 camEuler = PlayerCamera::Static->thisTransform->eulerAngles();
    EXPECT_NEAR(camEuler.x, 17.0f, 0.01f);
    ASSERT_NE(SoundController::Static, nullptr);
    EXPECT_EQ(mixer().musicClip(), SoundController::Static->backgrounds[1]);  // the run music

    // Running: forward on the opening ground, at rest height, no crash in the first stretch.
    const float z0 = runner->transform()->position().z;
    advance(1.0);
    // More than 10 units in one second shows that the cat is really running, and the height check
    // that it neither sinks nor takes off.
    EXPECT_GT(runner->transform()->position().z, z0 + 10.0f);
    EXPECT_NEAR(runner->transform()->position().y, 1.0f, 0.05f);
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
    EXPECT_FALSE(eng::Log::contains("", eng::LogLevel::Error));
}

TEST_F(Scenes, EachStartWorldShowsItsOwnOpeningUnderItsOwnSky) {
    std::vector<glm::vec4> skies;
    for (int world = 0; world < 4; ++world) {
        SCOPED_TRACE(world);
        GameData::CurrentStartWorld = world;
        // With this set the scene keeps the start world chosen above, so each of the four can be
        // visited in turn.
        GameData::PlayAgain = true;
        eng::SceneManager::loadScene(content::kRunScene);
        step();
        eng::GameObject* opening = GameController::Static->StartingWorldGroup.get();
        ASSERT_NE(opening, nullptr);
        EXPECT_EQ(opening->name(), content::kStartingWorlds[world]);
        // Just one of the four openings may be found. For world 2, the searches for 0, 1 and 3
        // must come back null.
        for (int other = 0; other < 4; ++other) {
            eng::GameObject* o = eng::GameObject::find(content::kStartingWorlds[other]);
            EXPECT_EQ(o != nullptr, other == world) << content::kStartingWorlds[other];
        }
        eng::Camera* camera = eng::Camera::main();
        ASSERT_NE(camera, nullptr);
        const eng::RenderFrame& frame = eng::RenderSystem::instance().frame();
        EXPECT_TRUE(frame.fog.enabled);
        EXPECT_EQ(glm::vec3(camera->backgroundColour), frame.fog.colour);  // far track fades into the sky
        // Each sky is compared with those of the worlds before it, 0 + 1 + 2 + 3 = 6 comparisons,
        // so by the end every pair has been checked.
        for (const glm::vec4& sky : skies) EXPECT_NE(sky, camera->backgroundColour);
        skies.push_back(camera->backgroundColour);
    }
}

TEST_F(Scenes, TheRunSceneHasEveryEffectTheGameAsksFor) {
    GameData::CurrentStartWorld = 2;
    GameData::PlayAgain = true;  // keeps the start world
    eng::SceneManager::loadScene(content::kRunScene);
    // Checked straight after the load and before a frame runs, so it is the load itself that must
    // leave the choice alone.
    EXPECT_EQ(GameData::CurrentStartWorld, 2);
    step();
    SoundController* sc = SoundController::Static;
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->gameObject()->name(), "SoundController");
    const char* names[] = {"Click", "Event", "GameOver", "hit",   "Cat",      "yun",     "Jump",
                           "jumpTrigger", "roll", "swipe", "PickUp", "Pot", "Shuriken", "fenshu"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Cleared for each name, so that a name that plays nothing leaves null here and not the
        // clip of the name before it.
        mixer().clear();
        sc->playSoundFromName(name);
        ASSERT_NE(mixer().lastPlayed(), nullptr);
        EXPECT_EQ(mixer().lastPlayed()->name, name);
    }
    ASSERT_NE(sc->coinSound, nullptr);
    sc->playCoinSound();
    EXPECT_EQ(mixer().lastPlayed(), sc->coinSound);
    ASSERT_EQ(sc->backgrounds.size(), 2u);
    EXPECT_NE(sc->backgrounds[0], sc->backgrounds[1]);
    EXPECT_TRUE(sc->bgSound->loop);
    EXPECT_TRUE(sc->bgSound->playOnAwake);
    // The jet pack's source is already playing when the scene opens, only at volume zero. A check
    // of isPlaying alone therefore says nothing about whether it can be heard.
    EXPECT_TRUE(sc->jetPackSound->isPlaying());
    EXPECT_FLOAT_EQ(sc->jetPackSound->volume(), 0.0f);
    EXPECT_FALSE(sc->coinsCount->isPlaying());
    EXPECT_NE(sc->audioSources[0], sc->audioSources[1]);
    // Left to the end so that it covers every name played in the loop above.
    EXPECT_FALSE(eng::Log::contains("sound: no clip"));
}

}  // namespace
