// The desktop leaderboards on SQLite: the signed-in state, reports kept in the save's database
// next to the save (surviving a reopen, and leaving the save as it was), and the leaderboard
// screen. The ranking itself is in leaderboard_view_test.cpp.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/sqlite/sqlite_connection.h"
#include "platform/backend/sqlite/sqlite_save_backend.h"
#include "platform/backend/sqlite/sqlite_score_table.h"
#include "platform/core/game_object.h"
#include "platform/services/desktop_game_services.h"
#include "platform/services/service_queue.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Checks the score table and the desktop services against a fresh temporary folder for each test.
// The first tests drive the SQLite table directly, on the same database file as the save, and the
// others give the services a table held in memory, so that no file is involved. A report goes from
// the services into the table, through the replay check where there is one, and comes back out
// through the view and the labels of the leaderboard panel. Callbacks and panel changes are looked
// at after stepping or advancing the engine. The save has to be opened before a SQLite table,
// because the table does not create the file.
class GameServicesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::ServiceQueue::attach();
        // mkdtemp needs the six X at the end and writes the real name over them, so the text has
        // to be a modifiable string, and dir is taken from it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "game_services_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = dir + "/save.db";
    }
    void TearDown() override {
        // The store lets go of its save before the folder that holds the database is deleted.
        eng::SaveStore::reset();
        // With an error code passed in, a failed removal does not throw, so the base class still
        // gets its TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
        EngineTest::TearDown();
    }
    void openSave() {
        // A failed ASSERT here leaves only this helper: the calling test is marked as failed but
        // runs on.
        ASSERT_EQ(eng::SaveStore::open(std::make_unique<eng::SqliteSaveBackend>(path)), eng::SaveOpenResult::Opened);
    }
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; the table is
    // handed back even when opening failed, with the reason in the test output.
    std::unique_ptr<eng::SqliteScoreTable> openTable() {
        auto table = std::make_unique<eng::SqliteScoreTable>(path);
        std::string why;
        EXPECT_TRUE(table->open(why)) << why;
        return table;
    }
    // The services take over the table, so a test that wants to look at it later has to keep a raw
    // pointer before the call. The sign-in takes 0.1 seconds, which is why the tests advance by
    // 0.2, and no replay check is set.
    std::unique_ptr<eng::DesktopGameServices> services(std::unique_ptr<eng::ScoreTable> table) {
        return std::make_unique<eng::DesktopGameServices>(
            eng::DesktopGameServicesDef{.table = std::move(table), .boardId = "board", .catName = {}, .signInDelay = 0.1f, .reportDelay = 0.0f});
    }

    std::string dir;
    std::string path;
};

TEST_F(GameServicesTest, ReportsTopTenAndValuesSurviveAReopenAndTheSaveIsUntouched) {
    // The save makes the database file that the table then shares.
    openSave();
    eng::SaveStore::setInt("TotalCoins", 321);
    eng::SaveStore::flushDurable();
    {
        auto table = openTable();
        // The scores run 100, 110 up to 150 and then once more, so each comes twice: 150 belongs
        // to cats 5 and 11. A top ten of these twelve leaves out the two rows of 100.
        for (int i = 0; i < 12; ++i) EXPECT_TRUE(table->add("board", eng::ScoreRow{.score = 100 + 10 * (i % 6), .cat = i, .date = "2026-12-24"}));
        // 9999 would lead the first board if rows of different boards were mixed.
        EXPECT_TRUE(table->add("other", eng::ScoreRow{.score = 9999, .cat = 0, .date = "2026-12-24"}));
        EXPECT_TRUE(table->setValue("signed_in", "1"));
    }
    // The table is already gone at the end of the block above, so what is read below comes from a
    // new table on a reopened save.
    eng::SaveStore::close();

    // Old messages are dropped so that the search for "moved aside" sees only what this reopening
    // logs.
    eng::Log::clearCaptured();
    openSave();
    EXPECT_EQ(eng::SaveStore::getInt("TotalCoins"), 321);
    EXPECT_FALSE(eng::Log::contains("moved aside"));
    auto table = openTable();
    // The count covers the whole board, while top stops at the number it is given.
    EXPECT_EQ(table->count("board"), 12);
    const std::vector<eng::ScoreRow> top = table->top("board", 10);
    ASSERT_EQ(top.size(), 10u);
    EXPECT_EQ(top[0].score, 150);
    EXPECT_EQ(top[0].cat, 5);  // equal scores keep the order they came in
    EXPECT_EQ(top[1].cat, 11);
    for (std::size_t i = 1; i < top.size(); ++i) EXPECT_GE(top[i - 1].score, top[i].score);
    EXPECT_EQ(table->top("other", 10).size(), 1u);
    EXPECT_EQ(table->value("signed_in"), "1");
    // A key that was never set reads as empty text.
    EXPECT_EQ(table->value("missing"), "");
}

TEST_F(GameServicesTest, TheTableNeverMakesAFileAndRefusesTablesOfAnotherShape) {
    // No save has been opened yet, so there is no file at the path. SQLite by default creates a
    // missing database on opening; the table has to fail instead and leave the folder empty.
    eng::SqliteScoreTable none(path);
    std::string why;
    EXPECT_FALSE(none.open(why));
    EXPECT_FALSE(fs::exists(path));

    openSave();
    eng::SqliteConnection db;
    ASSERT_TRUE(db.open(path, why));
    // The name is the one the scores are kept under, but the columns are not, so opening must not
    // take it for a usable table.
    ASSERT_TRUE(db.exec("CREATE TABLE leaderboard_scores (name TEXT)"));
    eng::SqliteScoreTable odd(path);
    EXPECT_FALSE(odd.open(why));
    // The reason is checked as well, since opening could also fail for something unrelated.
    EXPECT_NE(why.find("shape"), std::string::npos);
}

TEST_F(GameServicesTest, ReportsNeedASignInWhichIsRemembered) {
    auto memory = std::make_unique<eng::MemoryScoreTable>();
    // Taken before the move; it stays valid as long as the services own the table.
    eng::MemoryScoreTable* table = memory.get();
    auto desktop = services(std::move(memory));
    std::vector<bool> results;
    auto keep = [&](bool ok) { results.push_back(ok); };
    // Not signed in yet: the callback still comes, with false, and no row is written.
    desktop->reportScore({.score = 50, .leaderboardId = "board", .cat = 1}, keep);
    step();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(table->count("board"), 0);

    bool signedIn = false;
    desktop->authenticate([&](bool ok) { signedIn = ok; });
    // Asking to sign in is not enough; the state changes once the 0.1 seconds have passed.
    EXPECT_FALSE(desktop->isAuthenticated());
    advance(0.2);
    EXPECT_TRUE(signedIn);
    EXPECT_TRUE(desktop->isAuthenticated());
    desktop->reportScore({.score = 1234, .leaderboardId = "board", .cat = 4}, keep);
    // A negative score is refused even when signed in, and the single row found below shows that
    // it was not stored.
    desktop->reportScore({.score = -1, .leaderboardId = "board", .cat = 4}, keep);
    step();
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
    const auto top = table->top("board", 10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, 1234);
    EXPECT_EQ(top[0].cat, 4);
    EXPECT_EQ(top[0].date, eng::DesktopGameServices::today());
    // The table holds one row, so a rank of 9 means the view places the player among other entries
    // that are not in the table.
    EXPECT_EQ(desktop->view().player->rank, 9);

    // Signed in at the next start too.
    auto kept = std::make_unique<eng::MemoryScoreTable>();
    // The stored value alone makes new services start signed in, with no call to authenticate and
    // no waiting.
    kept->setValue("signed_in", "1");
    EXPECT_TRUE(services(std::move(kept))->isAuthenticated());
}

TEST_F(GameServicesTest, TheLeaderboardScreenListsTheBoardAndClosesWithItsCross) {
    auto memory = std::make_unique<eng::MemoryScoreTable>();
    // 2000 puts the player at rank 6, where 1234 gave rank 9 in the test before.
    memory->add("board", eng::ScoreRow{.score = 2000, .cat = 0, .date = "2026-12-24"});
    auto desktop = services(std::move(memory));
    desktop->showLeaderboardUi();
    desktop->showLeaderboardUi();  // already up: still one
    step();
    eng::GameObject* panel = desktop->leaderboardPanel();
    ASSERT_NE(panel, nullptr);
    // These pointers belong to the panel and are not used after the click that closes it.
    std::vector<eng::UiLabel*> labels;
    panel->getComponentsInChildren(labels);
    // The whole text has to match, so the "6" looked for below is not found inside a longer
    // number.
    auto shows = [&](const std::string& text) {
        return std::any_of(labels.begin(), labels.end(), [&](const eng::UiLabel* l) { return l->text == text; });
    };
    EXPECT_TRUE(shows("Captain Paws"));
    EXPECT_TRUE(shows("You"));
    EXPECT_TRUE(shows("2000"));
    EXPECT_TRUE(shows("6"));  // the player's rank
    ASSERT_TRUE(eng::UiSystem::instance().click("CloseLeaderboard"));
    step();
    EXPECT_EQ(desktop->leaderboardPanel(), nullptr);
}

// Each score keeps the replay of its run and what its check found, in the save's database
// (surviving a reopen); scores kept before replays were (a table of the old shape) open as they
// are and count as unproven.
TEST_F(GameServicesTest, ScoresKeepTheirReplayAndItsCheckAndOlderScoresAreUnproven) {
    openSave();
    {
        eng::SqliteConnection db;
        std::string why;
        ASSERT_TRUE(db.open(path, why)) << why;
        // This is the older layout, with neither a replay nor a check column. Unlike the
        // one-column table of the earlier test it has to be accepted, and its row kept.
        ASSERT_TRUE(db.exec("CREATE TABLE leaderboard_scores (id INTEGER PRIMARY KEY, board TEXT NOT NULL, score INTEGER NOT NULL, "
                            "cat INTEGER NOT NULL, date TEXT NOT NULL);"
                            "INSERT INTO leaderboard_scores (board, score, cat, date) VALUES ('board', 700, 1, '2026-01-02')"));
    }
    // Kept outside the block so that the same rows can be recognised by id after the reopen.
    std::int64_t proven = 0, pending = 0;
    {
        auto table = openTable();
        ASSERT_EQ(table->top("board", 1).size(), 1u);
        EXPECT_EQ(table->top("board", 1)[0].check, eng::ScoreCheck::Unverified) << "no replay proves it";
        // add gives back the id of the new row, which is above zero on success; setCheck later
        // finds the row by it.
        proven = table->add("board", eng::ScoreRow{.score = 900, .cat = 2, .date = "2026-12-24", .replay = "best-a.lcreplay"});
        pending = table->add("board", eng::ScoreRow{.score = 800, .cat = 3, .date = "2026-12-24", .replay = "best-b.lcreplay"});
        ASSERT_GT(proven, 0);
        EXPECT_NE(proven, pending);
        EXPECT_TRUE(table->setCheck(proven, eng::ScoreCheck::Verified));
        // No row has this id, so nothing is changed and the call says so.
        EXPECT_FALSE(table->setCheck(proven + 100, eng::ScoreCheck::Verified));
    }
    eng::SaveStore::close();
    openSave();
    auto table = openTable();
    const std::vector<eng::ScoreRow> top = table->top("board", 10);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].id, proven);
    EXPECT_EQ(top[0].replay, "best-a.lcreplay");
    EXPECT_EQ(top[0].check, eng::ScoreCheck::Verified);
    EXPECT_EQ(top[1].id, pending);
    // A row with a replay that nobody has judged stays Unchecked, which is different from
    // Unverified, the state of a row without a replay.
    EXPECT_EQ(top[1].check, eng::ScoreCheck::Unchecked);
    EXPECT_EQ(top[2].score, 700);
    EXPECT_TRUE(top[2].replay.empty());
    EXPECT_EQ(top[2].check, eng::ScoreCheck::Unverified);
}

// A reported score's replay goes to the game's check; the leaderboard screen marks the player's
// score "unverified" when the check says its replay does not reach it, or when it has no replay.
TEST_F(GameServicesTest, TheBoardMarksAScoreItsReplayDoesNotProve) {
    // One report and what should follow: asked tells whether the check is called at all, marked
    // whether the player's score gets the tag. Without a replay the answer is not used.
    struct Case {
        const char* what;
        std::string replay;
        eng::ScoreCheck answer;
        bool asked;
        bool marked;
    };
    const Case cases[] = {
        {"proved", "best-1.lcreplay", eng::ScoreCheck::Verified, true, false},
        {"not reproduced", "best-2.lcreplay", eng::ScoreCheck::Unverified, true, true},
        {"no replay", "", eng::ScoreCheck::Verified, false, true},
        {"check unfinished", "best-3.lcreplay", eng::ScoreCheck::Unchecked, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto memory = std::make_unique<eng::MemoryScoreTable>();
        // Starts the services signed in, so the report is accepted without waiting.
        memory->setValue("signed_in", "1");
        eng::MemoryScoreTable* table = memory.get();
        std::vector<eng::ScoreRow> asked;
        // Holds the callback of the running check, so the test decides when the answer arrives.
        // Like asked, it is declared before the services, which refer to both, and so outlives
        // them.
        std::function<void(eng::ScoreCheck)> answer;
        auto desktop = std::make_unique<eng::DesktopGameServices>(eng::DesktopGameServicesDef{
            .table = std::move(memory), .boardId = "board", .catName = {},
            .checkReplay = [&](const eng::ScoreRow& row, std::function<void(eng::ScoreCheck)> done) {
                asked.push_back(row);
                answer = std::move(done);
            },
            .signInDelay = 0.1f, .reportDelay = 0.0f});
        desktop->reportScore({.score = 3000, .leaderboardId = "board", .cat = 1, .replay = c.replay}, {});
        // No step comes in between: the check is started inside reportScore itself.
        ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(asked[0].replay, c.replay);
            EXPECT_EQ(asked[0].score, 3000);
            EXPECT_EQ(desktop->checksRunning(), 1u);
            answer(c.answer);
            // Every answer ends the running check, even Unchecked, which leaves the score
            // undecided.
            EXPECT_EQ(desktop->checksRunning(), 0u);
        }
        // Without a replay the row is Unverified from the start; otherwise it takes over the
        // answer.
        EXPECT_EQ(table->top("board", 1)[0].check, c.replay.empty() ? eng::ScoreCheck::Unverified : c.answer);
        // Unchecked does not count as unverified here, so an undecided score carries no tag.
        EXPECT_EQ(desktop->view().player->unverified, c.marked);

        desktop->showLeaderboardUi();
        step();
        ASSERT_NE(desktop->leaderboardPanel(), nullptr);
        std::vector<eng::UiLabel*> labels;
        desktop->leaderboardPanel()->getComponentsInChildren(labels);
        const bool tagged = std::any_of(labels.begin(), labels.end(), [](const eng::UiLabel* l) { return l->text == "unverified"; });
        EXPECT_EQ(tagged, c.marked);
        // An unfinished check is asked again when the board opens.
        EXPECT_EQ(asked.size(), c.answer == eng::ScoreCheck::Unchecked ? 2u : c.asked ? 1u : 0u);
        desktop->closeLeaderboard();
        step();
    }

    // An answer that comes while the board is up shows on it at once.
    auto memory = std::make_unique<eng::MemoryScoreTable>();
    memory->setValue("signed_in", "1");
    std::function<void(eng::ScoreCheck)> answer;
    auto desktop = std::make_unique<eng::DesktopGameServices>(eng::DesktopGameServicesDef{
        .table = std::move(memory), .boardId = "board", .catName = {},
        .checkReplay = [&](const eng::ScoreRow&, std::function<void(eng::ScoreCheck)> done) { answer = std::move(done); },
        .signInDelay = 0.1f, .reportDelay = 0.0f});
    desktop->reportScore({.score = 3000, .leaderboardId = "board", .cat = 1, .replay = "best-9.lcreplay"}, {});
    // The board goes up while the check is still running, so at first it has no tag to show.
    desktop->showLeaderboardUi();
    step();
    // The labels are gathered anew on each call, so no pointer from before the answer is used
    // after the board has changed.
    auto tagged = [&] {
        std::vector<eng::UiLabel*> labels;
        if (desktop->leaderboardPanel()) desktop->leaderboardPanel()->getComponentsInChildren(labels);
        return std::any_of(labels.begin(), labels.end(), [](const eng::UiLabel* l) { return l->text == "unverified"; });
    };
    EXPECT_FALSE(tagged());
    // Calling an empty std::function would throw, so the test stops here if the check was never
    // started.
    ASSERT_TRUE(answer);
    answer(eng::ScoreCheck::Unverified);
    step();
    EXPECT_TRUE(tagged());
}

}  // namespace
