/*
 * Drives the results screen that follows a run, frame by frame, and checks what it shows and what
 * it leaves in the save. A test seeds saved values, calls endRun to hand over a distance and a
 * coin count, then steps frames so the screen can start and move through its states. Seeding comes
 * before endRun, because the stored best and coin total are compared and added to once the results
 * come up. The advert choice needs no scene and is called directly with plain values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/pim_events.h"
#include "platform/services/game_services.h"
#include "platform/services/scripted_game_services.h"
#include "platform/core/scene_manager.h"
#include "run/player_enemy_controller.h"
#include "screens/beat_distance.h"
#include "screens/hud_fixture.h"

namespace {

using screentest::HudTest;
using screentest::kFrame;

class ResultsTest : public HudTest {
protected:
    // The run ends with this distance and these coins, and the results come up.
    void endRun(float distance, int coins) {
        hud->inGameDistance = distance;
        hud->inGameCoinCount = coins;
        hud->GameEnd();
    }
    bool buttonsShown() const { return results->buttonGroup->activeSelf(); }
    // A signed-in leaderboard that records reports, and the results' assist tag, hidden.
    eng::ScriptedGameServices* signInWithAssistTag() {
        auto scripted = std::make_unique<eng::ScriptedGameServices>();
        // The raw pointer is taken before the move, because install takes over ownership and the
        // tests still need to read the reports.
        eng::ScriptedGameServices* services = scripted.get();
        services->authenticated = true;
        eng::GameServices::install(std::move(scripted));
        results->speedAssistTag = eng::GameObject::create("SpeedAssist", results->gameObject()->transform());
        results->speedAssistTag->setActive(false);
        return services;
    }
};

TEST_F(ResultsTest, TheRunsCoinsAreBankedAndSyncedBeforeAnyCountUp) {
    Saved::set(Keys::TotalCoins, 100);
    step(1, kFrame);
    // Counted after a first frame, so syncs made while the scene starts are not mistaken for the
    // one that banks the coins.
    const int syncs = save->syncs;
    endRun(500.0f, 37);
    step(1, kFrame);
    EXPECT_EQ(Saved::get(Keys::TotalCoins), 137);
    // Reads the row in the in-memory file itself: 100 + 37 = 137 must have reached the backend,
    // not just the store's own answer.
    EXPECT_EQ(savedCoins(), 137);
    EXPECT_GT(save->syncs, syncs);
    EXPECT_EQ(results->finalCoins->text, "0");  // the count-up has not reached the coins
}

TEST_F(ResultsTest, LeavingTheScreenAtOnceKeepsTheBankedCoins) {
    eng::SceneManager::registerScene(5, "Next", [] {});
    Saved::set(Keys::TotalCoins, 10);
    endRun(42.0f, 5);
    step(1, kFrame);
    eng::SceneManager::loadScene(5);  // "Home" a frame later
    step(1, kFrame);
    // 10 + 5 = 15, read from the save file the fixture holds, which outlives the scene that has
    // just been replaced.
    EXPECT_EQ(savedCoins(), 15);
}

// One stored best against one run. With stored false the key is left absent and best goes unused;
// badge tells whether the new-best image shows and whether a missing key gets written.
struct BestRow {
    const char* what;
    bool stored;
    float best;
    float run;
    bool badge;
    float bestAfter;
    const char* bestText;
};

class BestDistanceTest : public ResultsTest, public ::testing::WithParamInterface<BestRow> {};

TEST_P(BestDistanceTest, IsReplacedOnlyWhenStrictlyBeaten) {
    const BestRow& r = GetParam();
    if (r.stored) Saved::set(Keys::BestDistance, r.best);
    endRun(r.run, 0);
    step(1, kFrame);
    EXPECT_EQ(results->newBestScore_Image->activeSelf(), r.badge);
    EXPECT_FLOAT_EQ(Saved::get(Keys::BestDistance), r.bestAfter);
    // A run of 0 on a fresh save beats nothing, so the key must still be absent afterwards; a
    // written 0 would fail here.
    EXPECT_EQ(eng::SaveStore::hasKey("BestDistance"), r.stored || r.badge);
    EXPECT_EQ(results->bestScore->text, r.bestText);
}

INSTANTIATE_TEST_SUITE_P(
    Results, BestDistanceTest,
    ::testing::Values(BestRow{"FreshInstall", false, 0.0f, 10.25f, true, 10.25f, "10"},
                      // Kept with its fraction, shown halved to even.
                      BestRow{"Beaten", true, 100.0f, 150.5f, true, 150.5f, "150"},
                      BestRow{"Equalled", true, 100.0f, 100.0f, false, 100.0f, "100"},
                      BestRow{"Short", true, 100.0f, 50.0f, false, 100.0f, "100"},
                      BestRow{"NothingRun", false, 0.0f, 0.0f, false, 0.0f, "0"}),
    [](const ::testing::TestParamInfo<BestRow>& info) { return std::string(info.param.what); });

TEST_F(ResultsTest, AnEmptyRunCountsUpInFourFramesAndTheButtonsFollowASecondLater) {
    Saved::set(Keys::BestDistance, 321.0f);
    int uploads = 0;
    PimEvents::silentScoreUpload.subscribe(&uploads, [](void* n, void*, const eng::EventArgs&) { ++*static_cast<int*>(n); });
    endRun(0.0f, 0);
    step(1, kFrame);  // start-up and the distance phase's frame
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(results->currentState, GameEnd::endMenuStates::coinCount);
    EXPECT_FALSE(buttonsShown());
    EXPECT_EQ(lastSound(), "fenshu");
    step(1, kFrame);
    // Nothing is left to count, so each step moves one state on: coinCount, BestScoreCount,
    // showButtons, none.
    EXPECT_EQ(results->currentState, GameEnd::endMenuStates::BestScoreCount);
    step(1, kFrame);
    EXPECT_EQ(results->currentState, GameEnd::endMenuStates::showButtons);
    step(1, kFrame);
    EXPECT_EQ(results->currentState, GameEnd::endMenuStates::none);
    EXPECT_EQ(results->finalScore->text, "0");
    EXPECT_EQ(results->finalCoins->text, "0");
    EXPECT_EQ(results->bestScore->text, "321");
    // 0.95 s and then 0.1 s more bracket the one-second wait: still hidden at 0.95, shown by 1.05.
    advance(0.95, kFrame);
    EXPECT_FALSE(buttonsShown());
    advance(0.1, kFrame);
    EXPECT_TRUE(buttonsShown());  // no advert component: straight to the buttons
    EXPECT_EQ(Saved::get(Keys::PlayTimeNum), 2);
    EXPECT_TRUE(results->nativeShare->activeSelf());
    EXPECT_FALSE(results->fbShare->activeSelf());
}

TEST_F(ResultsTest, TheDistanceCountsUpAFifthOfTheGapPerFrameThenTheCoinsToTheirExactValue) {
    endRun(1000.0f, 250);
    step(1, kFrame);
    // A fifth of the remaining gap each frame: 1000 / 5 = 200, then 800 / 5 = 160 more, which
    // gives 360.
    EXPECT_EQ(results->finalScore->text, "200");
    step(1, kFrame);
    EXPECT_EQ(results->finalScore->text, "360");
    // Starts at 2 for the frames already stepped; the cap of 100 keeps a count that never settles
    // from hanging the test.
    int frames = 2;
    while (results->currentState == GameEnd::endMenuStates::DistanceCount && frames < 100) {
        step(1, kFrame);
        ++frames;
    }
    // After 30 frames the gap is about 1.24, after 31 about 0.99, so the 31st is the first to fall
    // under one unit and end the phase.
    EXPECT_EQ(frames, 31);  // 0.8^n * 1000 < 1
    EXPECT_EQ(results->finalScore->text, "1000") << "the count lands on the run, not a unit short";
    while (results->currentState == GameEnd::endMenuStates::coinCount) step(1, kFrame);
    EXPECT_EQ(results->finalCoins->text, "250");
}

// A first run is its own best: the two numbers on the card must agree.
TEST_F(ResultsTest, ANewBestReadsTheSameAsTheDistanceAboveIt) {
    // With nothing stored, 120.6 becomes the best as well, and both labels must round it to 121
    // rather than one of them cutting it to 120.
    endRun(120.6f, 0);
    for (int i = 0; i < 100 && results->currentState != GameEnd::endMenuStates::none; ++i) step(1, kFrame);
    EXPECT_EQ(results->finalScore->text, "121");
    EXPECT_EQ(results->bestScore->text, "121");
}

// The parity of the play count picks the preferred advert, the other one stands in when the
// preferred is not ready, and with neither ready the answer is Buttons.
TEST(ResultsAdverts, OddPlayTimesPreferTheInterstitialEvenOnesTheVideo) {
    using C = GameEnd::AdvertChoice;
    struct Row {
        int playTime;
        bool interstitial;
        bool video;
        C choice;
    };
    const Row rows[] = {
        {1, true, true, C::Interstitial},  {1, false, true, C::RewardedVideo}, {1, false, false, C::Buttons},
        {2, true, true, C::RewardedVideo}, {2, true, false, C::Interstitial},  {2, false, false, C::Buttons},
        {3, true, false, C::Interstitial}, {4, false, true, C::RewardedVideo},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GameEnd::advertChoice(r.playTime, r.interstitial, r.video), r.choice)
            << r.playTime << r.interstitial << r.video;
}

TEST_F(ResultsTest, TheBestDistanceLabelRoundsUp) {
    auto* label = labelOn(ui, "Beat");
    auto* beat = eng::GameObject::create("BeatHolder")->addComponent<BeatDistance>();
    beat->DistanceLabel = label;
    // A fraction goes up to the next whole number (1234.2 to 1235, 0.5 to 1), while whole values,
    // 0 included, stay as they are.
    const float stored[] = {1234.2f, 1234.0f, 0.0f, 0.5f};
    const char* shown[] = {"1235", "1234", "0", "1"};
    for (int i = 0; i < 4; ++i) {
        Saved::set(Keys::BestDistance, stored[i]);
        beat->gameObject()->setActive(false);
        beat->gameObject()->setActive(true);  // refreshed each time it becomes active
        EXPECT_EQ(label->text, shown[i]) << stored[i];
    }
}

TEST_F(ResultsTest, TheResultsPutTheChaserOutOfSight) {
    eng::GameObject* rig = eng::GameObject::create("PlayerEnemy");
    auto* chaser = rig->addComponent<PlayerEnemyController>();
    eng::GameObject* dog = eng::GameObject::create("Dog", rig->transform());
    // Starts at z = -2; the results must send it to z = -70, measured locally because it is the
    // rig's child.
    dog->transform()->setLocalPosition({0.0f, 0.0f, -2.0f});
    chaser->enemy = dog->transform();
    step(1, kFrame);
    endRun(100.0f, 0);
    EXPECT_EQ(dog->transform()->localPosition(), glm::vec3(0.0f, 0.0f, -70.0f));
}

TEST_F(ResultsTest, ASpeedAssistedRunIsTaggedAndStaysOffTheLeaderboard) {
    eng::ScriptedGameServices* services = signInWithAssistTag();
    Saved::set(Keys::BestDistance, 100.0f);
    // 900 would beat the stored 100, so the missing badge, the unchanged best and the empty
    // reports come from this flag.
    game->speedAssisted = true;
    endRun(900.0f, 3);
    step(1, kFrame);
    EXPECT_TRUE(results->speedAssistTag->activeSelf());
    EXPECT_FALSE(results->newBestScore_Image->activeSelf());
    EXPECT_FLOAT_EQ(Saved::get(Keys::BestDistance), 100.0f);
    EXPECT_TRUE(services->reports.empty());
    EXPECT_EQ(Saved::get(Keys::TotalCoins), 3) << "the coins are the player's all the same";
}

TEST_F(ResultsTest, AnUnassistedRunIsReportedAndUntagged) {
    eng::ScriptedGameServices* services = signInWithAssistTag();
    game->speedAssisted = false;
    endRun(900.0f, 0);
    step(1, kFrame);
    EXPECT_FALSE(results->speedAssistTag->activeSelf());
    ASSERT_EQ(services->reports.size(), 1u);
    EXPECT_EQ(services->reports[0].score, 900);
}

}  // namespace
