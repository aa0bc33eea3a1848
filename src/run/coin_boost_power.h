// The bonus jet pack's clearing volume: loose clutter tagged exactly "Destory" that lies in it
// is removed at once, so the bonus stands in the open. Obstacle roots ("Destroy") stay.
#pragma once
#include "platform/core/component.h"

namespace eng {
class Collider;
}

class CoinBoostPower : public eng::Component {
public:
    void OnTriggerEnter(eng::Collider* other) override;
};
