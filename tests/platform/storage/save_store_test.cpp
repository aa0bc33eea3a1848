// The store's own rules (types, dirty tracking, batching, durable flushes, failures) on the
// in-memory backend; sqlite_save_backend_test.cpp covers the real file.
#include "platform/storage/save_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/backend/headless/memory_save_backend.h"
#include "platform/core/log.h"
#include "support/engine_fixture.h"

namespace {

using Store = eng::SaveStore;
using eng::MemorySaveBackend;
using eng::MemorySaveFile;
using eng::SaveOpenResult;

// Counts the captured lines that hold the fragment; a line with it twice counts once.
int countLogLines(const std::string& fragment) {
    int n = 0;
    for (const auto& line : eng::Log::captured())
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// Store is used through static calls and its state outlasts a test, so it is reset on both sides.
// file plays the disk: it is shared with each backend made by open(), so its rows and its write
// and sync counters remain when the Store closes one backend and opens the next.
class SaveStore : public ::testing::Test {
protected:
    void SetUp() override {
        Store::reset();
        eng::Log::reset();
        eng::Log::startCapture();
    }
    void TearDown() override {
        Store::reset();
        eng::Log::reset();
    }
    SaveOpenResult open() { return Store::open(std::make_unique<MemorySaveBackend>(file)); }
    // Acts as a restart: what is read afterwards came through the backend. The ASSERT leaves only
    // this helper, not the test that called it.
    void reopen() {
        Store::close();
        ASSERT_EQ(open(), SaveOpenResult::Opened);
    }
    // Looks past the Store at the backend's row. -999 means there is no such row; the row's type
    // is not checked.
    int storedInt(const std::string& key) const {
        auto it = file->rows.find(key);
        return it == file->rows.end() ? -999 : it->second.intValue;
    }

    std::shared_ptr<MemorySaveFile> file = std::make_shared<MemorySaveFile>();
};

TEST_F(SaveStore, FreshStoreGivesDefaultsAndIsClean) {
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    EXPECT_EQ(Store::getInt("coins", 7), 7);
    EXPECT_EQ(Store::getFloat("volume", 0.25f), 0.25f);
    EXPECT_EQ(Store::getInt("coins"), 0);
    EXPECT_FALSE(Store::hasKey("coins"));
    EXPECT_FALSE(Store::dirty());
    EXPECT_TRUE(eng::Log::captured().empty());
}

TEST_F(SaveStore, SettingTheOtherTypeReplacesTheValueAndItsType) {
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    Store::setInt("best", 3);
    // The flush puts an integer row into the backend first, so the float has to replace a stored
    // row and not merely a pending one.
    Store::flush();
    Store::setFloat("best", 2.5f);
    reopen();
    EXPECT_EQ(Store::getFloat("best"), 2.5f);
    EXPECT_EQ(Store::getInt("best", -1), -1);
}

TEST_F(SaveStore, ReadingTheOtherTypeGivesTheDefaultAndWarnsOncePerKey) {
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    Store::setInt("coins", 5);
    Store::setInt("gems", 1);
    Store::setFloat("speed", 1.5f);
    // The stored type must survive the backend, not only the in-memory map.
    reopen();

    // Five reads of the wrong type over three keys give three warnings, and each read returns its
    // own default.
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

TEST_F(SaveStore, DeletesAndDeleteAllReachTheBackend) {
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    for (const char* key : {"a", "b", "c", "d"}) Store::setInt(key, 1);
    Store::flush();
    // b ends as a delete and c as a set, both pending when reopen closes the store. The row for c
    // must come back as a float, not vanish with the delete.
    Store::deleteKey("b");
    Store::deleteKey("c");
    Store::setFloat("c", 3.0f);  // deleted then set again in the same frame
    EXPECT_FALSE(Store::hasKey("b"));
    EXPECT_EQ(Store::getInt("b", -1), -1);
    reopen();
    EXPECT_TRUE(Store::hasKey("a"));
    EXPECT_FALSE(Store::hasKey("b"));
    EXPECT_FALSE(file->rows.contains("b"));
    EXPECT_EQ(Store::getFloat("c"), 3.0f);

    // Rows the store never loaded (a newer game's, an unreadable one) go with deleteAll too.
    file->rows["unloaded"] = eng::SaveValue{.type = eng::SaveValueType::Int, .intValue = 4};
    // The clear and the set after it go out together, and the clear must come first: the one row
    // left is 'after'.
    Store::deleteAll();
    EXPECT_FALSE(Store::hasKey("a"));
    Store::setInt("after", 2);
    reopen();
    EXPECT_EQ(file->rows.size(), 1u);
    EXPECT_EQ(Store::getInt("after"), 2);
}

TEST_F(SaveStore, OnlyRealChangesMakeTheStoreDirtyAndEachDirtyFlushIsOneBatch) {
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    Store::setInt("coins", 5);
    Store::setFloat("volume", 0.0f);
    EXPECT_TRUE(Store::dirty());
    Store::flush();
    EXPECT_FALSE(Store::dirty());
    EXPECT_EQ(file->writes, 1);

    struct Step {
        const char* what;
        // A plain function pointer takes only lambdas without captures, which is enough because
        // the Store's calls are static.
        void (*action)();
        bool dirties;
    };
    // The rows run in order and build on each other: the integer 7 set by the fifth is what the
    // float 7.0 later replaces. Zero and negative zero count as equal, so there is no write. A NaN
    // is unequal to itself, so a plain comparison would write the same NaN again at every set.
    const Step steps[] = {
        {"same int again", [] { Store::setInt("coins", 5); }, false},
        {"same float again", [] { Store::setFloat("volume", 0.0f); }, false},
        {"deleting a missing key", [] { Store::deleteKey("nothing"); }, false},
        {"reading", [] { (void)Store::getInt("coins"); }, false},
        {"new int value, twice", [] { Store::setInt("coins", 6); Store::setInt("coins", 7); }, true},
        {"negative zero over zero", [] { Store::setFloat("volume", -0.0f); }, false},
        {"a NaN over zero", [] { Store::setFloat("volume", std::nanf("")); }, true},
        {"the same NaN again", [] { Store::setFloat("volume", std::nanf("")); }, false},
        {"same number as the other type", [] { Store::setFloat("coins", 7.0f); }, true},
        {"deleting a key", [] { Store::deleteKey("coins"); }, true},
        {"delete all", [] { Store::deleteAll(); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int writesBefore = file->writes;
        step.action();
        EXPECT_EQ(Store::dirty(), step.dirties);
        Store::flush();
        EXPECT_FALSE(Store::dirty());
        // Two sets in one step still make one batch, and a flush with nothing changed adds no
        // write.
        EXPECT_EQ(file->writes, writesBefore + (step.dirties ? 1 : 0));
    }
    EXPECT_EQ(file->syncs, 0);
}

TEST_F(SaveStore, FailedWriteIsLoggedOnceStaysDirtyAndIsRetried) {
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    Store::setInt("coins", 1);
    Store::flush();

    file->failWrites = true;
    Store::setInt("coins", 2);
    Store::setInt("gems", 9);
    // Two failed flushes in a row log one error. The new values stay readable from memory while
    // the backend keeps coins at 1.
    Store::flush();
    Store::flush();
    EXPECT_TRUE(Store::dirty());
    EXPECT_EQ(countLogLines("save: cannot write the in-memory save (writes are switched off)"), 1);
    EXPECT_TRUE(eng::Log::contains("save: cannot write", eng::LogLevel::Error));
    EXPECT_EQ(Store::getInt("coins"), 2);
    EXPECT_EQ(storedInt("coins"), 1);

    file->failWrites = false;
    // The retry carries both changes, coins and gems, with no new set needed.
    Store::flush();
    EXPECT_FALSE(Store::dirty());
    EXPECT_TRUE(eng::Log::contains("save: writing works again", eng::LogLevel::Info));
    EXPECT_EQ(storedInt("coins"), 2);
    EXPECT_EQ(storedInt("gems"), 9);

    // A close whose last write fails says so instead of passing for a clean exit.
    file->failWrites = true;
    Store::setInt("coins", 3);
    Store::close();
    // Only coins differs from what was stored, hence 1.
    EXPECT_TRUE(eng::Log::contains("with 1 unsaved changes", eng::LogLevel::Error));
    EXPECT_EQ(Store::getInt("coins"), 3);
}

TEST_F(SaveStore, DurableFlushSyncsEveryPendingChangeAndOnlyThat) {
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    Store::setInt("tutorials", 1);
    Store::setInt("TotalCoins", 250);
    EXPECT_TRUE(Store::flushDurable());
    // One synced batch with everything pending, money or not.
    EXPECT_EQ(file->writes, 1);
    EXPECT_EQ(file->syncs, 1);
    EXPECT_EQ(storedInt("tutorials"), 1);
    EXPECT_EQ(storedInt("TotalCoins"), 250);
    EXPECT_FALSE(Store::dirty());

    Store::flushDurable();  // nothing pending: nothing to sync
    Store::setInt("tutorials", 2);
    Store::flush();  // the frames after it batch as before
    // One durable batch and one plain one; the durable call with nothing pending added neither a
    // write nor a sync.
    EXPECT_EQ(file->writes, 2);
    EXPECT_EQ(file->syncs, 1);
}

TEST_F(SaveStore, DurableFlushThatFailsIsRetriedSynced) {
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    file->failWrites = true;
    Store::setInt("TotalCoins", 100);
    EXPECT_FALSE(Store::flushDurable());  // not on the disk: nobody may say it is
    EXPECT_TRUE(Store::dirty());
    file->failWrites = false;
    Store::flush();  // the end-of-frame flush picks the money up: it must still be synced
    EXPECT_EQ(storedInt("TotalCoins"), 100);
    EXPECT_EQ(file->syncs, 1);
    Store::setInt("tutorials", 1);
    Store::flush();
    // The demand for a sync ends with the write that met it, so the next plain flush is unsynced.
    EXPECT_EQ(file->syncs, 1);
}

TEST_F(SaveStore, CloseWritesTheLastChangesSynced) {
    ASSERT_EQ(open(), SaveOpenResult::Opened);
    Store::setInt("coins", 4);
    Store::close();
    EXPECT_EQ(storedInt("coins"), 4);
    EXPECT_EQ(file->syncs, 1);
    EXPECT_EQ(Store::getInt("coins"), 4);  // still readable after close
}

TEST_F(SaveStore, SaveThatCannotBeUsedRunsFromMemoryAndSaysSo) {
    struct Case {
        SaveOpenResult result;
        const char* logLine;
        eng::LogLevel level;
        bool loads;
    };
    const Case cases[] = {
        {SaveOpenResult::MemoryOnly, "save: progress will not be saved this session: the in-memory save is unusable",
         eng::LogLevel::Warning, true},
        {SaveOpenResult::InUse, "save: the in-memory save is in use, nothing will be read or saved", eng::LogLevel::Error,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        Store::reset();
        eng::Log::clearCaptured();
        // A new file for each row, since the assertions need zero writes and coins at 12 from the
        // start.
        file = std::make_shared<MemorySaveFile>();
        file->rows["coins"] = eng::SaveValue{.type = eng::SaveValueType::Int, .intValue = 12};
        file->openResult = c.result;

        EXPECT_EQ(open(), c.result);
        EXPECT_EQ(eng::Log::captured().size(), 1u);
        EXPECT_TRUE(eng::Log::contains(c.logLine, c.level));
        // MemoryOnly still loads the stored values; InUse reads none, so the default 0 appears.
        EXPECT_EQ(Store::getInt("coins"), c.loads ? 12 : 0);

        Store::setInt("coins", 13);
        Store::flush();
        Store::close();
        // Not dirty although nothing was written: without a usable save, changes live in memory
        // and a flush has nothing left to retry. The file must still hold 12.
        EXPECT_FALSE(Store::dirty());
        EXPECT_EQ(Store::getInt("coins"), 13);
        EXPECT_EQ(file->writes, 0);
        EXPECT_EQ(storedInt("coins"), 12);
    }
}

// Here the engine's frame does the flushing, so the test makes no flush call of its own.
class SaveStoreInFrames : public testsupport::EngineTest {};

TEST_F(SaveStoreInFrames, OnlyFramesThatChangedSomethingWrite) {
    auto file = std::make_shared<MemorySaveFile>();
    ASSERT_EQ(Store::open(std::make_unique<MemorySaveBackend>(file)), SaveOpenResult::Opened);
    Store::setInt("a", 1);
    Store::setInt("b", 2);
    step();
    EXPECT_EQ(file->writes, 1);
    EXPECT_EQ(file->rows.size(), 2u);
    // Three frames without a change add no write; a and b above went out as one.
    step(3);
    EXPECT_EQ(file->writes, 1);
    Store::setInt("a", 3);
    step();
    EXPECT_EQ(file->writes, 2);
    EXPECT_EQ(file->syncs, 0);
}

}  // namespace
