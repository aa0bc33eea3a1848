// The upgrade store of the main menu: four power-ups (coin magnet, score multiplier, jet pack,
// power jump), each bought in up to four levels at a price that rises by 1000 a level. A purchase
// raises the level, adds one level mark and changes the power value the run reads (saved keys,
// see saved_keys.h); the power-up bars and the HUD pick the new values up at the next scene load.
// The component sits on the store's own screen object.
#pragma once
#include <string_view>
#include <vector>

#include "common/saved_keys.h"
#include "platform/core/component.h"

namespace eng {
class GameObject;
class UiLabel;
}  // namespace eng

class StoreMenu : public eng::Component {
public:
    // One level mark per level, index 0 = the first level (scene settings).
    std::vector<eng::GameObject*> MagnetIndicators;
    std::vector<eng::GameObject*> multiplierIndicators;
    std::vector<eng::GameObject*> flyIndicators;
    std::vector<eng::GameObject*> jumpIndicators;
    // The not-enough-coins panel.
    eng::GameObject* unSufficentCoinsParent = nullptr;
    // Next prices and the "Full" labels (scene settings; a missing one is skipped).
    eng::UiLabel* magnetCostText = nullptr;
    eng::UiLabel* multiplierCostText = nullptr;
    eng::UiLabel* MagnetFull = nullptr;
    eng::UiLabel* MultiplayerFull = nullptr;
    eng::UiLabel* flyCostText = nullptr;
    eng::UiLabel* jumpCostText = nullptr;
    eng::UiLabel* flyFullText = nullptr;
    eng::UiLabel* jumpFullText = nullptr;
    // The store's buttons, held back while an interstitial advert shows.
    eng::GameObject* ButtonGroup = nullptr;
    // Scene time of the last cost-label refresh.
    float lastTime = 0.0f;

    // "BuyMagnet", "BuyMultiplier", "BuyFlyPower", "BuyJumpPower"; other names are ignored.
    void OnButtonClick(std::string_view buttonName);
    void IncraseMagnetPower();
    void IncraseMultipiler();
    void IncreaseFlyPower();
    void IncreaseJumpPower();
    // The interstitial shown on opening has closed: the buttons come back.
    void OnInterstitialClosed();
    // MobileAdsManager.InterstitialClosed's subscriber: OnInterstitialClosed.
    void interstitialClosedEvent(void* sender, const eng::EventArgs& args);
    // Writes the four prices into the cost labels now (the store does it once a second).
    void refreshCostLabels();

    // The highest level of every upgrade.
    static constexpr int kTopLevel = 4;
    // What one level adds to the price.
    static constexpr int kPriceStep = 1000;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    ENG_METHODS(StoreMenu, eng::Component, ENG_METHOD(StoreMenu, OnInterstitialClosed),
                ENG_METHOD(StoreMenu, refreshCostLabels))

private:
    enum class PowerRule { AddTwo, Double };
    struct Upgrade {
        const SavedKey<int>& level;
        const SavedKey<int>& price;
        const SavedKey<int>& power;
        PowerRule rule;
    };
    void buy(const Upgrade& upgrade, std::vector<eng::GameObject*>& marks, eng::UiLabel* fullText, bool leavesStore);
    void showMarks(std::vector<eng::GameObject*>& marks, const SavedKey<int>& level);
};
