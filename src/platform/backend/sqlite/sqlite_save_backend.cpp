#include "platform/backend/sqlite/sqlite_save_backend.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/backend/posix/file_lock.h"
#include "platform/backend/sqlite/sqlite_connection.h"
#include "platform/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Outcome of trying the file: usable, bad (move it aside), or unusable for another reason.
enum class Outcome { Ok, BadFile, Unavailable };

// The type column holds readable words so a save can be inspected with the sqlite3 tool.
constexpr std::string_view kIntWord = "int";
constexpr std::string_view kFloatWord = "float";

// Only these say the file itself is not a usable save. Everything else (no permission, locked,
// out of memory, an I/O error, a -wal or -shm that cannot be opened) is about the surroundings:
// moving the file aside would throw away a good save.
bool isBadFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return true;
        default: return false;
    }
}

struct Query {
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
    Query(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Query() { sqlite3_finalize(stmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    int step() { return rc = sqlite3_step(stmt); }
    std::string_view text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return p == nullptr ? std::string_view{} : std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    }
};

Outcome fail(sqlite3* db, int rc, std::string& why) {
    why = sqlite3_errmsg(db);
    return isBadFile(rc) ? Outcome::BadFile : Outcome::Unavailable;
}

Outcome checkIntegrity(sqlite3* db, std::string& why) {
    Query q(db, "PRAGMA integrity_check(1)");
    if (q.rc != SQLITE_OK) return fail(db, q.rc, why);
    if (q.step() != SQLITE_ROW) return fail(db, q.rc, why);
    if (q.text(0) != "ok") {
        why = "integrity check failed: " + std::string(q.text(0));
        std::replace(why.begin(), why.end(), '\n', ' ');  // keep the log to one line
        return Outcome::BadFile;
    }
    return Outcome::Ok;
}

// An empty database is a fresh save; otherwise our table must be there with exactly our columns.
Outcome checkShape(sqlite3* db, bool& fresh, std::string& why) {
    {
        Query q(db, "SELECT count(*) FROM sqlite_master");
        if (q.rc != SQLITE_OK || q.step() != SQLITE_ROW) return fail(db, q.rc, why);
        fresh = sqlite3_column_int(q.stmt, 0) == 0;
        if (fresh) return Outcome::Ok;
    }
    struct Column {
        std::string_view name, type;
        int primaryKey;
    };
    constexpr Column expected[] = {
        {"key", "TEXT", 1}, {"type", "TEXT", 0}, {"int_value", "INTEGER", 0}, {"real_value", "REAL", 0}};
    Query q(db, "PRAGMA table_info(save_values)");
    if (q.rc != SQLITE_OK) return fail(db, q.rc, why);
    std::size_t count = 0;
    while (q.step() == SQLITE_ROW) {
        if (count >= std::size(expected) || q.text(1) != expected[count].name ||
            q.text(2) != expected[count].type || sqlite3_column_int(q.stmt, 5) != expected[count].primaryKey) {
            count = 0;
            break;
        }
        ++count;
    }
    if (q.rc != SQLITE_ROW && q.rc != SQLITE_DONE) return fail(db, q.rc, why);
    if (count != std::size(expected)) {
        why = "not a save file (no save_values table of the expected shape)";
        return Outcome::BadFile;
    }
    return Outcome::Ok;
}

Outcome exec(sqlite3* db, const char* sql, std::string& why) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Outcome::Ok : fail(db, rc, why);
}

// Rows that do not fit our types are skipped (they stay in the file until the key is set again).
Outcome loadRecords(sqlite3* db, std::vector<SaveRecord>& records, std::string& why) {
    Query q(db, "SELECT key, type, int_value, real_value FROM save_values");
    if (q.rc != SQLITE_OK) return fail(db, q.rc, why);
    while (q.step() == SQLITE_ROW) {
        std::string key(q.text(0));
        const std::string_view type = q.text(1);
        SaveValue value;
        bool ok = false;
        if (type == kIntWord && sqlite3_column_type(q.stmt, 2) == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(q.stmt, 2);
            ok = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
            value.type = SaveValueType::Int;
            value.intValue = static_cast<std::int32_t>(v);
        } else if (type == kFloatWord) {
            const int column = sqlite3_column_type(q.stmt, 3);
            double v = sqlite3_column_double(q.stmt, 3);
            // NOTE: SQLite stores a NaN real as NULL, so NULL is how a saved NaN comes back.
            if (column == SQLITE_NULL) v = std::numeric_limits<double>::quiet_NaN();
            ok = (column == SQLITE_FLOAT || column == SQLITE_INTEGER || column == SQLITE_NULL) &&
                 !(std::isfinite(v) && std::fabs(v) > FLT_MAX);
            value.type = SaveValueType::Float;
            value.floatValue = ok ? static_cast<float>(v) : 0.0f;
        }
        if (!ok) {
            Log::warning(logText("save: key '", key, "' has an unreadable value, ignored"));
            continue;
        }
        records.push_back({std::move(key), value});
    }
    if (q.rc != SQLITE_DONE) return fail(db, q.rc, why);
    return Outcome::Ok;
}

// A real write, so a -wal or -shm that reads fine but takes no writes shows now, not at the first
// flush. Rewriting user_version with its own value dirties page 1 without changing anything.
Outcome proveWritable(sqlite3* db, std::string& why) {
    int version = 0;
    {
        Query q(db, "PRAGMA user_version");
        if (q.rc != SQLITE_OK || q.step() != SQLITE_ROW) {
            why = sqlite3_errmsg(db);
            return Outcome::Unavailable;
        }
        version = sqlite3_column_int(q.stmt, 0);
    }
    const std::string sql = "BEGIN IMMEDIATE; PRAGMA user_version = " + std::to_string(version) + "; COMMIT";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return Outcome::Ok;
    why = "cannot write: " + std::string(sqlite3_errmsg(db));
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return Outcome::Unavailable;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file and its -wal/-shm companions (companions keep SQLite's naming so the broken
// save can still be opened for inspection). False, with `why`, when the file could not be moved.
bool moveAside(const std::string& path, std::string& movedTo, std::string& why) {
    std::error_code ec;
    const std::string base = path + ".broken-" + timeStamp();
    movedTo = base;
    for (int n = 2; fs::exists(movedTo, ec) || fs::exists(movedTo + "-wal", ec); ++n) {
        if (n > 100) {
            why = "no free name to move it to";
            return false;
        }
        movedTo = base + "-" + std::to_string(n);
    }
    fs::rename(path, movedTo, ec);
    if (ec) {
        why = "cannot move it aside: " + ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, movedTo + suffix, ec);
        if (ec) {
            // WARNING: a stale -wal left beside a fresh file would be replayed into it.
            why = "moved it to '" + movedTo + "' but cannot move its " + suffix + ": " + ec.message();
            return false;
        }
    }
    return true;
}

int stepAndReset(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc;
}

void bindKey(sqlite3_stmt* stmt, std::string_view key) {
    // Static binding: the key outlives the statement's use, which ends with its reset.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

struct SqliteSaveBackend::Impl {
    struct Statements {
        sqlite3_stmt* begin = nullptr;
        sqlite3_stmt* commit = nullptr;
        sqlite3_stmt* rollback = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* removeAll = nullptr;
    };

    std::string mPath;
    FileLock mLock;
    SqliteConnection mDb;
    Statements mStatements;

    SaveOpenResult open(std::vector<SaveRecord>& records, std::string& why);
    Outcome openDatabase(std::vector<SaveRecord>& records, std::string& why);
    bool write(const SaveBatch& batch, SaveSync sync, std::string& why);
    void closeDatabase();
    void close() {
        closeDatabase();
        mLock.release();
    }
};

SaveOpenResult SqliteSaveBackend::Impl::open(std::vector<SaveRecord>& records, std::string& why) {
    close();
    if (mPath.empty()) {
        why = "no save file path given";
        return SaveOpenResult::MemoryOnly;
    }
    // The lock comes first: without it a second copy would load, then overwrite, our progress.
    std::string lockWhy;
    switch (mLock.acquire(lockPathFor(mPath), lockWhy)) {
        case FileLock::Result::Locked: break;
        case FileLock::Result::Busy:
            why = "another copy of the game is already using '" + fs::path(mPath).parent_path().string() + "'";
            return SaveOpenResult::InUse;
        case FileLock::Result::Failed:
            why = "cannot lock '" + lockPathFor(mPath) + "' (" + lockWhy + "), '" + mPath + "' is left as it was";
            return SaveOpenResult::MemoryOnly;
    }

    std::error_code ec;
    Outcome outcome = openDatabase(records, why);
    if (outcome == Outcome::BadFile && fs::exists(mPath, ec)) {
        std::string movedTo;
        std::string moveWhy;
        if (moveAside(mPath, movedTo, moveWhy)) {
            Log::warning(logText("save: '", mPath, "' is unusable (", why, "), moved aside as '", movedTo,
                                 "', starting a fresh save"));
            outcome = openDatabase(records, why);
        } else {
            why += "; " + moveWhy;
            outcome = Outcome::Unavailable;
        }
    }
    if (outcome != Outcome::Ok) {
        why = "cannot use '" + mPath + "' (" + why + "), it is left as it was";
        mLock.release();
        return SaveOpenResult::MemoryOnly;
    }
    return SaveOpenResult::Opened;
}

// Checks run before anything is written, so a foreign or broken file is moved aside untouched.
// Records are appended once read, and kept when a later step finds the file cannot be written.
Outcome SqliteSaveBackend::Impl::openDatabase(std::vector<SaveRecord>& records, std::string& why) {
    std::vector<SaveRecord> loaded;
    const bool opened = mDb.open(mPath, why);
    sqlite3* db = mDb.handle();
    if (db == nullptr) return Outcome::Unavailable;
    // A save locked for a moment by another program (a backup, a reader) is waited for.
    sqlite3_busy_timeout(db, kPatientBusyMs);
    // Keeps a rejected file's -wal exactly as found when the check connection closes.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool fresh = false;
    Outcome result = opened ? Outcome::Ok : fail(db, mDb.errorCode(), why);
    if (result == Outcome::Ok) result = checkIntegrity(db, why);
    if (result == Outcome::Ok) result = checkShape(db, fresh, why);
    if (result == Outcome::Ok && !fresh) result = loadRecords(db, loaded, why);
    const bool readable = result == Outcome::Ok;
    if (result == Outcome::Ok && sqlite3_db_readonly(db, "main") == 1) {
        why = "the file is read-only";
        result = Outcome::Unavailable;
    }
    if (result == Outcome::Ok) {
        Query q(db, "PRAGMA journal_mode=WAL");
        if (q.rc != SQLITE_OK || q.step() != SQLITE_ROW) {
            result = fail(db, q.rc, why);
        } else if (q.text(0) != "wal") {
            Log::warning(logText("save: '", mPath, "' cannot use a write-ahead log, journal is '", q.text(0), "'"));
        }
    }
    if (result == Outcome::Ok) result = exec(db, "PRAGMA synchronous=NORMAL", why);
    if (result == Outcome::Ok && fresh)
        result = exec(db,
                      "CREATE TABLE save_values (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                      "int_value INTEGER, real_value REAL) WITHOUT ROWID",
                      why);
    if (result == Outcome::Ok) result = proveWritable(db, why);
    if (result == Outcome::Ok) {
        const std::pair<sqlite3_stmt**, const char*> all[] = {
            {&mStatements.begin, "BEGIN IMMEDIATE"},
            {&mStatements.commit, "COMMIT"},
            {&mStatements.rollback, "ROLLBACK"},
            {&mStatements.upsert, "INSERT OR REPLACE INTO save_values (key, type, int_value, real_value) VALUES (?1, ?2, ?3, ?4)"},
            {&mStatements.remove, "DELETE FROM save_values WHERE key = ?1"},
            {&mStatements.removeAll, "DELETE FROM save_values"},
        };
        for (const auto& [slot, sql] : all) {
            const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
            if (rc != SQLITE_OK) {
                result = fail(db, rc, why);
                break;
            }
        }
    }
    if (readable) {
        // A file that passed its checks is a good save: what fails after them is its surroundings.
        if (result == Outcome::BadFile) result = Outcome::Unavailable;
        // What could be read is worth showing, even in a session that cannot save it.
        records.insert(records.end(), std::make_move_iterator(loaded.begin()), std::make_move_iterator(loaded.end()));
    }
    if (result != Outcome::Ok) {
        closeDatabase();
        return result;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db, kFrameBusyMs);
    return Outcome::Ok;
}

bool SqliteSaveBackend::Impl::write(const SaveBatch& batch, SaveSync sync, std::string& why) {
    sqlite3* db = mDb.handle();
    if (db == nullptr || mStatements.begin == nullptr) {
        why = "not open";
        return false;
    }
    const Statements& st = mStatements;
    // NOTE: SQLite applies synchronous while compiling the pragma, so a prepared copy stepped
    // again would do nothing; it is run fresh each time.
    const bool full = sync == SaveSync::Full;
    if (full) {
        if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
            why = "cannot turn on full sync: " + std::string(sqlite3_errmsg(db));
            return false;
        }
        sqlite3_busy_timeout(db, kPatientBusyMs);
    }
    bool ok = stepAndReset(st.begin) == SQLITE_DONE;
    if (ok && batch.clearAll) ok = stepAndReset(st.removeAll) == SQLITE_DONE;
    for (std::size_t i = 0; ok && i < batch.changes.size(); ++i) {
        const SaveChange& c = batch.changes[i];
        if (c.remove) {
            bindKey(st.remove, c.key);
            ok = stepAndReset(st.remove) == SQLITE_DONE;
            continue;
        }
        bindKey(st.upsert, c.key);
        if (c.value.type == SaveValueType::Int) {
            sqlite3_bind_text(st.upsert, 2, kIntWord.data(), static_cast<int>(kIntWord.size()), SQLITE_STATIC);
            sqlite3_bind_int(st.upsert, 3, c.value.intValue);
            sqlite3_bind_null(st.upsert, 4);
        } else {
            sqlite3_bind_text(st.upsert, 2, kFloatWord.data(), static_cast<int>(kFloatWord.size()), SQLITE_STATIC);
            sqlite3_bind_null(st.upsert, 3);
            sqlite3_bind_double(st.upsert, 4, static_cast<double>(c.value.floatValue));
        }
        ok = stepAndReset(st.upsert) == SQLITE_DONE;
    }
    if (ok) ok = stepAndReset(st.commit) == SQLITE_DONE;
    if (!ok) {
        why = sqlite3_errmsg(db);
        if (sqlite3_get_autocommit(db) == 0) stepAndReset(st.rollback);
    }
    if (full) {
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_busy_timeout(db, kFrameBusyMs);
    }
    return ok;
}

void SqliteSaveBackend::Impl::closeDatabase() {
    for (sqlite3_stmt** s : {&mStatements.begin, &mStatements.commit, &mStatements.rollback, &mStatements.upsert,
                             &mStatements.remove, &mStatements.removeAll}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    mDb.close();
}

SqliteSaveBackend::SqliteSaveBackend(std::string filePath) : mImpl(std::make_unique<Impl>()) {
    // An absolute path keeps SQLite from reading names like ":memory:" or "file:..." specially.
    std::error_code ec;
    mImpl->mPath = std::move(filePath);
    if (!mImpl->mPath.empty()) {
        std::string absolute = fs::absolute(mImpl->mPath, ec).string();
        if (!ec) mImpl->mPath = std::move(absolute);
    }
}

SqliteSaveBackend::~SqliteSaveBackend() { mImpl->close(); }

SaveOpenResult SqliteSaveBackend::open(std::vector<SaveRecord>& records, std::string& why) {
    return mImpl->open(records, why);
}

bool SqliteSaveBackend::write(const SaveBatch& batch, SaveSync sync, std::string& why) {
    return mImpl->write(batch, sync, why);
}

void SqliteSaveBackend::close() { mImpl->close(); }

std::string SqliteSaveBackend::describe() const { return "'" + mImpl->mPath + "'"; }

std::string SqliteSaveBackend::lockPathFor(const std::string& filePath) {
    return fs::path(filePath).replace_extension(".lock").string();
}

}  // namespace eng
