#include "content/scenes/hud_scene_events.h"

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

namespace content {
namespace {

DebugScreen gDebugScreen = DebugScreen::None;
std::vector<DebugKey> gDebugKeys;
void resetDebugScreen() {
    gDebugScreen = DebugScreen::None;
    gDebugKeys.clear();
}
ENG_RESET_STATICS(&resetDebugScreen);

bool playing() { return GameController::Static && GameController::Static->currentGameState == GameState::Playing; }

}  // namespace

void BestDistanceNotice::Start() { mBest = Saved::get(Keys::BestDistance); }

void BestDistanceNotice::Update() {
    Pim_IngameUiControl* hud = Pim_IngameUiControl::Static;
    if (mShown || mBest <= 0.0f || !hud || !playing() || Pim_IngameUiControl::isGameEnd) return;
    if (hud->inGameDistance <= mBest) return;
    mShown = true;
    hud->ShowHighestIndicatorAnim();
}

bool parseDebugScreen(std::string_view name, DebugScreen& out) {
    struct Entry {
        std::string_view name;
        DebugScreen screen;
    };
    constexpr Entry entries[] = {{"pause", DebugScreen::Pause},     {"continue", DebugScreen::Continue},
                                 {"nocoins", DebugScreen::NoCoins}, {"results", DebugScreen::Results},
                                 {"notices", DebugScreen::Notices}, {"store", DebugScreen::Store},
                                 {"pets", DebugScreen::Pets},       {"missions", DebugScreen::Missions}};
    for (const Entry& e : entries)
        if (e.name == name) {
            out = e.screen;
            return true;
        }
    return false;
}

void setDebugScreen(DebugScreen screen) { gDebugScreen = screen; }

bool parseDebugKeys(std::string_view list, std::vector<DebugKey>& out) {
    out.clear();
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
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
            out.clear();
            return false;
        }
    }
    return !out.empty();
}

void setDebugKeys(std::vector<DebugKey> keys) { gDebugKeys = std::move(keys); }

void DebugScreenDriver::Awake() {
    if (keys.empty()) keys = gDebugKeys;
}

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
    PlayerController* runner = gc && gc->player ? gc->player->getComponent<PlayerController>() : nullptr;
    if (runner) {
        if (runner->playerAnimator) runner->playerAnimator->setTrigger("CrashBack");
        runner->CurrentState = PlayerStates::PlayerDead;
    }
    if (gc) gc->ONGameEnd();
    if (Pim_IngameUiControl::Static) Pim_IngameUiControl::Static->ContinueScreen();
}

void DebugScreenDriver::openMenuScreen(MainMenuScreens& menu) {
    // What the main menu's "Store", "Pets" and "Mission" buttons do.
    if (target == DebugScreen::Missions) {
        if (!menu.missionsParent) {
            eng::Log::warning("debug: no missions panel to open");
            return;
        }
        menu.OnButtunClick("Mission");
        if (!menu.missionsParent->activeSelf()) {
            menu.DeActive();
            menu.missionsParent->setActive(true);
        }
        return;
    }
    if (menu.MainMenuParent) menu.MainMenuParent->setActive(false);
    if (target == DebugScreen::Store) {
        if (menu.StoreMenuParent) menu.StoreMenuParent->setActive(true);
        MainMenuScreens::currentScreen = MenuScreens::StoreMenu;
    } else {
        if (GameController::Static) GameController::Static->currentGameState = GameState::SelectPlayer;
        if (menu.PlayerSelectParent) menu.PlayerSelectParent->setActive(true);
        if (menu.PlayersParent) menu.PlayersParent->setActive(false);
        MainMenuScreens::currentScreen = MenuScreens::SelectPlayer;
    }
}

void DebugScreenDriver::Update() {
    if (target == DebugScreen::None) return;
    if (mStep < 0) {
        pressKeys();
        return;
    }
    mKeyWait = 2.0f * keyGap;  // the screen settles (pops in) before the first press
    if (isMenuDebugScreen(target)) {
        if (MainMenuScreens* menu = gameObject()->getComponent<MainMenuScreens>()) openMenuScreen(*menu);
        mStep = -1;
        return;
    }
    if (mStep == 0) {
        if (!playing()) return;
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
            if (mStep == 0) {
                crash();
                mStep = 1;
                mWait = 0.8f;
            } else {
                menu->OnButtunClick(target == DebugScreen::NoCoins ? "CoinsContinues" : "CloseContinuePanel");
                mStep = -1;
            }
            break;
        case DebugScreen::Notices:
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
        case DebugScreen::Store:
        case DebugScreen::Pets:
        case DebugScreen::Missions:
        case DebugScreen::None: break;
    }
}

}  // namespace content
