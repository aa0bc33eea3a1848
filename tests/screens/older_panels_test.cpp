/*
 * Calls the button handlers of the older panels directly and compares the panels, the recorded
 * level and the number of sounds before and after. An accepted button plays one sound and an
 * unknown name plays none, so the sound count tells whether a name was recognised. Handlers differ
 * in the spelling they accept, such as BACK for the levels and Back for the controls. Most checks
 * need no frames, but the exit question is also answered inside a running engine loop, where a
 * quit shows in the number of frames run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/game_object.h"
#include "run/run_fixture.h"
#include "screens/control_selection.h"
#include "screens/credits_menu.h"
#include "screens/exit_parent.h"
#include "screens/level_selection.h"

namespace {

// The older panel chain and the small panels: which panels each button shows and hides, the
// level it records, and the click it plays.
class OlderPanels : public runtest::RunTest {
protected:
    // The base set-up comes first, since sounds is used right after it. ClipsName and Clips are
    // matched by position, so a name and its clip are added together. Clips holds a bare pointer
    // while clips owns the object, and moving the unique_ptr does not change the address.
    void SetUp() override {
        RunTest::SetUp();
        auto clip = std::make_unique<eng::AudioClip>();
        clip->name = "Click";
        clip->samples.assign(441, 0);
        sounds->ClipsName.emplace_back("Click");
        sounds->Clips.push_back(clip.get());
        clips.push_back(std::move(clip));
    }
    static eng::GameObject* panel(const char* name, bool shown) {
        eng::GameObject* o = eng::GameObject::create(name);
        o->setActive(shown);
        return o;
    }
    // Sounds played, all of them "Click" in these tests (checked by lastSound).
    int clicks() { return soundsPlayed(); }
};

TEST_F(OlderPanels, TheLevelButtonsRecordTheirSceneAndGoOnToTheControlChoice) {
    eng::GameObject* control = panel("ControlSelection", false);
    eng::GameObject* players = panel("PlayerSelectionMenu", false);
    eng::GameObject* levels = panel("LevelSelectionParent", true);
    auto* chooser = eng::GameObject::create("Levels")->addComponent<levelSelection>();
    chooser->ControlSelection = control;
    chooser->PlayerSelectionMenu = players;
    chooser->LevelSelectionParent = levels;
    const struct {
        const char* button;
        const char* level;
    } cases[] = {{"Level1", "GamePlay"}, {"Level2", "cityGameplay"}, {"Level3", "NightGameplay"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Put back before each button, so every level button has to switch the panels itself.
        levels->setActive(true);
        control->setActive(false);
        const int before = clicks();
        chooser->OnButtonClick(c.button);
        EXPECT_EQ(levelSelection::levelName, c.level);
        EXPECT_TRUE(control->activeSelf());
        EXPECT_FALSE(levels->activeSelf());
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(lastSound(), "Click");
    }
    levels->setActive(true);
    chooser->OnButtonClick("BACK");
    EXPECT_FALSE(levels->activeSelf());
    EXPECT_TRUE(players->activeSelf());
    // Taken after BACK, so its own click is left out. The level name still being that of Level3
    // shows that neither BACK nor the unknown Level4 wrote to it.
    const int before = clicks();
    chooser->OnButtonClick("Back");  // the control panel's spelling, not this one's
    chooser->OnButtonClick("Level4");
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(levelSelection::levelName, "NightGameplay");
}

TEST_F(OlderPanels, EitherControlModeShowsTheLoadingPanelAndBackReturnsToTheLevels) {
    // Each mode gets new panels and a new chooser, so the second pass owes nothing to the first.
    for (const char* mode : {"AccelarationMode", "ButtonMode"}) {
        SCOPED_TRACE(mode);
        eng::GameObject* loading = panel("LoadingMenuParent", false);
        eng::GameObject* levels = panel("LevelSelectionParent", false);
        eng::GameObject* controls = panel("ControlSelectionParent", true);
        eng::GameObject* coins = panel("TotalCoinsParent", true);
        auto* chooser = eng::GameObject::create("Controls")->addComponent<ControlSelection>();
        chooser->LoadingMenuParent = loading;
        chooser->LevelSelectionParent = levels;
        chooser->ControlSelectionParent = controls;
        chooser->TotalCoinsParent = coins;
        const int before = clicks();
        chooser->OnButtonClic(mode);
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_FALSE(controls->activeSelf());
        EXPECT_FALSE(coins->activeSelf());
        EXPECT_FALSE(levels->activeSelf());
        EXPECT_EQ(clicks(), before + 1);

        // Choosing a mode has hidden this panel, so it is shown again to let Back have something
        // to close.
        controls->setActive(true);
        chooser->OnButtonClic("Back");
        EXPECT_FALSE(controls->activeSelf());
        EXPECT_TRUE(levels->activeSelf());
        // Ignored here, so the total stays at two: one click for the mode and one for Back.
        chooser->OnButtonClic("BACK");
        EXPECT_EQ(clicks(), before + 2);
    }
}

TEST_F(OlderPanels, CreditsBackReturnsToThePanelItCameFrom) {
    eng::GameObject* credits = panel("CreditsMenuParent", true);
    eng::GameObject* settings = panel("SettingParent", false);
    auto* menu = credits->addComponent<CreditsMenu>();
    menu->CreditsMenuParent = credits;
    // The field takes whichever panel Back should show, here the settings and not the main menu.
    menu->MainMenuParent = settings;
    menu->OnButtonClick("Close");
    EXPECT_TRUE(credits->activeSelf());
    EXPECT_EQ(clicks(), 0);
    menu->OnButtonClick("Back");
    EXPECT_FALSE(credits->activeSelf());
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_EQ(clicks(), 1);
}

// Answers the exit question from inside a frame, so a quit lands in a running loop.
class Answer : public eng::Component {
public:
    // Must be set before a frame runs, as Update calls through it.
    ExitParent* question = nullptr;
    const char* button = "";
    // Presses the button again in every frame until the loop ends.
    void Update() override { question->OnButtonClick(button); }
};

TEST_F(OlderPanels, TheExitQuestionQuitsOnYesAndPutsTheMenuBackOnNo) {
    eng::GameObject* exit = panel("ExitParent", true);
    eng::GameObject* mainMenu = panel("MainMenuParent", false);
    eng::GameObject* coins = panel("TotalCoinsParent", false);
    auto* question = exit->addComponent<ExitParent>();
    question->exitParent = exit;
    question->mainMenuParent = mainMenu;
    question->totalCoinsParent = coins;
    question->OnButtonClick("No");
    EXPECT_FALSE(exit->activeSelf());
    EXPECT_TRUE(mainMenu->activeSelf());
    EXPECT_TRUE(coins->activeSelf());
    EXPECT_EQ(clicks(), 1);

    // Placed on an object of its own, because No has just hidden the exit panel.
    auto* answer = eng::GameObject::create("Player")->addComponent<Answer>();
    answer->question = question;
    answer->button = "Maybe";
    eng::HeadlessBackend headless;
    // run returns the number of frames it ran. Maybe is pressed in all five and never quits, so
    // the limit of 5 comes back, while Yes below ends the loop in its first frame and gives 1.
    EXPECT_EQ(eng::Engine::run(headless, 5), 5) << "other names are ignored";
    answer->button = "Yes";
    EXPECT_EQ(eng::Engine::run(headless, 5), 1);
    // One click for No and one for Yes; the five presses of Maybe were silent.
    EXPECT_EQ(clicks(), 2);
}

}  // namespace
