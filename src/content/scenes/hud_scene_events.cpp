/*
 * Walks the running game to a chosen screen without anyone at the controls, and announces when a
 * run passes the saved best distance. The target and an optional key list are parsed from text and
 * held in statics until they are asked for. DebugScreenDriver::Update then works as a state
 * machine on mStep: 0 is the approach, 1 a timed wait after a first action, 2 the pressing of
 * queued buttons, and a negative value means the walk is over and the key list plays. Its waits
 * count unscaled time, so they run on while game time is slowed or stopped. The driver looks up
 * MainMenuScreens on its own game object.
 */
#include "content/scenes/hud_scene_events.h"

#include "common/run_types.h"
#include <utility>

#include "common/saved_keys.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/static_reset.h"
#include "platform/core/time.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_system.h"
#include "run/game_controller.h"
#include "run/player_controller.h"
#include "screens/main_menu_screens.h"
#include "screens/pim_ingame_ui_control.h"
#include "services/debug_console.h"
#include "screens/run_start_gate.h"
#include "screens/select_scene.h"

namespace content {
namespace {

// Both values outlive any one driver. DebugScreenDriver::Awake copies the keys, while the target
// is handed out by debugScreen().
DebugScreen gDebugScreen = DebugScreen::None;
std::vector<DebugKey> gDebugKeys;
void resetDebugScreen() {
    gDebugScreen = DebugScreen::None;
    gDebugKeys.clear();
}
ENG_RESET_STATICS(&resetDebugScreen);

// The null test comes first because callers run every frame, including frames with no controller
// yet.
bool playing() { return GameController::Static && GameController::Static->currentGameState == GameState::Playing; }

}  // namespace

// The best is read once, so the threshold stays fixed for this object even if a new best is saved
// during the run.
void BestDistanceNotice::Start() { mBest = Saved::get(Keys::BestDistance); }

void BestDistanceNotice::Update() {
    Pim_IngameUiControl* hud = Pim_IngameUiControl::Static;
    // A saved best of zero gives no notice, so a player with no record yet is not told of one at
    // the first step.
    if (mShown || mBest <= 0.0f || !hud || !playing() || Pim_IngameUiControl::isGameEnd) return;
    // Equalling the best is not enough: with 500 saved, a distance of 500 stays quiet and 501
    // triggers the notice.
    if (hud->inGameDistance <= mBest) return;
    // Latched before the animation starts, so the notice plays at most once per object.
    mShown = true;
    hud->ShowHighestIndicatorAnim();
}

// Matches the whole name, case included. On an unknown name it returns false and leaves out
// untouched, so the caller's earlier value survives.
bool parseDebugScreen(std::string_view name, DebugScreen& out) {
    struct Entry {
        std::string_view name;
        DebugScreen screen;
    };
    constexpr Entry entries[] = {{"pause", DebugScreen::Pause},     {"continue", DebugScreen::Continue},
                                 {"nocoins", DebugScreen::NoCoins}, {"results", DebugScreen::Results},
                                 {"notices", DebugScreen::Notices}, {"settings", DebugScreen::Settings},
                                 {"credits", DebugScreen::Credits}, {"exit", DebugScreen::Exit},
                                 {"video", DebugScreen::Video},     {"store", DebugScreen::Store},
                                 {"pets", DebugScreen::Pets},       {"missions", DebugScreen::Missions},
                                 {"console", DebugScreen::Console},
                                 {"videocontinue", DebugScreen::VideoContinue},
                                 {"signin", DebugScreen::SignIn},   {"signedin", DebugScreen::SignedIn},
                                 {"share", DebugScreen::Share},     {"leaderboard", DebugScreen::Leaderboard},
                                 {"tutorial", DebugScreen::Tutorial}, {"countdown", DebugScreen::CountDown},
                                 {"carousel", DebugScreen::Carousel}};
    for (const Entry& e : entries)
        if (e.name == name) {
            out = e.screen;
            return true;
        }
    return false;
}

void setDebugScreen(DebugScreen screen) { gDebugScreen = screen; }

// Reads a comma-separated list in order, so "left,enter" gives two keys. Spaces are not trimmed
// and an empty item such as the one in "left,,up" is rejected, but a single trailing comma passes
// because the remaining text is then empty. The result is either the complete list or nothing.
bool parseDebugKeys(std::string_view list, std::vector<DebugKey>& out) {
    out.clear();
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // With no comma left, find gives npos and substr takes all the remaining text, which makes
        // the last item need no special case.
        const std::string_view name = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        if (name == "enter") {
            out.push_back(DebugKey{.enter = true});
        } else if (name == "left" || name == "right" || name == "up" || name == "down") {
            const eng::Direction d = name == "left"    ? eng::Direction::Left
                                     : name == "right" ? eng::Direction::Right
                                     : name == "up"    ? eng::Direction::Up
                                                       : eng::Direction::Down;
            out.push_back(DebugKey{.direction = d});
        } else {
            // Drops the keys already read, so a bad item late in the list never leaves half a
            // sequence behind.
            out.clear();
            return false;
        }
    }
    return !out.empty();
}

void setDebugKeys(std::vector<DebugKey> keys) { gDebugKeys = std::move(keys); }

void DebugScreenDriver::Awake() {
    // Keys already set on the component win over the shared list. The shared list must be filled
    // before this runs, as it is not looked at again.
    if (keys.empty()) keys = gDebugKeys;
}

// Sends at most one key per call and then waits keyGap. Update calls it each frame once mStep is
// negative, and mKeysDone remembers the position, so the list plays through once.
void DebugScreenDriver::pressKeys() {
    if (mKeysDone >= keys.size()) return;
    mKeyWait -= eng::Time::unscaledDeltaTime();
    if (mKeyWait > 0.0f) return;
    mKeyWait = keyGap;
    // What the arrow key or Enter does in a menu.
    const DebugKey k = keys[mKeysDone++];
    if (k.enter) {
        eng::UiSystem::instance().confirm();
    } else {
        eng::UiSystem::instance().navigate(k.direction);
    }
}
DebugScreen debugScreen() { return gDebugScreen; }

void DebugScreenDriver::crash() {
    // What a crash into an obstacle does, without the obstacle.
    GameController* gc = GameController::Static;
    // Each link may be missing, so the runner's part is skipped without a player while the game
    // end and the continue screen still follow.
    PlayerController* runner = gc && gc->player ? gc->player->getComponent<PlayerController>() : nullptr;
    if (runner) {
        if (runner->playerAnimator) runner->playerAnimator->setTrigger("CrashBack");
        runner->CurrentState = PlayerStates::PlayerDead;
    }
    if (gc) gc->ONGameEnd();
    if (Pim_IngameUiControl::Static) Pim_IngameUiControl::Static->ContinueScreen();
}

bool DebugScreenDriver::inMenu() const {
    // Shares one test with the rest of the program for which targets open from the menu, so Update
    // knows to skip starting a run for them.
    return isMenuDebugScreen(target);
}

void DebugScreenDriver::openMenuScreen() {
    MainMenuScreens* menu = gameObject()->getComponent<MainMenuScreens>();
    if (!menu) {
        eng::Log::warning("debug: no menu to walk");
        return;
    }
    eng::Log::info("debug: opening a menu screen");
    switch (target) {
        case DebugScreen::Settings: menu->OnButtunClick("Setting"); break;
        case DebugScreen::Credits:
            // The credits are reached through the settings panel, so that panel has to be opened
            // before its button is clicked.
            menu->OnButtunClick("Setting");
            eng::UiSystem::instance().click("Credits");
            break;
        case DebugScreen::Exit: menu->OnBackKey(); break;
        case DebugScreen::Video: menu->ShowVideoPanelBtn(); break;
        case DebugScreen::Store: menu->OnButtunClick("Store"); break;
        case DebugScreen::Pets: menu->OnButtunClick("Pets"); break;
        case DebugScreen::Missions: menu->OnButtunClick("Mission"); break;
        default: break;
    }
}

bool DebugScreenDriver::pressNext() {
    eng::UiSystem& ui = eng::UiSystem::instance();
    // Searches from the last entry back, so the furthest button already on screen is the one
    // pressed. With "Leaderboard", "LeaderboardSignIn", "ShowLeaderboard" queued and the third
    // showing, the first two are skipped.
    for (std::size_t i = mPresses.size(); i-- > 0;) {
        std::string_view choices = mPresses[i];
        while (!choices.empty()) {
            // An entry may name alternatives split by a bar, tried left to right: "Share|FBShare"
            // presses Share if it is found and FBShare otherwise.
            const std::size_t bar = choices.find('|');
            const std::string_view name = choices.substr(0, bar);
            if (eng::GameObject* button = ui.findButton(name)) {
                eng::Log::info(eng::logText("debug: pressing ", name));
                ui.click(button);
                // Removes the pressed entry and all before it, so a press at index 1 of three
                // leaves one. The loop must end here, since the index and views no longer match
                // the list.
                mPresses.erase(mPresses.begin(), mPresses.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return true;
            }
            choices = bar == std::string_view::npos ? std::string_view{} : choices.substr(bar + 1);
        }
    }
    return false;
}

// The front end's targets: they need no crash and no long run first.
void DebugScreenDriver::front() {
    mWait -= eng::Time::unscaledDeltaTime();
    switch (target) {
        case DebugScreen::Tutorial:
        case DebugScreen::CountDown: {
            // The saved count picks the gate the menu flow opens once the HUD is up; then play.
            MainMenuScreens* menu = gameObject()->getComponent<MainMenuScreens>();
            const GameController* gc = GameController::Static;
            // Returns without changing mStep, so the same check is repeated next frame until the
            // menu is ready for a play press.
            if (!menu || !gc || gc->currentGameState != GameState::SelectPlayer || GameData::PlayAgain) return;
            const int wanted = target == DebugScreen::Tutorial ? 0 : 2;
            // Only the side of the threshold matters, so a fitting count is kept. For the
            // countdown a saved 5 stays, while a saved 1 becomes 2; for the tutorial a saved 1
            // stays. The write has to come before the play button is pressed.
            if ((Saved::get(Keys::tutorials) > 1) != (wanted > 1)) {
                eng::Log::info("debug: tutorial count set to " + std::to_string(wanted));
                Saved::set(Keys::tutorials, wanted);
            }
            menu->OnButtunClick("PlayButton");
            mStep = -1;
            break;
        }
        case DebugScreen::Carousel: {
            // One stop on every second, from a third of a second after the scene starts.
            SelectScene* scene = eng::GameObject::findObjectOfType<SelectScene>();
            // Setting the wait here overrides the subtraction above on the first pass, and moving
            // to step 1 keeps it from being set again.
            if (mStep == 0) mWait = 0.3f;
            mStep = 1;
            if (!scene || mWait > 0.0f) return;
            if (scene->currentChapter >= scene->totalChapter) {
                mStep = -1;
                return;
            }
            scene->NextScene();
            mWait = 1.0f;
            break;
        }
        default: break;
    }
}

void DebugScreenDriver::Update() {
    if (target == DebugScreen::None) return;
    // The walk is finished, so the keys now act on whatever screen it reached.
    if (mStep < 0) {
        pressKeys();
        return;
    }
    mKeyWait = 2.0f * keyGap;  // the screen settles (pops in) before the first press
    if (inMenu()) {
        mPlaying += eng::Time::unscaledDeltaTime();
        if (mPlaying < menuFor) return;
        openMenuScreen();
        mStep = -1;
        return;
    }
    if (mStep == 2) {
        // Pressing the results' social buttons, each as soon as it shows, a moment apart.
        mWait -= eng::Time::unscaledDeltaTime();
        if (mWait > 0.0f) return;
        if (pressNext()) mWait = 0.6f;
        // Keys start only once the queue is empty. When no queued button is showing, the wait
        // stays at or below zero and the search repeats every frame.
        if (mPresses.empty()) mStep = -1;
        return;
    }
    if (target == DebugScreen::Tutorial || target == DebugScreen::CountDown || target == DebugScreen::Carousel) {
        front();
        return;
    }
    if (mStep == 0) {
        // The in-run screens begin as a player does, with the play button.
        const GameController* gc = GameController::Static;
        MainMenuScreens* menu = gameObject()->getComponent<MainMenuScreens>();
        // mPressedPlay keeps the button from being pressed again while the state has yet to
        // change. With PlayAgain set no press is made, and the driver just waits for play to
        // begin.
        if (!mPressedPlay && menu && gc && gc->currentGameState == GameState::SelectPlayer && !GameData::PlayAgain) {
            mPressedPlay = true;
            menu->OnButtunClick("PlayButton");
        }
        if (!playing()) return;
        // Time adds up only in frames where the game is in its playing state, so menus and the
        // start gate do not count towards runFor.
        mPlaying += eng::Time::unscaledDeltaTime();
        if (mPlaying < runFor) return;
    } else {
        mWait -= eng::Time::unscaledDeltaTime();
        if (mWait > 0.0f) return;
    }
    Pim_IngameUiControl* hud = Pim_IngameUiControl::Static;
    MainMenuScreens* menu = gameObject()->getComponent<MainMenuScreens>();
    if (!hud || !menu) {
        eng::Log::warning("debug: no HUD or menu to walk");
        mStep = -1;
        return;
    }
    eng::Log::info("debug: walking to a screen, step " + std::to_string(mStep));
    switch (target) {
        case DebugScreen::Pause: menu->OnButtunClick("Pause"); mStep = -1; break;
        case DebugScreen::Continue: crash(); mStep = -1; break;
        case DebugScreen::NoCoins:
        case DebugScreen::Results:
        case DebugScreen::VideoContinue:
        case DebugScreen::SignIn:
        case DebugScreen::SignedIn:
        case DebugScreen::Share:
        case DebugScreen::Leaderboard:
            // Takes two visits: the first crashes the runner, and the next, at least 0.8 seconds
            // later, presses a button on the continue screen that the crash brought up.
            if (mStep == 0) {
                crash();
                mStep = 1;
                mWait = 0.8f;
            } else {
                menu->OnButtunClick(target == DebugScreen::NoCoins ? "CoinsContinues"
                                    : target == DebugScreen::VideoContinue ? "VideoContinue"
                                                                   : "CloseContinuePanel");
                // Finished unless the target queues further presses below, in which case this is
                // replaced by step 2.
                mStep = -1;
                switch (target) {
                    case DebugScreen::SignIn: mPresses = {"FBLogin"}; break;
                    case DebugScreen::SignedIn: mPresses = {"FBLogin", "SocialContinue"}; break;
                    case DebugScreen::Share: mPresses = {"Share|FBShare"}; break;
                    case DebugScreen::Leaderboard: mPresses = {"Leaderboard", "LeaderboardSignIn", "ShowLeaderboard"}; break;
                    default: break;
                }
                if (!mPresses.empty()) {
                    mStep = 2;
                    // No delay before the first press: the next Update looks for the button
                    // straight away.
                    mWait = 0.0f;
                }
            }
            break;
        case DebugScreen::Notices:
            // Fills the notices and badges with sample values directly on the HUD, so they can be
            // seen together without collecting a power-up or setting a record.
            hud->setPowerUpIndicatorText("Magnet Power");
            hud->ShowPowerIndicatorAnim();
            hud->showPowerBadge(PowerUpKind::Magnet, true);
            hud->showPowerBadge(PowerUpKind::Multiplier, true);
            hud->setPowerBarFill(PowerUpKind::Multiplier, 0.45f);
            hud->showPowerBadge(PowerUpKind::FlyMode, true);
            hud->setPowerBarFill(PowerUpKind::FlyMode, 0.8f);
            if (hud->missionCompletedText) hud->missionCompletedText->setText("Collect Magnet Power Completed");
            if (hud->moveIndicatorAnim) hud->moveIndicatorAnim->setTrigger("NewPosition");
            if (hud->highestScoreAnim) hud->highestScoreAnim->setTrigger("ShowHighestScore");
            if (hud->highestScoreText) hud->highestScoreText->setNumber(1234);
            mStep = -1;
            break;
        case DebugScreen::Console:
            if (auto* console = eng::GameObject::findObjectOfType<DebugConsole>()) console->_expand = true;
            mStep = -1;
            break;
        default: break;
    }
}

}  // namespace content
