// How the store and the roster pay: the spendable balance is the wallet's (saved coins plus the
// mission credit), refreshed first so credit earned on another screen of this scene counts; the
// price is charged to the saved count through the wallet's SubtractCoins. A scene without a
// wallet pays from the save directly. commit() puts the purchase on the disk at once.
#pragma once

#include <string_view>

#include "common/economy_write.h"

namespace CoinPayment {

// Saved "TotalCoins" plus "AddMissionCoins", as the wallet computes it.
int spendable();
// Charges `price` to the saved coin count (no test: the caller has decided).
void pay(int price);
// A purchase reaches the disk before the frame ends (Saved::commitEconomy).
void commit(EconomyKind kind, int price, std::string_view item, int itemValue);

}  // namespace CoinPayment
