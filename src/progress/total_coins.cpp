/*
 * Keeps the coin count in the saved keys; totalCoins and the label are copies that UpdateCoins
 * rewrites after each change made here. Start also offers the wallet through
 * CoinWalletPort::Static, and OnDestroy withdraws it.
 */
#include "progress/total_coins.h"

#include <cstdint>
#include <limits>

#include "common/saved_keys.h"
#include "platform/app/engine.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_label.h"

namespace {

// The saved count is a signed 32-bit value; sums past its range stop at the edge instead of wrapping.
int clampedSum(int a, int64_t b) {
    // Added in 64 bits: 2147483647 + 1 becomes 2147483648, which is then cut back to 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

void TotalCoins::OnEnable() { UpdateCoins(); }

void TotalCoins::Start() {
    registerInstance();
    CoinWalletPort::Static = this;
}

void TotalCoins::OnDestroy() {
    // Another wallet may have registered since, and its pointer must stay.
    if (CoinWalletPort::Static == this) CoinWalletPort::Static = nullptr;
}

void TotalCoins::UpdateCoins() {
    const int saved = Saved::get(Keys::TotalCoins);
    totalCoins = clampedSum(saved, Saved::get(Keys::AddMissionCoins));
    // The label leaves out the mission credit: 500 saved and 200 credit show 500, while totalCoins
    // is 700.
    if (TotalCoinstext) TotalCoinstext->setNumber(saved);
}

void TotalCoins::AddCoins(int amount) {
    Saved::set(Keys::TotalCoins, clampedSum(Saved::get(Keys::TotalCoins), amount));
    UpdateCoins();
}

void TotalCoins::SubtractCoins(int amount) {
    // Widened before negating, because the lowest int has no positive counterpart in 32 bits.
    Saved::set(Keys::TotalCoins, clampedSum(Saved::get(Keys::TotalCoins), -static_cast<int64_t>(amount)));
    UpdateCoins();
}

int TotalCoins::getCoinCount() { return Saved::get(Keys::TotalCoins); }

void TotalCoins::ClearCoins() {
    eng::SaveStore::deleteAll();
    UpdateCoins();
}
