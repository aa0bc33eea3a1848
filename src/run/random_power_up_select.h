// On barrels and pots: every sixth such object that starts leaves a random power-up at its own
// position for 20 s and counts it in "brokenCount". The count is process-wide and carries over
// between runs until it comes round.
#pragma once
#include "platform/core/component.h"
#include "platform/core/static_reset.h"

class RandomPowerUpSelect : public eng::Component {
public:
    static inline int ObjectCount = 0;

    void Start() override;

    static void resetStatics() { ObjectCount = 0; }
};

ENG_RESET_STATICS(&RandomPowerUpSelect::resetStatics);
