// The run scene reloaded many times in one process, as "Home" and "PlayAgain" do: whatever the
// process keeps (pools, channels, statics) must never reach an object of an earlier load. The
// sanitizers turn any such call into a failure; the checks below name what went wrong.
#include <gtest/gtest.h>

#include <vector>

#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/pool/object_pool.h"
#include "run/game_controller.h"
#include "common/run_types.h"
#include "common/saved_keys.h"
#include "run/player_controller.h"
#include "support/autoplay_bot.h"
#include "support/engine_fixture.h"
#include "support/menu_play.h"
#include "track/create_pool_terrains.h"

namespace {

// Stands in for the scene's listeners of the process-wide channels (the ad and coin components):
// it belongs to one load and notes which load heard each raise.
class ChannelProbe : public eng::Component {
public:
    static inline int loads = 0;
    static inline std::vector<int> heard;

    int load = ++loads;
    void OnEnable() override {
        listen(GameController::ShowADD, &ChannelProbe::onRaise);
        listen(PlayerController::DestroyUpCoins, &ChannelProbe::onRaise);
    }
    void OnDisable() override {
        unlisten(GameController::ShowADD, &ChannelProbe::onRaise);
        unlisten(PlayerController::DestroyUpCoins, &ChannelProbe::onRaise);
    }
    void onRaise(void*, const eng::EventArgs&) { heard.push_back(load); }
};

class SceneReload : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ChannelProbe::loads = 0;
        ChannelProbe::heard.clear();
        content::registerAll();
        eng::SceneManager::registerScene(content::kRunScene, content::kRunSceneName, [] {
            content::buildRunScene();
            eng::GameObject::create("ChannelProbe")->addComponent<ChannelProbe>();
        });
    }
    void TearDown() override {
        EngineTest::TearDown();
        ChannelProbe::heard.clear();
    }

    static void raiseChannels() {
        PlayerController::DestroyUpCoins.raise();
        GameController::ShowADD.raise();
    }
    static int sceneObjects() {
        int n = 0;
        for (eng::GameObject* o : eng::World::objects()) n += o->survivesSceneLoad() ? 0 : 1;
        return n;
    }
    void play(double seconds) {
        testsupport::AutoplayBot bot(7, 25);
        testsupport::PlayPresser play;
        for (int i = 0; i < static_cast<int>(seconds * 50.0); ++i) {
            play.beforeFrame();
            bot.beforeFrame();
            step();
        }
    }
};

// What one run leaves in the pools (a taken power-up stays hidden in a kept segment) must not
// reach the next: each run scene starts on pools built afresh, under the same pool builder.
TEST_F(SceneReload, EachRunSceneStartsOnFreshPoolsUnderTheSameBuilder) {
    ASSERT_TRUE(eng::SceneManager::loadScene(content::kBootScene));
    advance(3.2);  // the splash's second, then the loading screen's two
    ASSERT_EQ(eng::SceneManager::activeSceneIndex(), content::kRunScene);
    eng::Handle<CreatePoolTerrains> builder = eng::GameObject::findObjectOfType<CreatePoolTerrains>();
    ASSERT_TRUE(builder);
    ASSERT_EQ(builder->listTerrainPool.size(), 4u);
    eng::Handle<eng::ObjectPool> segments = builder->listTerrainPool[0];
    eng::Handle<eng::ObjectPool> obstacles = builder->obstanclePool;
    ASSERT_TRUE(segments && obstacles);
    eng::GameObject* used = obstacles->spawn("1");
    ASSERT_NE(used, nullptr);

    ASSERT_TRUE(eng::SceneManager::loadScene(content::kRunScene));
    EXPECT_TRUE(builder) << "the builder itself stays";
    EXPECT_FALSE(segments) << "its pools do not";
    EXPECT_FALSE(obstacles);
    ASSERT_EQ(builder->listTerrainPool.size(), 4u);
    for (eng::ObjectPool* p : builder->listTerrainPool) EXPECT_NE(p, nullptr);
    ASSERT_NE(builder->obstanclePool, nullptr);
    EXPECT_EQ(builder->obstanclePool->spawnedCount(), 0);
    EXPECT_EQ(builder->transform()->childCount(), 5u) << "four segment pools and the obstacle pool, once";
}

TEST_F(SceneReload, ThirtyReloadsOfTheRunSceneNeverReachAnEarlierLoad) {
    // Boot first, so the pools that outlive every reload exist, as in the game.
    ASSERT_TRUE(eng::SceneManager::loadScene(content::kBootScene));
    advance(3.2);
    ASSERT_EQ(eng::SceneManager::activeSceneIndex(), content::kRunScene);
    GameData::PlayAgain = true;

    std::vector<eng::Handle<GameController>> controllers;
    int objectsPerLoad = -1;
    for (int reload = 0; reload < 30; ++reload) {
        SCOPED_TRACE(reload);
        // Now, at the end of the frame, and by reloading the active scene.
        switch (reload % 3) {
            case 0: ASSERT_TRUE(eng::SceneManager::loadScene(content::kRunScene)); break;
            case 1: ASSERT_TRUE(eng::SceneManager::loadSceneAsync(content::kRunScene)); break;
            case 2: eng::SceneManager::reloadActiveScene(true); break;
        }
        step();
        ASSERT_NE(GameController::Static, nullptr);
        for (const auto& old : controllers) EXPECT_FALSE(old) << "a controller of an earlier load is still reachable";
        controllers.push_back(GameController::Static);
        const int load = ChannelProbe::loads;

        // The channels outlive the scene; only this load's subscribers may be on them.
        EXPECT_EQ(GameController::ShowADD.subscriberCount(), 1u);
        EXPECT_EQ(PlayerController::DestroyUpCoins.subscriberCount(), 1u);
        ChannelProbe::heard.clear();
        raiseChannels();
        EXPECT_EQ(ChannelProbe::heard, (std::vector<int>{load, load}));

        // A few loads run: the play button starts the run, which uses the pools and ends the way
        // a crash does.
        if (reload % 10 == 4) {
            play(6.0);
            GameController* gc = GameController::Static;
            EXPECT_EQ(gc->currentGameState, GameState::Playing);
            ASSERT_TRUE(gc->playerTransform);
            EXPECT_GT(gc->playerTransform->position().z, 0.0f) << "the run got going";
            ASSERT_TRUE(gc->newBlockPool);
            EXPECT_GT(gc->newBlockPool->spawnedCount(), 0) << "segments came from the surviving pools";
            EXPECT_EQ(PlayerController::DestroyUpCoins.subscriberCount(), 2u) << "the run controller listens too";
            raiseChannels();
            gc->ONGameEnd();
            gc->ON_GAME_END();
            gc->DespawnAllBlock();  // as the results screen does
            step(5);
        } else {
            step(3);
        }
        raiseChannels();
        for (int heardBy : ChannelProbe::heard) EXPECT_EQ(heardBy, load);

        // Every load builds the same scene and leaves none of the previous one behind.
        if (reload % 10 != 4) {
            const int n = sceneObjects();
            if (objectsPerLoad < 0) objectsPerLoad = n;
            EXPECT_EQ(n, objectsPerLoad);
        }
    }
    EXPECT_EQ(ChannelProbe::loads, 31);
    EXPECT_FALSE(eng::Log::contains("", eng::LogLevel::Error));
}

// Stays across loads and listens to a process-wide channel, as services will.
class Survivor : public eng::Component {
public:
    int heard = 0;
    void Awake() override {
        eng::GameObject::dontDestroyOnLoad(gameObject());
        listen(GameController::ShowADD, &Survivor::onShow);
    }
    void onShow(void*, const eng::EventArgs&) { ++heard; }
};

TEST_F(SceneReload, ProcessWideValuesOutliveALoadAndOnlyAnEngineResetClearsThem) {
    ASSERT_TRUE(eng::SceneManager::loadScene(content::kBootScene));
    advance(3.2);
    ASSERT_EQ(eng::SceneManager::activeSceneIndex(), content::kRunScene);
    auto* survivor = eng::GameObject::create("Survivor")->addComponent<Survivor>();
    eng::Handle<CreatePoolTerrains> pools = eng::GameObject::findObjectOfType<CreatePoolTerrains>();
    ASSERT_TRUE(pools);
    // The run scene takes the cat from the save as it loads; the process-wide copy follows it.
    Saved::set(Keys::SelectedPlayer, 3);
    GameData::CurrentScenePlayer = 3;
    GameData::PlayAgain = true;
    GameData::restartGameNum = 5;
    GameData::hasNotification = true;
    GameData::Coin_relive = 70;
    PlayerController::isBarrelBroken = true;
    PlayerController::isPotBroken = true;
    PlayerController::doubleJump = true;

    ASSERT_TRUE(eng::SceneManager::loadScene(content::kRunScene));
    EXPECT_EQ(GameData::CurrentScenePlayer, 3);
    EXPECT_TRUE(GameData::PlayAgain);
    EXPECT_EQ(GameData::restartGameNum, 5);
    EXPECT_TRUE(GameData::hasNotification);
    EXPECT_EQ(GameData::Coin_relive, 70);
    EXPECT_TRUE(PlayerController::isBarrelBroken && PlayerController::isPotBroken && PlayerController::doubleJump);
    EXPECT_TRUE(pools) << "the pool builder survives every load";
    GameController::ShowADD.raise();
    EXPECT_EQ(survivor->heard, 1) << "a survivor's subscription survives with it";
    EXPECT_EQ(GameController::ShowADD.subscriberCount(), 2u);

    eng::Engine::reset();
    EXPECT_EQ(GameData::CurrentScenePlayer, 0);
    EXPECT_FALSE(GameData::PlayAgain);
    EXPECT_EQ(GameData::restartGameNum, 0);
    EXPECT_FALSE(GameData::hasNotification);
    EXPECT_EQ(GameData::Coin_relive, 50);
    EXPECT_FALSE(PlayerController::isBarrelBroken || PlayerController::isPotBroken || PlayerController::doubleJump);
    EXPECT_FALSE(GameController::ShowADD.hasSubscribers());
    EXPECT_EQ(GameController::Static, nullptr);
}

}  // namespace
