/*
 * Checks the wallet's two amounts: the saved coin count, which the label shows, and the total that
 * also includes mission credit. Adding and subtracting change the saved count and refresh both at
 * once, while writes made straight to the save show only after UpdateCoins or when the display is
 * activated again. The tests therefore either fill the save before building the wallet or refresh
 * it afterwards. Spending may push the saved count below zero while the credit stays as it was.
 */
#include <gtest/gtest.h>

#include "common/run_types.h"
#include "common/saved_keys.h"
#include "platform/core/game_object.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_label.h"
#include "progress/total_coins.h"
#include "support/engine_fixture.h"

namespace {

class Wallet : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Gives each test its own save in memory, so a key that the test has not set reads as its
        // default.
        eng::SaveStore::openInMemory();
    }
    // The coin display as a scene would have it: the wallet and its label on one panel.
    TotalCoins* makeWallet() {
        eng::World::Batch batch;  // fields are set before Awake and OnEnable, as in a scene build
        display = eng::GameObject::create("TotalCoinsDisplay");
        label = display->addComponent<eng::UiLabel>();
        TotalCoins* w = display->addComponent<TotalCoins>();
        w->TotalCoinstext = label;
        return w;
    }
    // The price tests of the callers: store and roster spend the credit, a continue does not.
    static bool canBuy(const TotalCoins& w, int price) { return w.totalCoins >= price; }
    // Uses the saved count, not the total, so credit cannot pay. The price is 50: 50 saved leaves
    // 0 and is enough, 49 leaves -1 and is not.
    static bool canContinue(TotalCoins& w) { return w.getCoinCount() - GameData::Coin_relive >= 0; }

    eng::GameObject* display = nullptr;
    eng::UiLabel* label = nullptr;
};

TEST_F(Wallet, FreshInstallShowsZeroAndAllowsNoPurchase) {
    TotalCoins* w = makeWallet();
    step();
    EXPECT_EQ(TotalCoins::Static, w);
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(w->totalCoins, 0);
    EXPECT_FALSE(canBuy(*w, Saved::get(Keys::MagnetCost)));
}

TEST_F(Wallet, MissionCreditPaysForAPurchaseThatTakesTheSavedCountNegative) {
    Saved::set(Keys::TotalCoins, 600);
    Saved::set(Keys::AddMissionCoins, 500);
    TotalCoins* w = makeWallet();
    // Holds without a step, since the wallet reads the save as it wakes at the end of
    // makeWallet().
    EXPECT_EQ(w->totalCoins, 1100);
    EXPECT_EQ(label->text, "600");  // the credit is never shown

    ASSERT_TRUE(canBuy(*w, 1000));
    w->SubtractCoins(1000);
    EXPECT_EQ(Saved::get(Keys::TotalCoins), -400);
    EXPECT_EQ(w->getCoinCount(), -400);
    // The credit is added to the negative count: -400 + 500 = 100 is what can still be spent.
    EXPECT_EQ(w->totalCoins, 100);
    EXPECT_EQ(label->text, "-400");
    EXPECT_EQ(Saved::get(Keys::AddMissionCoins), 500);  // the credit never shrinks
}

TEST_F(Wallet, ContinuePriceIsPaidFromSavedCoinsOnly) {
    struct Case {
        int saved;
        int credit;
        bool paid;
        int after;
    };
    // The third case matters most: 49 + 5000 would easily cover the price as a total, yet the
    // continue must be refused.
    const Case cases[] = {{50, 0, true, 0}, {49, 0, false, 49}, {49, 5000, false, 49}, {51, 0, true, 1}};
    TotalCoins* w = makeWallet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        Saved::set(Keys::TotalCoins, c.saved);
        Saved::set(Keys::AddMissionCoins, c.credit);
        // The rows were written behind the wallet's back, so it has to read them again before the
        // price test and the label check.
        w->UpdateCoins();
        EXPECT_EQ(canContinue(*w), c.paid);
        if (canContinue(*w)) w->SubtractCoins(GameData::Coin_relive);
        EXPECT_EQ(Saved::get(Keys::TotalCoins), c.after);
        EXPECT_EQ(label->text, std::to_string(c.after));
    }
}

TEST_F(Wallet, AddingRefreshesAtOnceAndDirectWritesShowOnTheNextActivation) {
    TotalCoins* w = makeWallet();
    w->AddCoins(50);
    EXPECT_EQ(label->text, "50");
    EXPECT_EQ(w->totalCoins, 50);

    // The results screen banks a run's coins straight into the store.
    Saved::set(Keys::TotalCoins, Saved::get(Keys::TotalCoins) + 120);
    // The 120 coins are already in the save, but nothing has told the wallet, so the label still
    // shows the old count.
    EXPECT_EQ(label->text, "50");
    // Switching the display off and on makes the wallet read the save again, giving 50 + 120 =
    // 170.
    display->setActive(false);
    display->setActive(true);
    EXPECT_EQ(label->text, "170");
    EXPECT_EQ(w->totalCoins, 170);
}

TEST_F(Wallet, SumsBeyondTheIntegerRangeStopAtItsEdge) {
    Saved::set(Keys::TotalCoins, 2147483000);
    TotalCoins* w = makeWallet();
    // The true sum is 2147484000, above the largest int, 2147483647; wrapping round would turn a
    // fortune into a debt.
    w->AddCoins(1000);
    EXPECT_EQ(w->getCoinCount(), 2147483647);
    // Written past the wallet without a refresh, so the subtraction must start from the saved
    // count and not from one the wallet kept.
    Saved::set(Keys::TotalCoins, -2147483000);
    w->SubtractCoins(1000);
    // The lowest int is written as a difference because 2147483648 does not fit in an int before
    // the minus sign is applied.
    EXPECT_EQ(w->getCoinCount(), -2147483647 - 1);
}

TEST_F(Wallet, ClearCoinsForgetsEverySavedKey) {
    // Each key gets a value unlike its default, so a row that survived the clearing would show up
    // below.
    Saved::set(Keys::TotalCoins, 900);
    Saved::set(Keys::AddMissionCoins, 1000);
    Saved::set(Keys::BestDistance, 812.5f);
    Saved::set(Keys::SelectedPlayer, 3);
    eng::SaveStore::setInt(Keys::isPlayerPurchased(3), 1);
    Saved::set(Keys::MagnetPower, 2);
    Saved::set(Keys::MagnetCost, 3000);
    Saved::set(Keys::Mission, 4);
    Saved::set(Keys::SoundOn, 0);
    Saved::set(Keys::MusicOn, 0);
    TotalCoins* w = makeWallet();

    w->ClearCoins();
    EXPECT_EQ(Saved::get(Keys::TotalCoins), 0);
    EXPECT_EQ(Saved::get(Keys::AddMissionCoins), 0);
    EXPECT_FLOAT_EQ(Saved::get(Keys::BestDistance), 0.0f);
    EXPECT_EQ(Saved::get(Keys::SelectedPlayer), 0);
    // Asks whether the row exists, which is stricter than reading a 0 that might still be stored.
    EXPECT_FALSE(eng::SaveStore::hasKey(Keys::isPlayerPurchased(3)));
    EXPECT_EQ(Saved::get(Keys::MagnetPower), 0);
    // Forgotten keys fall back to their own defaults, which are not all zero: the price returns to
    // 1000 and the sound switches to 1.
    EXPECT_EQ(Saved::get(Keys::MagnetCost), 1000);
    EXPECT_EQ(Saved::get(Keys::Mission), 0);
    EXPECT_EQ(Saved::get(Keys::SoundOn), 1);
    EXPECT_EQ(Saved::get(Keys::MusicOn), 1);
    EXPECT_EQ(w->totalCoins, 0);
    EXPECT_EQ(label->text, "0");
}

TEST_F(Wallet, StaticIsClearedWhenTheWalletGoes) {
    TotalCoins* w = makeWallet();
    step();
    ASSERT_EQ(TotalCoins::Static, w);
    eng::GameObject::destroy(display);
    // Gives the destruction a frame to take effect before the pointer is checked.
    step();
    EXPECT_EQ(TotalCoins::Static, nullptr);
}

}  // namespace
