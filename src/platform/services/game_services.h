// The game-services SDK as the game needs it: a default client configuration, start-up, debug
// logging, becoming the active social platform, the local user's sign-in, score reports to a
// leaderboard and the leaderboard screen. Answers come back later on the main thread. Nothing
// installed: an inert service whose user is never signed in and whose reports all fail.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct ScoreReport {
    std::int64_t score = 0;
    std::string leaderboardId;
    // Which cat ran it (shown beside the score), -1 when unknown.
    int cat = -1;
    // The replay of the run (its id in the game's replay folder); empty when none was kept.
    std::string replay{};
};

class GameServices {
public:
    virtual ~GameServices() = default;

    virtual void configureDefault() = 0;
    virtual void initialize() = 0;
    virtual void setDebugLogging(bool on) = 0;
    virtual void activate() = 0;
    virtual bool isAuthenticated() const = 0;
    virtual void authenticate(std::function<void(bool success)> done) = 0;
    virtual void reportScore(const ScoreReport& report, std::function<void(bool success)> done) = 0;
    virtual void showLeaderboardUi() = 0;

    static GameServices& get();
    // Replaces the service (null puts the inert one back); attaches the service queue. Call
    // outside a frame.
    static void install(std::unique_ptr<GameServices> services);
    static void reset();
};

}  // namespace eng
