/*
 * Drives the start and end of a run on the game controller and reads back the state it leaves.
 * RunStart adds a tagged main camera with its rig and a runner at z -60 to the shared run fixture,
 * and pressPlay() issues the play button's calls. Some tests then step time until the entrance
 * turns Ready into Playing; others call GameReady alone and check what it prepared. The start
 * world is static data that GameReady reads, so tests set it before that call. RunStartWithPools
 * puts a pool builder in the scene before the controller exists, which lets GameReady pick a
 * segment pool.
 */
#include <gtest/gtest.h>

#include "platform/core/scheduler.h"
#include "platform/physics/physics.h"
#include "platform/core/world.h"
#include "platform/pool/object_pool.h"
#include "platform/pool/templates.h"
#include "platform/render/camera.h"
#include "run/player_camera.h"
#include "run/run_fixture.h"
#include "track/create_pool_terrains.h"

namespace {

class RunStart : public runtest::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        eng::GameObject* cam = eng::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<eng::Camera>();
        rig = cam->addComponent<PlayerCamera>();
        runner = makeRunner({0.0f, 1.0f, -60.0f});
        step();
    }
    // What the play button does, in its order.
    void pressPlay() {
        game->currentGameState = GameState::Ready;
        rig->startCoroutine(rig->CameraReadyGo(runner));
        game->GameReady(runner);
        runner->startCoroutine(runner->PlayerReadyGo());
    }
    PlayerCamera* rig = nullptr;
    PlayerController* runner = nullptr;
};

TEST_F(RunStart, ASceneStartsInSelectPlayerAndTheEntranceEndsInPlaying) {
    EXPECT_EQ(game->currentGameState, GameState::SelectPlayer);
    pressPlay();
    EXPECT_EQ(game->currentGameState, GameState::Ready);
    double elapsed = 0.0;
    // Steps of 0.01 s measure the entrance to within a step, and the 2 s cap ends the loop if
    // Playing does not come. The accepted 0.93 to 0.99 s is 93 to 99 steps.
    while (game->currentGameState == GameState::Ready && elapsed < 2.0) {
        EXPECT_EQ(runner->CurrentState, PlayerStates::Idle);
        step(1, 0.01);
        elapsed += 0.01;
    }
    EXPECT_NEAR(elapsed, 0.96, 0.03);
    EXPECT_EQ(game->currentGameState, GameState::Playing);
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
    EXPECT_FLOAT_EQ(runner->presentSpeed, runner->speed);
    const glm::quat r = runner->transform()->rotation();
    // A quaternion and its negative are the same rotation, so w may come out as 1 or -1 for a
    // runner that is no longer turned.
    EXPECT_NEAR(std::fabs(r.w), 1.0f, 1e-6f);
    EXPECT_NEAR(runner->transform()->localPosition().z, -46.6f, 0.05f);
}

TEST_F(RunStart, TheEntranceTurnsTheRunnerFromSideOnAndRunsOnRealTime) {
    // With game time stopped the entrance must still finish, which shows that it counts real time;
    // the second advanced below is just over its 0.96 s.
    eng::Time::setTimeScale(0.0f);
    pressPlay();
    const float yaw0 = eng::Transform::toEuler(runner->transform()->rotation()).y;
    EXPECT_NEAR(yaw0, 90.0f, 2.0f);
    advance(1.0);
    EXPECT_EQ(game->currentGameState, GameState::Playing);
}

struct WorldCase {
    int startWorld;
    Worlds world;
    int slot;
};

TEST_F(RunStart, TheStartWorldPicksThemeAndFirstSlot) {
    const WorldCase cases[] = {{0, Worlds::world1, 2}, {1, Worlds::world2, 4}, {2, Worlds::world3, 4},
                               {3, Worlds::world4, 4}, {7, Worlds::world1, 3}, {-1, Worlds::world1, 3}};
    for (const WorldCase& c : cases) {
        SCOPED_TRACE(c.startWorld);
        // Slot 3 is a value that no start world from 0 to 3 produces (they give 2 or 4), so the
        // rows for 7 and -1 show that a world out of range leaves the slot as it was. currentScene
        // takes the number regardless.
        game->currentWorld = Worlds::world1;
        game->newWay_Index = 3;
        GameData::CurrentStartWorld = c.startWorld;
        game->GameReady(runner);
        EXPECT_EQ(game->currentScene, c.startWorld);
        EXPECT_EQ(game->currentWorld, c.world);
        EXPECT_EQ(game->newWay_Index, c.slot);
        // Stops the timers GameReady started, so they do not pile up over the rows.
        game->ONGameEnd();
    }
}

TEST_F(RunStart, PreparationLogsAndStartsWithTwentyBalls) {
    GameData::CurrentStartWorld = 2;
    eng::Log::clearCaptured();
    game->GameReady(runner);
    EXPECT_TRUE(logged("---------currentScene = 2"));
    EXPECT_TRUE(logged("playername------------------------Runner"));
    EXPECT_TRUE(logged("PlayerName = Runner"));
    EXPECT_EQ(game->TotalProjectileCount, 20);
    EXPECT_EQ(game->player, runner->gameObject());
    EXPECT_EQ(game->playerTransform, runner->transform());
    EXPECT_FLOAT_EQ(game->lastPlayerPosition, -60.0f);
    EXPECT_EQ(game->mainCameraTrans, rig->transform());
    EXPECT_EQ(game->cameraScript, rig);
    EXPECT_EQ(rig->targetTrans, runner->transform()->find("CameraTarget"));
    EXPECT_TRUE(eng::Physics::getIgnoreLayerCollision(0, 2));
    EXPECT_TRUE(PlayerController::DestroyUpCoins.hasSubscribers());
}

TEST_F(RunStart, ADestroyedRunnerIsReplacedFromTheRoster) {
    // Index 3 of the roster names this template. It needs a CameraTarget child because the camera
    // rig is pointed at the child of that name.
    eng::Templates::registerTemplate("Cat3", [] {
        eng::GameObject* o = eng::GameObject::create("Cat3");
        eng::GameObject::create("CameraTarget", o->transform());
        return o;
    });
    game->AllPlayers = {"Cat0", "Cat1", "Cat2", "Cat3"};
    GameData::CurrentScenePlayer = 3;
    // The old pointer is still passed in below, so GameReady has to see that its object is gone
    // and build a new runner.
    eng::GameObject::destroy(runner->gameObject());
    game->GameReady(runner);
    ASSERT_NE(game->player, nullptr);
    EXPECT_EQ(game->player->name(), "Cat3");
    EXPECT_EQ(rig->targetTrans, game->player->transform()->find("CameraTarget"));

    GameData::CurrentScenePlayer = 9;
    game->GameReady(nullptr);
    EXPECT_EQ(game->player, nullptr);
    EXPECT_TRUE(eng::Log::contains("GameController: no runner template 9", eng::LogLevel::Error));
}

TEST_F(RunStart, ProductionRunsOnceEverySecondAndACrashStopsIt) {
    bend->cancelInvoke();  // the bend's own side swap is not production
    game->GameReady(runner);
    game->ON_GAME_Start();  // the tutorial gate starts it again
    EXPECT_TRUE(game->isInvoking(ENG_NAME(GameController, GenerateObstacles)));
    // Counts the whole scheduler: one GenerateObstacles and two GeneratePowerUps make 3 after two
    // starts. The bend's side swap would be a fourth, hence the cancel at the top.
    EXPECT_EQ(eng::Scheduler::pendingCalls(), 3u) << "one obstacle rhythm, a power-up rhythm per start";
    EXPECT_TRUE(game->isInvoking(ENG_NAME(GameController, GeneratePowerUps)));
    EXPECT_FALSE(game->stopObsticalIns);
    game->ONGameEnd();
    EXPECT_FALSE(game->isInvoking());
    EXPECT_EQ(game->currentGameState, GameState::SelectPlayer) << "a crash leaves the state alone";
    EXPECT_EQ(lastSound(), "GameOver");
    EXPECT_FALSE(sounds->bgSound->enabled());
}

TEST_F(RunStart, DeactivationCancelsCallsAndLeavesTheCoinChannel) {
    game->GameReady(runner);
    game->gameObject()->setActive(false);
    EXPECT_FALSE(game->isInvoking());
    // The channel is static and can outlast the controller, so a subscription left behind would
    // call into an object that no longer takes part.
    EXPECT_FALSE(PlayerController::DestroyUpCoins.hasSubscribers());
    game->gameObject()->setActive(true);
    EXPECT_EQ(game->currentGameState, GameState::SelectPlayer);
}

class RunStartWithPools : public RunStart {
protected:
    void buildBeforeController() override {
        for (const char* name : {"Holder0", "Holder1", "Holder2", "Holder3"})
            eng::Templates::registerTemplate(name, [name] {
                eng::GameObject* o = eng::GameObject::create(name);
                o->addComponent<eng::ObjectPool>();
                return o;
            });
        eng::World::Batch batch;  // the list is set before Awake, as a template would
        eng::GameObject* o = eng::GameObject::create("PoolBuilder");
        pools = o->addComponent<CreatePoolTerrains>();
        // The batch ends with this function, so the list has to be filled before the closing
        // brace.
        pools->listTypeTerrain = {"Holder0", "Holder1", "Holder2", "Holder3"};
    }
    CreatePoolTerrains* pools = nullptr;
};

TEST_F(RunStartWithPools, TheStartWorldPicksItsSegmentPool) {
    ASSERT_EQ(game->createPool, pools);
    ASSERT_EQ(pools->listTerrainPool.size(), 4u);
    for (int world = 0; world < 4; ++world) {
        GameData::CurrentStartWorld = world;
        game->GameReady(runner);
        EXPECT_EQ(game->newBlockPool, pools->listTerrainPool[static_cast<std::size_t>(world)]) << world;
        EXPECT_NE(game->newBlockPool, nullptr);
    }
    // Cleared first, so a null afterwards means no pool was chosen; otherwise the pool of world 3
    // from the loop would still be there.
    game->newBlockPool = nullptr;
    GameData::CurrentStartWorld = 7;
    game->GameReady(runner);
    EXPECT_EQ(game->newBlockPool, nullptr);
    EXPECT_TRUE(eng::Log::contains("GameController: no segment pool 7", eng::LogLevel::Warning));
}

TEST_F(RunStart, WithoutAPoolBuilderPreparationStillStartsTheRun) {
    ASSERT_EQ(game->createPool, nullptr);
    game->GameReady(runner);
    EXPECT_EQ(game->newBlockPool, nullptr);
    EXPECT_EQ(game->TotalProjectileCount, 20);
}

class AdListener {
public:
    void onShow(void*, const eng::EventArgs&) { ++shown; }
    int shown = 0;
};

TEST_F(RunStart, TheAlternativeEndRaisesShowAddAndSwitchesTheBendOff) {
    game->ON_GAME_END();
    EXPECT_TRUE(game->stopObsticalIns);
    EXPECT_FALSE(bend->enabled()) << "no subscriber needed";
    // Switched on again so that the second call has something to switch off.
    bend->setEnabled(true);
    AdListener ads;
    GameController::ShowADD.subscribe<&AdListener::onShow>(&ads);
    game->ON_GAME_END();
    EXPECT_EQ(ads.shown, 1);
    EXPECT_FALSE(bend->enabled());
}

}  // namespace
