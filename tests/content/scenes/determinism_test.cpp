#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/replay/run_replays.h"
#include "content/scenes/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "common/saved_keys.h"
#include "run/auto_player.h"
#include "run/game_controller.h"
#include "support/autoplay_bot.h"
#include "support/engine_fixture.h"
#include "support/menu_play.h"

namespace {

class Determinism : public testsupport::EngineTest {};

// A hash of every active object's name and position, to the centimetre.
uint64_t stateHash() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (eng::GameObject* o : eng::World::objects()) {
        if (!o->activeInHierarchy()) continue;
        for (char c : o->name()) mix(static_cast<uint8_t>(c));
        const glm::vec3 p = o->transform()->position();
        for (int i = 0; i < 3; ++i) mix(static_cast<uint64_t>(static_cast<int64_t>(std::lround(p[i] * 100.0f))));
    }
    return h;
}

uint64_t seededRun(uint64_t seed, float* distance) {
    eng::Engine::reset();
    eng::Engine::addStandardSystems();
    eng::Random::initState(seed);
    content::registerAll();
    eng::SceneManager::loadScene(0);
    testsupport::AutoplayBot bot(11, 20);
    testsupport::PlayPresser play;
    for (int i = 0; i < 60 * 25; ++i) {
        play.beforeFrame();
        bot.beforeFrame();
        eng::FrameLoop::frame(1.0 / 60.0);
    }
    *distance = GameController::Static && GameController::Static->playerTransform
                    ? GameController::Static->playerTransform->position().z
                    : 0.0f;
    return stateHash();
}

// A seeded run played by the look-ahead player (as --autoplay plays it), made clumsy enough to
// crash: with coins in the wallet its crashes are continued, then declined once the wallet is
// empty, and the results lead to the next run.
struct AutoplayOutcome {
    uint64_t hash = 0;
    int keyPresses = 0;
    int buttonPresses = 0;
    std::vector<std::pair<long, int>> runs;  // distance (centimetres) and coins of each run
    uint64_t lastRunSeed = 0;                 // of the last recorded run with results
};

AutoplayOutcome seededAutoplay(uint64_t seed, bool recordReplays = false) {
    eng::Engine::reset();
    eng::Engine::addStandardSystems();
    eng::Random::initState(seed);
    content::registerAll();
    // Recording reseeds each run from a seed drawn from the generator, as the game does.
    if (recordReplays) content::RunReplays::recordRuns("", false);
    Saved::set(Keys::TotalCoins, 2 * GameData::Coin_relive);
    AutoPlayer player;
    player.blunderEvery = 12;
    eng::FrameLoop::addSystem(&player);
    eng::SceneManager::loadScene(0);
    for (int i = 0; i < 60 * 90; ++i) eng::FrameLoop::frame(1.0 / 60.0);
    player.finish();
    AutoplayOutcome out;
    out.hash = stateHash();
    out.keyPresses = player.keyPresses();
    out.buttonPresses = player.buttonPresses();
    for (const AutoPlayer::RunRecord& r : player.runs()) out.runs.emplace_back(std::lround(r.distance * 100.0f), r.coins);
    if (const eng::ReplayData* last = content::RunReplays::lastRun()) out.lastRunSeed = last->seed;
    eng::Engine::reset();
    return out;
}

TEST_F(Determinism, ASeededAutoplayRunRepeatsExactly) {
    const AutoplayOutcome a = seededAutoplay(7);
    const AutoplayOutcome b = seededAutoplay(7);
    const AutoplayOutcome c = seededAutoplay(8);
    ASSERT_FALSE(a.runs.empty());
    EXPECT_GT(a.keyPresses, 10) << "the player played";
    EXPECT_GT(a.runs.back().first, 50 * 100) << "the run got going";
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.keyPresses, b.keyPresses);
    EXPECT_EQ(a.buttonPresses, b.buttonPresses);
    EXPECT_EQ(a.runs, b.runs);
    EXPECT_NE(a.hash, c.hash);
}

TEST_F(Determinism, ASeededAutoplaySessionStillRepeatsWhenItsRunsAreRecordedAndReseeded) {
    const AutoplayOutcome a = seededAutoplay(8, true);
    const AutoplayOutcome b = seededAutoplay(8, true);
    ASSERT_GE(a.runs.size(), 2u);
    EXPECT_NE(a.lastRunSeed, 0u);
    EXPECT_EQ(a.lastRunSeed, b.lastRunSeed);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.runs, b.runs);
}

TEST_F(Determinism, ASeededRunRepeatsExactly) {
    float d1 = 0, d2 = 0, d3 = 0;
    const uint64_t a = seededRun(42, &d1);
    const uint64_t b = seededRun(42, &d2);
    const uint64_t c = seededRun(43, &d3);
    // The entrance ends at z -46.6; the bot's first crash may end the run well before 25 s.
    EXPECT_GT(d1, 0.0f) << "the run got going";
    EXPECT_EQ(a, b);
    EXPECT_FLOAT_EQ(d1, d2);
    EXPECT_NE(a, c);
}

}  // namespace
