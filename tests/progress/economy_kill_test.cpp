// The game killed with SIGKILL at random moments while it plays seeded runs and shops between
// them: after every kill the save must open, pass SQLite's integrity check and hold every coin
// write the game reported as synced. The child prints "economy-pending ..." before each synced
// write and "economy ..." once it is on the disk, so at most the one write in flight may or may
// not be there. Every other life is killed at a random moment; the others right after a random
// one of their report lines, while the game waits a moment there (--economy-pause), so the kill
// lands before the frame's own save flush could cover for a write that was not really synced.
// LC_KILLS sets the number of kills (15 by default; 200 for the full run).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_process.h"

extern char** environ;

namespace {

constexpr int kStartCoins = 40000;  // enough for a good part of the store and the roster
constexpr int kContinuePrice = 50;
// Everything is bought after a few dozen runs; so that the later kills meet purchases too, the
// shop is restocked (as for a new player) every so many kills, between two lives.
constexpr int kRestockEvery = 20;

// The sanitizer build's game runs several times slower: its lives last as much longer, so that
// they get as far into runs and the shop.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSlowdown = 6;
#else
constexpr int kSlowdown = 1;
#endif

int killCount() {
    const char* text = std::getenv("LC_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 15;
}

// One economy line: "<kind> <amount> <balance> [<key>=<value>]".
struct Write {
    std::string kind;
    int amount = 0;
    int balance = 0;
    std::string item;
    int itemValue = 0;
    std::string text;
};

bool parseWrite(const std::string& rest, Write& w) {
    std::istringstream in(rest);
    if (!(in >> w.kind >> w.amount >> w.balance)) return false;
    std::string item;
    if (in >> item) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) return false;
        w.item = item.substr(0, eq);
        w.itemValue = std::atoi(item.c_str() + eq + 1);
    }
    w.text = rest;
    return true;
}

// The one game process of a life: stdout (the economy lines) and stderr (its log) in two files.
class Life {
public:
    Life(const std::vector<std::string>& args, const std::string& outPath, const std::string& errPath) {
        std::vector<std::string> argText{testsupport::gameExecutable()};
        argText.insert(argText.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argText) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawn(&mPid, argText[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Life() { killNow(); }
    bool started() const { return mPid > 0; }
    // True when the game was still running (it should never end by itself).
    bool killNow() {
        if (mPid <= 0) return false;
        int status = 0;
        const bool running = waitpid(mPid, &status, WNOHANG) == 0;
        if (running) {
            kill(mPid, SIGKILL);
            waitpid(mPid, &status, 0);
        }
        mPid = -1;
        return running;
    }

private:
    pid_t mPid = -1;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits until the file holds `text`, or `limit` passes.
void waitForText(const std::string& path, const std::string& text, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end && readFile(path).find(text) == std::string::npos)
        std::this_thread::sleep_for(std::chrono::microseconds(500));
}

// Waits until the file holds `lines` whole lines, or `limit` passes.
void waitForLines(const std::string& path, int lines, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        const std::string text = readFile(path);
        if (std::count(text.begin(), text.end(), '\n') >= lines) return;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

struct SaveFile {
    sqlite3* db = nullptr;
    explicit SaveFile(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
    }
    ~SaveFile() { sqlite3_close(db); }
    std::string text(const std::string& sql) const {
        sqlite3_stmt* st = nullptr;
        std::string out = "<error: " + std::string(sqlite3_errmsg(db)) + ">";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out = t ? reinterpret_cast<const char*>(t) : "";
        }
        sqlite3_finalize(st);
        return out;
    }
    // A saved integer, or `missing` when the key is not there.
    int intValue(const std::string& key, int missing) const {
        sqlite3_stmt* st = nullptr;
        int value = missing;
        if (sqlite3_prepare_v2(db, "SELECT int_value FROM save_values WHERE key = ?1 AND type = 'int'", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
        return value;
    }
};

// What the reported writes say the save holds: the coin count and each item key's value.
struct Ledger {
    int balance = kStartCoins;
    std::map<std::string, int> items;
    int writes = 0;
    int purchases = 0;
    int continues = 0;
    int banks = 0;

    // The balance before `w` explains the balance after it: coins only go down by a purchase or a charge.
    ::testing::AssertionResult follows(const Write& w) const {
        int expected = balance;
        if (w.kind == "bank" || w.kind == "reward") expected += w.amount;
        else if (w.kind == "cat" || w.kind == "upgrade" || w.kind == "continue") expected -= w.amount;
        else if (w.kind != "mission") return ::testing::AssertionFailure() << "unknown write '" << w.text << "'";
        if (w.amount < 0) return ::testing::AssertionFailure() << "negative amount in '" << w.text << "'";
        if (w.kind == "continue" && w.amount != kContinuePrice)
            return ::testing::AssertionFailure() << "a continue costs " << kContinuePrice << ": '" << w.text << "'";
        if ((w.kind == "cat" || w.kind == "upgrade") && w.item.empty())
            return ::testing::AssertionFailure() << "a purchase names what it bought: '" << w.text << "'";
        if (w.balance != expected)
            return ::testing::AssertionFailure() << "coins went from " << balance << " to " << w.balance << " by '"
                                                 << w.text << "'";
        return ::testing::AssertionSuccess();
    }
    void apply(const Write& w) {
        balance = w.balance;
        if (!w.item.empty()) items[w.item] = w.itemValue;
        ++writes;
        if (w.kind == "cat" || w.kind == "upgrade") ++purchases;
        if (w.kind == "continue") ++continues;
        if (w.kind == "bank") ++banks;
    }
    // The save matches this ledger exactly (its economy keys).
    ::testing::AssertionResult matches(const SaveFile& save) const {
        const int coins = save.intValue("TotalCoins", 0);
        if (coins != balance) return ::testing::AssertionFailure() << "coins " << coins << ", reported " << balance;
        for (const auto& [key, value] : items) {
            const int saved = save.intValue(key, 0);
            if (saved != value) return ::testing::AssertionFailure() << key << " is " << saved << ", reported " << value;
        }
        return ::testing::AssertionSuccess();
    }
};

void seedSave(const std::string& path) {
    SaveFile save(path);
    ASSERT_NE(save.db, nullptr);
    const std::string sql =
        "CREATE TABLE save_values (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, int_value INTEGER, real_value "
        "REAL) WITHOUT ROWID; INSERT INTO save_values VALUES ('TotalCoins', 'int', " +
        std::to_string(kStartCoins) + ", NULL)";
    ASSERT_EQ(sqlite3_exec(save.db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(save.db);
}

// Between lives: the upgrades and cats undone and the coins back to the start.
void restock(const std::string& path) {
    SaveFile save(path);
    ASSERT_NE(save.db, nullptr);
    std::string sql = "DELETE FROM save_values WHERE key IN ('MagnetPower', 'Multiplier', 'Fly', 'Jump', 'MagnetCost', "
                      "'MultiplierCost', 'FlyCost', 'JumpCost', 'MagnetCount_Ingame', 'MultiplierCount_Ingame', "
                      "'FlyPower_Ingame', 'JumpPower_Ingame', 'SelectedPlayer'";
    for (int cat = 1; cat <= 6; ++cat) sql += ", 'isPlayer" + std::to_string(cat) + "Purchased'";
    sql += "); UPDATE save_values SET int_value = " + std::to_string(kStartCoins) + " WHERE key = 'TotalCoins'";
    ASSERT_EQ(sqlite3_exec(save.db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(save.db);
}

TEST(EconomyKill, EveryReportedCoinWriteSurvivesASigkill) {
    const std::string exe = testsupport::gameExecutable();
    if (exe.empty()) GTEST_SKIP() << "no game binary in this build";
    testsupport::ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string savePath = dir / "save.db";
    seedSave(savePath);
    ASSERT_FALSE(HasFatalFailure());

    const int kills = killCount();
    std::mt19937 random(20240613u);
    // Mostly kills in the middle of play and shopping, some during start-up.
    std::uniform_int_distribution<int> lifeMs(150 * kSlowdown, 2500 * kSlowdown);
    std::uniform_int_distribution<int> lineToKillAt(1, 8);
    Ledger ledger;
    Ledger total;              // the figures over all restocks
    int inFlightSaved = 0;     // kills between a write's two lines, the write on the disk
    int inFlightNotSaved = 0;  // the same, the write not (yet) there
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        if (kill > 0 && kill % kRestockEvery == 0) {
            restock(savePath);
            ASSERT_FALSE(HasFatalFailure());
            ledger.balance = kStartCoins;
            ledger.items.clear();
        }
        const std::string out = dir / "out.txt";
        const std::string err = dir / "err.txt";
        {
            Life life({"--headless", "--autoplay", "--autoplay-shop", "--autoplay-blunders", "3", "--autoplay-continues",
                       "1", "--report-economy", "--economy-pause", "30", "--seed",
                       std::to_string(1000 + kill), "--data-dir", dir.path()},
                      out, err);
            ASSERT_TRUE(life.started());
            if (kill == 1) {
                // However short the run, one life ends right after a banked run.
                waitForText(out, "economy bank ", std::chrono::seconds(60 * kSlowdown));
            } else if (kill % 2 == 1) {
                waitForLines(out, lineToKillAt(random), std::chrono::seconds(20 * kSlowdown));
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(random)));
            }
            ASSERT_TRUE(life.killNow()) << "the game ended by itself:\n" << readFile(err);
        }

        // The lines of this life, in order; a line cut by the kill is not a report.
        std::istringstream lines(readFile(out));
        std::string line;
        Write pending;
        bool inFlight = false;
        while (std::getline(lines, line)) {
            if (lines.eof()) break;  // no newline: cut
            if (line.rfind("economy-pending ", 0) == 0) {
                ASSERT_FALSE(inFlight) << "a write started before '" << pending.text << "' was reported";
                ASSERT_TRUE(parseWrite(line.substr(16), pending)) << line;
                ASSERT_TRUE(ledger.follows(pending));
                inFlight = true;
            } else if (line.rfind("economy ", 0) == 0) {
                ASSERT_TRUE(inFlight) << "'" << line << "' without its pending line";
                ASSERT_EQ(line.substr(8), pending.text);
                ledger.apply(pending);
                total.apply(pending);
                inFlight = false;
            } else {
                FAIL() << "unexpected line on stdout: '" << line << "'\n" << readFile(err);
            }
        }

        SaveFile save(savePath);
        ASSERT_NE(save.db, nullptr);
        ASSERT_EQ(save.text("PRAGMA integrity_check"), "ok");
        if (inFlight) {
            // The write in flight may or may not have reached the disk, but all of it or none of it.
            Ledger after = ledger;
            after.apply(pending);
            if (after.matches(save)) {
                ledger = after;
                total.apply(pending);
                ++inFlightSaved;
            } else {
                ASSERT_TRUE(ledger.matches(save)) << "with '" << pending.text << "' in flight";
                ++inFlightNotSaved;
            }
        } else {
            ASSERT_TRUE(ledger.matches(save));
        }
    }
    std::printf("economy kill test: %d kills, %d writes on the disk (%d banked runs, %d purchases, %d continues); "
                "kills between a write and its report: %d with the write saved, %d without\n",
                kills, total.writes, total.banks, total.purchases, total.continues, inFlightSaved, inFlightNotSaved);
    // The kills must have landed on a game that got as far as banking and shopping.
    EXPECT_GT(total.banks, 0);
    EXPECT_GT(total.purchases, 0);
}

}  // namespace
