// The menu's shop screens: the upgrade store (StoreMenuParent) with its not-enough-coins panel,
// and the cat roster (PlayerSelectParent) with its purchase confirmation and not-enough-coins
// panels, plus the roster's stage of seven cat models in the 3D world. buildShopPanels() builds
// them on the menu canvas, wires them to the menu flow and leaves them hidden.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

class MainMenuScreens;
class Playerselection;
class SelectScene;
class StoreMenu;
class buyPopUP;

namespace eng {
class GameObject;
class UiLabel;
}  // namespace eng

namespace content {

struct ShopPanels {
    StoreMenu* store = nullptr;
    Playerselection* roster = nullptr;
    buyPopUP* popUp = nullptr;
    eng::GameObject* storePanel = nullptr;
    eng::GameObject* storeNoCoins = nullptr;
    eng::GameObject* rosterPanel = nullptr;
    eng::GameObject* rosterNoCoins = nullptr;
    eng::GameObject* popUpPanel = nullptr;
    // The roster's cat models (a 3D root, shown while the roster is).
    eng::GameObject* rosterCats = nullptr;
};

// Builds the five panels under `canvasRoot` and sets the menu flow's StoreMenuParent,
// UnSufficentCoinsMenuParent, PlayerSelectParent and UnSufficentCoinsForPlayerSelect.
ShopPanels buildShopPanels(eng::GameObject* canvasRoot, MainMenuScreens* menu);

// Pieces of the two builders, one per file.
ShopPanels buildStorePanel(eng::GameObject* canvasRoot, MainMenuScreens* menu);
void buildRosterPanels(eng::GameObject* canvasRoot, MainMenuScreens* menu, ShopPanels& out);

// Shows the saved coin count while its object is active (the wallet's label lives elsewhere).
class SavedCoinsLabel : public eng::Component {
public:
    eng::UiLabel* text = nullptr;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void refresh();
    int mShown = 0;
    bool mValid = false;
};

// The roster's arrows: a step to the previous or next cat also brings that cat's model up.
class RosterBrowse : public eng::Component {
public:
    Playerselection* roster = nullptr;

    void OnButtonClick(std::string_view buttonName);
};

// The roster's stage: while the roster shows, its cat models stand at the carousel's stop in
// front of the camera (where the menu's cat of that stop stood) and sway slowly; the page dots mark the shown cat and the cats not yet owned, and a
// padlock sits on the name card of a cat not yet owned. Also completes the roster's wiring with
// the menu flow's main menu once the whole layer is built.
class RosterStage : public eng::Component {
public:
    Playerselection* roster = nullptr;
    MainMenuScreens* menu = nullptr;
    // The menu camera's carousel (set by its builder); without one, the selected cat's place.
    SelectScene* carousel = nullptr;
    eng::GameObject* cats = nullptr;
    // Per cat: its page dot's ring (shown for the shown cat) and padlock (cats not owned).
    std::array<eng::GameObject*, 7> dotRings{};
    std::array<eng::GameObject*, 7> dotLocks{};
    eng::GameObject* cardLock = nullptr;
    // The coin beside the price, hidden for the free cat.
    eng::GameObject* priceCoin = nullptr;
    // Degrees either side of the resting turn, and seconds per sway.
    float swayDegrees = 28.0f;
    float swayPeriod = 7.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void refreshMarks();
    int mIndex = -1;
    bool mBuyShown = false;
    float mClock = 0.0f;
    float mRestYaw = 0.0f;
};

// Words the purchase confirmation: the shown cat's name and the price being confirmed.
class BuyPopUpLook : public eng::Component {
public:
    eng::UiLabel* question = nullptr;
    eng::UiLabel* price = nullptr;

    void OnEnable() override;
};

}  // namespace content
