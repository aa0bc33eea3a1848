/*
 * Wraps a single SQLite handle, where null means not open. A new open() closes the earlier
 * connection first, and failures come back as text copied from the handle.
 */
#include "platform/backend/sqlite/sqlite_connection.h"

#include <sqlite3.h>

namespace eng {

bool SqliteConnection::open(const std::string& path, std::string& why) {
    close();
    const int rc = sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    // SQLite leaves the handle null only when it cannot allocate one, so there is nothing to ask
    // for a message.
    if (mDb == nullptr) {
        why = "out of memory";
        return false;
    }
    // The handle stays open after this failure, so errorCode() can still be read until close().
    if (rc != SQLITE_OK) {
        why = errorMessage();
        return false;
    }
    return true;
}

bool SqliteConnection::exec(const char* sql, std::string& why) {
    if (mDb == nullptr) {
        why = "not open";
        return false;
    }
    if (sqlite3_exec(mDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    why = errorMessage();
    return false;
}

int SqliteConnection::errorCode() const { return mDb == nullptr ? SQLITE_OK : sqlite3_extended_errcode(mDb); }

std::string SqliteConnection::errorMessage() const { return mDb == nullptr ? "not open" : sqlite3_errmsg(mDb); }

void SqliteConnection::close() {
    // Owners finalize their statements first; close_v2 still frees the connection if one forgot.
    if (mDb != nullptr) sqlite3_close_v2(mDb);
    mDb = nullptr;
}

}  // namespace eng
