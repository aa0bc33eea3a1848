// One SQLite connection, closed with its owner. The save backend is built on it; tests use it to
// make foreign files and to hold locks as another program would. Only this folder sees SQLite.
#pragma once
#include <string>

struct sqlite3;

namespace eng {

class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection() { close(); }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens (or creates) `path` for reading and writing; the file itself is read lazily, so
    // most faults show at the first statement. False, with `why`, when SQLite refuses at once.
    bool open(const std::string& path, std::string& why);
    // Runs one or more statements. False, with `why` (SQLite's message), at the first failure.
    bool exec(const char* sql, std::string& why);
    bool exec(const char* sql) {
        std::string why;
        return exec(sql, why);
    }
    // SQLite's extended code of the last failure, or 0.
    int errorCode() const;
    std::string errorMessage() const;
    void close();

    sqlite3* handle() const { return mDb; }

private:
    sqlite3* mDb = nullptr;
};

}  // namespace eng
