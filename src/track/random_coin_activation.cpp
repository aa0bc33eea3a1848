/*
 * Start draws one of four numbers and activates the matching group if its handle still resolves;
 * with fewer than two groups it logs a warning and shows none.
 */
#include "track/random_coin_activation.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

void RandomCoinActivation::Start() {
    if (coinsGroup.size() < 2) {
        eng::Log::warning("RandomCoinActivation: '" + gameObject()->name() + "' needs two coin groups");
        return;
    }
    // 1 and 2 of 1..4 show the second group, 3 and 4 the first.
    const int r = eng::Random::range(1, 5);
    if (eng::GameObject* group = (r < 3 ? coinsGroup[1] : coinsGroup[0]).get()) group->setActive(true);
}
