// The coin wallet on the menu's coin display: the saved coin count plus the mission credit make
// the spendable balance; purchases are charged to the saved count alone, which may go negative.
// The wallet never refuses an operation: callers test prices themselves. Keys: saved_keys.h.
#pragma once

#include "platform/core/component.h"
#include "platform/core/static_reset.h"
#include "services/coin_wallet_port.h"

namespace eng {
class UiLabel;
}

class TotalCoins : public eng::Component, public CoinWalletPort {
public:
    // The wallet of the current scene, registered once before its first frame.
    ENG_STATIC_INSTANCE(TotalCoins, Static)

    // Shows the saved coin count (scene setting; may be null).
    eng::UiLabel* TotalCoinstext = nullptr;
    // Spendable balance: saved "TotalCoins" plus the mission credit "AddMissionCoins".
    int totalCoins = 0;

    // Recomputes totalCoins and the label from the store.
    void UpdateCoins();
    // Adds `amount` coins to the saved count (negative amounts subtract).
    void AddCoins(int amount) override;
    // Takes `amount` coins from the saved count without testing the balance.
    void SubtractCoins(int amount);
    // The saved coin count, without the mission credit.
    int getCoinCount();
    // Deletes every saved key (wallet, records, purchases, upgrades, missions and settings).
    void ClearCoins();

    void OnEnable() override;
    // Registers Static and the advert components' wallet port.
    void Start() override;
    void OnDestroy() override;

    ENG_METHODS(TotalCoins, eng::Component, ENG_METHOD(TotalCoins, UpdateCoins), ENG_METHOD(TotalCoins, ClearCoins))
};
