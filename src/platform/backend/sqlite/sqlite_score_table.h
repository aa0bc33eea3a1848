// The desktop leaderboards' reports in the save's own database file, in tables of their own next
// to the save's values: opened after the save store has opened (and checked, and if need be
// replaced) that file, on a second connection. Every report is one synchronous transaction;
// values are always bound, never spliced into SQL. A score's replay and what its check found sit in
// a table of their own beside the scores, so saves from before replays open as they are. When the tables cannot be used, open() says
// why and the caller keeps the scores in memory instead.
#pragma once
#include <memory>
#include <string>

#include "platform/services/score_table.h"

namespace eng {

class SqliteScoreTable final : public ScoreTable {
public:
    explicit SqliteScoreTable(std::string filePath);
    ~SqliteScoreTable() override;

    // Opens the existing save file (never creates one) and its score tables (creating those).
    bool open(std::string& why);
    void close();

    std::int64_t add(std::string_view board, const ScoreRow& row) override;
    bool setCheck(std::int64_t id, ScoreCheck check) override;
    std::vector<ScoreRow> top(std::string_view board, int count) override;
    int count(std::string_view board) override;
    std::string value(std::string_view key) override;
    bool setValue(std::string_view key, std::string_view value) override;

    struct Impl;

private:
    std::unique_ptr<Impl> mImpl;
};

}  // namespace eng
