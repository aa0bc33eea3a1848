// What the advert components need of the coin wallet above them: adding a reward. The wallet
// (TotalCoins) implements it and registers itself in Static before its first frame; it clears
// Static when it is torn down.
#pragma once

#include "platform/core/static_reset.h"

class CoinWalletPort {
public:
    static inline CoinWalletPort* Static = nullptr;

    // Adds `amount` coins to the saved count.
    virtual void AddCoins(int amount) = 0;

    static void reset() { Static = nullptr; }

protected:
    ~CoinWalletPort() = default;
};

ENG_RESET_STATICS(&CoinWalletPort::reset);
