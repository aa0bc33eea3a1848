// A run scene with the in-run screens wired as the game wires them, but without their looks: the
// HUD, its power-up bars, the menu flow, the continue screen, the not-enough-coins panel, the
// pause menu and the results (inactive until shown), over a saved game kept in memory whose
// writes and syncs a test can count. Notice and clock animators keep their triggers set, so a
// test reads which fired.
#pragma once
#include <initializer_list>
#include <memory>

#include "common/menu_state.h"
#include "common/saved_keys.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller_builder.h"
#include "platform/backend/headless/memory_save_backend.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "progress/progress_bar.h"
#include "progress/total_coins.h"
#include "run/run_fixture.h"
#include "screens/game_end.h"
#include "screens/main_menu_screens.h"
#include "screens/pim_ingame_ui_control.h"

namespace screentest {

constexpr double kFrame = 1.0 / 60.0;

// Builds the scene in SetUp so that a test only plants values and steps frames. The save is opened
// and the sounds are added before build, and build wires the references before the first step,
// because that step runs Start on the components.
class HudTest : public runtest::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // Held by the test and by the backend alike, so a test can look at rows and syncs without
        // going through SaveStore.
        save = std::make_shared<eng::MemorySaveFile>();
        eng::SaveStore::open(std::make_unique<eng::MemorySaveBackend>(save));
        for (const char* name : {"Click", "fenshu", "Event"}) addSound(name);
        runner = makeRunner();
        build();
        step(1, kFrame);  // Start: the HUD, the bars, the wallet and the menu register
    }

    void addSound(const char* name) {
        auto clip = std::make_unique<eng::AudioClip>();
        clip->name = name;
        // Silent samples: the tests ask which clip was played, not what it sounds like.
        clip->samples.assign(441, 0);
        // Name and clip are appended together so that both lists keep the same index for one
        // sound.
        sounds->ClipsName.emplace_back(name);
        sounds->Clips.push_back(clip.get());
        // Clips holds bare pointers, so the owner is kept here; moving the unique_ptr leaves the
        // clip at the same address.
        clips.push_back(std::move(clip));
    }

    // A state machine that only holds its triggers, so they stay set once fired.
    static eng::Animator* holder(eng::GameObject* o, std::initializer_list<const char*> triggers) {
        eng::AnimatorControllerBuilder b;
        for (const char* t : triggers) b.trigger(t);
        // The one looping state has no transitions, so nothing consumes a trigger.
        b.state("Base Layer", "Idle", {.length = 1.0f, .loop = true});
        return o->addComponent<eng::Animator>(b.build());
    }
    static eng::UiLabel* labelOn(eng::GameObject* parent, const char* name) {
        return eng::GameObject::create(name, parent->transform())->addComponent<eng::UiLabel>();
    }
    static eng::UiImage* barOn(eng::GameObject* parent, const char* name) {
        return eng::GameObject::create(name, parent->transform())->addComponent<eng::UiImage>();
    }
    // A top-level object, not a child of the UI, so its own active flag alone decides whether it
    // shows.
    static eng::GameObject* panel(const char* name, bool shown) {
        eng::GameObject* o = eng::GameObject::create(name);
        o->setActive(shown);
        return o;
    }

    void build() {
        ui = eng::GameObject::create("IngameUi");
        // Components are added first and their references filled in below; Start does not run
        // until SetUp takes its first step.
        wallet = ui->addComponent<TotalCoins>();
        menu = ui->addComponent<MainMenuScreens>();
        hud = ui->addComponent<Pim_IngameUiControl>();
        bars = ui->addComponent<ProgressBar>();
        hud->progressBarScript = bars;

        hudPanel = panel("HUD", false);
        continuePanel = panel("ContinueScreen", false);
        noCoinsPanel = panel("NoCoins", false);
        pausePanel = panel("PauseMenu", false);
        resultsPanel = panel("GameEndMenu", false);
        // The HUD and the menu flow are given the same panel objects, so a panel one of them opens
        // can be closed by the other.
        hud->HUD = hudPanel;
        hud->continueScreen = continuePanel;
        hud->unSufficentCoins = noCoinsPanel;
        hud->GameEndMenuParent = resultsPanel;
        menu->HudMenuParent = hudPanel;
        menu->ContinueScreeParent = continuePanel;
        menu->UnSufficentCoisGameOverParent = noCoinsPanel;
        menu->PauseMenuParent = pausePanel;
        menu->GameEndMenuParent = resultsPanel;
        menu->PC = runner;

        hud->coinsCountText = labelOn(hudPanel, "Coins");
        hud->distanceCountText = labelOn(hudPanel, "Distance");
        hud->multiplierCountText = labelOn(hudPanel, "Multiplier");
        hud->ProjectileCountText = labelOn(hudPanel, "Balls");
        hud->powerUpIndicatorText = labelOn(hudPanel, "PowerText");
        hud->highestScoreText = labelOn(hudPanel, "HighestText");
        hud->missionCompletedText = labelOn(hudPanel, "MissionText");
        // One animator per object: ui, Highest, Mission and the continue panel each carry a
        // different set of triggers.
        hud->powerIndicatorAnim = holder(ui, {"ShowPowerUp", "HidePowerUps"});
        eng::GameObject* highest = eng::GameObject::create("Highest", ui->transform());
        hud->highestScoreAnim = holder(highest, {"ShowHighestScore", "HideHighestScore"});
        eng::GameObject* mission = eng::GameObject::create("Mission", ui->transform());
        hud->moveIndicatorAnim = holder(mission, {"NewPosition", "Previous"});
        hud->InGameAnimator = holder(continuePanel, {"ClockAnim"});
        hud->ClockFillBar = barOn(continuePanel, "Clock");
        hud->ClockFillBar->setFillAmount(0.0f);
        // The loop goes over the addresses of the four fields, since it has to fill in the
        // pointers themselves and not copies.
        for (eng::GameObject** badge : {&hud->magnetIndicator, &hud->multiplierIndicator, &hud->playerInJumpIndicator,
                                        &hud->playerInFlyIndicator}) {
            *badge = eng::GameObject::create("Badge", hudPanel->transform());
            (*badge)->setActive(false);
        }
        bars->magnetProgressBar = barOn(hudPanel, "MagnetBar");
        bars->multiplierProgressBar = barOn(hudPanel, "MultiplierBar");
        bars->flyModeProgressBar = barOn(hudPanel, "FlyBar");
        bars->jumpModeProgressbar = barOn(hudPanel, "JumpBar");
        bars->SetPlayerScript(runner);

        // Added while its panel is inactive, so the results do not start with the rest of the
        // scene in SetUp but once GameEnd() shows the panel.
        results = resultsPanel->addComponent<GameEnd>();
        results->finalScore = labelOn(resultsPanel, "FinalScore");
        results->bestScore = labelOn(resultsPanel, "BestScore");
        results->finalCoins = labelOn(resultsPanel, "FinalCoins");
        // Made hidden and then moved under the results, so that a badge found active has been
        // switched on by the results.
        results->newBestScore_Image = panel("NewBest", false);
        results->newBestScore_Image->transform()->setParent(resultsPanel->transform(), false);
        // These three start active, so a test that finds one hidden knows the results did it.
        results->buttonGroup = eng::GameObject::create("Buttons", resultsPanel->transform());
        results->nativeShare = eng::GameObject::create("Share", resultsPanel->transform());
        results->fbShare = eng::GameObject::create("FBShare", resultsPanel->transform());
    }

    // The run under way with the HUD up, as a second after the entrance leaves it.
    void playing() {
        // Sets the state directly and so skips the entrance; the panel and the screen record
        // change with it so that the three agree.
        game->currentGameState = GameState::Playing;
        hudPanel->setActive(true);
        MenuShared::currentScreen = MenuScreens::HudMenu;
    }
    // Reads the saved row, not the wallet's figure; a key never written counts as 0.
    int savedCoins() const {
        const auto it = save->rows.find("TotalCoins");
        return it == save->rows.end() ? 0 : it->second.intValue;
    }

    std::shared_ptr<eng::MemorySaveFile> save;
    // Borrowed pointers into the scene; the fixture deletes none of them.
    PlayerController* runner = nullptr;
    eng::GameObject* ui = nullptr;
    TotalCoins* wallet = nullptr;
    MainMenuScreens* menu = nullptr;
    Pim_IngameUiControl* hud = nullptr;
    ProgressBar* bars = nullptr;
    GameEnd* results = nullptr;
    eng::GameObject* hudPanel = nullptr;
    eng::GameObject* continuePanel = nullptr;
    eng::GameObject* noCoinsPanel = nullptr;
    eng::GameObject* pausePanel = nullptr;
    eng::GameObject* resultsPanel = nullptr;
};

}  // namespace screentest
