/*
 * Goes through the live TotalCoins when there is one and through the saved keys otherwise, with
 * the fallback sums done in 64 bits and clamped to int.
 */
#include "progress/coin_payment.h"

#include <cstdint>
#include <limits>

#include "common/saved_keys.h"
#include "progress/total_coins.h"

namespace CoinPayment {

int spendable() {
    if (TotalCoins* wallet = TotalCoins::Static) {
        wallet->UpdateCoins();
        return wallet->totalCoins;
    }
    const int64_t sum = static_cast<int64_t>(Saved::get(Keys::TotalCoins)) + Saved::get(Keys::AddMissionCoins);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void pay(int price) {
    if (TotalCoins* wallet = TotalCoins::Static) {
        wallet->SubtractCoins(price);
        return;
    }
    // Mission credit counts as spendable but is not reduced here, so the saved count may go
    // negative: 200 saved and 500 credit cover a price of 600, leaving -400 saved and 100
    // spendable.
    const int64_t left = static_cast<int64_t>(Saved::get(Keys::TotalCoins)) - price;
    Saved::set(Keys::TotalCoins, left < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                                         : static_cast<int>(left));
}

void commit(EconomyKind kind, int price, std::string_view item, int itemValue) {
    Saved::commitEconomy(kind, price, item, itemValue);
}

}  // namespace CoinPayment
