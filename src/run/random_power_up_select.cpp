/*
 * Counts starting objects in a shared static and swaps every sixth one's turn for a randomly
 * chosen, short-lived power-up.
 */
#include "run/random_power_up_select.h"

#include <string>

#include "common/saved_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/pool/templates.h"
#include "run/game_controller.h"

namespace {
constexpr int kEvery = 6;
constexpr float kLife = 20.0f;
}  // namespace

void RandomPowerUpSelect::Start() {
    ++ObjectCount;
    if (ObjectCount < kEvery) return;
    const GameController* gc = GameController::Static;
    // Leaving here keeps the count at six or more, so the next object to start tries again.
    if (!gc || gc->powerUps.empty()) {
        ENG_WARN_ONCE("RandomPowerUpSelect: no run controller power-ups to leave");
        return;
    }
    // The upper bound is exclusive: four templates give 0 to 3.
    const int r = eng::Random::range(0, static_cast<int>(gc->powerUps.size()));
    // The template's own rotation, at this object's position.
    if (eng::GameObject* o = eng::Templates::instantiate(gc->powerUps[static_cast<std::size_t>(r)])) {
        o->transform()->setPosition(transform()->position());
        eng::GameObject::destroy(o, kLife);
    }
    Saved::set(Keys::brokenCount, Saved::get(Keys::brokenCount) + 1);
    ObjectCount = 0;
}
