// The run's basic types, which the runner, the track and the screens share: the run and runner
// states, worlds and lanes, the process-wide choices in GameData and the runner's published
// position and death flag in RunShared.
#pragma once
#include <glm/glm.hpp>

#include "platform/core/static_reset.h"

enum class GameState { SelectPlayer = 0, Ready = 1, Playing = 2, Pause = 3, GameLose = 4, GameOver = 5 };

enum class Worlds { world1 = 0, world2 = 1, world3 = 2, world4 = 3 };

enum class PlayerStates { PlayerAlive = 0, PlayerDead = 1, fly = 2, powerJump = 3, empty = 4, Tutorial = 5, Idle = 6 };

// PlayerController::PlayerLane names the same type.
enum class PlayerLane { one = 0, two = 1, three = 2 };

// Process-wide choices that outlive scene loads: sound switches, the chosen cat and start world,
// the play-again request and the continue price. Plain statics; reset() is for tests.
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

// What the runner publishes every physics step for the track to read. The storage lives here so
// the track need not see the runner; PlayerController::thisPosition and ::isPlayerDead name it.
struct RunShared {
    static inline glm::vec3 thisPosition{0.0f};
    static inline bool isPlayerDead = false;

    static void reset() {
        thisPosition = glm::vec3(0.0f);
        isPlayerDead = false;
    }
};

ENG_RESET_STATICS(&RunShared::reset);
