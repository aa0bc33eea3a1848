// Which menu screen is up, shared by the whole process: the menu flow writes it, the level
// carousel and the older advert component read it. It outlives scene reloads; every menu start
// sets it back to MainMenu. MainMenuScreens::MenuScreens and ::currentScreen name these.
#pragma once
#include <cstdint>

#include "platform/core/static_reset.h"

enum class MenuScreens : int32_t {
    MainMenu = 0,
    UnSufficentCoinsMenu = 1,
    StoreMenu = 2,
    Missions = 3,
    ExitPanel = 4,
    SettingPanel = 5,
    HudMenu = 6,
    PauseMenu = 7,
    GameEndMenu = 8,
    ContinueScreen = 9,
    Tutorials = 10,
    UnSufficentCoisGameOver = 11,
    RewardedCoinsPanel = 12,
    SelectPlayer = 13,
    MoreAppFullScene = 14,
    VideoPanel = 15,
};

struct MenuShared {
    static inline MenuScreens currentScreen = MenuScreens::MainMenu;

    static void reset() { currentScreen = MenuScreens::MainMenu; }
};

ENG_RESET_STATICS(&MenuShared::reset);
