// The missions screen: a fixed ladder of ten tiers of three missions each. Progress lives in the
// saved remaining counts, which the runner, its pickups and the input count down during runs; this
// screen writes the targets, shows the current tier and is the only place a tier is finished and
// paid: on opening, once all three counts of the tier are at most 0, it sets the mission credit to
// the tier's reward, moves to the next tier and starts that tier's counts. While it shows a mission
// unfinished it arms the mission's notice flag, which the HUD turns into a notice during a run.
// Keys: saved_keys.h.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/saved_keys.h"
#include "platform/core/component.h"
#include "platform/core/static_reset.h"

namespace eng {
class GameObject;
class UiLabel;
class UiSlider;
}  // namespace eng

// One mission: the count it watches, the target written into it when its tier starts, the notice
// flag it arms, and its texts. The screen's first showing in a scene uses `firstText`; later ones
// use `laterText` while the mission is unfinished (followed by the remaining count when
// `laterShowsRemaining`) and `laterFinishedText` once it is finished. The texts are the game's
// own, odd spaces included.
struct MissionRow {
    SavedKey<int> remaining;
    int target;
    SavedKey<int> flag;
    std::string_view firstText;
    std::string_view laterText;
    std::string_view laterFinishedText;
    bool laterShowsRemaining = false;
};

struct MissionTier {
    std::array<MissionRow, 3> rows;
    // What "AddMissionCoins" becomes when the tier is finished: the credit earned so far.
    int reward;
};

inline constexpr int kMissionTierCount = 10;
// "Mission" after the last tier's reward: the ladder is over.
inline constexpr int kMissionLadderDone = kMissionTierCount + 1;

// Tier 1..10; null for any other number (0 before the first showing, 11 after the last tier).
const MissionTier* missionTier(int tier);

class Missions : public eng::Component {
public:
    // Mission texts of rows 1..3.
    eng::UiLabel* task1 = nullptr;
    eng::UiLabel* task2 = nullptr;
    eng::UiLabel* task3 = nullptr;
    // Shown by "Close".
    eng::GameObject* mainMenuParent = nullptr;
    // The screen itself, hidden by "Close".
    eng::GameObject* MissionParent = nullptr;
    // Ticks of rows 1..3.
    eng::GameObject* task1_Tickmark = nullptr;
    eng::GameObject* task2_Tickmark = nullptr;
    eng::GameObject* task3_Tickmark = nullptr;
    // Progress of rows 1..3, done over target (the slider keeps it in 0..1).
    eng::UiSlider* Mission1_Slider = nullptr;
    eng::UiSlider* Mission2_Slider = nullptr;
    eng::UiSlider* Mission3_Slider = nullptr;
    // Done of target of rows 1..3, e.g. "1250/3000".
    eng::UiLabel* Mission1_Value = nullptr;
    eng::UiLabel* Mission2_Value = nullptr;
    eng::UiLabel* Mission3_Value = nullptr;
    // The screen of the current scene, registered once before its first frame.
    ENG_STATIC_INSTANCE(Missions, Static)
    // Sprite names of the mission kinds; kept for the scene, nothing here reads them.
    std::string CoinIcon = "jinbi";
    std::string MagnetIcon = "citie";
    std::string JumpIcon = "swipe_up";
    std::string RollIcon = "swipe_down";
    std::string JetPackIcon = "feixie";
    std::string FlyPackPowersIcon = "feiji";
    std::string MulPowersIcon = "shuangbeoi";

    // "Close": back to the main menu. Other names are ignored.
    void OnButtonClick(std::string_view buttonName);

    // Each showing: ticks, flags and texts of the current tier; pays a finished tier.
    void OnEnable() override;
    // The first showing in a scene: first start of the ladder, first texts, values and sliders.
    void Start() override;

    // Done of target: target minus remaining; beyond the target when overshot.
    static long long done(const MissionRow& row);
    static bool finished(const MissionRow& row);

private:
    void showLater(int tier);
    void completeTier(int tier);
    void showFirst(int tier);
    eng::UiLabel* taskLabel(int row) const;
    eng::GameObject* tick(int row) const;
    eng::UiSlider* slider(int row) const;
    eng::UiLabel* valueLabel(int row) const;
};
