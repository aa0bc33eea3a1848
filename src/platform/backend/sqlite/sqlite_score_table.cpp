/*
 * Keeps leaderboard scores, one replay per score and small text values in three SQLite tables,
 * through statements prepared once and reused. open() has to succeed first: it checks the tables'
 * columns, creates missing tables and prepares the statements, whose pointers then double as the
 * sign that the table is open. On a closed table the other methods return zero, false or nothing
 * without touching SQLite. Failed writes share one flag that keeps the log to a single line until
 * a score is kept again.
 */
#include "platform/backend/sqlite/sqlite_score_table.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

namespace eng {
namespace {

// Longest wait for a lock another connection holds, such as the save store's own, before SQLite
// gives up with a busy error.
constexpr int kBusyMs = 3000;

// Finalizes on every way out of a scope. A null statement is fine, since finalizing null does
// nothing.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// The length is passed because a view need not end in a null. SQLITE_TRANSIENT makes SQLite copy
// the bytes, so the view has to live only for this call.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The text is fetched before its byte count because fetching may convert the value, and the count
// must belong to the converted form. SQL NULL becomes an empty string.
std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return p == nullptr ? std::string{} : std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// Our tables, when present, must have exactly these columns.
bool hasColumns(sqlite3* db, const char* table, std::initializer_list<const char*> columns, bool& exists) {
    Statement q;
    const std::string sql = std::string("PRAGMA table_info(") + table + ")";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q.stmt, nullptr) != SQLITE_OK) return false;
    std::size_t n = 0;
    bool same = true;
    while (sqlite3_step(q.stmt) == SQLITE_ROW) {
        // The order of columns counts too, and the size test must come first to keep the list
        // access in range. With two expected columns, a third found one arrives at n = 2 and fails
        // here; a lone matching one passes here but fails the final count, 1 against 2.
        if (n >= columns.size() || columnText(q.stmt, 1) != *(columns.begin() + n)) same = false;
        ++n;
    }
    exists = n > 0;
    return !exists || (same && n == columns.size());
}

}  // namespace

// The connection and its statements are made and dropped together, so a null statement means the
// table is closed.
struct SqliteScoreTable::Impl {
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* best = nullptr;
    sqlite3_stmt* counter = nullptr;
    sqlite3_stmt* getValue = nullptr;
    sqlite3_stmt* putValue = nullptr;
    sqlite3_stmt* insertReplay = nullptr;
    sqlite3_stmt* putCheck = nullptr;
    // Set by the first logged failure and cleared when add() commits.
    bool writeErrorLogged = false;

    // Statements go before the connection they belong to. Nulling all pointers makes a second call
    // harmless and switches the public methods to their closed answers.
    void close() {
        for (sqlite3_stmt** s : {&insert, &best, &counter, &getValue, &putValue, &insertReplay, &putCheck}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    // The message is copied before close() because it belongs to the connection. The handle is
    // null only when SQLite could not allocate one; other failed opens still leave a handle that
    // must be closed.
    bool fail(std::string& why) {
        why = db ? sqlite3_errmsg(db) : "out of memory";
        close();
        return false;
    }

    // One statement stepped to its end, reset for the next use.
    bool run(sqlite3_stmt* stmt) {
        // The result is saved before the reset, and only SQLITE_DONE counts as success. Clearing
        // the bindings keeps one call's values out of the next.
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }

    void logWriteError(const char* what) {
        if (writeErrorLogged) return;
        writeErrorLogged = true;
        Log::error(logText("leaderboard: cannot ", what, " in '", path, "' (", db ? sqlite3_errmsg(db) : "not open", ")"));
    }
};

SqliteScoreTable::SqliteScoreTable(std::string filePath) : mImpl(std::make_unique<Impl>()) {
    // Made absolute once, so a later change of working directory cannot point open() at another
    // file. If that fails, the path is kept as given.
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(filePath, ec).string();
    mImpl->path = ec ? std::move(filePath) : std::move(absolute);
}

SqliteScoreTable::~SqliteScoreTable() { mImpl->close(); }

void SqliteScoreTable::close() { mImpl->close(); }

bool SqliteScoreTable::open(std::string& why) {
    Impl& m = *mImpl;
    m.close();
    if (m.path.empty() || !std::filesystem::exists(m.path)) {
        why = "no save file at '" + m.path + "'";
        return false;
    }
    // Without the CREATE flag a file that vanishes after the check above is still not created.
    // NOMUTEX drops SQLite's own locking of the connection, so one thread at a time may use this
    // object.
    if (sqlite3_open_v2(m.path.c_str(), &m.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return m.fail(why);
    // Set before any statement touches the file, so the checks and the table creation wait for
    // locks as well.
    sqlite3_busy_timeout(m.db, kBusyMs);
    // Reports are rare and worth a sync each.
    if (sqlite3_exec(m.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) return m.fail(why);

    bool scoresExist = false;
    bool valuesExist = false;
    bool replaysExist = false;
    // All three tables are judged before anything is created, so a file with a mismatched table
    // gets no new ones.
    const bool scoresOk = hasColumns(m.db, "leaderboard_scores", {"id", "board", "score", "cat", "date"}, scoresExist);
    const bool valuesOk = hasColumns(m.db, "leaderboard_values", {"key", "value"}, valuesExist);
    const bool replaysOk = hasColumns(m.db, "leaderboard_replays", {"score_id", "replay", "checked"}, replaysExist);
    if (!scoresOk || !valuesOk || !replaysOk) {
        why = "its leaderboard tables are not of the expected shape";
        m.close();
        return false;
    }
    if (!scoresExist || !valuesExist || !replaysExist) {
        // IF NOT EXISTS lets this complete a partial set: a save with scores and values but no
        // replays gains just the replay table. IMMEDIATE takes the write lock at the start.
        const char* create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS leaderboard_scores (id INTEGER PRIMARY KEY, board TEXT NOT NULL, "
            "score INTEGER NOT NULL, cat INTEGER NOT NULL, date TEXT NOT NULL);"
            "CREATE INDEX IF NOT EXISTS leaderboard_scores_by_board ON leaderboard_scores (board, score DESC, id);"
            "CREATE TABLE IF NOT EXISTS leaderboard_values (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
            "CREATE TABLE IF NOT EXISTS leaderboard_replays (score_id INTEGER PRIMARY KEY, replay TEXT NOT NULL, "
            "checked INTEGER NOT NULL);"
            "COMMIT";
        if (sqlite3_exec(m.db, create, nullptr, nullptr, nullptr) != SQLITE_OK) {
            if (sqlite3_get_autocommit(m.db) == 0) sqlite3_exec(m.db, "ROLLBACK", nullptr, nullptr, nullptr);
            return m.fail(why);
        }
    }
    // The LEFT JOIN keeps scores that have no replay row, and equal scores list the lower id
    // first, matching the index order. Replacing on insert lets a replay row left under a reused
    // id be overwritten instead of failing the report.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&m.insert, "INSERT INTO leaderboard_scores (board, score, cat, date) VALUES (?1, ?2, ?3, ?4)"},
        {&m.best, "SELECT s.score, s.cat, s.date, s.id, r.replay, r.checked FROM leaderboard_scores s "
                  "LEFT JOIN leaderboard_replays r ON r.score_id = s.id WHERE s.board = ?1 ORDER BY s.score DESC, s.id ASC LIMIT ?2"},
        {&m.counter, "SELECT count(*) FROM leaderboard_scores WHERE board = ?1"},
        {&m.getValue, "SELECT value FROM leaderboard_values WHERE key = ?1"},
        {&m.putValue, "INSERT OR REPLACE INTO leaderboard_values (key, value) VALUES (?1, ?2)"},
        {&m.insertReplay, "INSERT OR REPLACE INTO leaderboard_replays (score_id, replay, checked) VALUES (?1, ?2, ?3)"},
        {&m.putCheck, "UPDATE leaderboard_replays SET checked = ?2 WHERE score_id = ?1"},
    };
    // PERSISTENT tells SQLite these statements will live long. One that fails to prepare closes
    // everything, so the table is never left half open.
    for (const auto& [slot, sql] : statements)
        if (sqlite3_prepare_v3(m.db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) return m.fail(why);
    return true;
}

std::int64_t SqliteScoreTable::add(std::string_view board, const ScoreRow& row) {
    Impl& m = *mImpl;
    if (!m.insert) {
        m.logWriteError("keep a score");
        return 0;
    }
    // The score and its replay land together or not at all.
    if (sqlite3_exec(m.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m.logWriteError("keep a score");
        return 0;
    }
    bindText(m.insert, 1, board);
    sqlite3_bind_int64(m.insert, 2, row.score);
    sqlite3_bind_int(m.insert, 3, row.cat);
    bindText(m.insert, 4, row.date);
    bool ok = m.run(m.insert);
    // The replay row is keyed by this id, which is what top() joins on. Zero is kept as the
    // failure result.
    const std::int64_t id = ok ? sqlite3_last_insert_rowid(m.db) : 0;
    if (ok) {
        sqlite3_bind_int64(m.insertReplay, 1, id);
        bindText(m.insertReplay, 2, row.replay);
        // The enum's number goes into the file, so renumbering ScoreCheck would change what saved
        // rows mean.
        sqlite3_bind_int(m.insertReplay, 3, static_cast<int>(row.check));
        ok = m.run(m.insertReplay);
    }
    // COMMIT is tried only when both inserts worked. The error is logged before the rollback,
    // which would replace SQLite's message. Autocommit reads 0 while the transaction is still
    // open; some errors have already ended it, and then there is nothing to roll back.
    if (!ok || sqlite3_exec(m.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m.logWriteError("keep a score");
        if (sqlite3_get_autocommit(m.db) == 0) sqlite3_exec(m.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return 0;
    }
    m.writeErrorLogged = false;
    return id;
}

bool SqliteScoreTable::setCheck(std::int64_t id, ScoreCheck check) {
    Impl& m = *mImpl;
    if (!m.putCheck) return false;
    sqlite3_bind_int64(m.putCheck, 1, id);
    sqlite3_bind_int(m.putCheck, 2, static_cast<int>(check));
    if (!m.run(m.putCheck)) {
        m.logWriteError("note a replay's check");
        return false;
    }
    // An update that matches no row still runs to its end, so the change count tells whether the
    // id had a replay row.
    return sqlite3_changes(m.db) > 0;
}

std::vector<ScoreRow> SqliteScoreTable::top(std::string_view board, int count) {
    Impl& m = *mImpl;
    std::vector<ScoreRow> rows;
    if (!m.best) return rows;
    bindText(m.best, 1, board);
    // SQLite reads a negative LIMIT as no limit: a count of -5 is bound as -1 and returns the
    // whole board, while 0 returns nothing.
    sqlite3_bind_int(m.best, 2, count < 0 ? -1 : count);
    while (sqlite3_step(m.best) == SQLITE_ROW) {
        // Rows another program wrote with other types are skipped.
        if (sqlite3_column_type(m.best, 0) != SQLITE_INTEGER || sqlite3_column_type(m.best, 1) != SQLITE_INTEGER) continue;
        // A score reported before replays were kept has no replay row: nothing can prove it.
        const bool linked = sqlite3_column_type(m.best, 4) == SQLITE_TEXT;
        const int checked = sqlite3_column_int(m.best, 5);
        // A linked replay whose stored number is neither Verified nor Unverified counts as
        // Unchecked.
        const ScoreCheck check = !linked                                         ? ScoreCheck::Unverified
                                 : checked == static_cast<int>(ScoreCheck::Verified) ? ScoreCheck::Verified
                                 : checked == static_cast<int>(ScoreCheck::Unverified) ? ScoreCheck::Unverified
                                                                                       : ScoreCheck::Unchecked;
        rows.push_back(ScoreRow{.score = sqlite3_column_int64(m.best, 0), .cat = sqlite3_column_int(m.best, 1),
                                .date = columnText(m.best, 2), .id = sqlite3_column_int64(m.best, 3),
                                .replay = linked ? columnText(m.best, 4) : std::string{}, .check = check});
    }
    sqlite3_reset(m.best);
    sqlite3_clear_bindings(m.best);
    return rows;
}

int SqliteScoreTable::count(std::string_view board) {
    Impl& m = *mImpl;
    if (!m.counter) return 0;
    bindText(m.counter, 1, board);
    // One step fetches the row but does not reach the statement's end, so the reset below is what
    // ends the read.
    const int n = sqlite3_step(m.counter) == SQLITE_ROW ? sqlite3_column_int(m.counter, 0) : 0;
    sqlite3_reset(m.counter);
    sqlite3_clear_bindings(m.counter);
    return n;
}

std::string SqliteScoreTable::value(std::string_view key) {
    Impl& m = *mImpl;
    if (!m.getValue) return {};
    bindText(m.getValue, 1, key);
    // The text is copied out before the reset, which invalidates SQLite's pointer. A missing key
    // and a stored empty string look the same to the caller.
    std::string v = sqlite3_step(m.getValue) == SQLITE_ROW ? columnText(m.getValue, 0) : std::string{};
    sqlite3_reset(m.getValue);
    sqlite3_clear_bindings(m.getValue);
    return v;
}

bool SqliteScoreTable::setValue(std::string_view key, std::string_view value) {
    Impl& m = *mImpl;
    if (!m.putValue) {
        m.logWriteError("remember a value");
        return false;
    }
    bindText(m.putValue, 1, key);
    bindText(m.putValue, 2, value);
    // A lone statement is its own transaction, so no BEGIN is needed; an existing key has its
    // value replaced.
    if (!m.run(m.putValue)) {
        m.logWriteError("remember a value");
        return false;
    }
    return true;
}

}  // namespace eng
