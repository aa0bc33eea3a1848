/*
 * Drives the store screen through its button names and checks what a purchase does to the saved
 * coins, level, price and power value, and to the marks, labels and panels. A table holds the four
 * upgrades, and its row number also picks the matching marks and labels, so the same checks run
 * over each upgrade. Tests that need saved levels or a loaded advert prepare them before opening
 * the screen, then step a frame before pressing buttons. Coins are set through the fixture so that
 * the wallet's total follows the save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/menu_state.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"
#include "progress/store_menu.h"
#include "shop_fixture.h"
#include "../services/ads_fixture.h"

namespace {

using shoptest::kFrame;

// One upgrade as the store's buttons and keys see it.
struct Upgrade {
    const char* button;
    const char* log;
    // References to the key objects themselves, so a test can use a key's name and default value
    // as well as what is saved under it.
    const SavedKey<int>& level;
    const SavedKey<int>& price;
    const SavedKey<int>& power;
    int powers[4];     // the power value after each of the four levels
    bool leavesStore;  // too few coins hide the store itself (the magnet only)
};

// The row order is a contract: index u here must mean the same upgrade in the arrays built by
// open(), marks(), costLabel() and fullLabel().
const Upgrade kUpgrades[] = {
    {"BuyMagnet", "Clicked on buy item1", Keys::MagnetPower, Keys::MagnetCost, Keys::MagnetCount_Ingame, {3, 5, 7, 9}, true},
    {"BuyMultiplier", "Clicked on buy item2", Keys::Multiplier, Keys::MultiplierCost, Keys::MultiplierCount_Ingame,
     {2, 4, 8, 16}, false},
    {"BuyFlyPower", "Clicked on buy item3", Keys::Fly, Keys::FlyCost, Keys::FlyPower_Ingame, {2, 4, 6, 8}, false},
    {"BuyJumpPower", "Clicked on buy item3", Keys::Jump, Keys::JumpCost, Keys::JumpPower_Ingame, {2, 4, 6, 8}, false},
};

class Store : public shoptest::ShopTest {
protected:
    // The store screen as a scene would wire it (fields set before it wakes), opened.
    void open() {
        // Holds back the waking of the new objects until it goes out of scope at the end of
        // open(), so it has to outlive the field assignments below.
        eng::World::Batch batch;
        screen = object("StoreMenu");
        store = screen->addComponent<StoreMenu>();
        std::vector<eng::GameObject*>* arrays[] = {&store->MagnetIndicators, &store->multiplierIndicators,
                                                   &store->flyIndicators, &store->jumpIndicators};
        // Four marks per upgrade, one for each level, created hidden so that those found shown
        // later were switched on by the store or by the test.
        for (int u = 0; u < 4; ++u)
            for (int m = 0; m < 4; ++m) arrays[u]->push_back(object("Mark", screen, false));
        eng::UiLabel** labels[] = {&store->magnetCostText, &store->multiplierCostText, &store->flyCostText,
                                   &store->jumpCostText, &store->MagnetFull, &store->MultiplayerFull,
                                   &store->flyFullText, &store->jumpFullText};
        for (eng::UiLabel** l : labels) *l = object("Label", screen)->addComponent<eng::UiLabel>();
        store->ButtonGroup = object("ButtonGroup", screen, false);
        // Has no parent, unlike the marks and labels, because a refused magnet purchase hides the
        // store screen while this panel has to show.
        store->unSufficentCoinsParent = noCoins = object("NoCoins", nullptr, false);
    }
    std::vector<eng::GameObject*>& marks(int u) {
        std::vector<eng::GameObject*>* arrays[] = {&store->MagnetIndicators, &store->multiplierIndicators,
                                                   &store->flyIndicators, &store->jumpIndicators};
        return *arrays[u];
    }
    // Counts each mark's own active flag, so the result still holds when the screen above it is
    // hidden, as after a refused magnet purchase.
    int marksShown(int u) {
        int n = 0;
        for (eng::GameObject* m : marks(u)) n += m->activeSelf() ? 1 : 0;
        return n;
    }
    eng::UiLabel* costLabel(int u) {
        eng::UiLabel* labels[] = {store->magnetCostText, store->multiplierCostText, store->flyCostText, store->jumpCostText};
        return labels[u];
    }
    eng::UiLabel* fullLabel(int u) {
        eng::UiLabel* labels[] = {store->MagnetFull, store->MultiplayerFull, store->flyFullText, store->jumpFullText};
        return labels[u];
    }

    eng::GameObject* screen = nullptr;
    eng::GameObject* noCoins = nullptr;
    StoreMenu* store = nullptr;
};

TEST_F(Store, ABalanceOfExactlyThePriceBuysAndOneCoinShortIsRefused) {
    open();
    step(1, kFrame);
    for (int u = 0; u < 4; ++u) {
        const Upgrade& up = kUpgrades[u];
        SCOPED_TRACE(up.button);
        // Undoes what the previous row's refusal left behind: the shown panel and, after the
        // magnet, a hidden store and a changed current screen.
        screen->setActive(true);
        noCoins->setActive(false);
        MenuShared::currentScreen = MenuScreens::StoreMenu;
        const int price = up.price.defaultValue;

        setCoins(price);
        // Taken after setCoins, so the later comparison counts only syncs caused by the click.
        const int syncs = save->syncs;
        store->OnButtonClick(up.button);
        EXPECT_TRUE(logged(up.log));
        EXPECT_EQ(lastSound(), "Click");
        EXPECT_EQ(Saved::get(Keys::TotalCoins), 0);
        EXPECT_EQ(Saved::get(up.level), 1);
        EXPECT_EQ(Saved::get(up.price), price + 1000);
        EXPECT_EQ(Saved::get(up.power), up.powers[0]);
        EXPECT_EQ(marksShown(u), 1);
        EXPECT_TRUE(marks(u)[0]->activeSelf());
        // The purchase is on the disk, synced, before the frame ends.
        EXPECT_GT(save->syncs, syncs);
        // The -1 for an absent row tells a written zero apart from a balance that never reached
        // the disk.
        EXPECT_EQ(onDisk("TotalCoins", -1), 0);
        EXPECT_EQ(onDisk(up.level.name), 1);
        EXPECT_FALSE(noCoins->activeSelf());

        // The first purchase raised the price by 1000, so this is one coin below the new one: 1999
        // against 2000 for the magnet.
        setCoins(price + 1000 - 1);
        // Forgets the first click's sound, so the next check can pass only if the refused press
        // played one too.
        mixer().clear();
        store->OnButtonClick(up.button);
        EXPECT_EQ(lastSound(), "Click");  // refused, still a click
        EXPECT_EQ(Saved::get(Keys::TotalCoins), price + 999);
        EXPECT_EQ(Saved::get(up.level), 1);
        EXPECT_EQ(Saved::get(up.price), price + 1000);
        EXPECT_EQ(marksShown(u), 1);
        EXPECT_TRUE(noCoins->activeSelf());
        EXPECT_EQ(screen->activeSelf(), !up.leavesStore);
        EXPECT_EQ(MenuShared::currentScreen, up.leavesStore ? MenuScreens::UnSufficentCoinsMenu : MenuScreens::StoreMenu);
    }
}

TEST_F(Store, EachLevelSetsThePowerValueTheRunReads) {
    open();
    step(1, kFrame);
    for (int u = 0; u < 4; ++u) {
        const Upgrade& up = kUpgrades[u];
        SCOPED_TRACE(up.button);
        for (int level = 1; level <= 4; ++level) {
            // Pays exactly the current price each time, which is why the balance is back at 0
            // after each level. The magnet costs 1000, 2000, 3000 and then 4000.
            setCoins(Saved::get(up.price));
            store->OnButtonClick(up.button);
            EXPECT_EQ(Saved::get(up.level), level);
            EXPECT_EQ(Saved::get(up.power), up.powers[level - 1]);
            EXPECT_EQ(marksShown(u), level);
            EXPECT_EQ(Saved::get(Keys::TotalCoins), 0);
        }
        // Four levels cost 1000 more each, from the default price on.
        EXPECT_EQ(Saved::get(up.price), up.price.defaultValue + 4000);
    }
}

TEST_F(Store, TheFifthPressShowsFullAndChargesNothingWhateverTheBalance) {
    open();
    step(1, kFrame);
    // Buys the magnet up to level 4; the label must stay empty even after the fourth purchase,
    // since only a press beyond the top level shows it.
    for (int i = 0; i < 4; ++i) {
        setCoins(Saved::get(Keys::MagnetCost));
        store->OnButtonClick("BuyMagnet");
        EXPECT_EQ(fullLabel(0)->text, "");
    }
    setCoins(100000);
    store->OnButtonClick("BuyMagnet");
    EXPECT_EQ(fullLabel(0)->text, "Full");
    EXPECT_EQ(Saved::get(Keys::TotalCoins), 100000);
    EXPECT_EQ(Saved::get(Keys::MagnetPower), 4);
    EXPECT_EQ(Saved::get(Keys::MagnetCount_Ingame), 9);
    EXPECT_FALSE(noCoins->activeSelf());
    // Longer than the one second between label refreshes, so the label has caught up with 1000 + 4
    // * 1000.
    advance(1.1, kFrame);
    EXPECT_EQ(costLabel(0)->text, "5000");  // the next price stays on show

    // At the top level "Full" shows even with no coins at all, and no not-enough panel.
    Saved::set(Keys::Jump, 4);
    // The jump level was written straight to the save after the screen opened, so the press has to
    // look it up there. With 0 coins the price test would refuse, so the top-level test must come
    // first.
    setCoins(0);
    store->OnButtonClick("BuyJumpPower");
    EXPECT_EQ(fullLabel(3)->text, "Full");
    EXPECT_FALSE(noCoins->activeSelf());
}

TEST_F(Store, MarksShownAtTheStartAreThoseBelowTheSavedLevelAndAPurchaseAddsOne) {
    Saved::set(Keys::MagnetPower, 2);
    Saved::set(Keys::Jump, 4);
    open();
    // A mark left shown by the scene above the level is put right too.
    marks(1)[3]->setActive(true);
    // The stray mark was switched on after the store woke, so it is this first frame that has to
    // hide it.
    step(1, kFrame);
    EXPECT_EQ(marksShown(0), 2);
    EXPECT_TRUE(marks(0)[0]->activeSelf() && marks(0)[1]->activeSelf());
    EXPECT_EQ(marksShown(1), 0);
    EXPECT_EQ(marksShown(2), 0);
    EXPECT_EQ(marksShown(3), 4);

    // Only the level was saved, not a price, so this third level costs the default 1000.
    setCoins(Saved::get(Keys::MagnetCost));
    store->OnButtonClick("BuyMagnet");
    EXPECT_EQ(marksShown(0), 3);
    EXPECT_TRUE(marks(0)[2]->activeSelf());
}

TEST_F(Store, CostLabelsShowTheDefaultsAndChangeAtMostOnceASecond) {
    open();
    step(1, kFrame);
    advance(1.05, kFrame);  // the first refresh comes after a second of scene time
    const char* defaults[] = {"1000", "2000", "3000", "4000"};
    for (int u = 0; u < 4; ++u) EXPECT_EQ(costLabel(u)->text, defaults[u]);
    const float refreshed = store->lastTime;

    // The purchase raises the saved price to 2000 at once, but the label may not follow yet.
    setCoins(5000);
    store->OnButtonClick("BuyMagnet");
    EXPECT_EQ(costLabel(0)->text, "1000");
    // Until a full second has passed since the last refresh the label keeps the old price.
    while (eng::Time::timeSinceLevelLoad() + kFrame <= refreshed + 1.0f) {
        // The loop condition looks one frame ahead, so it steps only while the next frame still
        // falls within the second. The short advance after it crosses the limit.
        step(1, kFrame);
        ASSERT_EQ(costLabel(0)->text, "1000") << "at " << eng::Time::timeSinceLevelLoad();
    }
    advance(0.05, kFrame);
    EXPECT_EQ(costLabel(0)->text, "2000");
    EXPECT_GT(store->lastTime, refreshed + 1.0f);
}

TEST_F(Store, MissionCreditPaysForAnUpgradeAndTakesTheSavedCountBelowZero) {
    open();
    step(1, kFrame);
    // The wallet now counts 600 + 500 = 1100, enough for the magnet at 1000 even before the credit
    // grows.
    setCoins(600, 500);
    // Credit paid out on the missions screen since the wallet last looked counts too.
    Saved::set(Keys::AddMissionCoins, 900);
    store->OnButtonClick("BuyMagnet");
    EXPECT_EQ(Saved::get(Keys::MagnetPower), 1);
    EXPECT_EQ(Saved::get(Keys::TotalCoins), -400);
    // Saved coins are 600 - 1000 = -400, and the new credit of 900 brings the total to 500. With
    // the old credit of 500 it would be 100.
    EXPECT_EQ(wallet->totalCoins, 500);
    EXPECT_EQ(onDisk("TotalCoins"), -400);
    EXPECT_EQ(Saved::get(Keys::AddMissionCoins), 900);  // the credit never shrinks

    store->OnButtonClick("BuyMultiplier");  // 2000 > 500
    EXPECT_EQ(Saved::get(Keys::Multiplier), 0);
    EXPECT_EQ(Saved::get(Keys::TotalCoins), -400);
    EXPECT_TRUE(noCoins->activeSelf());
}

TEST_F(Store, OpeningShowsTheButtonsWhenNoAdvertIsWaiting) {
    open();
    step(1, kFrame);
    EXPECT_TRUE(store->ButtonGroup->activeSelf());
    // Hidden by hand so that the direct call to the close handler has something to show again.
    store->ButtonGroup->setActive(false);
    store->OnInterstitialClosed();
    EXPECT_TRUE(store->ButtonGroup->activeSelf());
    store->OnButtonClick("CloseStore");  // the menu flow's, not the store's
    EXPECT_TRUE(screen->activeSelf());
}

TEST_F(Store, AReadyInterstitialShowsFirstAndTheButtonsFollowItsClose) {
    adstest::ScriptedNetworks net;
    net.install();
    adstest::addAdsManager();
    step(1, kFrame);
    // The advert has to be loaded before the store opens, because opening is when the store
    // chooses between showing it and showing the buttons.
    net.ads->lastInterstitial()->reportLoaded();
    step(1, kFrame);
    open();
    step(1, kFrame);
    EXPECT_EQ(net.ads->lastInterstitial()->shows(), 1);
    // The buttons stay hidden while the advert is up, and appear only once its close has been
    // reported and a frame has passed.
    EXPECT_FALSE(store->ButtonGroup->activeSelf());
    net.ads->lastInterstitial()->reportClosed();
    step(1, kFrame);
    EXPECT_TRUE(store->ButtonGroup->activeSelf());
    // The store must drop its subscription after the close, or later adverts would still call into
    // this screen.
    EXPECT_EQ(MobileAdsManager::InterstitialClosed.subscriberCount(), 0u);
}

}  // namespace
