#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/run_types.h"
#include "common/saved_keys.h"
#include "content/replay/replay_button.h"
#include "content/replay/replay_check.h"
#include "content/replay/replay_store.h"
#include "content/replay/run_replays.h"
#include "content/scenes/hud_scene_events.h"
#include "content/scenes/scene_builders.h"
#include "content/scenes/scenes.h"
#include "platform/app/engine.h"
#include "platform/app/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/replay/replay_file.h"
#include "platform/services/service_queue.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_system.h"
#include "run/auto_player.h"
#include "support/child_process.h"
#include "support/replay_files.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

using testsupport::replaysIn;

class RunReplayTest : public testsupport::EngineTest {
protected:
    void startGame(uint64_t seed) {
        eng::Random::initState(seed);
        content::registerAll();
        content::RunReplays::recordRuns(dir.path(), false);
    }

    testsupport::ScratchDir dir;
};

// The clumsy look-ahead player, a wallet for continues, and frames of uneven length as a window
// gives them: each run's replay, saved from its results screen, plays alone in a fresh engine to
// the very distance and coins it reached, the runs after the first included.
TEST_F(RunReplayTest, EachRunSavedFromItsResultsReplaysAloneToItsDistanceAndCoins) {
    startGame(5);
    Saved::set(Keys::TotalCoins, 2 * GameData::Coin_relive);
    AutoPlayer player;
    player.blunderEvery = 12;
    eng::FrameLoop::addSystem(&player);
    eng::SceneManager::loadScene(content::kBootScene);
    const double frameTimes[] = {1.0 / 60.0, 0.0172, 1.0 / 59.0, 0.0161, 0.034, 1.0 / 61.0};
    int saved = 0;
    eng::GameObject* clicked = nullptr;
    for (int i = 0; i < 60 * 600 && saved < 2; ++i) {
        eng::FrameLoop::frame(frameTimes[i % 6]);
        eng::GameObject* button = eng::UiSystem::instance().findButton("SaveReplay");
        if (!button || button == clicked) continue;
        // The button shows with the others once the results have counted up.
        ASSERT_TRUE(eng::UiSystem::instance().click(button));
        clicked = button;
        ++saved;
        const auto* notice = eng::GameObject::find("MenuCanvas/GameEndMenu/Card/ReplayNotice");
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->activeInHierarchy());
        EXPECT_EQ(notice->transform()->find("Text")->gameObject()->getComponent<eng::UiLabel>()->text,
                  content::ReplayButton::kSavedText);
    }
    player.finish();
    ASSERT_EQ(saved, 2) << "two runs reached their results";
    ASSERT_GE(player.runs().size(), 2u);
    int crashes = 0;
    for (const AutoPlayer::RunRecord& r : player.runs()) crashes += r.crashes;
    EXPECT_GT(crashes, 2);
    EXPECT_GT(player.runs()[0].continues + player.runs()[1].continues, 0) << "a crash was paid to continue";
    EXPECT_FALSE(content::RunReplays::lastBestReplay().empty()) << "the first run set a best";
    EXPECT_TRUE(fs::exists(content::RunReplays::lastBestReplay()));

    const std::vector<std::string> files = replaysIn(dir / "replays");
    ASSERT_EQ(files.size(), 2u);
    eng::ReplayData first;
    int fromTheMenu = 0;
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        eng::ReplayData replay;
        const eng::ReplayReadResult read = content::readReplay(f, replay);
        ASSERT_TRUE(read.ok()) << read.message;
        EXPECT_GT(replay.events.size(), 10u);
        // The first run starts in the main menu: its replay holds the tap on "PlayButton".
        fromTheMenu += std::any_of(replay.events.begin(), replay.events.end(), [](const eng::ReplayEvent& e) {
            return e.kind == eng::ReplayEventKind::UiClick && e.button == "PlayButton";
        });
        const content::ReplayOutcome outcome = content::verifyReplay(replay);
        EXPECT_TRUE(outcome.matches()) << outcome.describe();
        if (first.events.empty()) first = replay;
    }

    EXPECT_EQ(fromTheMenu, 1) << "the first run from the menu, the second by play again";

    // Another run's input does not reach this run's result.
    eng::ReplayData tampered = first;
    for (eng::ReplayEvent& e : tampered.events)
        if (e.kind == eng::ReplayEventKind::Key && e.code == static_cast<int>(eng::Key::Left)) e.code = static_cast<int>(eng::Key::Right);
    const content::ReplayOutcome off = content::verifyReplay(tampered);
    EXPECT_FALSE(off.matches()) << off.describe();
    EXPECT_NE(off.describe().find("mismatch"), std::string::npos);
}

// A --debug-screen run replays with its walk, whichever screen it walks to (the walk is one of
// its start values; screens added after the first few were once dropped from the replay, which
// then never crashed).
TEST_F(RunReplayTest, ARunWalkedToADebugScreenReplaysWithItsWalk) {
    for (const content::DebugScreen screen : {content::DebugScreen::Results, content::DebugScreen::Share, content::DebugScreen::Leaderboard}) {
        SCOPED_TRACE(static_cast<int>(screen));
        eng::Engine::reset();
        eng::SaveStore::openInMemory();
        eng::Engine::addStandardSystems();
        startGame(11);
        content::setDebugScreen(screen);
        eng::SceneManager::loadScene(content::kBootScene);
        for (int i = 0; i < 60 * 30 && !content::RunReplays::lastRun(); ++i) eng::FrameLoop::frame(1.0 / 60.0);
        ASSERT_NE(content::RunReplays::lastRun(), nullptr);
        const eng::ReplayData run = *content::RunReplays::lastRun();
        const content::ReplayOutcome outcome = content::verifyReplay(run);
        EXPECT_TRUE(outcome.matches()) << outcome.describe();
    }
}

// A short run walked to its results (the results debug screen) as the leaderboard's best entry.
class LeaderboardReplay : public RunReplayTest {
protected:
    eng::ReplayData recordRun() {
        startGame(11);
        content::setDebugScreen(content::DebugScreen::Results);
        eng::SceneManager::loadScene(content::kBootScene);
        for (int i = 0; i < 60 * 30 && !content::RunReplays::lastRun(); ++i) eng::FrameLoop::frame(1.0 / 60.0);
        const eng::ReplayData* run = content::RunReplays::lastRun();
        EXPECT_NE(run, nullptr);
        return run ? *run : eng::ReplayData{};
    }
    static float distanceOf(const eng::ReplayData& run) {
        return eng::ReplayData::find(run.result, content::kResultDistance)->value.floatValue;
    }
};

TEST_F(LeaderboardReplay, AnEntryIsVerifiedOnlyWhenItsReplayReachesTheDistanceItShows) {
    const eng::ReplayData run = recordRun();
    ASSERT_FALSE(run.result.empty());
    const float distance = distanceOf(run);
    ASSERT_GT(distance, 0.0f);
    const content::ReplayStore store(dir.path());

    // The results kept the best run's replay under the id its score row links to, and the
    // leaderboard's check proves that row in a second copy of the game, between frames.
    const std::string kept = content::RunReplays::lastBestReplay();
    ASSERT_FALSE(kept.empty());
    const std::string id = fs::path(kept).filename().string();
    EXPECT_EQ(store.bestReplayPath(id), kept);
    for (const char* bad : {"../x.lcreplay", "a/b.lcreplay", ".lcreplay", "best.txt", ".hidden.lcreplay"})
        EXPECT_TRUE(store.bestReplayPath(bad).empty()) << bad;
    eng::ServiceQueue::attach();
    auto check = [&](const eng::ScoreRow& row) {
        std::optional<eng::ScoreCheck> answer;
        store.checkScore(row, [&](eng::ScoreCheck c) { answer = c; }, testsupport::gameExecutable());
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (!answer && std::chrono::steady_clock::now() < end) {
            eng::FrameLoop::frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return answer.value_or(eng::ScoreCheck::Unchecked);
    };
    const auto shown = static_cast<std::int64_t>(distance);
    EXPECT_EQ(check(eng::ScoreRow{.score = shown, .replay = id}), eng::ScoreCheck::Verified);
    EXPECT_EQ(check(eng::ScoreRow{.score = shown + 50, .replay = id}), eng::ScoreCheck::Unverified) << "more than its run reached";
    EXPECT_EQ(check(eng::ScoreRow{.score = shown, .replay = "best-gone.lcreplay"}), eng::ScoreCheck::Unverified) << "no replay";
    EXPECT_EQ(check(eng::ScoreRow{.score = shown, .replay = "../save.db"}), eng::ScoreCheck::Unverified);

    ASSERT_TRUE(store.keepForEntry(42, run));
    EXPECT_EQ(store.entryPath(42), dir / "replays/best/entry-42.lcreplay");
    eng::ReplayData forged = run;
    forged.result[0].value.floatValue = distance + 100.0f;
    ASSERT_TRUE(store.keepForEntry(43, forged));

    using State = content::ReplayVerdict::State;
    EXPECT_EQ(store.verifyEntryInProcess(42, distance).state, State::Verified);
    EXPECT_EQ(store.verifyEntryInProcess(42, std::trunc(distance)).state, State::Verified) << "shown in whole units";
    EXPECT_EQ(store.verifyEntryInProcess(42, distance + 1.0f).state, State::Unverified);
    EXPECT_EQ(store.verifyEntryInProcess(43, distance + 100.0f).state, State::Unverified) << "a result its run never reached";
    EXPECT_EQ(store.verifyEntryInProcess(44, distance).state, State::NoReplay);

    // The same check in a second copy of the game, polled as a frame would.
    const std::string exe = testsupport::gameExecutable();
    ASSERT_FALSE(exe.empty());
    const content::ReplayVerdict child = store.verifyEntry(42, distance, 300.0, exe);
    EXPECT_EQ(child.state, State::Verified) << child.why;
    EXPECT_NE(child.why.find("ok"), std::string::npos) << child.why;
    const content::ReplayVerdict forgedChild = store.verifyEntry(43, distance + 100.0f, 300.0, exe);
    EXPECT_EQ(forgedChild.state, State::Unverified);
    EXPECT_NE(forgedChild.why.find("mismatch"), std::string::npos) << forgedChild.why;
    EXPECT_EQ(store.verifyEntry(44, distance, 300.0, exe).state, State::NoReplay);
}

}  // namespace
