// The save on real files in a temporary folder: exact values, broken files moved aside, good
// files kept when only their surroundings fail, locks held by other programs and other copies.
#include "platform/backend/sqlite/sqlite_save_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sqlite/sqlite_connection.h"
#include "platform/core/log.h"
#include "platform/storage/save_store.h"

// posix_spawn is given this environment. The declaration stays outside the unnamed namespace so
// that it names the C library's own variable.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Store = eng::SaveStore;
using eng::SaveOpenResult;

// Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string, so a
// comparison with expected bytes fails without an exception.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

int countLogLines(const std::string& fragment) {
    int n = 0;
    for (const auto& line : eng::Log::captured())
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// "save.db.broken-YYYYmmdd-HHMMSS"
bool isMovedAsideName(const std::string& name) {
    const std::string prefix = "save.db.broken-";
    // d stands for any digit and other characters for themselves. The loop begins after the
    // prefix, so the d in 'save.db' is not taken for a digit.
    const std::string pattern = prefix + "dddddddd-dddddd";
    // The lengths must match first, since the loop indexes both strings with one i.
    if (name.size() != pattern.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        if (pattern[i] == 'd' ? !digit : name[i] != pattern[i]) return false;
    }
    return true;
}

// Gives each test its own temporary folder and a save path in it. open() puts a new backend for
// path into the static Store, so a close followed by open() acts as a restart of the game on the
// same files.
class SqliteSave : public ::testing::Test {
protected:
    void SetUp() override {
        Store::reset();
        eng::Log::reset();
        eng::Log::startCapture();
        std::string pattern = (fs::temp_directory_path() / "sqlite_save_test.XXXXXX").string();
        // mkdtemp writes the final name over the X characters, hence the writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = dir + "/save.db";
    }
    void TearDown() override {
        // The Store lets go of the database before the folder is deleted.
        Store::reset();
        eng::Log::reset();
        std::error_code ec;
        // A folder left without write permission could not be emptied. Both calls take an error
        // code, so a failed clean-up does not throw out of TearDown.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    SaveOpenResult open() { return Store::open(std::make_unique<eng::SqliteSaveBackend>(path)); }
    void reopen() {
        Store::close();
        ASSERT_EQ(open(), SaveOpenResult::Opened);
    }
    // A good save holding coins = 12, closed cleanly (no -wal or -shm left).
    void makeGoodSave() {
        ASSERT_EQ(open(), SaveOpenResult::Opened);
        Store::setInt("coins", 12);
        // reset also writes the pending value: later tests read 12 from this file.
        Store::reset();
        eng::Log::clearCaptured();
        // SQLite deletes the -wal when the last connection closes cleanly, so one still here would
        // mean the save was not closed properly.
        ASSERT_FALSE(fs::exists(path + "-wal"));
    }
    // Names of the moved-aside main files (not their -wal/-shm) in the test folder.
    std::vector<std::string> movedAside() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (isMovedAsideName(entry.path().filename().string())) found.push_back(entry.path().string());
        return found;
    }
    // Every entry of the folder with its size and a hash of its bytes (folders as "<dir>"),
    // save.lock aside: it is ours to make.
    std::map<std::string, std::string> snapshot() const {
        // Two snapshots compare equal when names, sizes and hashes match. std::hash is steady
        // within one run of the program, which is all that is needed here.
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name == "save.lock") continue;
            const std::string bytes = entry.is_directory() ? "" : readFile(entry.path().string());
            found[name] = entry.is_directory() ? "<dir>"
                                               : std::to_string(bytes.size()) + " bytes, hash " +
                                                     std::to_string(std::hash<std::string>{}(bytes));
        }
        return found;
    }

    std::string dir;
    std::string path;
};

TEST_F(SqliteSave, FreshSaveGivesDefaultsAndIsClean) {
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    EXPECT_EQ(Store::getInt("coins", 7), 7);
    EXPECT_FALSE(Store::dirty());
    EXPECT_TRUE(eng::Log::captured().empty());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(fs::exists(dir + "/save.lock"));
}

TEST_F(SqliteSave, ValuesSurviveCloseAndReopenExactly) {
    // The keys try a quote, SQL text, non-ASCII letters and an empty name: they must be stored as
    // data, not become part of a statement.
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"minusOne", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"it's", 42},
        {"'); DROP TABLE save_values; --", 5}, {"ключ", 6}, {"", 8}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::pair<std::string, float>> floats = {
        {"f.zero", 0.0f}, {"f.negZero", -0.0f}, {"f.tenth", 0.1f}, {"f.max", FLT_MAX}, {"f.lowest", -FLT_MAX},
        {"f.denormal", 1e-40f}, {"f.inf", inf}, {"f.negInf", -inf}, {"f.nan", nan}};

    ASSERT_EQ(open(), SaveOpenResult::Opened);
    for (const auto& [key, value] : ints) Store::setInt(key, value);
    for (const auto& [key, value] : floats) Store::setFloat(key, value);
    reopen();

    for (const auto& [key, value] : ints) {
        EXPECT_TRUE(Store::hasKey(key)) << key;
        // 123 is none of the stored values, so a lost key or one of the wrong type shows up as a
        // mismatch.
        EXPECT_EQ(Store::getInt(key, 123), value) << key;
    }
    for (const auto& [key, value] : floats) {
        const float got = Store::getFloat(key, 123.0f);
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(got)) << key;
        } else {
            // The file cannot tell -0 from +0, so both come back as +0.
            const float expected = value == 0.0f ? 0.0f : value;
            // Comparing bits catches a change in the last place, such as 0.1f passing through a
            // wider type and coming back rounded differently.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected)) << key;
        }
    }
    EXPECT_FALSE(Store::dirty());
    EXPECT_TRUE(eng::Log::captured().empty());
}

TEST_F(SqliteSave, TypeChangesDeletesAndDeleteAllReachTheFile) {
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    for (const char* key : {"a", "b", "c", "d"}) Store::setInt(key, 1);
    Store::flush();
    Store::setFloat("a", 2.5f);
    Store::deleteKey("b");
    // c is deleted and set again within one batch; the file must end with the float 3, so the set
    // has to win.
    Store::deleteKey("c");
    Store::setFloat("c", 3.0f);
    reopen();
    EXPECT_EQ(Store::getFloat("a"), 2.5f);
    EXPECT_FALSE(Store::hasKey("b"));
    EXPECT_EQ(Store::getFloat("c"), 3.0f);
    EXPECT_EQ(Store::getInt("d"), 1);

    Store::deleteAll();
    Store::setInt("after", 2);
    reopen();
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_FALSE(Store::hasKey(key)) << key;
    EXPECT_EQ(Store::getInt("after"), 2);
}

TEST_F(SqliteSave, GarbageFileIsMovedAsideAndAFreshSaveStarts) {
    std::string garbage(5000, '\0');
    // Repeatable bytes: 11, 48, 85 and so on, wrapping at 256. They do not begin with SQLite's
    // header text, so the file is not a database.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 37 + 11);
    writeFile(path, garbage);
    // The stray -wal has to move along with its main file; left behind, it would sit beside the
    // fresh save under the name SQLite looks for.
    writeFile(path + "-wal", "not a log");

    ASSERT_EQ(open(), SaveOpenResult::Opened);

    const auto moved = movedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(readFile(moved[0]) == garbage);
    EXPECT_EQ(readFile(moved[0] + "-wal"), "not a log");
    EXPECT_TRUE(eng::Log::contains(moved[0], eng::LogLevel::Warning));
    EXPECT_FALSE(Store::hasKey("coins"));
    Store::setInt("coins", 12);
    reopen();
    EXPECT_EQ(Store::getInt("coins"), 12);
    // Still one: the fresh save was accepted at the second open and not moved aside too.
    EXPECT_EQ(movedAside().size(), 1u);
}

TEST_F(SqliteSave, SaveWithADamagedPageIsMovedAside) {
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    // Enough rows for the file to exceed four 4096-byte blocks, which the size check below
    // confirms before one of them is overwritten.
    for (int i = 0; i < 3000; ++i) Store::setInt("key-number-" + std::to_string(i), i);
    Store::close();
    std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Overwrites bytes 8192 to 12287. The start of the file stays intact, so it still opens as a
    // database and the damage comes out in the integrity check.
    for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    writeFile(path, bytes);

    ASSERT_EQ(open(), SaveOpenResult::Opened);
    const auto moved = movedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(readFile(moved[0]) == bytes);
    EXPECT_TRUE(eng::Log::contains("integrity check failed", eng::LogLevel::Warning));
    EXPECT_TRUE(eng::Log::contains("moved aside", eng::LogLevel::Warning));
    EXPECT_FALSE(Store::hasKey("key-number-1"));
}

TEST_F(SqliteSave, DatabaseThatIsNotOurSaveIsMovedAsideUntouched) {
    // Each is a valid SQLite database with the wrong shape: no save_values table, missing columns,
    // a key that is not the primary key, and one column too many.
    const char* schemas[] = {
        "CREATE TABLE notes (text TEXT)",
        "CREATE TABLE save_values (key TEXT PRIMARY KEY, value BLOB)",
        "CREATE TABLE save_values (key TEXT, type TEXT, int_value INTEGER, real_value REAL)",
        "CREATE TABLE save_values (key TEXT PRIMARY KEY, type TEXT, int_value INTEGER, real_value REAL, extra INT)",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        Store::reset();
        eng::Log::clearCaptured();
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        {
            // The block closes this connection, so the schema is in the file before it is read and
            // the Store's open meets no other user.
            eng::SqliteConnection db;
            std::string why;
            ASSERT_TRUE(db.open(path, why)) << why;
            ASSERT_TRUE(db.exec(schema, why)) << why;
        }
        const std::string before = readFile(path);

        ASSERT_EQ(open(), SaveOpenResult::Opened);
        const auto moved = movedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(readFile(moved[0]) == before);
        EXPECT_TRUE(eng::Log::contains("not a save file", eng::LogLevel::Warning));
        Store::setInt("coins", 1);
        reopen();
        EXPECT_EQ(Store::getInt("coins"), 1);
    }
}

// Good saves whose surroundings fail: kept byte for byte, nothing moved, the session runs from
// memory with one plain warning, and the save is all there once the fault is gone.
TEST_F(SqliteSave, GoodSaveThatCannotBeUsedIsKeptAndTheSessionRunsFromMemory) {
    // A folder standing where a file is expected cannot be opened as one, whatever the user's
    // rights, so these faults appear for root as well.
    struct Case {
        const char* what;
        std::string made;      // what is put in the folder's way
        std::string reason;    // part of the warning
        bool readable;         // the values can still be read for this session
    };
    const Case cases[] = {
        {"-wal is a folder", "save.db-wal", "unable to open database file", false},
        // Reads pass through SQLite's private index; only a write shows the fault.
        {"-shm is a folder", "save.db-shm", "cannot write: attempt to write a readonly database", true},
        {"the lock file is a folder", "save.lock", "cannot lock", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store::reset();
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        makeGoodSave();
        // Clears a file of that name if there is one, such as the save.lock left by makeGoodSave,
        // so that the folder can take its place.
        fs::remove(dir + "/" + c.made);
        fs::create_directory(dir + "/" + c.made);
        // Taken with the obstacle already in place, so the comparison shows what the failed
        // session itself changed.
        const auto before = snapshot();

        EXPECT_EQ(open(), SaveOpenResult::MemoryOnly);
        EXPECT_EQ(eng::Log::captured().size(), 1u);
        EXPECT_EQ(countLogLines("save: progress will not be saved this session"), 1);
        EXPECT_EQ(countLogLines(c.reason), 1);
        EXPECT_TRUE(eng::Log::contains("is left as it was", eng::LogLevel::Warning));
        EXPECT_FALSE(eng::Log::contains("moved aside"));
        EXPECT_EQ(Store::getInt("coins"), c.readable ? 12 : 0);
        // 40 must stay in memory: the file still gives 12 once the obstacle is gone.
        Store::setInt("coins", 40);
        Store::flush();
        Store::close();
        EXPECT_TRUE(movedAside().empty());
        auto after = snapshot();
        // Reading a WAL save may leave an empty -wal beside it: nothing in it, nothing lost.
        if (auto wal = after.find("save.db-wal"); !before.contains("save.db-wal") && wal != after.end() &&
                                                  wal->second.starts_with("0 bytes"))
            after.erase(wal);
        EXPECT_EQ(after, before);

        fs::remove(dir + "/" + c.made);
        eng::Log::clearCaptured();
        ASSERT_EQ(open(), SaveOpenResult::Opened);
        EXPECT_EQ(Store::getInt("coins"), 12);
        EXPECT_TRUE(eng::Log::captured().empty());
    }
}

TEST_F(SqliteSave, SaveWithoutReadPermissionIsKept) {
    if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    makeGoodSave();
    // First the main file is unreadable, then an empty -wal beside a readable main file. Neither
    // counts as a broken save, so nothing is moved aside.
    for (const std::string name : {"save.db", "save.db-wal"}) {
        SCOPED_TRACE(name);
        Store::reset();
        if (name == "save.db-wal") writeFile(path + "-wal", "");
        const std::string before = readFile(path);
        fs::permissions(dir + "/" + name, fs::perms::none);
        EXPECT_EQ(open(), SaveOpenResult::MemoryOnly);
        EXPECT_TRUE(eng::Log::contains("save: progress will not be saved this session", eng::LogLevel::Warning));
        EXPECT_TRUE(movedAside().empty());
        // Permissions come back before the bytes are compared, since readFile would otherwise
        // return an empty string.
        fs::permissions(dir + "/" + name, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(readFile(path) == before);
        if (name == "save.db-wal") fs::remove(path + "-wal");
        ASSERT_EQ(open(), SaveOpenResult::Opened);
        EXPECT_EQ(Store::getInt("coins"), 12);
    }
}

TEST_F(SqliteSave, OpenFallsBackToMemoryWhenNoFileCanBeMade) {
    writeFile(dir + "/a-file", "x");
    // The path runs through a regular file, so neither the folder nor the database can be made.
    path = dir + "/a-file/save.db";
    EXPECT_EQ(open(), SaveOpenResult::MemoryOnly);
    EXPECT_TRUE(eng::Log::contains("save: progress will not be saved this session", eng::LogLevel::Warning));
    EXPECT_TRUE(movedAside().empty());
    Store::setInt("coins", 3);
    Store::flush();
    EXPECT_FALSE(Store::dirty());
    EXPECT_EQ(Store::getInt("coins"), 3);
}

TEST_F(SqliteSave, SaveLockedForAMomentAtStartUpStillOpens) {
    makeGoodSave();
    // Another program (a backup tool, say) holds the write lock for 300 ms while the game starts.
    std::promise<bool> locked;
    std::thread other([&] {
        eng::SqliteConnection db;
        std::string why;
        const bool ok = db.open(path, why) && db.exec("BEGIN IMMEDIATE", why);
        // Set on failure as well, so the main thread's get() does not wait forever.
        locked.set_value(ok);
        if (!ok) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        db.exec("COMMIT");
    });
    // Waits until the lock is really held; otherwise open() might run first and meet no lock.
    const bool held = locked.get_future().get();
    const SaveOpenResult result = open();
    // Joined before the ASSERT: leaving the test with a joinable thread would end the whole
    // process.
    other.join();
    ASSERT_TRUE(held);
    EXPECT_EQ(result, SaveOpenResult::Opened);
    EXPECT_EQ(Store::getInt("coins"), 12);
    EXPECT_TRUE(eng::Log::captured().empty());
}

TEST_F(SqliteSave, SecondCopyOnTheSameFolderIsRefusedUntilTheFirstCloses) {
    makeGoodSave();
    // The Store holds one backend, so the first copy is a backend used directly. Both live in this
    // process, and the lock must still keep them apart.
    eng::SqliteSaveBackend first(path);
    std::vector<eng::SaveRecord> records;
    std::string why;
    ASSERT_EQ(first.open(records, why), SaveOpenResult::Opened) << why;
    ASSERT_EQ(records.size(), 1u);
    // Taken while the first copy is open, so that its own files count as part of what the refused
    // copy must not change.
    const auto before = snapshot();

    EXPECT_EQ(open(), SaveOpenResult::InUse);
    EXPECT_TRUE(eng::Log::contains("save: another copy of the game is already using '" + dir + "'", eng::LogLevel::Error));
    EXPECT_FALSE(Store::hasKey("coins"));
    Store::setInt("coins", 1);
    Store::close();
    EXPECT_EQ(snapshot(), before);

    first.close();
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    EXPECT_EQ(Store::getInt("coins"), 12);
}

TEST_F(SqliteSave, GameRefusesToStartOnAFolderAnotherCopyUses) {
    const char* game = LC_GAME_EXE;
    eng::SqliteSaveBackend first(path);
    std::vector<eng::SaveRecord> records;
    std::string why;
    ASSERT_EQ(first.open(records, why), SaveOpenResult::Opened) << why;

    const std::string errPath = dir + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2, the child's error output, goes to a file that can be searched after it ends.
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {game, "--headless", "--frames", "1", "--data-dir", dir};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change after this; the null ends the
    // list.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, game, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An exit status exists only for a child that ended by itself, so this comes before
    // WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(readFile(errPath).find("lanecats: another copy of the game is already using " + dir), std::string::npos)
        << readFile(errPath);
}

TEST_F(SqliteSave, FailedWriteIsReportedAndRetriedWithNothingHalfWritten) {
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    Store::setInt("coins", 1);
    Store::flush();

    // Another connection holding the write lock past the frame's short wait fails our write.
    eng::SqliteConnection other;
    std::string why;
    ASSERT_TRUE(other.open(path, why)) << why;
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without a write of its own.
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE", why)) << why;

    Store::setInt("coins", 2);
    Store::setInt("gems", 9);
    Store::flush();
    // Both changes stay pending: after the rollback a single flush stores coins and gems.
    EXPECT_TRUE(Store::dirty());
    EXPECT_EQ(countLogLines("save: cannot write '" + path + "' (database is locked)"), 1);

    ASSERT_TRUE(other.exec("ROLLBACK", why)) << why;
    Store::flush();
    EXPECT_FALSE(Store::dirty());
    other.close();
    reopen();
    EXPECT_EQ(Store::getInt("coins"), 2);
    EXPECT_EQ(Store::getInt("gems"), 9);
}

TEST_F(SqliteSave, ProcessKilledRightAfterAFlushLosesNothing) {
    constexpr int kKeys = 300;
    for (const bool durable : {false, true}) {
        SCOPED_TRACE(durable ? "durable" : "frame");
        // Closes the database before the fork; an SQLite connection must not be carried into a
        // child process.
        Store::reset();
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        // The child sends one byte here once its flush has returned, so the kill cannot come too
        // early.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            alarm(30);  // never outlive a parent that failed before killing us
            // _exit skips the test program's own exit handlers and buffered output, which belong
            // to the parent.
            if (open() != SaveOpenResult::Opened) _exit(2);
            for (int i = 0; i < kKeys; ++i) {
                Store::setInt("int." + std::to_string(i), i * 7 - 1000);
                Store::setFloat("float." + std::to_string(i), static_cast<float>(i) * 0.5f);
            }
            if (durable) {
                Store::flushDurable();
            } else {
                Store::flush();
            }
            char byte = 1;
            if (write(ready[1], &byte, 1) != 1) _exit(3);
            // Waits to be killed, so there is no close that could write what the flush had missed.
            for (;;) pause();
        }
        // With its own write end closed, the parent's read returns 0 if the child dies early,
        // where it would otherwise block.
        close(ready[1]);
        char byte = 0;
        const ssize_t got = read(ready[0], &byte, 1);
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        // Reaps the child, so it is gone before the save is opened, and comes before the asserts
        // so that a failure leaves no dead process behind.
        waitpid(child, &status, 0);
        ASSERT_EQ(got, 1) << "child exited before flushing, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // The killed copy's lock went with it.
        ASSERT_EQ(open(), SaveOpenResult::Opened);
        for (int i = 0; i < kKeys; ++i) {
            // The stored integers run from -1000 to 1093 and the floats from 0 to 149.5, so the
            // defaults INT_MIN and -1 can only stand for a lost value.
            ASSERT_EQ(Store::getInt("int." + std::to_string(i), INT_MIN), i * 7 - 1000) << i;
            ASSERT_EQ(Store::getFloat("float." + std::to_string(i), -1.0f), static_cast<float>(i) * 0.5f) << i;
        }
        EXPECT_TRUE(movedAside().empty());
    }
}

}  // namespace
