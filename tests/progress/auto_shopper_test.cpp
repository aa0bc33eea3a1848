// The autoplay's shopping between runs: the cheapest affordable thing, bought through the store's
// and the roster's own methods while their screens are closed, synced like a player's purchase.
#include "progress/auto_shopper.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "progress/playerselection.h"
#include "progress/store_menu.h"
#include "shop_fixture.h"

namespace {

class AutoShopperTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        eng::World::Batch batch;
        // Both screens closed, as they are on the results screen.
        object("StoreMenu", nullptr, false)->addComponent<StoreMenu>();
        object("Roster", nullptr, false)->addComponent<Playerselection>();
    }
};

TEST_F(AutoShopperTest, BuysTheCheapestAffordableThingUntilNothingIsAffordable) {
    setCoins(2500, 500);
    // Magnet and the first cat both cost 1000: the upgrade goes first.
    ASSERT_TRUE(AutoShopper::buyOne());
    EXPECT_EQ(onDisk("MagnetPower"), 1);
    EXPECT_EQ(onDisk("TotalCoins"), 1500);
    // The magnet's next level costs 2000 now, so the cat is the cheapest.
    ASSERT_TRUE(AutoShopper::buyOne());
    EXPECT_EQ(onDisk("isPlayer1Purchased"), 1);
    EXPECT_EQ(onDisk("TotalCoins"), 500);
    EXPECT_EQ(save->syncs, 2);
    // 500 saved plus the 500 mission credit: nothing costs that little.
    EXPECT_FALSE(AutoShopper::buyOne());
    EXPECT_EQ(onDisk("TotalCoins"), 500);
    EXPECT_EQ(Playerselection::PlayerIndex, 0);  // the roster still shows what it showed
}

TEST_F(AutoShopperTest, TheMissionCreditCountsAsThePlayersWouldAndFullUpgradesAreSkipped) {
    Saved::set(Keys::MagnetPower, StoreMenu::kTopLevel);
    setCoins(200, 800);
    ASSERT_TRUE(AutoShopper::buyOne());
    EXPECT_EQ(onDisk("MagnetPower"), StoreMenu::kTopLevel);
    EXPECT_EQ(onDisk("isPlayer1Purchased"), 1);
    EXPECT_EQ(onDisk("TotalCoins"), -800);
}

}  // namespace
