// Where the desktop game services keep the scores reported to their leaderboards, and the few
// values they remember about the local player: in the save's database on desktop (the SQLite
// table lives with the backend), in memory for tests or when that database cannot be used.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Whether a score's replay, played again, reached that very score.
enum class ScoreCheck { Unchecked, Verified, Unverified };

struct ScoreRow {
    std::int64_t score = 0;
    int cat = -1;      // which cat ran it, -1 when unknown
    std::string date{};  // "YYYY-MM-DD", local time of the report
    std::int64_t id = 0;   // the row in its table; 0 before it is kept
    std::string replay{};  // the replay of the run behind it (its id, a file name); empty: none
    ScoreCheck check = ScoreCheck::Unchecked;
};

class ScoreTable {
public:
    virtual ~ScoreTable() = default;
    // Adds one report with its replay and check; the new row's id, or 0 (logged by the table)
    // when it could not be kept.
    virtual std::int64_t add(std::string_view board, const ScoreRow& row) = 0;
    // Notes what the check of a row's replay found; false when there is no such row.
    virtual bool setCheck(std::int64_t id, ScoreCheck check) = 0;
    // The highest `count` reports of `board`, best first; equal scores in the order reported.
    virtual std::vector<ScoreRow> top(std::string_view board, int count) = 0;
    virtual int count(std::string_view board) = 0;
    // A remembered value ("" when none), and remembering one.
    virtual std::string value(std::string_view key) = 0;
    virtual bool setValue(std::string_view key, std::string_view value) = 0;
};

class MemoryScoreTable final : public ScoreTable {
public:
    std::int64_t add(std::string_view board, const ScoreRow& row) override;
    bool setCheck(std::int64_t id, ScoreCheck check) override;
    std::vector<ScoreRow> top(std::string_view board, int count) override;
    int count(std::string_view board) override;
    std::string value(std::string_view key) override;
    bool setValue(std::string_view key, std::string_view value) override;

private:
    struct Stored {
        std::string board;
        ScoreRow row;
    };
    std::vector<Stored> mRows;
    std::map<std::string, std::string, std::less<>> mValues;
};

}  // namespace eng
