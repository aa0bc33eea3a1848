#include "platform/storage/save_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {

namespace fs = std::filesystem;
using Store = eng::SaveStore;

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
    const std::string pattern = prefix + "dddddddd-dddddd";
    if (name.size() != pattern.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        const bool digit = name[i] >= '0' && name[i] <= '9';
        if (pattern[i] == 'd' ? !digit : name[i] != pattern[i]) return false;
    }
    return true;
}

class SaveStore : public ::testing::Test {
protected:
    void SetUp() override {
        Store::reset();
        eng::Log::reset();
        eng::Log::startCapture();
        std::string pattern = (fs::temp_directory_path() / "save_store_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = dir + "/save.db";
    }
    void TearDown() override {
        Store::reset();
        eng::Log::reset();
        fs::remove_all(dir);
    }
    void reopen() {
        Store::close();
        ASSERT_TRUE(Store::open(path));
    }
    // Names of the moved-aside main files (not their -wal/-shm) in the test folder.
    std::vector<std::string> movedAside() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (isMovedAsideName(entry.path().filename().string())) found.push_back(entry.path().string());
        return found;
    }

    std::string dir;
    std::string path;
};

TEST_F(SaveStore, FreshStoreGivesDefaultsAndIsClean) {
    for (bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "file" : "memory");
        if (onDisk) {
            ASSERT_TRUE(Store::open(path));
        } else {
            Store::openInMemory();
        }
        EXPECT_EQ(Store::getInt("coins", 7), 7);
        EXPECT_EQ(Store::getFloat("volume", 0.25f), 0.25f);
        EXPECT_EQ(Store::getInt("coins"), 0);
        EXPECT_FALSE(Store::hasKey("coins"));
        EXPECT_FALSE(Store::dirty());
        EXPECT_TRUE(eng::Log::captured().empty());
    }
}

TEST_F(SaveStore, ValuesSurviveCloseAndReopenExactly) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"minusOne", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"it's", 42},
        {"'); DROP TABLE save_values; --", 5}, {"ключ", 6}, {"", 8}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::pair<std::string, float>> floats = {
        {"f.zero", 0.0f}, {"f.negZero", -0.0f}, {"f.tenth", 0.1f}, {"f.max", FLT_MAX}, {"f.lowest", -FLT_MAX},
        {"f.denormal", 1e-40f}, {"f.inf", inf}, {"f.negInf", -inf}, {"f.nan", nan}};

    ASSERT_TRUE(Store::open(path));
    for (const auto& [key, value] : ints) Store::setInt(key, value);
    for (const auto& [key, value] : floats) Store::setFloat(key, value);
    reopen();

    for (const auto& [key, value] : ints) {
        EXPECT_TRUE(Store::hasKey(key)) << key;
        EXPECT_EQ(Store::getInt(key, 123), value) << key;
    }
    for (const auto& [key, value] : floats) {
        float got = Store::getFloat(key, 123.0f);
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(got)) << key;
        } else {
            // The file cannot tell -0 from +0, so both come back as +0.
            const float expected = value == 0.0f ? 0.0f : value;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected)) << key;
        }
    }
    EXPECT_FALSE(Store::dirty());
    EXPECT_TRUE(eng::Log::captured().empty());
}

TEST_F(SaveStore, SettingTheOtherTypeReplacesTheValueAndItsType) {
    ASSERT_TRUE(Store::open(path));
    Store::setInt("best", 3);
    Store::flush();
    Store::setFloat("best", 2.5f);
    reopen();
    EXPECT_EQ(Store::getFloat("best"), 2.5f);
    EXPECT_EQ(Store::getInt("best", -1), -1);
}

TEST_F(SaveStore, ReadingTheOtherTypeGivesTheDefaultAndWarnsOncePerKey) {
    ASSERT_TRUE(Store::open(path));
    Store::setInt("coins", 5);
    Store::setInt("gems", 1);
    Store::setFloat("speed", 1.5f);
    // The stored type must survive the file, not only the in-memory map.
    reopen();

    EXPECT_EQ(Store::getFloat("coins", 9.0f), 9.0f);
    EXPECT_EQ(Store::getFloat("coins", 8.0f), 8.0f);
    EXPECT_EQ(Store::getFloat("gems", 7.0f), 7.0f);
    EXPECT_EQ(Store::getInt("speed", 4), 4);
    EXPECT_EQ(Store::getInt("speed", 4), 4);

    EXPECT_EQ(countLogLines("save: key 'coins' holds an integer, read as float"), 1);
    EXPECT_EQ(countLogLines("save: key 'gems' holds an integer, read as float"), 1);
    EXPECT_EQ(countLogLines("save: key 'speed' holds a float, read as integer"), 1);
    EXPECT_EQ(eng::Log::captured().size(), 3u);
    EXPECT_TRUE(eng::Log::contains("holds an integer", eng::LogLevel::Warning));
    // The values themselves are untouched.
    EXPECT_EQ(Store::getInt("coins"), 5);
    EXPECT_EQ(Store::getFloat("speed"), 1.5f);
}

TEST_F(SaveStore, DeletesAndDeleteAllPersist) {
    ASSERT_TRUE(Store::open(path));
    for (const char* key : {"a", "b", "c", "d"}) Store::setInt(key, 1);
    Store::flush();
    Store::deleteKey("b");
    Store::deleteKey("c");
    Store::setFloat("c", 3.0f);  // deleted then set again in the same frame
    EXPECT_FALSE(Store::hasKey("b"));
    EXPECT_EQ(Store::getInt("b", -1), -1);
    reopen();
    EXPECT_TRUE(Store::hasKey("a"));
    EXPECT_FALSE(Store::hasKey("b"));
    EXPECT_EQ(Store::getFloat("c"), 3.0f);

    Store::deleteAll();
    EXPECT_FALSE(Store::hasKey("a"));
    Store::setInt("after", 2);
    reopen();
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_FALSE(Store::hasKey(key)) << key;
    EXPECT_EQ(Store::getInt("after"), 2);
}

TEST_F(SaveStore, OnlyRealChangesMakeTheStoreDirty) {
    Store::openInMemory();
    Store::setInt("coins", 5);
    Store::setFloat("volume", 0.0f);
    EXPECT_TRUE(Store::dirty());
    Store::flush();
    EXPECT_FALSE(Store::dirty());

    struct Step {
        const char* what;
        void (*action)();
        bool dirties;
    };
    const Step steps[] = {
        {"same int again", [] { Store::setInt("coins", 5); }, false},
        {"same float again", [] { Store::setFloat("volume", 0.0f); }, false},
        {"deleting a missing key", [] { Store::deleteKey("nothing"); }, false},
        {"reading", [] { (void)Store::getInt("coins"); }, false},
        {"new int value", [] { Store::setInt("coins", 6); }, true},
        {"negative zero over zero", [] { Store::setFloat("volume", -0.0f); }, false},
        {"a NaN over zero", [] { Store::setFloat("volume", std::nanf("")); }, true},
        {"the same NaN again", [] { Store::setFloat("volume", std::nanf("")); }, false},
        {"same number as the other type", [] { Store::setFloat("coins", 6.0f); }, true},
        {"deleting a key", [] { Store::deleteKey("coins"); }, true},
        {"delete all", [] { Store::deleteAll(); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        EXPECT_EQ(Store::dirty(), step.dirties);
        Store::flush();
        EXPECT_FALSE(Store::dirty());
    }
}

TEST_F(SaveStore, GarbageFileIsMovedAsideAndAFreshSaveStarts) {
    std::string garbage(5000, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 37 + 11);
    writeFile(path, garbage);
    writeFile(path + "-wal", "not a log");

    ASSERT_TRUE(Store::open(path));

    const auto moved = movedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(readFile(moved[0]), garbage);
    EXPECT_EQ(readFile(moved[0] + "-wal"), "not a log");
    EXPECT_TRUE(eng::Log::contains(moved[0], eng::LogLevel::Warning));
    EXPECT_FALSE(Store::hasKey("coins"));
    Store::setInt("coins", 12);
    reopen();
    EXPECT_EQ(Store::getInt("coins"), 12);
    EXPECT_EQ(movedAside().size(), 1u);
}

TEST_F(SaveStore, SaveWithADamagedPageIsMovedAside) {
    ASSERT_TRUE(Store::open(path));
    for (int i = 0; i < 3000; ++i) Store::setInt("key-number-" + std::to_string(i), i);
    Store::close();
    std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    writeFile(path, bytes);

    ASSERT_TRUE(Store::open(path));
    const auto moved = movedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(readFile(moved[0]), bytes);
    EXPECT_TRUE(eng::Log::contains("integrity check failed", eng::LogLevel::Warning));
    EXPECT_TRUE(eng::Log::contains("moved aside", eng::LogLevel::Warning));
    EXPECT_FALSE(Store::hasKey("key-number-1"));
}

TEST_F(SaveStore, DatabaseThatIsNotOurSaveIsMovedAsideUntouched) {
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
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const std::string before = readFile(path);

        ASSERT_TRUE(Store::open(path));
        const auto moved = movedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(readFile(moved[0]), before);
        EXPECT_TRUE(eng::Log::contains("not a save file", eng::LogLevel::Warning));
        Store::setInt("coins", 1);
        reopen();
        EXPECT_EQ(Store::getInt("coins"), 1);
    }
}

TEST_F(SaveStore, OpenFallsBackToMemoryWhenNoFileCanBeMade) {
    EXPECT_FALSE(Store::open(dir + "/missing-folder/save.db"));
    EXPECT_TRUE(eng::Log::contains("save: cannot use", eng::LogLevel::Error));
    EXPECT_TRUE(movedAside().empty());
    Store::setInt("coins", 3);
    Store::flush();
    EXPECT_FALSE(Store::dirty());
    EXPECT_EQ(Store::getInt("coins"), 3);
}

TEST_F(SaveStore, FailedWriteIsLoggedOnceStaysDirtyAndIsRetried) {
    ASSERT_TRUE(Store::open(path));
    Store::setInt("coins", 1);
    Store::flush();

    // Another connection holding the write lock makes our transaction fail, as a full disk would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    Store::setInt("coins", 2);
    Store::setInt("gems", 9);
    Store::flush();
    EXPECT_TRUE(Store::dirty());
    Store::flush();
    EXPECT_TRUE(Store::dirty());
    EXPECT_EQ(countLogLines("save: cannot write"), 1);
    EXPECT_TRUE(eng::Log::contains("save: cannot write", eng::LogLevel::Error));
    EXPECT_EQ(Store::getInt("coins"), 2);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    Store::flush();
    EXPECT_FALSE(Store::dirty());
    reopen();
    EXPECT_EQ(Store::getInt("coins"), 2);
    EXPECT_EQ(Store::getInt("gems"), 9);

    // A close whose last write fails says so instead of passing for a clean exit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Store::setInt("coins", 3);
    Store::close();
    EXPECT_TRUE(eng::Log::contains("1 unsaved changes", eng::LogLevel::Error));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(SaveStore, ProcessKilledRightAfterAFlushLosesNothing) {
    constexpr int kKeys = 300;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    Store::reset();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        alarm(30);  // never outlive a parent that failed before killing us
        if (!Store::open(path)) _exit(2);
        for (int i = 0; i < kKeys; ++i) {
            Store::setInt("int." + std::to_string(i), i * 7 - 1000);
            Store::setFloat("float." + std::to_string(i), static_cast<float>(i) * 0.5f);
        }
        Store::flush();
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(3);
        for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    const ssize_t got = read(ready[0], &byte, 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(got, 1) << "child exited before flushing, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    ASSERT_TRUE(Store::open(path));
    for (int i = 0; i < kKeys; ++i) {
        ASSERT_EQ(Store::getInt("int." + std::to_string(i), INT_MIN), i * 7 - 1000) << i;
        ASSERT_EQ(Store::getFloat("float." + std::to_string(i), -1.0f), static_cast<float>(i) * 0.5f) << i;
    }
    EXPECT_TRUE(movedAside().empty());
}

class DataDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::reset();
        eng::Log::startCapture();
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        std::string pattern = (fs::temp_directory_path() / "data_directory_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        const char* names[] = {"XDG_DATA_HOME", "HOME"};
        for (std::size_t i = 0; i < saved.size(); ++i) setEnv(names[i], saved[i]);
        eng::Log::reset();
        fs::remove_all(root);
    }
    static void setEnv(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::vector<std::optional<std::string>> saved;
    std::string root;
};

TEST_F(DataDirectory, PicksOverrideThenXdgThenHomeAndCreatesIt) {
    struct Case {
        const char* what;
        std::string override;
        std::optional<std::string> xdg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"override wins", root + "/custom/deep", root + "/xdg", root + "/custom/deep"},
        {"absolute XDG", "", root + "/xdg", root + "/xdg/lanecats"},
        {"relative XDG is ignored", "", "relative/xdg", root + "/home/.local/share/lanecats"},
        {"empty XDG is ignored", "", "", root + "/home/.local/share/lanecats"},
        {"no XDG", "", std::nullopt, root + "/home/.local/share/lanecats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setEnv("XDG_DATA_HOME", c.xdg);
        setEnv("HOME", root + "/home");
        EXPECT_EQ(eng::dataDirectory(c.override), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    EXPECT_TRUE(eng::Log::captured().empty());
}

TEST_F(DataDirectory, FolderThatCannotBeCreatedIsLogged) {
    writeFile(root + "/a-file", "x");
    EXPECT_EQ(eng::dataDirectory(root + "/a-file/save"), root + "/a-file/save");
    EXPECT_TRUE(eng::Log::contains("storage: cannot create data folder", eng::LogLevel::Error));
}

}  // namespace
