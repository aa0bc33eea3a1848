// Process-wide choices that outlive scene loads: sound switches, the chosen cat and start world,
// the play-again request and the continue price. Plain statics; reset() is for tests.
#pragma once
#include "platform/core/static_reset.h"

enum class GameState { SelectPlayer = 0, Ready = 1, Playing = 2, Pause = 3, GameLose = 4, GameOver = 5 };

enum class Worlds { world1 = 0, world2 = 1, world3 = 2, world4 = 3 };

class GameData {
public:
    static inline bool Sound_state = true;
    static inline bool Music_state = true;
    static inline int Coin_relive = 50;
    static inline int CurrentScenePlayer = 0;
    static inline bool PlayAgain = false;
    static inline int CurrentStartWorld = 0;
    static inline int restartGameNum = 0;
    static inline bool hasNotification = false;

    static void reset() {
        Sound_state = true;
        Music_state = true;
        Coin_relive = 50;
        CurrentScenePlayer = 0;
        PlayAgain = false;
        CurrentStartWorld = 0;
        restartGameNum = 0;
        hasNotification = false;
    }
};

ENG_RESET_STATICS(&GameData::reset);
