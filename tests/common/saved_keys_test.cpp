/*
 * Pins the contract between the game's saved keys and the store beneath them: the exact text each
 * listed key is stored under, the value it reads as while absent, and how counters move. Before
 * each test the fixture brings up the engine and then opens an in-memory store, and the tests
 * count on finding it empty. Reads and writes go through Saved with a typed key, while SaveStore
 * is asked directly, by string, to see what was really stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/saved_keys.h"
#include "platform/storage/save_store.h"
#include "support/engine_fixture.h"

namespace {

struct IntKeyCase {
    // Points at the shared key object in Keys, so the name and default under test are the ones
    // other code reads.
    const SavedKey<int>* key;
    // Spelled out by hand because the stored text can differ from the C++ identifier: TwoXPower is
    // stored as "2XPower", and RollSlide as "Roll/Slide".
    const char* literal;
    int freshValue;
};

class SavedKeys : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::SaveStore::openInMemory();
    }
};

TEST_F(SavedKeys, EveryIntegerKeyReadsItsDefaultOnAFreshStore) {
    const std::vector<IntKeyCase> cases = {
        {&Keys::TotalCoins, "TotalCoins", 0},
        {&Keys::AddMissionCoins, "AddMissionCoins", 0},
        {&Keys::PlayTimeNum, "PlayTimeNum", 1},
        {&Keys::SelectedPlayer, "SelectedPlayer", 0},
        {&Keys::SoundOn, "SoundOn", 1},
        {&Keys::MusicOn, "MusicOn", 1},
        {&Keys::MagnetPower, "MagnetPower", 0},
        {&Keys::Multiplier, "Multiplier", 0},
        {&Keys::Fly, "Fly", 0},
        {&Keys::Jump, "Jump", 0},
        {&Keys::MagnetCost, "MagnetCost", 1000},
        {&Keys::MultiplierCost, "MultiplierCost", 2000},
        {&Keys::FlyCost, "FlyCost", 3000},
        {&Keys::JumpCost, "JumpCost", 4000},
        {&Keys::MagnetCount_Ingame, "MagnetCount_Ingame", 1},
        {&Keys::MultiplierCount_Ingame, "MultiplierCount_Ingame", 1},
        {&Keys::FlyPower_Ingame, "FlyPower_Ingame", 0},
        {&Keys::JumpPower_Ingame, "JumpPower_Ingame", 0},
        {&Keys::startDailes, "startDailes", 0},
        {&Keys::Mission, "Mission", 0},
        {&Keys::MissionCoinsCount, "MissionCoinsCount", 0},
        {&Keys::MissionMagnetPowerCount, "MissionMagnetPowerCount", 0},
        {&Keys::MissionJumpCount, "MissionJumpCount", 0},
        {&Keys::MissionFlyPowerCount, "MissionFlyPowerCount", 0},
        {&Keys::MissionJumpPowerCount, "MissionJumpPowerCount", 0},
        {&Keys::Mission2XPowerCount, "Mission2XPowerCount", 0},
        {&Keys::MissionRollSlideCount, "MissionRoll/SlideCount", 0},
        {&Keys::MissionDestroyBarrelCount, "MissionDestroyBarrelCount", 0},
        {&Keys::MissionDestroyPotsCount, "MissionDestroyPotsCount", 0},
        {&Keys::CollectCoins, "CollectCoins", 0},
        {&Keys::MagnerPower, "MagnerPower", 0},
        {&Keys::JumpCount, "JumpCount", 0},
        {&Keys::FlyPower, "FlyPower", 0},
        {&Keys::JumpPower, "JumpPower", 0},
        {&Keys::TwoXPower, "2XPower", 0},
        {&Keys::RollSlide, "Roll/Slide", 0},
        {&Keys::Barrel, "Barrel", 0},
        {&Keys::Pots, "Pots", 0},
        {&Keys::MissionswipeLeftCount, "MissionswipeLeftCount", 0},
        {&Keys::MissionswipeRightCount, "MissionswipeRightCount", 0},
        {&Keys::DailyMissionDestroyBarrelCount, "DailyMissionDestroyBarrelCount", 0},
        {&Keys::DailyMissionDestroyPotsCount, "DailyMissionDestroyPotsCount", 0},
        {&Keys::brokenCount, "brokenCount", 0},
        {&Keys::tutorials, "tutorials", 0},
        {&Keys::FirstLoginFb, "FirstLoginFb", 0},
        {&Keys::number, "number", 0},
    };
    for (const IntKeyCase& c : cases) {
        SCOPED_TRACE(c.literal);
        // Wrapped in std::string so that the characters are compared; two plain char pointers
        // would be compared by address.
        EXPECT_EQ(std::string(c.key->name), c.literal);
        EXPECT_EQ(Saved::get(*c.key), c.freshValue);
        // Comes after the read on purpose: getting a default must not write it to the store.
        EXPECT_FALSE(eng::SaveStore::hasKey(c.literal));
    }
    // A float key cannot go in the table, which holds pointers to int keys, so it is checked on
    // its own.
    EXPECT_FLOAT_EQ(Saved::get(Keys::BestDistance), 0.0f);
    EXPECT_STREQ(Keys::BestDistance.name, "BestDistance");
}

TEST_F(SavedKeys, PowerValuesReadAsOneAtTheBarsAndPurchasesUseTheirIndexedNames) {
    // The second argument stands in for the key's own default while the key is absent: plain get
    // gives 0 here, this call gives 1.
    EXPECT_EQ(Saved::get(Keys::FlyPower_Ingame, 1), 1);
    EXPECT_EQ(Saved::get(Keys::JumpPower_Ingame, 1), 1);
    // Purchase keys are numbered from 1, so cat 1 must give "isPlayer1Purchased" and cat 6
    // "isPlayer6Purchased".
    for (int cat = 1; cat <= 6; ++cat) {
        const std::string key = Keys::isPlayerPurchased(cat);
        EXPECT_EQ(key, "isPlayer" + std::to_string(cat) + "Purchased");
        EXPECT_EQ(eng::SaveStore::getInt(key, 0), 0);
    }
}

// Decrementing has no floor at zero. Starting from 1, three calls give 0, -1 and -2.
TEST_F(SavedKeys, MissionCountersKeepGoingBelowZero) {
    Saved::set(Keys::MissionJumpCount, 1);
    for (int i = 0; i < 3; ++i) Saved::decrement(Keys::MissionJumpCount);
    EXPECT_EQ(Saved::get(Keys::MissionJumpCount), -2);
    // An absent counter counts down from its default.
    Saved::decrement(Keys::MissionswipeLeftCount);
    // The default is 0, so one decrement of the absent key must store -1.
    EXPECT_EQ(Saved::get(Keys::MissionswipeLeftCount), -1);
}

}  // namespace
