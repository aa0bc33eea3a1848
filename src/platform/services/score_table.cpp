/*
 * Keeps the scores of all boards in one vector in the order reported, with remembered values in a
 * map. Rows are only appended, and ids and the order of ties both rest on that.
 */
#include "platform/services/score_table.h"

#include <algorithm>

namespace eng {

std::int64_t MemoryScoreTable::add(std::string_view board, const ScoreRow& row) {
    mRows.push_back({std::string(board), row});
    // The id is the row's index plus one, replacing any the caller set. setCheck turns it back
    // into an index, so removing or reordering rows would break it.
    mRows.back().row.id = static_cast<std::int64_t>(mRows.size());
    return mRows.back().row.id;
}

bool MemoryScoreTable::setCheck(std::int64_t id, ScoreCheck check) {
    if (id < 1 || id > static_cast<std::int64_t>(mRows.size())) return false;
    mRows[static_cast<std::size_t>(id - 1)].row.check = check;
    return true;
}

std::vector<ScoreRow> MemoryScoreTable::top(std::string_view board, int count) {
    std::vector<ScoreRow> rows;
    for (const Stored& s : mRows)
        if (s.board == board) rows.push_back(s.row);
    // Stability keeps equal scores in reporting order. Only the copies are sorted, never mRows.
    std::stable_sort(rows.begin(), rows.end(), [](const ScoreRow& a, const ScoreRow& b) { return a.score > b.score; });
    // A negative count returns every row.
    if (count >= 0 && rows.size() > static_cast<std::size_t>(count)) rows.resize(static_cast<std::size_t>(count));
    return rows;
}

int MemoryScoreTable::count(std::string_view board) {
    return static_cast<int>(std::count_if(mRows.begin(), mRows.end(), [&](const Stored& s) { return s.board == board; }));
}

std::string MemoryScoreTable::value(std::string_view key) {
    const auto it = mValues.find(key);
    return it == mValues.end() ? std::string{} : it->second;
}

bool MemoryScoreTable::setValue(std::string_view key, std::string_view value) {
    mValues.insert_or_assign(std::string(key), std::string(value));
    return true;
}

}  // namespace eng
