/*
 * Plays through the cat shop by button names and taps: the roster, its purchase confirmation, the
 * not-enough-coins panels and the display of the current cat. "Buy" leads to the confirmation,
 * whose "YES" charges the coins and saves ownership, or to the not-enough-coins panel, which leads
 * back to the roster; making a cat the runner is a separate step, "Select". The browsed index and
 * the current runner are static and outlive the objects, so tests set them by hand where they
 * matter. Tests that build screens in a loop destroy the old set and step a frame before the next
 * round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/menu_state.h"
#include "common/run_types.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/ui_label.h"
#include "progress/buy_pop_up.h"
#include "progress/playerselection.h"
#include "progress/show_current_player.h"
#include "progress/store_menu.h"
#include "progress/unsufficent_coins_panels.h"
#include "shop_fixture.h"

namespace {

using shoptest::kFrame;

class Roster : public shoptest::ShopTest {
protected:
    // The roster screen, its not-enough-coins panel and the purchase confirmation, wired as a
    // scene wires them; the roster opened from the main menu.
    void open(bool withConfirmation = true) {
        {
            // The roster is created active, so the batch has to cover all of the wiring. It ends
            // with this inner scope, before the first frame is stepped.
            eng::World::Batch batch;
            mainMenu = object("MainMenu", nullptr, false);
            players = object("PlayersParent", nullptr, false);
            screen = object("PlayerSelection");
            roster = screen->addComponent<Playerselection>();
            roster->PlayerSelectionMenu = screen;
            roster->MainMenuParent = mainMenu;
            roster->PlayersParent = players;
            roster->buyButton = object("Buy", screen);
            roster->playButton = object("Select", screen);
            roster->SelectedSprite = object("SelectedSprite", screen, false);
            roster->PlayerNameText = object("Name", screen)->addComponent<eng::UiLabel>();
            roster->PlayerPriceDisplayText = object("Price", screen)->addComponent<eng::UiLabel>();
            // The models start visible, so modelShown answers 99 until the roster has hidden all
            // but one.
            for (int i = 0; i < Playerselection::kCatCount; ++i)
                roster->PlayerMeshObjs.push_back(object(("Cat" + std::to_string(i)).c_str()));

            noCoins = object("UnsufficentCoinsForPlayerselection", nullptr, false);
            auto* okHandler = noCoins->addComponent<UnsufficentCoinsForPlayerselection>();
            okHandler->UnsufficentCoinsForPlayerselectionMenu = noCoins;
            // The panel's button closes it and shows this object, which is how a refused purchase
            // gets back to the roster.
            okHandler->followUp = screen;
            roster->UnsufficentCoinsForPlayerselection = noCoins;

            popUpPanel = object("buyPopUP", nullptr, false);
            popUp = popUpPanel->addComponent<buyPopUP>();
            popUp->PlayerSelectionMenuParent = screen;
            popUp->buyPopUpMenuParent = popUpPanel;
            // The same two buttons the roster uses, so that after "YES" the select button can take
            // the place of the buy button.
            popUp->SelectBtn = roster->playButton;
            popUp->BuyBtn = roster->buyButton;
            popUp->roster = roster;
            // Left unset, "Buy" purchases at once without asking; the purchase test covers both
            // ways.
            if (withConfirmation) roster->buyPopUpMenuParent = popUpPanel;
        }
        MenuShared::currentScreen = MenuScreens::SelectPlayer;
        step(1, kFrame);
    }
    // Shows cat `index` the way a tap on its picture does.
    void show(int index) { roster->SelectCat(std::to_string(index + 1)); }
    // Gives the index of the one visible model, -1 when none is visible and 99 when several are,
    // so a model left on by mistake cannot pass for a right answer.
    int modelShown() const {
        int shown = -1;
        for (std::size_t i = 0; i < roster->PlayerMeshObjs.size(); ++i)
            if (roster->PlayerMeshObjs[i]->activeSelf()) shown = shown < 0 ? static_cast<int>(i) : 99;
        return shown;
    }
    bool buyShown() const { return roster->buyButton->activeSelf(); }
    bool selectShown() const { return roster->playButton->activeSelf(); }
    // "Buy", then "YES" on the confirmation when it opened.
    void buyAndConfirm() {
        // The confirmation stays closed when the coins fall short or when none is wired, so the
        // second click is made only if it opened. That lets one helper serve refused, direct and
        // confirmed purchases.
        roster->OnButtonClick("Buy");
        if (popUpPanel->activeSelf()) popUp->OnButtonClick("YES");
    }

    eng::GameObject* mainMenu = nullptr;
    eng::GameObject* players = nullptr;
    eng::GameObject* screen = nullptr;
    eng::GameObject* noCoins = nullptr;
    eng::GameObject* popUpPanel = nullptr;
    Playerselection* roster = nullptr;
    buyPopUP* popUp = nullptr;
};

TEST_F(Roster, OpeningShowsTheFreeCatWithTheBadgeOnlyWhenItIsTheSelectedOne) {
    for (int selected : {0, 3}) {
        SCOPED_TRACE(selected);
        Playerselection::PlayerIndex = 5;  // left over from a roster of an earlier scene
        GameData::CurrentScenePlayer = selected;
        open();
        EXPECT_EQ(Playerselection::PlayerIndex, 0);
        EXPECT_EQ(roster->PlayerNameText->text, "Abyssinian");
        EXPECT_EQ(roster->PlayerPriceDisplayText->text, "FREE ");
        EXPECT_TRUE(selectShown());
        EXPECT_FALSE(buyShown());
        EXPECT_EQ(modelShown(), 0);
        // Opening shows cat 0 whichever cat is selected, so the badge is expected for selection 0
        // and not for 3.
        EXPECT_EQ(roster->SelectedSprite->activeSelf(), selected == 0);
        EXPECT_EQ(lastSound(), "Cat");
        EXPECT_TRUE(logged("PlayerIndex = 0"));
        // open() creates a whole new set of objects, so this round's set has to go first.
        for (eng::GameObject* o : {mainMenu, players, screen, noCoins, popUpPanel}) eng::GameObject::destroy(o);
        step(1, kFrame);
    }
}

TEST_F(Roster, StepsStopAtBothEndsAndTwoWithinAThirdOfASecondMoveOneCat) {
    open();
    advance(0.4, kFrame);
    // Already at the first cat: the index stays, but the click is still heard.
    roster->OnButtonClick("Previous");
    EXPECT_EQ(Playerselection::PlayerIndex, 0);
    EXPECT_EQ(lastSound(), "Click");

    advance(0.4, kFrame);
    roster->OnButtonClick("Next");
    // Comes in the same frame as the accepted step before it and is dropped.
    roster->OnButtonClick("Next");
    EXPECT_EQ(Playerselection::PlayerIndex, 1);
    EXPECT_EQ(roster->PlayerNameText->text, "American Shorthair");
    EXPECT_EQ(roster->PlayerPriceDisplayText->text, "1000 ");
    EXPECT_TRUE(buyShown());
    EXPECT_FALSE(selectShown());
    // About 0.28 s after the accepted step is too soon, and 0.04 s more is enough. The press
    // refused in between therefore does not start the wait again.
    advance(0.28, kFrame);
    roster->OnButtonClick("Next");
    EXPECT_EQ(Playerselection::PlayerIndex, 1);
    advance(0.04, kFrame);
    roster->OnButtonClick("Next");
    EXPECT_EQ(Playerselection::PlayerIndex, 2);

    // From index 2, four presses reach the last cat at 6 and the other four must leave it there.
    // Each wait is long enough for the press to count.
    for (int i = 0; i < 8; ++i) {
        advance(0.35, kFrame);
        roster->OnButtonClick("Next");
    }
    EXPECT_EQ(Playerselection::PlayerIndex, 6);
    EXPECT_EQ(roster->PlayerNameText->text, "Tonkinese");
    EXPECT_EQ(roster->PlayerPriceDisplayText->text, "7000 ");
    // Steps change the words and the buttons only: the model is the one last tapped.
    EXPECT_EQ(modelShown(), 0);
}

TEST_F(Roster, ACatIsBoughtWithExactlyItsPriceAndRefusedOneCoinShort) {
    struct Case {
        bool confirmation;
        int cat;
    };
    // Cat 3 goes through the confirmation; cat 6, the last one, is bought directly.
    for (const Case c : {Case{true, 3}, Case{false, 6}}) {
        SCOPED_TRACE(c.cat);
        open(c.confirmation);
        GameData::CurrentScenePlayer = 0;
        // Taken from the game's own table, so the check of exact price against one coin less holds
        // whatever the cat costs.
        const int price = Playerselection::Roster[static_cast<std::size_t>(c.cat)].price;
        const std::string key = Keys::isPlayerPurchased(c.cat);
        show(c.cat);

        // One coin short is refused on "Buy" itself: the confirmation does not open, and the
        // not-enough-coins panel replaces the roster.
        setCoins(price - 1);
        buyAndConfirm();
        EXPECT_FALSE(popUpPanel->activeSelf());
        EXPECT_TRUE(noCoins->activeSelf());
        EXPECT_FALSE(screen->activeSelf());
        EXPECT_EQ(Saved::get(Keys::TotalCoins), price - 1);
        EXPECT_EQ(eng::SaveStore::getInt(key, 0), 0);
        noCoins->getComponent<UnsufficentCoinsForPlayerselection>()->OnButtonClick("ok");
        EXPECT_TRUE(screen->activeSelf());
        EXPECT_FALSE(noCoins->activeSelf());

        setCoins(price);
        // Read after the refused attempt, so a rise belongs to the purchase.
        const int syncs = save->syncs;
        roster->OnButtonClick("Buy");
        if (c.confirmation) {
            ASSERT_TRUE(popUpPanel->activeSelf());
            EXPECT_EQ(buyPopUP::PlayerCost, price);
            EXPECT_EQ(Saved::get(Keys::TotalCoins), price);  // nothing until "YES"
            popUp->OnButtonClick("YES");
            EXPECT_FALSE(popUpPanel->activeSelf());
            EXPECT_EQ(lastSound(), "Click");
        }
        EXPECT_EQ(Saved::get(Keys::TotalCoins), 0);
        EXPECT_EQ(eng::SaveStore::getInt(key, 0), 1);
        EXPECT_EQ(onDisk(key), 1);
        // The default of -1 tells a stored zero from a row that was not written.
        EXPECT_EQ(onDisk("TotalCoins", -1), 0);
        EXPECT_GT(save->syncs, syncs);
        EXPECT_TRUE(screen->activeSelf());
        EXPECT_TRUE(selectShown());
        EXPECT_FALSE(buyShown());
        // Bought, not selected: only "Select" makes it the runner.
        EXPECT_EQ(GameData::CurrentScenePlayer, 0);
        EXPECT_EQ(Saved::get(Keys::SelectedPlayer), 0);
        // A second "Buy" of an owned cat charges nothing.
        setCoins(50000);
        // The buy button is hidden by now, but the handler is called directly, so it has to check
        // ownership itself.
        buyAndConfirm();
        EXPECT_EQ(Saved::get(Keys::TotalCoins), 50000);
        for (eng::GameObject* o : {mainMenu, players, screen, noCoins, popUpPanel}) eng::GameObject::destroy(o);
        step(1, kFrame);
    }
}

TEST_F(Roster, YesNeverTakesTheSpendableBalanceBelowZero) {
    open();
    show(2);  // 3000
    // The confirmation asked for with enough coins, which then went elsewhere.
    setCoins(3000);
    roster->OnButtonClick("Buy");
    ASSERT_TRUE(popUpPanel->activeSelf());
    // One coin below the price after the confirmation has opened: "YES" has to check the balance
    // again instead of relying on the check made by "Buy".
    setCoins(2999);
    popUp->OnButtonClick("YES");
    EXPECT_EQ(Saved::get(Keys::TotalCoins), 2999);
    EXPECT_EQ(eng::SaveStore::getInt(Keys::isPlayerPurchased(2), 0), 0);
    EXPECT_TRUE(noCoins->activeSelf());
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(popUpPanel->activeSelf());

    // Mission credit counts: the saved count goes negative, the spendable balance does not.
    noCoins->setActive(false);
    screen->setActive(true);
    // 1000 coins and 2000 credit make 3000 spendable, exactly the price. The charge falls on the
    // saved coins alone, 1000 - 3000 = -2000, and with the credit that comes to 0.
    setCoins(1000, 2000);
    roster->OnButtonClick("Buy");
    popUp->OnButtonClick("YES");
    EXPECT_EQ(Saved::get(Keys::TotalCoins), -2000);
    EXPECT_EQ(wallet->totalCoins, 0);
    EXPECT_EQ(eng::SaveStore::getInt(Keys::isPlayerPurchased(2), 0), 1);
}

TEST_F(Roster, NoAndTheBackKeyCloseTheConfirmationWithoutBuying) {
    open();
    show(4);
    // Enough for this cat, so the confirmation opens and there is a purchase to call off.
    setCoins(9000);
    roster->OnButtonClick("Buy");
    popUp->OnButtonClick("NO");
    EXPECT_FALSE(popUpPanel->activeSelf());
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(lastSound(), "Click");

    // The back key: Escape (a phone's back key) or a gamepad's B.
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad B" : "Escape");
        roster->OnButtonClick("Buy");
        ASSERT_TRUE(popUpPanel->activeSelf());
        if (pad) {
            eng::Input::padButtonEvent(0, eng::PadButton::B, true);
        } else {
            eng::Input::keyEvent(eng::Key::Escape, true);
        }
        step(1, kFrame);
        // Both are released whichever was pressed, so the next round starts with nothing held
        // down.
        eng::Input::keyEvent(eng::Key::Escape, false);
        eng::Input::padButtonEvent(0, eng::PadButton::B, false);
        EXPECT_FALSE(popUpPanel->activeSelf());
        // The back key closes the confirmation alone; the roster behind it must not react to the
        // same press.
        EXPECT_TRUE(screen->activeSelf());
        EXPECT_EQ(Saved::get(Keys::TotalCoins), 9000);
        EXPECT_EQ(eng::SaveStore::getInt(Keys::isPlayerPurchased(4), 0), 0);
    }
}

TEST_F(Roster, SelectMakesTheShownOwnedCatTheRunnerAndSavesIt) {
    // Ownership is saved before the roster opens, as it would be from an earlier session.
    eng::SaveStore::setInt(Keys::isPlayerPurchased(3), 1);
    eng::SaveStore::setInt(Keys::isPlayerPurchased(5), 2);  // only 1 means owned
    open();
    show(3);
    EXPECT_FALSE(roster->SelectedSprite->activeSelf());
    EXPECT_TRUE(selectShown());
    roster->OnButtonClick("Select");
    EXPECT_EQ(GameData::CurrentScenePlayer, 3);
    EXPECT_EQ(Saved::get(Keys::SelectedPlayer), 3);
    EXPECT_TRUE(roster->SelectedSprite->activeSelf());
    EXPECT_EQ(lastSound(), "Click");

    show(5);
    EXPECT_TRUE(buyShown());
    EXPECT_FALSE(roster->SelectedSprite->activeSelf());
    roster->OnButtonClick("Select");  // no select button shows for it; nothing changes either
    EXPECT_EQ(GameData::CurrentScenePlayer, 3);
    EXPECT_EQ(Saved::get(Keys::SelectedPlayer), 3);

    // Back on the selected cat the badge shows again, also when the roster is reopened.
    show(3);
    EXPECT_TRUE(roster->SelectedSprite->activeSelf());
    screen->setActive(false);
    screen->setActive(true);
    EXPECT_TRUE(roster->SelectedSprite->activeSelf());
}

// 0 and 8 lie just outside the range, and "3a" must not be read as 3. A rejected name keeps the
// index but still redraws and plays the cat's sound.
TEST_F(Roster, TapsOnACatOutsideOneToSevenRedrawTheCatShown) {
    open();
    show(4);
    for (const char* name : {"0", "8", "-1", "x", "", "3a"}) {
        SCOPED_TRACE(name);
        // Clears the sounds of earlier taps, so the "Cat" expected below has to come from this
        // one.
        mixer().clear();
        // Hidden by hand, so finding it visible again proves the redraw.
        roster->PlayerMeshObjs[4]->setActive(false);
        roster->SelectCat(name);
        EXPECT_EQ(Playerselection::PlayerIndex, 4);
        EXPECT_EQ(modelShown(), 4);
        EXPECT_EQ(lastSound(), "Cat");
    }
}

// Both buttons close the roster and show the main menu; only "BackMainPanel" also brings back the
// players' parent object.
TEST_F(Roster, BackButtonsReturnToTheMainMenu) {
    open();
    roster->OnButtonClick("Back");
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(mainMenu->activeSelf());
    EXPECT_FALSE(players->activeSelf());
    screen->setActive(true);
    mainMenu->setActive(false);
    roster->OnButtonClick("BackMainPanel");
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(mainMenu->activeSelf());
    EXPECT_TRUE(players->activeSelf());
}

// The two panels answer to names that differ only in case, "Ok" for the store and "ok" for the
// roster, so each is also sent the other's name and must stay open.
TEST_F(Roster, NotEnoughCoinsPanelsShowTheirFollowUpOnTheirOwnButtonOnly) {
    eng::GameObject* store = object("StoreMenu", nullptr, false);
    eng::GameObject* panel = object("UnSufficentCoinsMenu");
    auto* storeNoCoins = panel->addComponent<UnsufficentCoinsMenu>();
    storeNoCoins->UnsufficentMenu = panel;
    storeNoCoins->followUp = store;
    step(1, kFrame);
    storeNoCoins->OnButtonClick("ok");  // the roster panel's name
    EXPECT_TRUE(panel->activeSelf());
    storeNoCoins->OnButtonClick("Ok");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(store->activeSelf());
    EXPECT_EQ(lastSound(), "Click");

    open();
    noCoins->setActive(true);
    screen->setActive(false);
    auto* rosterNoCoins = noCoins->getComponent<UnsufficentCoinsForPlayerselection>();
    rosterNoCoins->OnButtonClick("Ok");
    EXPECT_TRUE(noCoins->activeSelf());
    rosterNoCoins->OnButtonClick("ok");
    EXPECT_FALSE(noCoins->activeSelf());
    EXPECT_TRUE(screen->activeSelf());
}

class CurrentPlayer : public shoptest::ShopTest {
protected:
    // The batch lasts until the function returns, so the component has its full list of cats
    // before the batch ends. Only the first cat starts visible; any other one showing is the
    // component's doing.
    ShowCurrentPlayer* build() {
        eng::World::Batch batch;
        eng::GameObject* parent = object("PlayersParent");
        auto* show = parent->addComponent<ShowCurrentPlayer>();
        for (int i = 0; i < 7; ++i) show->Players.push_back(object("Cat", parent, i == 0));
        return show;
    }
    // Same answers as modelShown above: an index, -1 for none, 99 for several.
    static int shown(const ShowCurrentPlayer* s) {
        int n = -1;
        for (std::size_t i = 0; i < s->Players.size(); ++i)
            if (s->Players[i]->activeSelf()) n = n < 0 ? static_cast<int>(i) : 99;
        return n;
    }
};

TEST_F(CurrentPlayer, TheSavedSelectionIsRestoredAndItsCatShown) {
    struct Case {
        int saved;
        int runs;
    };
    // Seven cats make 0 to 6 valid. The saved 9 and -1 fall outside and fall back to cat 0.
    for (const Case c : {Case{4, 4}, Case{0, 0}, Case{6, 6}, Case{9, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.saved);
        Saved::set(Keys::SelectedPlayer, c.saved);
        // A leftover runner that no case expects, so it has to be replaced from the save.
        GameData::CurrentScenePlayer = 2;
        ShowCurrentPlayer* s = build();
        EXPECT_EQ(ShowCurrentPlayer::main, s);
        EXPECT_EQ(GameData::CurrentScenePlayer, c.runs);
        EXPECT_EQ(shown(s), c.runs);
        EXPECT_EQ(s->player(c.runs), s->Players[static_cast<std::size_t>(c.runs)]);
        // One past the last cat gives null instead of reading beyond the list.
        EXPECT_EQ(s->player(7), nullptr);
        // Shown again after the roster (which hides them), it shows the cat chosen meanwhile.
        s->gameObject()->setActive(false);
        // The save still holds the case's value, so showing cat 5 means that a later showing
        // follows the current runner and does not read the save again.
        GameData::CurrentScenePlayer = 5;
        s->gameObject()->setActive(true);
        EXPECT_EQ(shown(s), 5);
        eng::GameObject::destroy(s->gameObject());
        step(1, kFrame);
    }
}

}  // namespace
