/*
 * Drives the roster screen around one shared index, PlayerIndex, which names the cat on show;
 * GameData::CurrentScenePlayer separately names the cat that runs. SelectCat and step move the
 * index and redraw from it, and "Select" copies it into the running cat and the save. Purchases by
 * button, by confirmation panel or by another caller all end in payForShownCat, which does the
 * final checks and acts on the current index, so the index must be right before it is called.
 */
#include "progress/playerselection.h"

#include <charconv>
#include <string>

#include "common/economy_write.h"
#include "common/menu_state.h"
#include "common/run_types.h"
#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"
#include "progress/buy_pop_up.h"
#include "progress/coin_payment.h"

namespace {

// Shortest time between two accepted steps, in seconds of scene time.
constexpr float kStepGuard = 0.3f;

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

// Back in the main menu, the menu flow's record says so: the carousel listens again, and the
// back key asks about leaving rather than closing a roster that is gone.
void backInMainMenu() { MenuShared::currentScreen = MenuScreens::MainMenu; }

void playSound(const char* name) {
    if (SoundController::Static) SoundController::Static->playSoundFromName(name);
}

}  // namespace

bool Playerselection::isOwned(int index) {
    if (index == 0) return true;
    if (!validIndex(index)) return false;
    // A missing key reads as 0, and a stored value other than 1 does not count as owned.
    return eng::SaveStore::getInt(Keys::isPlayerPurchased(index), 0) == 1;
}

void Playerselection::Start() {
    if (playerCamera) CamStartPos = playerCamera->localPosition();
    PlayerIndex = 0;
    // SelectCat takes names counted from 1, hence the added one: a pending index of 4 is passed as
    // "5" and becomes PlayerIndex 4 again.
    SelectCat(mOpenOn >= 0 ? std::to_string(mOpenOn + 1) : std::string("1"));
    mOpenOn = -1;
}

void Playerselection::openOnCat(int index) {
    if (!validIndex(index)) return;
    if (started()) {
        SelectCat(std::to_string(index + 1));
    } else {
        // Start resets PlayerIndex, so a choice made before it has to wait here to survive.
        mOpenOn = index;
    }
}

void Playerselection::OnEnable() { showBadge(); }

void Playerselection::showBadge() { setShown(SelectedSprite, GameData::CurrentScenePlayer == PlayerIndex); }

void Playerselection::OnButtonClick(std::string_view buttonName) {
    if (buttonName == "Select") {
        playSound("Click");
        // Only an owned cat runs; the select button shows for no other.
        if (!isOwned(PlayerIndex)) return;
        GameData::CurrentScenePlayer = PlayerIndex;
        Saved::set(Keys::SelectedPlayer, PlayerIndex);
        setShown(SelectedSprite, true);
    } else if (buttonName == "Previous") {
        playSound("Click");
        showPreviousPlayer();
    } else if (buttonName == "Next") {
        playSound("Click");
        showNextPlayer();
    } else if (buttonName == "Buy") {
        playSound("Click");
        // The index is tested before Roster is read, which keeps the lookup in range. With 2999
        // coins and a price of 3000 this is false, and purchasePlayer then brings up the
        // not-enough-coins panel.
        const bool canConfirm = buyPopUpMenuParent && PlayerIndex > 0 && validIndex(PlayerIndex) &&
                                !isOwned(PlayerIndex) && CoinPayment::spendable() >= Roster[PlayerIndex].price;
        if (!canConfirm) {
            // Too few coins (or no confirmation panel): the roster's own purchase decides.
            purchasePlayer();
            return;
        }
        buyPopUP::PlayerCost = Roster[PlayerIndex].price;
        setShown(buyPopUpMenuParent, true);
    } else if (buttonName == "Back") {
        playSound("Click");
        setShown(PlayerSelectionMenu, false);
        setShown(MainMenuParent, true);
        backInMainMenu();
    } else if (buttonName == "BackMainPanel") {
        playSound("Click");
        setShown(PlayerSelectionMenu, false);
        setShown(MainMenuParent, true);
        setShown(PlayersParent, true);
        backInMainMenu();
    }
}

void Playerselection::SelectCat(std::string_view name) {
    int n = 0;
    const auto parsed = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be a number in range: "3" gives index 2, while "3x", "0" and "8" leave
    // the index alone.
    if (parsed.ec == std::errc() && parsed.ptr == name.data() + name.size() && n >= 1 && n <= kCatCount)
        PlayerIndex = n - 1;
    playSound("Cat");
    SetCatLayerDefault();
    showcarINFO();
    eng::Log::info("PlayerIndex = " + std::to_string(PlayerIndex));
    showBadge();
}

void Playerselection::SetCatLayerDefault() {
    for (eng::GameObject* model : PlayerMeshObjs) setShown(model, false);
    if (PlayerIndex >= 0 && PlayerIndex < static_cast<int>(PlayerMeshObjs.size()))
        setShown(PlayerMeshObjs[static_cast<std::size_t>(PlayerIndex)], true);
}

void Playerselection::showcarINFO() {
    if (!validIndex(PlayerIndex)) return;
    const Cat& cat = Roster[static_cast<std::size_t>(PlayerIndex)];
    if (PlayerNameText) PlayerNameText->setText(cat.name);
    if (PlayerPriceDisplayText) PlayerPriceDisplayText->setText(cat.priceLabel);
    const bool owned = isOwned(PlayerIndex);
    setShown(playButton, owned);
    setShown(buyButton, !owned);
}

void Playerselection::showPreviousPlayer() { step(-1); }

void Playerselection::showNextPlayer() { step(+1); }

void Playerselection::step(int by) {
    const float now = eng::Time::timeSinceLevelLoad();
    // Ignored steps do not restart the wait: after a step at 5.0 s, one at 5.2 is dropped and one
    // at 5.35 is taken.
    if (now - lastSwipeTime < kStepGuard) return;
    PlayerIndex += by;
    // The index stops at both ends and does not wrap round; a step at an end still redraws and
    // restarts the wait.
    if (PlayerIndex < 0) PlayerIndex = 0;
    if (PlayerIndex > kCatCount - 1) PlayerIndex = kCatCount - 1;
    lastSwipeTime = now;
    showcarINFO();
}

void Playerselection::purchasePlayer() {
    if (PlayerIndex < 1 || !validIndex(PlayerIndex)) return;
    payForShownCat(Roster[static_cast<std::size_t>(PlayerIndex)].price);
}

bool Playerselection::payForShownCat(int price) {
    // Testing ownership here makes a repeated call harmless: the first purchase sets the key, so a
    // second returns before any coins are charged.
    if (PlayerIndex < 1 || !validIndex(PlayerIndex) || isOwned(PlayerIndex)) return false;
    if (CoinPayment::spendable() < price) {
        setShown(UnsufficentCoinsForPlayerselection, true);
        setShown(PlayerSelectionMenu, false);
        return false;
    }
    const std::string owned = Keys::isPlayerPurchased(PlayerIndex);
    eng::SaveStore::setInt(owned, 1);
    CoinPayment::pay(price);
    // Comes after both the ownership key and the charge are set; committing between them could
    // store one without the other.
    CoinPayment::commit(EconomyKind::Cat, price, owned, 1);
    setShown(playButton, true);
    setShown(buyButton, false);
    return true;
}
