/*
 * Makes at most one purchase per call. It scans the store's upgrades first and the unowned cats
 * second, and both scans share one running lowest price, so a single winner is left at the end. An
 * upgrade is bought through a StoreMenu method, a cat through payForShownCat, which acts on the
 * static PlayerIndex. A refused purchase returns false.
 */
#include "progress/auto_shopper.h"

#include "common/saved_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "progress/coin_payment.h"
#include "progress/playerselection.h"
#include "progress/store_menu.h"

namespace {

struct StoreItem {
    const SavedKey<int>& level;
    const SavedKey<int>& price;
    void (StoreMenu::*buy)();
};

const StoreItem kStore[] = {
    {Keys::MagnetPower, Keys::MagnetCost, &StoreMenu::IncraseMagnetPower},
    {Keys::Multiplier, Keys::MultiplierCost, &StoreMenu::IncraseMultipiler},
    {Keys::Fly, Keys::FlyCost, &StoreMenu::IncreaseFlyPower},
    {Keys::Jump, Keys::JumpCost, &StoreMenu::IncreaseJumpPower},
};

}  // namespace

bool AutoShopper::buyOne() {
    StoreMenu* store = eng::GameObject::findObjectOfType<StoreMenu>(true);
    Playerselection* roster = eng::GameObject::findObjectOfType<Playerselection>(true);
    const int balance = CoinPayment::spendable();
    const StoreItem* upgrade = nullptr;
    int cat = -1;
    int best = 0;
    if (store) {
        for (const StoreItem& item : kStore) {
            const int price = Saved::get(item.price);
            if (Saved::get(item.level) >= StoreMenu::kTopLevel || price > balance) continue;
            if (!upgrade || price < best) {
                upgrade = &item;
                best = price;
            }
        }
    }
    if (roster) {
        for (int i = 1; i < Playerselection::kCatCount; ++i) {
            const int price = Playerselection::Roster[static_cast<std::size_t>(i)].price;
            // A cat must be strictly cheaper than the choice so far: with an upgrade at 1000
            // chosen, the cat at 1000 is passed over.
            if (Playerselection::isOwned(i) || price > balance || ((upgrade || cat >= 0) && price >= best)) continue;
            cat = i;
            best = price;
        }
    }
    if (cat >= 0) {
        const int shown = Playerselection::PlayerIndex;
        // payForShownCat buys whichever cat PlayerIndex names, so the index is borrowed for the
        // call and then put back.
        Playerselection::PlayerIndex = cat;
        const bool bought = roster->payForShownCat(best);
        Playerselection::PlayerIndex = shown;
        if (bought) eng::Log::info(eng::logText("autoplay: bought cat ", cat, " for ", best));
        return bought;
    }
    if (!upgrade) return false;
    const int level = Saved::get(upgrade->level);
    (store->*upgrade->buy)();
    // The buy methods return nothing, so a rise in the saved level is the proof of purchase.
    const bool bought = Saved::get(upgrade->level) > level;
    if (bought) eng::Log::info(eng::logText("autoplay: bought ", upgrade->level.name, " level ", level + 1, " for ", best));
    return bought;
}
