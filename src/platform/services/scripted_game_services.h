// Game services a test scripts: whether the user is signed in, what authenticate answers and
// after how long, what reports answer; it keeps every report and counts the screens shown.
#pragma once
#include <memory>
#include <vector>

#include "platform/services/game_services.h"

namespace eng {

class ScriptedGameServices final : public GameServices {
public:
    bool authenticated = false;
    bool authenticateSucceeds = true;
    float authenticateDelay = 0.0f;
    bool reportSucceeds = true;

    int configured = 0;
    int initialized = 0;
    int debugLogging = 0;
    int activated = 0;
    int authenticateCalls = 0;
    int leaderboardShown = 0;
    std::vector<ScoreReport> reports;

    void configureDefault() override { ++configured; }
    void initialize() override { ++initialized; }
    void setDebugLogging(bool on) override { debugLogging += on ? 1 : 0; }
    void activate() override { ++activated; }
    bool isAuthenticated() const override { return authenticated; }
    void authenticate(std::function<void(bool)> done) override;
    void reportScore(const ScoreReport& report, std::function<void(bool)> done) override;
    void showLeaderboardUi() override { ++leaderboardShown; }

private:
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace eng
