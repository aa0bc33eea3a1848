/*
 * Destroys the whole object behind a touching collider when its tag matches exactly; other
 * contacts are ignored.
 */
#include "run/coin_boost_power.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

void CoinBoostPower::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject() || other->gameObject()->tag() != "Destory") return;
    eng::Log::info("Destory ----");
    eng::GameObject::destroy(other->gameObject());
}
