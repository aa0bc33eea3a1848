// The leaderboard's side of the game: starts the game-services SDK, and behind the scene's
// leaderboard button shows the sign-in panel or, once signed in, the leaderboard panel, from
// which the platform's own leaderboard screen opens. The results screen reports the best
// distance to BestDistanceLeaderboard_ID.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace eng {
class GameObject;
}

class GoogleLeaderBoards : public eng::Component {
public:
    static constexpr std::string_view BestDistanceLeaderboardD_NAME = "leaderboard_best_distance";
    // The best-distance leaderboard's identifier (a setting of the build).
    static std::string BestDistanceLeaderboard_ID();

    // Scene settings (loginSuccessPanel is not used).
    eng::GameObject* loginSuccessPanel = nullptr;
    eng::GameObject* loginPanel = nullptr;
    eng::GameObject* leaderPanel = nullptr;
    bool isAuthenticating = false;

    bool Authenticated() const;
    // The leaderboard panel when signed in, else the sign-in panel (unless a sign-in is running).
    void buttonClicked();
    void Login();
    void ShowGoogleLoaderBoards();
    void ShowLeaderPanel();
    void ShowLoginPanel();
    void HideLeaderPanel();
    void HideLoginPanel();

    void Start() override;

    ENG_METHODS(GoogleLeaderBoards, eng::Component, ENG_METHOD(GoogleLeaderBoards, buttonClicked),
                ENG_METHOD(GoogleLeaderBoards, Login), ENG_METHOD(GoogleLeaderBoards, ShowGoogleLoaderBoards),
                ENG_METHOD(GoogleLeaderBoards, ShowLeaderPanel), ENG_METHOD(GoogleLeaderBoards, ShowLoginPanel),
                ENG_METHOD(GoogleLeaderBoards, HideLeaderPanel), ENG_METHOD(GoogleLeaderBoards, HideLoginPanel))
};
