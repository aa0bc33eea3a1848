// The road of a run, end to end, through the game's own buttons: the boot and loading scenes, the
// main menu, "PlayButton", a crash paid with coins, a crash declined, the results, "PlayAgain",
// a crash left to the clock, the results, "Home" and the main menu again; then what reached the
// save. Headless and seeded: each crash is a wall put in the runner's way behind a few coins, and
// every button is pressed only once a tap on it would land.
//
// Then, between runs, a store purchase, a cat bought and chosen in the roster, a mission tier
// paid, and the next run with the new cat.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/menu_state.h"
#include "common/run_types.h"
#include "common/saved_keys.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "platform/backend/headless/memory_save_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/collider.h"
#include "platform/storage/save_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"
#include "run/game_controller.h"
#include "run/play_game_manager.h"
#include "run/player_controller.h"
#include "screens/main_menu_screens.h"
#include "screens/pim_ingame_ui_control.h"
#include "support/engine_fixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class RunRoad : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        disk = std::make_shared<eng::MemorySaveFile>();
        eng::SaveStore::open(std::make_unique<eng::MemorySaveBackend>(disk));
        eng::Random::initState(2024);
        content::registerAll();
    }

    // Runs frames until `done` holds, at most `seconds` of them; false when it never did.
    bool waitFor(double seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            step(1, kFrame);
        }
        return done();
    }
    // The button is shown and a tap on its middle reaches it (no panel over it).
    static eng::GameObject* tappable(std::string_view name) {
        eng::GameObject* o = eng::UiSystem::instance().findButton(name);
        if (!o) return nullptr;
        const eng::UiRect r = o->getComponent<eng::RectTransform>()->screenRect();
        const eng::UiButton* hit = eng::UiSystem::instance().buttonAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        return hit && hit->gameObject() == o ? o : nullptr;
    }
    // Waits for the button as a player would, then taps it.
    bool press(std::string_view name, double within = 6.0) {
        if (!waitFor(within, [&] { return tappable(name) != nullptr; })) {
            ADD_FAILURE() << "'" << name << "' never became tappable";
            return false;
        }
        const bool ok = eng::UiSystem::instance().click(tappable(name));
        step(1, kFrame);
        return ok;
    }

    static PlayerController* runner() {
        return PlayGameManager::Static ? PlayGameManager::Static->playerScript.get() : nullptr;
    }
    static bool running() {
        const PlayerController* r = runner();
        return GameController::Static && GameController::Static->currentGameState == GameState::Playing && r &&
               r->CurrentState == PlayerStates::PlayerAlive;
    }
    // Lays `coins` coins in the running cat's lane, then a wall across the three lanes beyond
    // them, and waits for the continue screen the crash brings up.
    bool collectThenCrash(int coins) {
        if (!waitFor(6.0, [] { return running() && !runner()->IgnoreCollisions; })) {
            ADD_FAILURE() << "the cat was not running";
            return false;
        }
        const glm::vec3 at = runner()->transform()->position();
        std::vector<eng::GameObject*> placed;
        for (int i = 0; i < coins; ++i) {
            eng::GameObject* coin = eng::GameObject::create("TestCoin");
            coin->setTag("Coin");
            coin->transform()->setPosition(at + glm::vec3(0.0f, 0.0f, 3.0f + 1.5f * static_cast<float>(i)));
            coin->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.size = {0.6f, 0.6f, 0.2f}, .isTrigger = true});
            placed.push_back(coin);
        }
        eng::GameObject* wall = eng::GameObject::create("TestWall");
        wall->setTag("Obstacle");
        wall->transform()->setPosition(at + glm::vec3(0.0f, 0.5f, 6.0f + 1.5f * static_cast<float>(coins)));
        wall->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.size = {12.0f, 4.0f, 0.5f}});
        placed.push_back(wall);
        const bool crashed = waitFor(5.0, [] { return tappable("CoinsContinues") != nullptr; });
        for (eng::GameObject* o : placed) eng::GameObject::destroy(o);
        step(1, kFrame);
        EXPECT_TRUE(crashed) << "no continue screen after the wall";
        return crashed;
    }
    int hudCoins() const { return Pim_IngameUiControl::Static ? Pim_IngameUiControl::Static->inGameCoinCount : 0; }
    float hudDistance() const { return Pim_IngameUiControl::Static ? Pim_IngameUiControl::Static->inGameDistance : 0.0f; }
    int diskInt(const char* key) const {
        const auto it = disk->rows.find(key);
        return it == disk->rows.end() ? -1 : it->second.intValue;
    }
    float diskFloat(const char* key) const {
        const auto it = disk->rows.find(key);
        return it == disk->rows.end() ? -1.0f : it->second.floatValue;
    }

    std::shared_ptr<eng::MemorySaveFile> disk;
};

TEST_F(RunRoad, MenuPlayContinueResultsPlayAgainResultsHomeThenStoreRosterAndMissions) {
    Saved::set(Keys::TotalCoins, 120);
    eng::SaveStore::flush();

    // Boot, loading, then the run scene in its main menu.
    ASSERT_TRUE(eng::SceneManager::loadScene(content::kBootScene));
    ASSERT_TRUE(waitFor(5.0, [] { return tappable("PlayButton") != nullptr; })) << "no main menu";
    EXPECT_EQ(eng::SceneManager::activeSceneIndex(), content::kRunScene);
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
    EXPECT_EQ(GameController::Static->currentGameState, GameState::SelectPlayer);
    const int startWorld = GameData::CurrentStartWorld;
    const int coinsMission = Saved::get(Keys::MissionCoinsCount);

    // Run 1: play, crash, pay 50 coins, crash again, decline.
    ASSERT_TRUE(press("PlayButton"));
    ASSERT_TRUE(waitFor(3.0, running)) << "the run did not start";
    EXPECT_TRUE(waitFor(0.5, [] { return MainMenuScreens::currentScreen == MenuScreens::HudMenu; })) << "no HUD";
    ASSERT_TRUE(collectThenCrash(3));
    ASSERT_TRUE(press("CoinsContinues"));
    EXPECT_EQ(diskInt("TotalCoins"), 70) << "the continue is paid on the disk at once";
    ASSERT_TRUE(waitFor(2.0, running)) << "no respawn";
    ASSERT_TRUE(collectThenCrash(2));
    const int run1Coins = hudCoins();
    EXPECT_GE(run1Coins, 5);
    ASSERT_TRUE(press("CloseContinuePanel"));
    const float run1Distance = hudDistance();
    EXPECT_GT(run1Distance, 5.0f);
    EXPECT_EQ(diskInt("TotalCoins"), 70 + run1Coins) << "the results bank the run's coins";

    // Run 2: straight from the results, on the same opening stretch, without the menu's button.
    ASSERT_TRUE(press("PlayAgain"));
    ASSERT_TRUE(waitFor(2.0, running)) << "the next run did not start by itself";
    EXPECT_EQ(GameData::CurrentStartWorld, startWorld);
    EXPECT_FALSE(GameData::PlayAgain);
    ASSERT_TRUE(collectThenCrash(4));
    const int run2Coins = hudCoins();
    EXPECT_GE(run2Coins, 4);
    // Nobody answers: the clock ends the run.
    ASSERT_TRUE(waitFor(9.0, [] { return tappable("PlayAgain") != nullptr; })) << "the clock did not end the run";
    const float run2Distance = hudDistance();
    ASSERT_TRUE(press("Home"));

    // Back in the main menu, waiting for the player.
    ASSERT_TRUE(waitFor(2.0, [] { return tappable("PlayButton") != nullptr; })) << "no main menu after Home";
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
    EXPECT_EQ(GameController::Static->currentGameState, GameState::SelectPlayer);
    step(30, kFrame);
    EXPECT_EQ(GameController::Static->currentGameState, GameState::SelectPlayer) << "no run starts by itself";

    // What reached the disk.
    EXPECT_EQ(diskInt("TotalCoins"), 120 - GameData::Coin_relive + run1Coins + run2Coins);
    EXPECT_FLOAT_EQ(diskFloat("BestDistance"), std::max(run1Distance, run2Distance));
    EXPECT_EQ(diskInt("PlayTimeNum"), 3) << "two results screens, from the default 1";
    EXPECT_EQ(diskInt("MissionCoinsCount"), coinsMission - run1Coins - run2Coins) << "every coin counts for its mission";
    EXPECT_FALSE(eng::Log::contains("", eng::LogLevel::Error));

    // Between runs, a player who saved up 3000 more coins spends them.
    const int saved = Saved::get(Keys::TotalCoins) + 3000;
    Saved::set(Keys::TotalCoins, saved);
    eng::SaveStore::flush();
    // The store: the magnet's first level, 1000 coins.
    ASSERT_TRUE(press("Store"));
    ASSERT_TRUE(press("BuyMagnet"));
    EXPECT_EQ(diskInt("MagnetPower"), 1);
    EXPECT_EQ(diskInt("TotalCoins"), saved - 1000) << "a purchase is on the disk at once";
    ASSERT_TRUE(press("CloseStore"));
    // The roster: the next cat, bought after the question, then chosen to run.
    ASSERT_TRUE(press("Pets"));
    step(30, kFrame);  // the roster's step guard
    ASSERT_TRUE(press("Next"));
    ASSERT_TRUE(press("Buy"));
    ASSERT_TRUE(press("YES"));
    EXPECT_EQ(diskInt("isPlayer1Purchased"), 1);
    EXPECT_EQ(diskInt("TotalCoins"), saved - 2000);
    ASSERT_TRUE(press("Select"));
    EXPECT_EQ(diskInt("SelectedPlayer"), 1);
    EXPECT_EQ(GameData::CurrentScenePlayer, 1);
    ASSERT_TRUE(press("BackMainPanel"));
    // The missions: the first showing starts tier 1; with its three counts run out, the next
    // showing pays its reward as mission credit and moves on to tier 2.
    ASSERT_TRUE(press("Mission"));
    EXPECT_EQ(diskInt("Mission"), 1);
    ASSERT_TRUE(press("CloseMission"));
    for (const SavedKey<int>* k : {&Keys::MissionCoinsCount, &Keys::MissionMagnetPowerCount, &Keys::MissionJumpCount})
        Saved::set(*k, 0);
    eng::SaveStore::flush();
    ASSERT_TRUE(press("Mission"));
    EXPECT_EQ(diskInt("Mission"), 2);
    EXPECT_EQ(diskInt("AddMissionCoins"), 100);
    ASSERT_TRUE(press("CloseMission"));

    // The next run starts with the cat just bought.
    ASSERT_TRUE(press("PlayButton"));
    ASSERT_TRUE(waitFor(3.0, running));
    EXPECT_EQ(runner()->gameObject()->name(), "Cat1");
    EXPECT_FALSE(eng::Log::contains("", eng::LogLevel::Error));
}

}  // namespace
