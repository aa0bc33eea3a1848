// The cat roster of the main menu: look through the seven breeds, buy the six that are not free
// and select the one that runs. The selection is saved ("SelectedPlayer") and mirrored in
// GameData::CurrentScenePlayer; ownership lives in "isPlayer<n>Purchased". "Buy" asks the
// confirmation panel (buyPopUP) first when the scene has one; a cat is only paid for when the
// spendable balance covers its price.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/render/render_frame.h"
#include "platform/core/static_reset.h"

namespace eng {
class GameObject;
class Transform;
class UiLabel;
}  // namespace eng

class Playerselection : public eng::Component {
public:
    struct Cat {
        std::string_view name;
        std::string_view priceLabel;  // with its trailing blank
        int price;
    };
    // The roster, by index; cat 0 is free and always owned.
    static constexpr std::array<Cat, 7> Roster = {{{"Abyssinian", "FREE ", 0},
                                                   {"American Shorthair", "1000 ", 1000},
                                                   {"British Short Hair", "3000 ", 3000},
                                                   {"Japanese bobtail", "4000 ", 4000},
                                                   {"Russian Blue", "5000 ", 5000},
                                                   {"Scottish Fold", "6000 ", 6000},
                                                   {"Tonkinese", "7000 ", 7000}}};
    static constexpr int kCatCount = static_cast<int>(Roster.size());

    // The buy and the select button: exactly one of them shows.
    eng::GameObject* buyButton = nullptr;
    eng::GameObject* playButton = nullptr;
    // The "selected" badge.
    eng::GameObject* SelectedSprite = nullptr;
    // The roster screen itself.
    eng::GameObject* PlayerSelectionMenu = nullptr;
    eng::GameObject* MainMenuParent = nullptr;
    // The roster's not-enough-coins panel.
    eng::GameObject* UnsufficentCoinsForPlayerselection = nullptr;
    eng::GameObject* PlayersParent = nullptr;
    // Not used by the roster's behaviour (kept for the scene).
    std::vector<eng::TextureId> playerTextures;
    eng::UiLabel* playOrBuy = nullptr;
    // The roster camera and its local position when the screen started (kept, not used further).
    eng::Transform* playerCamera = nullptr;
    glm::vec3 CamStartPos{0.0f};
    // Index of the cat shown; process-wide, back to 0 each time a roster starts.
    static inline int PlayerIndex = 0;
    // The cat models, by index.
    std::vector<eng::GameObject*> PlayerMeshObjs;
    eng::UiLabel* PlayerNameText = nullptr;
    eng::UiLabel* PlayerPriceDisplayText = nullptr;
    // Scene time of the last "Previous" or "Next" step.
    float lastSwipeTime = 0.0f;
    // The purchase confirmation panel "Buy" opens (scene setting; without one "Buy" buys at once).
    eng::GameObject* buyPopUpMenuParent = nullptr;

    // "Select", "Previous", "Next", "Buy", "Back", "BackMainPanel"; each plays "Click" first.
    void OnButtonClick(std::string_view buttonName);
    // Shows cat `name` ("1".."7"); other numbers keep the index but still redraw the cat.
    void SelectCat(std::string_view name);
    // Opens on cat `index` (0..6; others change nothing): shown at once by a roster that has
    // started, or by its start in place of cat 0 (the carousel's way in to a cat still to buy).
    void openOnCat(int index);
    void showPreviousPlayer();
    void showNextPlayer();
    // Buys the shown cat at its roster price.
    void purchasePlayer();
    // Buys the shown cat for `price` when the spendable balance covers it: saved, charged and on
    // the disk at once; otherwise the not-enough-coins panel replaces the roster. False when
    // nothing was bought (cat 0, a cat already owned, too few coins).
    bool payForShownCat(int price);
    // Name, price and the buy or select button of the shown cat.
    void showcarINFO();
    // Hides every model, then shows the one at PlayerIndex.
    void SetCatLayerDefault();

    // Cat 0 always; cats 1..6 when their key holds 1.
    static bool isOwned(int index);
    static bool validIndex(int index) { return index >= 0 && index < kCatCount; }

    void Start() override;
    void OnEnable() override;

    static void resetStatics() { PlayerIndex = 0; }

private:
    void step(int by);
    void showBadge();
    int mOpenOn = -1;
};

ENG_RESET_STATICS(&Playerselection::resetStatics);
