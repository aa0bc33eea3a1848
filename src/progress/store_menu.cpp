/*
 * Sells upgrade levels against the coin wallet. Each buy button leads to a small method that
 * bundles the saved keys and power rule of its upgrade, and buy() does the test, the payment and
 * the writes for all four. Start draws the marks from the saved levels; a purchase then lights
 * just the new one. Opening the screen may first show an interstitial, and the buttons stay hidden
 * until its close event arrives. A purchase does not touch the cost labels: Update rewrites them
 * from the saved prices.
 */
#include "progress/store_menu.h"

#include "common/menu_state.h"
#include "common/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"
#include "progress/coin_payment.h"
#include "services/mobile_ads_manager.h"

namespace {

constexpr float kCostRefresh = 1.0f;
constexpr int kPowerStep = 2;

void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

void click() {
    if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
}

// When an interstitial is ready: the store waits for its close, and the advert shows.
bool showInterstitial(StoreMenu& store) {
    MobileAdsManager* ads = MobileAdsManager::main;
    if (!ads || !ads->IsInterstitialReady()) return false;
    // Subscribed before the advert is shown, so a close reported during that call is not missed.
    store.listen(MobileAdsManager::InterstitialClosed, &StoreMenu::interstitialClosedEvent);
    ads->ShowInterstitialAds();
    return true;
}

void stopWaitingForInterstitial(StoreMenu& store) {
    store.unlisten(MobileAdsManager::InterstitialClosed, &StoreMenu::interstitialClosedEvent);
}

}  // namespace

void StoreMenu::Start() {
    showMarks(MagnetIndicators, Keys::MagnetPower);
    showMarks(multiplierIndicators, Keys::Multiplier);
    showMarks(flyIndicators, Keys::Fly);
    showMarks(jumpIndicators, Keys::Jump);
}

void StoreMenu::showMarks(std::vector<eng::GameObject*>& marks, const SavedKey<int>& level) {
    const int shown = Saved::get(level);
    // A saved level of 2 shows marks 0 and 1 and hides the rest.
    for (std::size_t i = 0; i < marks.size(); ++i) setShown(marks[i], static_cast<int>(i) < shown);
}

void StoreMenu::OnEnable() {
    setShown(ButtonGroup, false);
    // With no advert started there is no close event to wait for, so the buttons return at once.
    if (!showInterstitial(*this)) setShown(ButtonGroup, true);
}

void StoreMenu::interstitialClosedEvent(void*, const eng::EventArgs&) { OnInterstitialClosed(); }

void StoreMenu::OnInterstitialClosed() {
    // The subscription lasts for one advert; the next opening that shows one listens again.
    stopWaitingForInterstitial(*this);
    setShown(ButtonGroup, true);
}

void StoreMenu::Update() {
    const float now = eng::Time::timeSinceLevelLoad();
    // lastTime starts at 0, so the first refresh here waits until the scene is more than a second
    // old. After a purchase the old price can stay visible for about a second.
    if (now - lastTime <= kCostRefresh) return;
    refreshCostLabels();
    lastTime = now;
}

void StoreMenu::refreshCostLabels() {
    if (magnetCostText) magnetCostText->setNumber(Saved::get(Keys::MagnetCost));
    if (multiplierCostText) multiplierCostText->setNumber(Saved::get(Keys::MultiplierCost));
    if (flyCostText) flyCostText->setNumber(Saved::get(Keys::FlyCost));
    if (jumpCostText) jumpCostText->setNumber(Saved::get(Keys::JumpCost));
}

void StoreMenu::OnButtonClick(std::string_view buttonName) {
    if (buttonName == "BuyMagnet") {
        eng::Log::info("Clicked on buy item1");
        IncraseMagnetPower();
    } else if (buttonName == "BuyMultiplier") {
        eng::Log::info("Clicked on buy item2");
        IncraseMultipiler();
    } else if (buttonName == "BuyFlyPower") {
        eng::Log::info("Clicked on buy item3");
        IncreaseFlyPower();
    } else if (buttonName == "BuyJumpPower") {
        eng::Log::info("Clicked on buy item3");
        IncreaseJumpPower();
    } else {
        // Leaves before the click sound, which known buttons play even when the purchase is
        // refused.
        return;
    }
    click();
}

void StoreMenu::IncraseMagnetPower() {
    // The one upgrade that passes true: too few coins here hides the store, while the other three
    // leave it active and just show the panel.
    buy({Keys::MagnetPower, Keys::MagnetCost, Keys::MagnetCount_Ingame, PowerRule::AddTwo}, MagnetIndicators, MagnetFull,
        true);
}

void StoreMenu::IncraseMultipiler() {
    buy({Keys::Multiplier, Keys::MultiplierCost, Keys::MultiplierCount_Ingame, PowerRule::Double}, multiplierIndicators,
        MultiplayerFull, false);
}

void StoreMenu::IncreaseFlyPower() {
    buy({Keys::Fly, Keys::FlyCost, Keys::FlyPower_Ingame, PowerRule::AddTwo}, flyIndicators, flyFullText, false);
}

void StoreMenu::IncreaseJumpPower() {
    buy({Keys::Jump, Keys::JumpCost, Keys::JumpPower_Ingame, PowerRule::AddTwo}, jumpIndicators, jumpFullText, false);
}

void StoreMenu::buy(const Upgrade& upgrade, std::vector<eng::GameObject*>& marks, eng::UiLabel* fullText,
                    bool leavesStore) {
    const int balance = CoinPayment::spendable();
    const int price = Saved::get(upgrade.price);
    const int level = Saved::get(upgrade.level);
    // Levels 0 to 3 can be bought, and a balance equal to the price is enough.
    if (balance >= price && level <= kTopLevel - 1) {
        CoinPayment::pay(price);
        Saved::set(upgrade.price, price + kPriceStep);
        // level still holds the old value, which is the index of the new mark: going from level 1
        // to 2 shows mark 1.
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (static_cast<int>(i) == level) setShown(marks[i], true);
        const int power = Saved::get(upgrade.power);
        // Starting from a power of 1, four purchases give 3, 5, 7, 9 with AddTwo and 2, 4, 8, 16
        // with Double.
        Saved::set(upgrade.power, upgrade.rule == PowerRule::Double ? power * 2 : power + kPowerStep);
        Saved::set(upgrade.level, level + 1);
        CoinPayment::commit();
    } else if (level >= kTopLevel) {
        // Tested before the coin panels, so a finished upgrade reads "Full" even when the balance
        // is short.
        if (fullText) fullText->setText("Full");
    } else if (leavesStore) {
        setShown(gameObject(), false);
        setShown(unSufficentCoinsParent, true);
        MenuShared::currentScreen = MenuScreens::UnSufficentCoinsMenu;
    } else {
        setShown(unSufficentCoinsParent, true);
    }
}
