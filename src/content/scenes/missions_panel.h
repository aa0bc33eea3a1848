// The missions panel of the run scene's menu layer: a card with the current tier's three missions
// (icon, text, progress slider, done-of-target value, tick), the tier number and its reward, and a
// close button "CloseMission" that the menu flow handles. The Missions component fills the rows;
// MissionsPanelLook dresses the rest from the same saved keys: the tier caption, the reward, the
// row icons, a banner when opening paid a tier, and the end of the ladder.
#pragma once
#include <array>

#include "platform/core/component.h"

class MainMenuScreens;
class Missions;

namespace eng {
class GameObject;
class UiImage;
class UiLabel;
class UiSlider;
}  // namespace eng

namespace content {

class MissionsPanelLook : public eng::Component {
public:
    eng::UiLabel* tierText = nullptr;
    eng::UiLabel* rewardText = nullptr;
    // The reward pill; hidden once the ladder is over.
    eng::GameObject* rewardGroup = nullptr;
    // Each row's icon and the disc behind it, coloured by the mission's kind.
    std::array<eng::UiImage*, 3> rowIcons{};
    std::array<eng::UiImage*, 3> rowDiscs{};
    // Each row's progress bar, the disc that rounds the start of its fill, and its tick.
    std::array<eng::UiSlider*, 3> rowBars{};
    std::array<eng::UiImage*, 3> rowBarStarts{};
    std::array<eng::GameObject*, 3> rowTicks{};
    // The three rows together, and what replaces them after the last tier.
    eng::GameObject* rows = nullptr;
    eng::GameObject* ladderDone = nullptr;
    // Pops up when this showing paid a tier; its label names the tier and the coins it added.
    eng::GameObject* paidBanner = nullptr;
    eng::UiLabel* paidText = nullptr;

    // The coins a tier adds to the spendable balance: the credit replaces the previous tier's.
    static int tierGain(int tier);

    // Before Missions on the same object, so it sees the credit from before a payment.
    void OnEnable() override;
    void LateUpdate() override;

private:
    void refresh(int tier);
    int mShownTier = -1;
    int mCreditOnOpen = 0;
    bool mPaidShown = false;
};

struct MissionsPanel {
    // The panel root (`MainMenuScreens::missionsParent`), inactive.
    eng::GameObject* root = nullptr;
    Missions* missions = nullptr;
    MissionsPanelLook* look = nullptr;
};

// Builds the panel under the menu canvas `canvasRoot`; its close button reports to `menu`.
MissionsPanel buildMissionsPanel(eng::GameObject* canvasRoot, MainMenuScreens* menu);
// Makes the panel the menu's missions screen; call once the menu's main menu root is set.
void attachMissionsPanel(const MissionsPanel& panel, MainMenuScreens* menu);

}  // namespace content
