/*
 * Activates the coins by list position, then one random extra.
 */
#include "track/coin_random_activation.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"

void CoinRandomActivation::Start() {
    const int n = static_cast<int>(coins.size());
    // The signed count matters: with one or two coins the bound is zero or negative and the loop
    // is skipped.
    for (int i = 0; i < n - 2; ++i)
        if (eng::GameObject* c = coins[static_cast<std::size_t>(i)].get()) c->setActive(true);
    if (n == 0) return;
    // With 10 coins, 0 to 7 are already shown, so an extra one appears in 2 of 10 draws.
    if (eng::GameObject* c = coins[static_cast<std::size_t>(eng::Random::range(0, n))].get()) c->setActive(true);
}
