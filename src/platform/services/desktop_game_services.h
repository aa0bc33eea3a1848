// The game services on desktop: the local player signs in at once (and stays signed in across
// launches, as a phone's account does); reported scores go to a score table (the save's
// database); the leaderboard screen is a panel with the top ten and the player's rank among a
// fixed field of rival players, closed with its cross or the back key. A score comes with the
// replay of its run; the game's check plays that replay again, and a score it does not reproduce
// (or one without a replay) shows "unverified" beside the player's row.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/services/game_services.h"
#include "platform/services/score_table.h"

namespace eng {

class GameObject;

struct LeaderboardRival {
    const char* name;
    std::int64_t score;
};

// The rivals every desktop leaderboard is run against.
const std::vector<LeaderboardRival>& leaderboardRivals();

struct LeaderboardEntry {
    int rank = 0;
    std::string name;
    std::string detail;  // the player's row: the cat and the date
    std::int64_t score = 0;
    bool player = false;
    bool unverified = false;  // the player's score, not proven by its replay
};

struct LeaderboardView {
    std::vector<LeaderboardEntry> top;  // at most `topCount`, best first
    std::optional<LeaderboardEntry> player;
    int players = 0;
};

// One row per player: the rivals, and the local player with their best report (if any), ranked
// by score; on equal scores the rival stays ahead (they got there first).
LeaderboardView buildLeaderboardView(const std::vector<LeaderboardRival>& rivals, const std::optional<ScoreRow>& best,
                                     const std::function<std::string(int)>& catName, int topCount = 10);

// "2026-12-24" -> "24 Dec 2026"; anything else as it is.
std::string readableDate(const std::string& isoDate);

struct DesktopGameServicesDef {
    std::unique_ptr<ScoreTable> table;  // null: kept in memory
    // The board the leaderboard screen shows.
    std::string boardId;
    // Names a cat for the player's row ("Cat 3" when not set).
    std::function<std::string(int)> catName;
    // Checks that a kept row's replay reaches its score, answering later on the main thread;
    // not set: rows stay unchecked (and show no mark).
    std::function<void(const ScoreRow& row, std::function<void(ScoreCheck)> done)> checkReplay{};
    float signInDelay = 0.4f;
    float reportDelay = 0.1f;
};

class DesktopGameServices final : public GameServices {
public:
    explicit DesktopGameServices(DesktopGameServicesDef def);
    ~DesktopGameServices() override;

    void configureDefault() override { mConfigured = true; }
    void initialize() override { mInitialized = true; }
    void setDebugLogging(bool on) override { mDebug = on; }
    void activate() override { mActive = true; }
    bool isAuthenticated() const override { return mAuthenticated; }
    void authenticate(std::function<void(bool)> done) override;
    void reportScore(const ScoreReport& report, std::function<void(bool)> done) override;
    void showLeaderboardUi() override;

    ScoreTable& table() { return *mTable; }
    LeaderboardView view() const;
    GameObject* leaderboardPanel() const { return mPanel.get(); }
    void closeLeaderboard();
    static std::string today();
    // Rows whose replay check is under way.
    std::size_t checksRunning() const { return mChecking.size(); }

private:
    void startCheck(const ScoreRow& row);

    DesktopGameServicesDef mDef;
    std::unique_ptr<ScoreTable> mTable;
    bool mConfigured = false;
    bool mInitialized = false;
    bool mDebug = false;
    bool mActive = false;
    bool mAuthenticated = false;
    Handle<GameObject> mPanel;
    std::vector<std::int64_t> mChecking;
    // Answers still on their way check this: the service may be gone when they arrive.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace eng
