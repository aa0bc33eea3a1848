/*
 * Runs a ladder of mission tiers from one constant table and the saved counts. The saved tier
 * number picks the table entry. OnEnable ticks or arms that tier's rows and, when all are
 * finished, pays the reward and starts the next tier; Start seeds the ladder the first time and
 * fills in texts, values and sliders. Counts run downwards from the target, so starting a tier
 * means writing its targets, and progress is derived by subtraction.
 */
#include "progress/missions.h"

#include <string>

#include "common/economy_write.h"
#include "common/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"

namespace {

constexpr int kArmed = 1;

// A mission whose later text does not depend on whether it is finished.
constexpr MissionRow row(SavedKey<int> remaining, int target, SavedKey<int> flag, std::string_view first,
                         std::string_view later) {
    // The same text serves for both later states, and laterShowsRemaining keeps its default of
    // false.
    return MissionRow{remaining, target, flag, first, later, later};
}

// Tiers reuse the same saved counts, so a count has meaning only for the tier in progress. Within
// one tier the three rows must watch different counts, as they do here, or the last target written
// would overwrite another row's.
constexpr MissionTier kLadder[kMissionTierCount] = {
    {{{row(Keys::MissionCoinsCount, 3000, Keys::CollectCoins, "Collect 3000 coins ", "Collect 3000 coins"),
       MissionRow{Keys::MissionMagnetPowerCount, 20, Keys::MagnerPower, "Collect  20 Magnet", "Collect  20 Magnet",
                  "Collect 20 Magnet"},
       // The later texts of this row say 200 although the target is 100: the game's own words.
       MissionRow{Keys::MissionJumpCount, 100, Keys::JumpCount, "Jump 100 times", "Jump 200 times, Left ",
                  "Jump 200 times", true}}},
     100},
    {{{row(Keys::MissionFlyPowerCount, 20, Keys::FlyPower, "Collect 20 Aircraft Powers", "Collect 20 Aircraft Powers"),
       row(Keys::MissionMagnetPowerCount, 30, Keys::MagnerPower, "Collect 30 Magnet ", "Collect 30 Magnet "),
       row(Keys::MissionCoinsCount, 5000, Keys::CollectCoins, "Collect 5000 coins", "Collect 5000 coins")}},
     500},
    {{{row(Keys::MissionCoinsCount, 7000, Keys::CollectCoins, "Collect 7000 coins", "Collect 7000 coins"),
       row(Keys::MissionFlyPowerCount, 30, Keys::FlyPower, "Collect 30 Aircraft Powers", "Collect 30 Aircraft Powers"),
       row(Keys::MissionJumpCount, 300, Keys::JumpCount, "Jump 300 times", "Jump 300 times")}},
     1000},
    {{{row(Keys::MissionFlyPowerCount, 40, Keys::FlyPower, "Collect 40 Aircraft Powers", "Collect 40 Aircraft Powers "),
       row(Keys::MissionJumpCount, 400, Keys::JumpCount, "Jump 400 times", "Jump 400 times"),
       row(Keys::MissionCoinsCount, 9000, Keys::CollectCoins, "Collect 9000 coins", "Collect 9000 coins")}},
     1500},
    {{{row(Keys::MissionMagnetPowerCount, 40, Keys::MagnerPower, "Collect 40 Magnet Powers", "Collect 40 Magnet Power"),
       row(Keys::MissionJumpPowerCount, 20, Keys::JumpPower, "Collect 20 Jump Powers", "Collect 20 Jump Powers"),
       row(Keys::Mission2XPowerCount, 60, Keys::TwoXPower, "Collect 60 2X Powers", "Collect 60 2X Powers")}},
     2000},
    {{{row(Keys::MissionCoinsCount, 12000, Keys::CollectCoins, "Collect 12000 coins", "Collect 12000 coins"),
       row(Keys::MissionRollSlideCount, 20, Keys::RollSlide, "Roll/Slide 20 times", "Roll/Slide 20 times"),
       row(Keys::MissionJumpPowerCount, 40, Keys::JumpPower, "Collect 40 Jump Powers", "Collect 40 Jump Power")}},
     2500},
    {{{row(Keys::MissionMagnetPowerCount, 60, Keys::MagnerPower, "Collect  60 Magnet Powers", "Collect 60 Magnet"),
       row(Keys::MissionFlyPowerCount, 60, Keys::FlyPower, "Collect 60 Aircraft Powers", "Collect 60 Aircraft power"),
       row(Keys::Mission2XPowerCount, 80, Keys::TwoXPower, "Collect 80 2X Powers", "Collect 80 2X Power ")}},
     3000},
    {{{row(Keys::MissionRollSlideCount, 60, Keys::RollSlide, "Roll/Slide 60 times", "Roll/Slide 60 times"),
       row(Keys::MissionJumpCount, 500, Keys::JumpCount, "Jump 500 times", "Jump 500 times"),
       row(Keys::MissionCoinsCount, 16000, Keys::CollectCoins, "Collect 16000 coins", "Collect 16000 coins ")}},
     3500},
    {{{row(Keys::MissionFlyPowerCount, 50, Keys::FlyPower, "Collect 50 Aircraft Powers", "Collect 50 Aircraft Powers"),
       row(Keys::MissionMagnetPowerCount, 80, Keys::MagnerPower, "Collect 80 Magnet Powers", "Collect 80 MagnetPowers"),
       row(Keys::MissionJumpCount, 700, Keys::JumpCount, "Jump 700 times", "Jump 700 times")}},
     4000},
    {{{row(Keys::MissionCoinsCount, 20000, Keys::CollectCoins, "Collect 20000 coins", "Collect 20000 coins"),
       row(Keys::MissionRollSlideCount, 80, Keys::RollSlide, "Roll/Slide 80 times", "Roll/Slide 80 times"),
       row(Keys::MissionJumpPowerCount, 60, Keys::JumpPower, "Collect 60 Jump Powers", "Collect 60 Jump Powers")}},
     5000},
};

// Scene references may be null; a missing object is skipped.
void setShown(eng::GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

}  // namespace

const MissionTier* missionTier(int tier) {
    if (tier < 1 || tier > kMissionTierCount) return nullptr;
    // Tiers count from 1 and the array from 0, so tier 1 is kLadder[0] and tier 10 is kLadder[9].
    return &kLadder[tier - 1];
}

// For a target of 3000, a remaining count of 1750 gives 1250 and one of -200 gives 3200.
long long Missions::done(const MissionRow& row) {
    // In 64 bits: an overshot count far below zero must not wrap.
    return static_cast<long long>(row.target) - Saved::get(row.remaining);
}

// Tests for at most 0 rather than exactly 0, because a count can pass zero: -3 is as finished as
// 0.
bool Missions::finished(const MissionRow& row) { return Saved::get(row.remaining) <= 0; }

// These four lookups take rows 0..2, and any value other than 0 or 1 yields the third row. The
// results may be null, so callers test them.
eng::UiLabel* Missions::taskLabel(int row) const { return row == 0 ? task1 : row == 1 ? task2 : task3; }
eng::GameObject* Missions::tick(int row) const { return row == 0 ? task1_Tickmark : row == 1 ? task2_Tickmark : task3_Tickmark; }
eng::UiSlider* Missions::slider(int row) const { return row == 0 ? Mission1_Slider : row == 1 ? Mission2_Slider : Mission3_Slider; }
eng::UiLabel* Missions::valueLabel(int row) const { return row == 0 ? Mission1_Value : row == 1 ? Mission2_Value : Mission3_Value; }

void Missions::OnEnable() {
    // Tiers in ascending order in one pass: a tier reached just now is shown (and its flags armed)
    // before the screen is drawn.
    for (int t = 1; t <= kMissionTierCount; ++t) {
        // The saved tier is read afresh on each pass. After completeTier(1) raises it to 2, the
        // pass for t = 2 matches and shows the new tier. That tier's counts have just been set to
        // positive targets, so it is not paid in the same showing. A saved value of 0 or 11
        // matches no pass.
        if (Saved::get(Keys::Mission) != t) continue;
        showLater(t);
        const MissionTier& tier = *missionTier(t);
        bool all = true;
        for (const MissionRow& r : tier.rows) all = all && finished(r);
        if (all) completeTier(t);
    }
}

void Missions::showLater(int t) {
    const MissionTier& tier = *missionTier(t);
    for (int i = 0; i < 3; ++i) {
        const MissionRow& r = tier.rows[static_cast<std::size_t>(i)];
        const bool isFinished = finished(r);
        // Only unfinished rows are armed, and this happens again on each showing; a finished row's
        // flag is left as it is.
        if (isFinished)
            setShown(tick(i), true);
        else
            Saved::set(r.flag, kArmed);
        eng::UiLabel* text = taskLabel(i);
        // Skips the text alone: the tick or flag was handled above and does not depend on the
        // label.
        if (!text) continue;
        if (isFinished) {
            text->setText(r.laterFinishedText);
        } else if (r.laterShowsRemaining) {
            // Only the jump row of tier 1 takes this branch; with 37 jumps remaining, the text
            // ends in "Left 37".
            text->setText(std::string(r.laterText) + std::to_string(Saved::get(r.remaining)));
        } else {
            text->setText(r.laterText);
        }
    }
}

void Missions::completeTier(int t) {
    // After tier 10 there is no next tier: counts and ticks stay as they are, while the reward is
    // still paid and the saved tier becomes 11.
    if (const MissionTier* next = missionTier(t + 1)) {
        // Targets overwrite the old counts, so surplus is not carried over: coins at -500 after
        // tier 1 become 5000 for tier 2.
        for (const MissionRow& r : next->rows) Saved::set(r.remaining, r.target);
        for (int i = 0; i < 3; ++i) setShown(tick(i), false);
    }
    // The rewards grow tier by tier, so the credit is replaced, not added to.
    const int reward = missionTier(t)->reward;
    Saved::set(Keys::AddMissionCoins, reward);
    // Must rise by exactly one, since OnEnable's ascending loop expects the next tier on its next
    // pass.
    Saved::set(Keys::Mission, Saved::get(Keys::Mission) + 1);
    // Earned coins must survive a power cut straight after the screen opens.
    Saved::commitEconomy(EconomyKind::Mission, reward, Keys::AddMissionCoins.name, reward);
}

void Missions::Start() {
    registerInstance();
    // startDailes guards the seeding. It is raised to mark the ladder as begun, so later starts do
    // not reset tier 1's counts or advance the tier again.
    if (Saved::get(Keys::startDailes) < 1) {
        for (const MissionRow& r : missionTier(1)->rows) Saved::set(r.remaining, r.target);
        Saved::set(Keys::Mission, Saved::get(Keys::Mission) + 1);
        Saved::set(Keys::startDailes, Saved::get(Keys::startDailes) + 1);
    }
    setShown(task1_Tickmark, false);
    // The null test covers the time after the last tier: at 11 there is no row to show and the
    // labels keep their contents.
    if (missionTier(Saved::get(Keys::Mission))) showFirst(Saved::get(Keys::Mission));
}

void Missions::showFirst(int t) {
    const MissionTier& tier = *missionTier(t);
    for (int i = 0; i < 3; ++i) {
        const MissionRow& r = tier.rows[static_cast<std::size_t>(i)];
        if (eng::UiLabel* text = taskLabel(i)) text->setText(r.firstText);
        const long long d = done(r);
        // The done figure is not capped, so an overshot mission can read "3200/3000".
        if (eng::UiLabel* value = valueLabel(i)) value->setText(std::to_string(d) + "/" + std::to_string(r.target));
        // The cast to double avoids integer division: 1250 of 3000 gives about 0.417 instead of 0.
        if (eng::UiSlider* bar = slider(i)) bar->setValue(static_cast<float>(static_cast<double>(d) / r.target));
    }
}

void Missions::OnButtonClick(std::string_view buttonName) {
    if (buttonName != "Close") return;
    if (SoundController::Static) SoundController::Static->playSoundFromName("Click");
    setShown(MissionParent, false);
    setShown(mainMenuParent, true);
}
