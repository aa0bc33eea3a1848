#include "platform/storage/save_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace eng {
namespace {

enum class ValueType : std::uint8_t { Int, Float };

struct Entry {
    ValueType type = ValueType::Int;
    bool present = true;  // false: deleted, the row goes at the next flush
    bool dirty = false;
    bool mismatchWarned = false;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
};

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using EntryMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
using EntryNode = EntryMap::value_type;

// The type column holds readable words so a save can be inspected with the sqlite3 tool.
constexpr std::string_view kIntWord = "int";
constexpr std::string_view kFloatWord = "float";

struct Statements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
};

struct Database {
    sqlite3* db = nullptr;
    Statements statements;
    std::string path;  // empty for an in-memory database
};

void closeDatabase(Database& d) {
    for (sqlite3_stmt* s : {d.statements.begin, d.statements.commit, d.statements.rollback, d.statements.upsert,
                            d.statements.remove, d.statements.removeAll})
        sqlite3_finalize(s);
    d.statements = {};
    if (d.db != nullptr) sqlite3_close(d.db);
    d.db = nullptr;
    d.path.clear();
}

struct State {
    EntryMap entries;
    std::vector<EntryNode*> dirtyList;  // nodes stay put in an unordered_map, even across rehashes
    bool clearAllPending = false;
    bool writeErrorLogged = false;
    Database database;

    ~State() { closeDatabase(database); }
};

State& state() {
    static State s;
    return s;
}

// Outcome of trying one file: usable, bad (move it aside), or unusable for another reason
// (locked, out of memory, no permission) where moving it would not help.
enum class OpenOutcome { Ok, BadFile, Unavailable };

OpenOutcome classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_CANTOPEN: return OpenOutcome::BadFile;
        default: return OpenOutcome::Unavailable;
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

OpenOutcome fail(sqlite3* db, int rc, std::string& why) {
    why = sqlite3_errmsg(db);
    return classify(rc);
}

OpenOutcome checkIntegrity(sqlite3* db, std::string& why) {
    Query q(db, "PRAGMA integrity_check(1)");
    if (q.rc != SQLITE_OK) return fail(db, q.rc, why);
    if (q.step() != SQLITE_ROW) return fail(db, q.rc, why);
    if (q.text(0) != "ok") {
        why = "integrity check failed: " + std::string(q.text(0));
        std::replace(why.begin(), why.end(), '\n', ' ');  // keep the log to one line
        return OpenOutcome::BadFile;
    }
    return OpenOutcome::Ok;
}

// An empty database is a fresh save; otherwise our table must be there with exactly our columns.
OpenOutcome checkShape(sqlite3* db, bool& fresh, std::string& why) {
    {
        Query q(db, "SELECT count(*) FROM sqlite_master");
        if (q.rc != SQLITE_OK || q.step() != SQLITE_ROW) return fail(db, q.rc, why);
        fresh = sqlite3_column_int(q.stmt, 0) == 0;
        if (fresh) return OpenOutcome::Ok;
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
        return OpenOutcome::BadFile;
    }
    return OpenOutcome::Ok;
}

OpenOutcome exec(sqlite3* db, const char* sql, std::string& why) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? OpenOutcome::Ok : fail(db, rc, why);
}

// Rows that do not fit our types are skipped (they stay in the file until the key is set again).
OpenOutcome loadEntries(sqlite3* db, EntryMap& entries, std::string& why) {
    Query q(db, "SELECT key, type, int_value, real_value FROM save_values");
    if (q.rc != SQLITE_OK) return fail(db, q.rc, why);
    while (q.step() == SQLITE_ROW) {
        std::string key(q.text(0));
        std::string_view type = q.text(1);
        Entry e;
        bool ok = false;
        if (type == kIntWord && sqlite3_column_type(q.stmt, 2) == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(q.stmt, 2);
            ok = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
            e.type = ValueType::Int;
            e.intValue = static_cast<std::int32_t>(v);
        } else if (type == kFloatWord) {
            int column = sqlite3_column_type(q.stmt, 3);
            double v = sqlite3_column_double(q.stmt, 3);
            // NOTE: SQLite stores a NaN real as NULL, so NULL is how a saved NaN comes back.
            if (column == SQLITE_NULL) v = std::numeric_limits<double>::quiet_NaN();
            ok = (column == SQLITE_FLOAT || column == SQLITE_INTEGER || column == SQLITE_NULL) &&
                 !(std::isfinite(v) && std::fabs(v) > FLT_MAX);
            e.type = ValueType::Float;
            e.floatValue = ok ? static_cast<float>(v) : 0.0f;
        }
        if (!ok) {
            Log::warning("save: key '" + key + "' has an unreadable value, ignored");
            continue;
        }
        entries.insert_or_assign(std::move(key), e);
    }
    if (q.rc != SQLITE_DONE) return fail(db, q.rc, why);
    return OpenOutcome::Ok;
}

OpenOutcome prepareStatements(sqlite3* db, Statements& st, std::string& why) {
    const std::pair<sqlite3_stmt**, const char*> all[] = {
        {&st.begin, "BEGIN IMMEDIATE"},
        {&st.commit, "COMMIT"},
        {&st.rollback, "ROLLBACK"},
        {&st.upsert, "INSERT OR REPLACE INTO save_values (key, type, int_value, real_value) VALUES (?1, ?2, ?3, ?4)"},
        {&st.remove, "DELETE FROM save_values WHERE key = ?1"},
        {&st.removeAll, "DELETE FROM save_values"},
    };
    for (const auto& [slot, sql] : all) {
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
        if (rc != SQLITE_OK) return fail(db, rc, why);
    }
    return OpenOutcome::Ok;
}

// Checks run before anything is written, so a foreign or broken file is moved aside untouched.
OpenOutcome openDatabase(const std::string& path, bool inMemory, Database& out, EntryMap& entries,
                         std::string& why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    out.db = db;
    out.path = inMemory ? std::string() : path;
    OpenOutcome result = OpenOutcome::Ok;
    if (db == nullptr) {
        why = "out of memory";
        return OpenOutcome::Unavailable;
    }
    // Keeps a rejected file's -wal exactly as found when the check connection closes.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool fresh = false;
    if (rc != SQLITE_OK) result = fail(db, rc, why);
    if (result == OpenOutcome::Ok) result = checkIntegrity(db, why);
    if (result == OpenOutcome::Ok) result = checkShape(db, fresh, why);
    if (result == OpenOutcome::Ok && sqlite3_db_readonly(db, "main") == 1) {
        why = "the file is read-only";
        result = OpenOutcome::Unavailable;
    }
    if (result == OpenOutcome::Ok && !inMemory) {
        Query q(db, "PRAGMA journal_mode=WAL");
        if (q.rc != SQLITE_OK || q.step() != SQLITE_ROW) {
            result = fail(db, q.rc, why);
        } else if (q.text(0) != "wal") {
            Log::warning("save: '" + path + "' cannot use a write-ahead log, journal is '" + std::string(q.text(0)) + "'");
        }
    }
    if (result == OpenOutcome::Ok && !inMemory) result = exec(db, "PRAGMA synchronous=NORMAL", why);
    if (result == OpenOutcome::Ok && fresh)
        result = exec(db,
                      "CREATE TABLE save_values (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                      "int_value INTEGER, real_value REAL) WITHOUT ROWID",
                      why);
    if (result == OpenOutcome::Ok) result = loadEntries(db, entries, why);
    if (result == OpenOutcome::Ok) result = prepareStatements(db, out.statements, why);
    if (result != OpenOutcome::Ok) {
        closeDatabase(out);
        entries.clear();
        return result;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenOutcome::Ok;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file and its -wal/-shm companions (companions keep SQLite's naming so the broken
// save can still be opened for inspection). False, with `why`, when the file could not be moved.
bool moveAside(const std::string& path, std::string& movedTo, std::string& why) {
    namespace fs = std::filesystem;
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

void adopt(State& s, Database&& database, EntryMap&& entries) {
    closeDatabase(s.database);
    s.database = std::exchange(database, Database{});
    s.entries = std::move(entries);
    s.dirtyList.clear();
    s.clearAllPending = false;
    s.writeErrorLogged = false;
}

void openMemoryDatabase(State& s) {
    Database database;
    EntryMap entries;
    std::string why;
    if (openDatabase(":memory:", true, database, entries, why) != OpenOutcome::Ok)
        Log::error("save: cannot create an in-memory database (" + why + "), values will not be kept");
    adopt(s, std::move(database), std::move(entries));
}

void markDirty(State& s, EntryNode& node) {
    if (node.second.dirty) return;
    node.second.dirty = true;
    s.dirtyList.push_back(&node);
}

void setValue(std::string_view key, ValueType type, std::int32_t intValue, float floatValue) {
    State& s = state();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) {
        it = s.entries.emplace(std::string(key), Entry{}).first;
    } else {
        const Entry& e = it->second;
        // Bitwise, so a NaN equals itself.
        bool same = type == ValueType::Int ? e.intValue == intValue
                                           : std::bit_cast<std::uint32_t>(e.floatValue) == std::bit_cast<std::uint32_t>(floatValue);
        if (e.present && e.type == type && same) return;
    }
    Entry& e = it->second;
    e.type = type;
    e.present = true;
    e.intValue = type == ValueType::Int ? intValue : 0;
    e.floatValue = type == ValueType::Float ? floatValue : 0.0f;
    markDirty(s, *it);
}

// The present entry for `key` with the wanted type, or null (warning once per key on a type clash).
const Entry* lookUp(std::string_view key, ValueType wanted) {
    State& s = state();
    auto it = s.entries.find(key);
    if (it == s.entries.end() || !it->second.present) return nullptr;
    Entry& e = it->second;
    if (e.type == wanted) return &e;
    if (!e.mismatchWarned) {
        e.mismatchWarned = true;
        Log::warning(wanted == ValueType::Float ? "save: key '" + it->first + "' holds an integer, read as float"
                                                : "save: key '" + it->first + "' holds a float, read as integer");
    }
    return nullptr;
}

int stepAndReset(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc;
}

void bindKey(sqlite3_stmt* stmt, const std::string& key) {
    // Static binding: the key lives in its map node until after the statement is reset.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Writes every pending change in one transaction; on failure nothing is written.
bool writePending(State& s, std::string& why) {
    sqlite3* db = s.database.db;
    const Statements& st = s.database.statements;
    bool ok = stepAndReset(st.begin) == SQLITE_DONE;
    if (ok && s.clearAllPending) ok = stepAndReset(st.removeAll) == SQLITE_DONE;
    for (std::size_t i = 0; ok && i < s.dirtyList.size(); ++i) {
        const auto& [key, e] = *s.dirtyList[i];
        if (!e.present) {
            bindKey(st.remove, key);
            ok = stepAndReset(st.remove) == SQLITE_DONE;
            continue;
        }
        bindKey(st.upsert, key);
        if (e.type == ValueType::Int) {
            sqlite3_bind_text(st.upsert, 2, kIntWord.data(), static_cast<int>(kIntWord.size()), SQLITE_STATIC);
            sqlite3_bind_int(st.upsert, 3, e.intValue);
            sqlite3_bind_null(st.upsert, 4);
        } else {
            sqlite3_bind_text(st.upsert, 2, kFloatWord.data(), static_cast<int>(kFloatWord.size()), SQLITE_STATIC);
            sqlite3_bind_null(st.upsert, 3);
            sqlite3_bind_double(st.upsert, 4, static_cast<double>(e.floatValue));
        }
        ok = stepAndReset(st.upsert) == SQLITE_DONE;
    }
    if (ok) ok = stepAndReset(st.commit) == SQLITE_DONE;
    if (!ok) {
        why = sqlite3_errmsg(db);
        if (sqlite3_get_autocommit(db) == 0) stepAndReset(st.rollback);
    }
    return ok;
}

void forgetPending(State& s) {
    for (EntryNode* node : s.dirtyList) {
        node->second.dirty = false;
        if (!node->second.present) s.entries.erase(s.entries.find(node->first));
    }
    s.dirtyList.clear();
    s.clearAllPending = false;
}

}  // namespace

bool SaveStore::open(const std::string& filePath) {
    close();
    State& s = state();
    if (filePath.empty()) {
        Log::error("save: no save file path given, keeping the save in memory only");
        openMemoryDatabase(s);
        return false;
    }
    // An absolute path keeps SQLite from reading names like ":memory:" or "file:..." specially.
    std::error_code ec;
    std::string path = std::filesystem::absolute(filePath, ec).string();
    if (ec) path = filePath;

    Database database;
    EntryMap entries;
    std::string why;
    OpenOutcome outcome = openDatabase(path, false, database, entries, why);
    if (outcome == OpenOutcome::BadFile && std::filesystem::exists(path, ec)) {
        std::string movedTo;
        std::string moveWhy;
        if (moveAside(path, movedTo, moveWhy)) {
            Log::warning("save: '" + path + "' is unusable (" + why + "), moved aside as '" + movedTo +
                         "', starting a fresh save");
            outcome = openDatabase(path, false, database, entries, why);
        } else {
            why += "; " + moveWhy;
            outcome = OpenOutcome::Unavailable;
        }
    }
    if (outcome != OpenOutcome::Ok) {
        Log::error("save: cannot use '" + path + "' (" + why + "), keeping the save in memory only");
        openMemoryDatabase(s);
        return false;
    }
    adopt(s, std::move(database), std::move(entries));
    return true;
}

void SaveStore::openInMemory() {
    close();
    openMemoryDatabase(state());
}

int SaveStore::getInt(std::string_view key, int defaultValue) {
    const Entry* e = lookUp(key, ValueType::Int);
    return e != nullptr ? e->intValue : defaultValue;
}

float SaveStore::getFloat(std::string_view key, float defaultValue) {
    const Entry* e = lookUp(key, ValueType::Float);
    return e != nullptr ? e->floatValue : defaultValue;
}

void SaveStore::setInt(std::string_view key, int value) { setValue(key, ValueType::Int, value, 0.0f); }

void SaveStore::setFloat(std::string_view key, float value) {
    // SQLite keeps a zero REAL as integer 0, so -0 becomes +0 here too: memory matches the file.
    setValue(key, ValueType::Float, 0, value == 0.0f ? 0.0f : value);
}

bool SaveStore::hasKey(std::string_view key) {
    const State& s = state();
    auto it = s.entries.find(key);
    return it != s.entries.end() && it->second.present;
}

void SaveStore::deleteKey(std::string_view key) {
    State& s = state();
    auto it = s.entries.find(key);
    if (it == s.entries.end() || !it->second.present) return;
    it->second.present = false;
    markDirty(s, *it);
}

void SaveStore::deleteAll() {
    State& s = state();
    s.entries.clear();
    s.dirtyList.clear();
    // Also clears rows that were skipped as unreadable at load time.
    s.clearAllPending = true;
}

bool SaveStore::dirty() {
    const State& s = state();
    return s.clearAllPending || !s.dirtyList.empty();
}

void SaveStore::flush() {
    State& s = state();
    if (!dirty()) return;
    if (s.database.db == nullptr) {
        forgetPending(s);
        return;
    }
    std::string why;
    if (!writePending(s, why)) {
        if (!s.writeErrorLogged) {
            const std::string where = s.database.path.empty() ? std::string("the in-memory save") : "'" + s.database.path + "'";
            Log::error("save: cannot write " + where + " (" + why + "), changes kept in memory and retried");
            s.writeErrorLogged = true;
        }
        return;
    }
    if (s.writeErrorLogged) {
        Log::info("save: writing works again, pending changes saved");
        s.writeErrorLogged = false;
    }
    forgetPending(s);
}

void SaveStore::close() {
    State& s = state();
    if (s.database.db == nullptr) return;
    flush();
    if (dirty() && !s.database.path.empty())
        Log::error("save: closing '" + s.database.path + "' with " + std::to_string(s.dirtyList.size()) +
                   " unsaved changes, they are kept in memory only");
    closeDatabase(s.database);
}

void SaveStore::reset() {
    close();
    State& s = state();
    s.entries.clear();
    s.dirtyList.clear();
    s.clearAllPending = false;
    s.writeErrorLogged = false;
}

}  // namespace eng
