/*
 * Drives the missions screen against an in-memory save: a ten-tier ladder whose counters hold what
 * is left to do and finish at zero or below. A test puts the save in some state, builds a hidden
 * screen with newScene, activates it and then compares widgets and saved values with the two
 * tables below. Activation is what pays a finished tier and moves the ladder on; the widgets are
 * read after one more frame. The save is opened once per test and outlives the screens, so a
 * second newScene stands for a later visit with progress kept.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "common/saved_keys.h"
#include "common/sound_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/backend/headless/memory_save_backend.h"
#include "platform/core/game_object.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"
#include "progress/missions.h"
#include "progress/total_coins.h"
#include "support/engine_fixture.h"

namespace {

// What each tier asks for and pays, written out here so a slip in the game's table shows.
struct TierCase {
    // One-based, with the rows in tier order: kTiers[tier - 1] is the row of a tier and
    // kTiers[tier] the row after it. Reordering or skipping rows breaks both lookups.
    int tier;
    // Save keys of the three rows, top to bottom. They hold the remaining count, and tiers share
    // them, so starting a tier has to rewrite the counters it uses.
    std::array<const char*, 3> keys;
    // The value a counter starts from. The done part on screen is target minus remaining.
    std::array<int, 3> targets;
    // Save keys of the notice flags, matched to the counters by index. 1 means armed, 2 is used
    // here for a notice already shown, and a missing flag reads as 0.
    std::array<const char*, 3> flags;
    // Credit saved under AddMissionCoins when the tier is paid; TotalCoins stays as it was.
    int reward;
};
// The keys are compared as plain strings with what the game saves, so respelling one here would
// read an absent key and get 0.
const TierCase kTiers[] = {
    {1, {"MissionCoinsCount", "MissionMagnetPowerCount", "MissionJumpCount"}, {3000, 20, 100}, {"CollectCoins", "MagnerPower", "JumpCount"}, 100},
    {2, {"MissionFlyPowerCount", "MissionMagnetPowerCount", "MissionCoinsCount"}, {20, 30, 5000}, {"FlyPower", "MagnerPower", "CollectCoins"}, 500},
    {3, {"MissionCoinsCount", "MissionFlyPowerCount", "MissionJumpCount"}, {7000, 30, 300}, {"CollectCoins", "FlyPower", "JumpCount"}, 1000},
    {4, {"MissionFlyPowerCount", "MissionJumpCount", "MissionCoinsCount"}, {40, 400, 9000}, {"FlyPower", "JumpCount", "CollectCoins"}, 1500},
    {5, {"MissionMagnetPowerCount", "MissionJumpPowerCount", "Mission2XPowerCount"}, {40, 20, 60}, {"MagnerPower", "JumpPower", "2XPower"}, 2000},
    {6, {"MissionCoinsCount", "MissionRoll/SlideCount", "MissionJumpPowerCount"}, {12000, 20, 40}, {"CollectCoins", "Roll/Slide", "JumpPower"}, 2500},
    {7, {"MissionMagnetPowerCount", "MissionFlyPowerCount", "Mission2XPowerCount"}, {60, 60, 80}, {"MagnerPower", "FlyPower", "2XPower"}, 3000},
    {8, {"MissionRoll/SlideCount", "MissionJumpCount", "MissionCoinsCount"}, {60, 500, 16000}, {"Roll/Slide", "JumpCount", "CollectCoins"}, 3500},
    {9, {"MissionFlyPowerCount", "MissionMagnetPowerCount", "MissionJumpCount"}, {50, 80, 700}, {"FlyPower", "MagnerPower", "JumpCount"}, 4000},
    {10, {"MissionCoinsCount", "MissionRoll/SlideCount", "MissionJumpPowerCount"}, {20000, 80, 60}, {"CollectCoins", "Roll/Slide", "JumpPower"}, 5000},
};

// The texts of every row: on the first showing in a scene and on later showings while unfinished.
struct TextCase {
    int tier;
    std::array<const char*, 3> first;
    // Compared byte for byte, so doubled and trailing spaces count. The 7 in tier 1 is the
    // remaining count that the test over this table saves for the third row.
    std::array<const char*, 3> later;
};
const TextCase kTexts[] = {
    {1, {"Collect 3000 coins ", "Collect  20 Magnet", "Jump 100 times"}, {"Collect 3000 coins", "Collect  20 Magnet", "Jump 200 times, Left 7"}},
    {2, {"Collect 20 Aircraft Powers", "Collect 30 Magnet ", "Collect 5000 coins"}, {"Collect 20 Aircraft Powers", "Collect 30 Magnet ", "Collect 5000 coins"}},
    {3, {"Collect 7000 coins", "Collect 30 Aircraft Powers", "Jump 300 times"}, {"Collect 7000 coins", "Collect 30 Aircraft Powers", "Jump 300 times"}},
    {4, {"Collect 40 Aircraft Powers", "Jump 400 times", "Collect 9000 coins"}, {"Collect 40 Aircraft Powers ", "Jump 400 times", "Collect 9000 coins"}},
    {5, {"Collect 40 Magnet Powers", "Collect 20 Jump Powers", "Collect 60 2X Powers"}, {"Collect 40 Magnet Power", "Collect 20 Jump Powers", "Collect 60 2X Powers"}},
    {6, {"Collect 12000 coins", "Roll/Slide 20 times", "Collect 40 Jump Powers"}, {"Collect 12000 coins", "Roll/Slide 20 times", "Collect 40 Jump Power"}},
    {7, {"Collect  60 Magnet Powers", "Collect 60 Aircraft Powers", "Collect 80 2X Powers"}, {"Collect 60 Magnet", "Collect 60 Aircraft power", "Collect 80 2X Power "}},
    {8, {"Roll/Slide 60 times", "Jump 500 times", "Collect 16000 coins"}, {"Roll/Slide 60 times", "Jump 500 times", "Collect 16000 coins "}},
    {9, {"Collect 50 Aircraft Powers", "Collect 80 Magnet Powers", "Jump 700 times"}, {"Collect 50 Aircraft Powers", "Collect 80 MagnetPowers", "Jump 700 times"}},
    {10, {"Collect 20000 coins", "Roll/Slide 80 times", "Collect 60 Jump Powers"}, {"Collect 20000 coins", "Roll/Slide 80 times", "Collect 60 Jump Powers"}},
};

// A missing key reads as 0, so expecting 0 does not tell "not written" from "written as zero".
int saved(const char* key) { return eng::SaveStore::getInt(key, 0); }
void save(const char* key, int v) { eng::SaveStore::setInt(key, v); }

// Holds the save and the widgets of the current screen. Each newScene refills the widget pointers,
// so a test must not keep using copies taken before it.
class MissionsScreen : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        file = std::make_shared<eng::MemorySaveFile>();
        eng::SaveStore::open(std::make_unique<eng::MemorySaveBackend>(file));
    }

    // A new scene's missions screen, hidden, as the menu has it before "Mission".
    Missions* newScene() {
        // The first call has no old screen to destroy. On later calls the step puts a frame
        // between the old screen's destruction and the building of the new one.
        if (root) eng::GameObject::destroy(root);
        step();
        root = eng::GameObject::create("MissionsMenu");
        // Must stay inactive until the fields below are wired: activation runs the screen's
        // opening work, which would otherwise meet null labels and sliders.
        root->setActive(false);
        for (int i = 0; i < 3; ++i) {
            eng::Transform* parent = root->transform();
            texts[i] = eng::GameObject::create("Task", parent)->addComponent<eng::UiLabel>();
            values[i] = eng::GameObject::create("Value", parent)->addComponent<eng::UiLabel>();
            sliders[i] = eng::GameObject::create("Slider", parent)->addComponent<eng::UiSlider>();
            ticks[i] = eng::GameObject::create("Tick", parent);
            // Hidden from the start, so a visible tick later on is one the screen has turned on.
            ticks[i]->setActive(false);
        }
        screen = root->addComponent<Missions>();
        screen->MissionParent = root;
        // Index 0 is the top row in all of these arrays, the same order as keys, targets and flags
        // in kTiers.
        screen->task1 = texts[0], screen->task2 = texts[1], screen->task3 = texts[2];
        screen->Mission1_Value = values[0], screen->Mission2_Value = values[1], screen->Mission3_Value = values[2];
        screen->Mission1_Slider = sliders[0], screen->Mission2_Slider = sliders[1], screen->Mission3_Slider = sliders[2];
        screen->task1_Tickmark = ticks[0], screen->task2_Tickmark = ticks[1], screen->task3_Tickmark = ticks[2];
        return screen;
    }
    // Activation plus one frame. A test that wants to see the payment apart from the drawing
    // activates the root itself.
    void open() {
        root->setActive(true);
        step();
    }
    // Hides the screen but keeps it, so the next open counts as a later showing; only newScene
    // brings a first showing back.
    void close() { root->setActive(false); }
    // A save where the ladder has been started and stands at `tier` with the given counts.
    static void standAt(int tier, std::array<int, 3> remaining) {
        // Without this marker the screen would take the save for a new one, start tier 1 and
        // overwrite the counts written below.
        save("startDailes", 1);
        save("Mission", tier);
        // Valid for tiers 1 to 10 only; 11 would read past the end of the table.
        const TierCase& c = kTiers[tier - 1];
        // Writes just this tier's counters. Flags, credit and other counters keep what the save
        // already holds, which matters to the tests that loop over tiers.
        for (int i = 0; i < 3; ++i) save(c.keys[i], remaining[i]);
    }
    // Returned as strings so that comparing the arrays compares characters; arrays of const char*
    // would compare pointers.
    std::array<std::string, 3> shownTexts() const { return {texts[0]->text, texts[1]->text, texts[2]->text}; }
    std::array<std::string, 3> shownValues() const { return {values[0]->text, values[1]->text, values[2]->text}; }
    std::array<bool, 3> shownTicks() const { return {ticks[0]->activeSelf(), ticks[1]->activeSelf(), ticks[2]->activeSelf()}; }

    // Shared with the backend, so a test can look at the stored rows and the sync count directly
    // instead of asking SaveStore.
    std::shared_ptr<eng::MemorySaveFile> file;
    eng::GameObject* root = nullptr;
    Missions* screen = nullptr;
    std::array<eng::UiLabel*, 3> texts{}, values{};
    std::array<eng::UiSlider*, 3> sliders{};
    std::array<eng::GameObject*, 3> ticks{};
};

// The save is empty here, so the start marker is missing and the screen itself has to begin the
// ladder.
TEST_F(MissionsScreen, FirstShowingEverStartsTierOneWithEmptyBarsAndNothingArmed) {
    newScene();
    open();
    EXPECT_EQ(Missions::Static, screen);
    EXPECT_EQ(saved("startDailes"), 1);
    EXPECT_EQ(saved("Mission"), 1);
    EXPECT_EQ(saved("MissionCoinsCount"), 3000);
    EXPECT_EQ(saved("MissionMagnetPowerCount"), 20);
    EXPECT_EQ(saved("MissionJumpCount"), 100);
    EXPECT_EQ(shownTexts(), (std::array<std::string, 3>{"Collect 3000 coins ", "Collect  20 Magnet", "Jump 100 times"}));
    EXPECT_EQ(shownValues(), (std::array<std::string, 3>{"0/3000", "0/20", "0/100"}));
    for (eng::UiSlider* s : sliders) EXPECT_EQ(s->value(), 0.0f);
    EXPECT_EQ(shownTicks(), (std::array<bool, 3>{false, false, false}));
    // The screen saw no tier when it was shown, so a mission finished before the next showing
    // brings no notice.
    for (const char* flag : {"CollectCoins", "MagnerPower", "JumpCount"}) EXPECT_EQ(saved(flag), 0) << flag;
    EXPECT_EQ(saved("AddMissionCoins"), 0);

    // A new scene starts nothing again: the marker is set.
    save("MissionCoinsCount", 2000);
    newScene();
    open();
    EXPECT_EQ(saved("Mission"), 1);
    EXPECT_EQ(saved("MissionCoinsCount"), 2000);
    // 3000 wanted minus 2000 left gives 1000 done, and the bar shows the same ratio, about 0.33.
    EXPECT_EQ(values[0]->text, "1000/3000");
    EXPECT_FLOAT_EQ(sliders[0]->value(), 1000.0f / 3000.0f);
}

TEST_F(MissionsScreen, LaterShowingsArmTheUnfinishedAndChangeTextsButNotValues) {
    newScene();
    open();
    close();
    save("MissionJumpCount", 7);  // the menu cannot do this, but it shows what is redrawn
    open();
    // The 7 is the count saved just above, so texts are made from the save again. A value redrawn
    // now would read 93/100.
    EXPECT_EQ(shownTexts(), (std::array<std::string, 3>{"Collect 3000 coins", "Collect  20 Magnet", "Jump 200 times, Left 7"}));
    EXPECT_EQ(values[2]->text, "0/100");  // values and sliders belong to the first showing
    EXPECT_EQ(sliders[2]->value(), 0.0f);
    for (const char* flag : {"CollectCoins", "MagnerPower", "JumpCount"}) EXPECT_EQ(saved(flag), 1) << flag;
}

TEST_F(MissionsScreen, TierOneFinishedRowsTickAndTakeTheirFinishedTexts) {
    struct Case {
        std::array<int, 3> remaining;
        std::array<const char*, 3> laterTexts;
        std::array<bool, 3> laterTicks;
    };
    // Each case leaves at least one row unfinished; with all three at zero or below, opening would
    // pay the tier and draw tier 2 instead. The -4 checks that overshooting counts as finished and
    // drops the "Left" part.
    const Case cases[] = {
        {{5, 0, 12}, {"Collect 3000 coins", "Collect 20 Magnet", "Jump 200 times, Left 12"}, {false, true, false}},
        {{0, 3, -4}, {"Collect 3000 coins", "Collect  20 Magnet", "Jump 200 times"}, {true, false, true}},
        {{1, 1, 1}, {"Collect 3000 coins", "Collect  20 Magnet", "Jump 200 times, Left 1"}, {false, false, false}},
    };
    for (const Case& c : cases) {
        standAt(1, c.remaining);
        // Starting from 2 makes arming visible, since it writes 1 over it.
        for (const char* flag : {"CollectCoins", "MagnerPower", "JumpCount"}) save(flag, 2);
        newScene();
        open();
        // The first showing puts the first texts over the later ones and always hides row 1's tick.
        EXPECT_EQ(shownTexts(), (std::array<std::string, 3>{"Collect 3000 coins ", "Collect  20 Magnet", "Jump 100 times"}));
        EXPECT_EQ(shownTicks(), (std::array<bool, 3>{false, c.laterTicks[1], c.laterTicks[2]}));
        close();
        open();
        EXPECT_EQ(shownTexts(), (std::array<std::string, 3>{c.laterTexts[0], c.laterTexts[1], c.laterTexts[2]}));
        // In the second case the ticks go from {false, false, true} on the first showing to {true,
        // false, true} here.
        EXPECT_EQ(shownTicks(), c.laterTicks);
        // Unfinished rows are armed again; finished ones keep the notice they have had.
        const char* flags[3] = {"CollectCoins", "MagnerPower", "JumpCount"};
        // For {5, 0, 12} the flags end as 1, 2, 1.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(saved(flags[i]), c.remaining[i] > 0 ? 1 : 2) << flags[i];
        EXPECT_EQ(saved("Mission"), 1);
    }
}

TEST_F(MissionsScreen, EveryTierShowsItsTextsOnFirstAndLaterShowings) {
    for (const TextCase& c : kTexts) {
        const TierCase& t = kTiers[c.tier - 1];
        // Two rows at their full target and one at 7 keep the tier unfinished, so nothing is paid
        // and no finished text gets in.
        standAt(c.tier, {t.targets[0], t.targets[1], 7});
        newScene();
        open();
        EXPECT_EQ(shownTexts(), (std::array<std::string, 3>{c.first[0], c.first[1], c.first[2]})) << "tier " << c.tier;
        close();
        open();
        EXPECT_EQ(shownTexts(), (std::array<std::string, 3>{c.later[0], c.later[1], c.later[2]})) << "tier " << c.tier;
    }
}

TEST_F(MissionsScreen, OpeningPaysAFinishedTierAndStartsTheNext) {
    for (const TierCase& c : kTiers) {
        // Tier 10 has no row after it to start; it has a test of its own.
        if (c.tier == 10) continue;
        const TierCase& next = kTiers[c.tier];
        // Zero and below zero both count as finished.
        standAt(c.tier, {0, -3, 0});
        // If the next tier did not reset these counters it would look finished at once. Where the
        // two tiers share a key, the value only drops from 0 or -3 to -50, so the current tier
        // stays finished.
        for (const char* key : next.keys) save(key, -50);  // whatever was collected meanwhile
        for (const char* flag : next.flags) save(flag, 2);
        newScene();
        // Read after the set-up writes, so that a higher number can only come from the opening
        // itself.
        const int syncs = file->syncs;
        root->setActive(true);  // opening is what pays
        // The save is kept between rounds, so the credit is set to the reward, not summed: with
        // 100 left from tier 1, tier 2 expects 500 and not 600.
        EXPECT_EQ(saved("AddMissionCoins"), c.reward) << "tier " << c.tier;
        EXPECT_EQ(saved("Mission"), c.tier + 1);
        EXPECT_GT(file->syncs, syncs);  // on the disk at once
        EXPECT_EQ(file->rows.at("AddMissionCoins").intValue, c.reward);
        step();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(saved(next.keys[i]), next.targets[i]) << "tier " << next.tier << " row " << i;
            EXPECT_EQ(saved(next.flags[i]), 1) << "the new tier is armed before it is drawn";
            EXPECT_EQ(values[i]->text, "0/" + std::to_string(next.targets[i]));
            EXPECT_EQ(sliders[i]->value(), 0.0f);
        }
        EXPECT_EQ(shownTicks(), (std::array<bool, 3>{false, false, false}));
    }
}

TEST_F(MissionsScreen, FinishedTierIsPaidOnlyWhenTheScreenOpens) {
    standAt(1, {1, 1, 1});
    save("TotalCoins", 250);
    for (const char* key : {"MissionCoinsCount", "MissionMagnetPowerCount", "MissionJumpCount"})
        eng::SaveStore::setInt(key, saved(key) - 1);  // the last coin, magnet and jump of a run
    save("MissionJumpCount", -8);  // overshot
    // Ten frames with all counters finished but no screen built: running frames alone must not
    // pay.
    step(10);
    EXPECT_EQ(saved("AddMissionCoins"), 0);
    EXPECT_EQ(saved("Mission"), 1);

    newScene();
    open();
    EXPECT_EQ(saved("AddMissionCoins"), 100);
    EXPECT_EQ(saved("Mission"), 2);
    EXPECT_EQ(saved("MissionJumpCount"), -8);  // tier 2 does not use it
    EXPECT_EQ(saved("TotalCoins"), 250);       // credit, not coins

    // The wallet spends the credit: 350 is spendable, the label still shows 250.
    eng::GameObject* display = eng::GameObject::create("Wallet");
    auto* label = display->addComponent<eng::UiLabel>();
    auto* wallet = display->addComponent<TotalCoins>();
    wallet->TotalCoinstext = label;
    wallet->UpdateCoins();
    EXPECT_EQ(wallet->totalCoins, 350);
    EXPECT_EQ(label->text, "250");

    // Opening again pays nothing more.
    close();
    // Both ways back are tried: the same screen shown again, then a new one. Tier 2 has fresh
    // counters by now, so neither finds a finished tier.
    open();
    newScene();
    open();
    EXPECT_EQ(saved("AddMissionCoins"), 100);
    EXPECT_EQ(saved("Mission"), 2);
}

TEST_F(MissionsScreen, OvershotTargetsShowBeyondTheTargetAndAFullBar) {
    // Target minus remaining gives 7000 + 12 = 7012, 30 - 29 = 1 and 300 - 300 = 0. One finished
    // row out of three does not pay the tier.
    standAt(3, {-12, 29, 300});
    newScene();
    open();
    EXPECT_EQ(shownValues(), (std::array<std::string, 3>{"7012/7000", "1/30", "0/300"}));
    // 7012/7000 is above one, but the bar stops at full.
    EXPECT_EQ(sliders[0]->value(), 1.0f);
    EXPECT_FLOAT_EQ(sliders[1]->value(), 1.0f / 30.0f);
    EXPECT_EQ(saved("Mission"), 3);
    // A count far past zero must not wrap the done count.
    standAt(3, {-2147483647 - 1, 29, 300});
    newScene();
    open();
    EXPECT_EQ(values[0]->text, "2147490648/7000");
}

TEST_F(MissionsScreen, TierTenIsTheLastAndTheLadderStopsAtEleven) {
    standAt(10, {0, -1, 0});
    // A leftover other than zero makes a stray rewrite of this counter show up below.
    save("MissionCoinsCount", -3);
    save("MissionFlyPowerCount", 9);  // a tier 11 would have nothing to write here
    save("TotalCoins", 40);
    newScene();
    open();
    EXPECT_EQ(saved("AddMissionCoins"), 5000);
    EXPECT_EQ(saved("Mission"), 11);
    EXPECT_EQ(saved("MissionCoinsCount"), -3);
    EXPECT_EQ(saved("MissionFlyPowerCount"), 9);
    // Tier 10 keeps its ticks (the first showing hides row 1's) and its later texts.
    EXPECT_EQ(shownTicks(), (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(shownTexts(), (std::array<std::string, 3>{"Collect 20000 coins", "Roll/Slide 80 times", "Collect 60 Jump Powers"}));
    EXPECT_EQ(shownValues(), (std::array<std::string, 3>{"", "", ""}));  // nothing drawn for tier 11

    // Later showings and scenes change nothing at all.
    for (const char* flag : {"CollectCoins", "Roll/Slide", "JumpPower"}) save(flag, 2);
    close();
    open();
    newScene();
    open();
    EXPECT_EQ(saved("Mission"), 11);
    EXPECT_EQ(saved("AddMissionCoins"), 5000);
    for (const char* flag : {"CollectCoins", "Roll/Slide", "JumpPower"}) EXPECT_EQ(saved(flag), 2);
    // The new screen finds tier 11, has no row to draw, and leaves its labels as empty as they
    // were created.
    EXPECT_EQ(shownTexts(), (std::array<std::string, 3>{"", "", ""}));

    eng::GameObject* display = eng::GameObject::create("Wallet");
    auto* wallet = display->addComponent<TotalCoins>();
    // This wallet has no label wired and still adds up: 40 coins plus 5000 credit.
    wallet->UpdateCoins();
    EXPECT_EQ(wallet->totalCoins, 5040);
}

TEST_F(MissionsScreen, AShownNoticeIsArmedAgainByALaterTierOnTheSameCounter) {
    // Tier 1's coin notice has been shown; tier 2 collects coins too.
    standAt(1, {-5, 0, 0});
    save("CollectCoins", 2);
    newScene();
    open();
    EXPECT_EQ(saved("Mission"), 2);
    EXPECT_EQ(saved("MissionCoinsCount"), 5000);
    EXPECT_EQ(saved("CollectCoins"), 1);
    // A tier that has no row on a counter leaves that counter's flag alone.
    EXPECT_EQ(saved("JumpCount"), 0);
}

TEST_F(MissionsScreen, CloseGoesBackToTheMainMenuWithAClick) {
    // The controller gets a pointer to this local, so it has to live until the end of the test.
    eng::AudioClip click;
    click.name = "Click";
    click.samples.assign(441, 0);
    eng::GameObject* soundObject = eng::GameObject::create("Sounds");
    auto* sounds = soundObject->addComponent<SoundController>();
    sounds->audioSources[0] = soundObject->addComponent<eng::AudioSource>();
    // Names and clips are parallel lists: a name's position picks the clip.
    sounds->ClipsName = {"Click"};
    sounds->Clips = {&click};
    eng::GameObject* mainMenu = eng::GameObject::create("MainMenu");
    mainMenu->setActive(false);
    newScene()->mainMenuParent = mainMenu;
    open();
    // The cast to a reference throws if another mixer is installed, so the test fails here instead
    // of counting on the wrong object.
    auto& mixer = dynamic_cast<eng::NullMixer&>(eng::Mixer::current());
    // Taken after opening, so only sounds from the clicks below are counted.
    const int plays = mixer.counts().plays;

    screen->OnButtonClick("CloseMission");  // the menu flow's name, not this screen's
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(mixer.counts().plays, plays);
    screen->OnButtonClick("Close");
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(mainMenu->activeSelf());
    EXPECT_EQ(mixer.counts().plays, plays + 1);
    EXPECT_EQ(mixer.lastPlayed(), &click);
}

}  // namespace
