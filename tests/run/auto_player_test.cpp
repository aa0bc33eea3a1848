// The look-ahead player driving the real cat through the real input path: obstacle rows of the
// game's own groups at the slowest run speed and at top speed, a car coming down a lane, coins
// to fetch; and the screens after a crash answered by button name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/saved_keys.h"
#include "content/templates/cat_templates.h"
#include "content/templates/track_obstacle_table.h"
#include "platform/core/time.h"
#include "platform/pool/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"
#include "run/auto_player.h"
#include "run/run_fixture.h"
#include "support/child_process.h"

namespace {

// Lane centres by index: 0 left, 1 middle, 2 right. place() and coin() index this directly, so
// their lane must be 0 to 2.
constexpr float kLanes[3] = {-2.5f, 0.0f, 2.5f};

// What the cat ran into (controller contacts) and what it passed through (triggers).
class ContactLog : public eng::Component {
public:
    std::vector<std::string> deadly;
    int coins = 0;
    int breakables = 0;
    void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override {
        const std::string& tag = hit.gameObject->tag();
        if (tag.find("Obstacle") != std::string::npos || tag.find("Car") != std::string::npos)
            deadly.push_back(hit.gameObject->name() + " at z " + std::to_string(hit.gameObject->transform()->position().z));
    }
    void OnTriggerEnter(eng::Collider* other) override {
        const std::string& tag = other->gameObject()->tag();
        if (tag.find("Coin") != std::string::npos) ++coins;
        // Barrels and pots get trigger boxes in place(), which is why they are counted here and do
        // not appear in deadly.
        if (tag.find("Barrel") != std::string::npos || tag.find("Pots") != std::string::npos) ++breakables;
    }
};

// Drives its object down the track (towards the runner) at `speed` units per game second.
class Oncoming : public eng::Component {
public:
    float speed = 20.0f;
    void Update() override {
        glm::vec3 p = transform()->position();
        p.z -= speed * eng::Time::deltaTime();
        transform()->setPosition(p);
    }
};

struct Placed {
    int number;  // obstacle template (the game's table)
    int lane;
    float z;     // of its front
    float speed = 0.0f;
};

class AutoPlayerRun : public runtest::RunTest {
protected:
    // The order matters: templates are registered before one is instantiated by name, the input
    // scripts get their runner before any key can arrive, and the player joins the frame loop
    // last, when the two settling steps are over. The loop is given the address of the fixture's
    // own player.
    void SetUp() override {
        RunTest::SetUp();
        content::registerCatTemplates();
        eng::GameObject* cat = eng::Templates::instantiate(content::kCatTemplateNames[0]);
        cat->transform()->setPosition({0.0f, 1.0f, 0.0f});
        cat->transform()->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        runner = cat->getComponent<PlayerController>();
        contacts = cat->addComponent<ContactLog>();
        gestures->playerScript = runner;
        buttons->playerScript = runner;
        fixedSteps(2);
        eng::FrameLoop::addSystem(&player);
    }

    // Builds a two-level obstacle: the root carries the position and the Destroy tag, the body
    // carries the tag of its kind and the collider that the cat meets. The number must be in the
    // game's table, because the definition is dereferenced straight away.
    eng::GameObject* place(const Placed& p) {
        const content::ObstacleDef& d = *content::obstacleDef(p.number);
        eng::GameObject* root = eng::GameObject::create(d.name);
        root->setTag("Destroy");
        // Rows give the z of the front face, while the root sits at the middle of the depth. A
        // piece 4 units deep with its front at 30 gets its root at 32 and, with no z offset in its
        // centre, spans 30 to 34.
        root->transform()->setPosition({kLanes[p.lane], 0.0f, p.z + d.size.z * 0.5f});
        eng::GameObject* body = eng::GameObject::create("Body", root->transform());
        body->setTag(content::obstacleTag(d.kind));
        const bool trigger = d.kind == content::ObstacleKind::Barrel || d.kind == content::ObstacleKind::Pot;
        body->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.center = d.centre, .size = d.size, .isTrigger = trigger});
        if (p.speed > 0.0f) root->addComponent<Oncoming>()->speed = p.speed;
        return root;
    }
    void coin(int lane, float z) {
        eng::GameObject* o = eng::GameObject::create("Coin");
        o->setTag("Coin");
        o->transform()->setPosition({kLanes[lane], 1.0f, z});
        o->addComponent<eng::BoxCollider>(eng::BoxColliderDef{.size = {0.6f, 0.6f, 0.2f}, .isTrigger = true});
    }

    // Runs at `speed`; a recovering runner starts at 4.0 and eases back to it, as after a continue.
    void go(float speed, bool recovering = false) {
        // Sets by hand what the entrance would leave behind: matching speeds, the runner alive and
        // the game Playing. A test can then start its run without playing the entrance.
        runner->speed = runner->presentSpeed = speed;
        runner->CurrentState = PlayerStates::PlayerAlive;
        runner->playerAnimator->play("Base Layer.Run");
        game->currentGameState = GameState::Playing;
        if (recovering) runner->startCoroutine(runner->RecoverySpeed());
    }
    // Frames of 1/60 s until the cat is past `z` (or a minute has gone by).
    void runPast(float z) {
        // The frame limit ends the loop for a cat that is held up, so returning does not prove
        // that z was reached; a caller that needs that must check the position.
        for (int f = 0; f < 3600 && runner->transform()->position().z < z; ++f) step(1, 1.0 / 60.0);
    }
    int lane() const { return static_cast<int>(runner->currentLane); }

    // Belongs to the fixture object, so a test that calls TearDown and SetUp in a loop keeps using
    // this same player, while runner and contacts are replaced each time.
    AutoPlayer player;
    PlayerController* runner = nullptr;
    ContactLog* contacts = nullptr;
};

TEST_F(AutoPlayerRun, PlaysThroughTheGroupsWithoutTouchingAnything) {
    // Rows of the hand-laid groups (obstacle numbers of the table), 20 units and more ahead.
    constexpr int kLowFence = 1, kBarrier = 2, kHurdle = 8, kHighBar = 11, kBanner = 13, kBoomGate = 16;
    constexpr int kWall = 18, kContainer = 19, kStall = 21, kRock = 22, kCar = 24, kTaxi = 27, kBarrel = 28, kPot = 31;
    struct Row {
        const char* what;
        std::vector<Placed> layout;
    };
    // The layouts call for moves in sequence. In the slalom the walls at 30 leave lane 2 open,
    // that lane has a fence to jump at 40, and the walls at 52 leave lane 0, so two lanes must be
    // crossed in the last 12 units.
    const Row rows[] = {
        {"jump then roll",
         {{kLowFence, 0, 30}, {kHurdle, 1, 30}, {kBarrier, 2, 30}, {kHighBar, 0, 44}, {kBoomGate, 1, 44}, {kBanner, 2, 44}}},
        {"slalom", {{kWall, 0, 30}, {kWall, 1, 30}, {kLowFence, 2, 40}, {kWall, 1, 52}, {kWall, 2, 52}}},
        {"gates", {{kBoomGate, 0, 30}, {kBoomGate, 2, 30}, {kStall, 1, 42}}},
        {"traffic", {{kCar, 0, 30}, {kTaxi, 2, 36}, {kBarrel, 0, 46}, {kBarrel, 2, 46}}},
        {"yard", {{kContainer, 0, 30}, {kPot, 1, 34}, {kRock, 2, 40}}},
        {"walls to weave through", {{kWall, 1, 30}, {kWall, 2, 30}, {kWall, 0, 45}, {kWall, 1, 45}, {kWall, 1, 62}, {kWall, 2, 62}}},
        {"a car coming down the middle lane", {{kWall, 0, 40}, {kCar, 1, 120, 20.0f}}},
    };
    struct Pace {
        const char* what;
        float speed;
        bool recovering;
    };
    for (const Pace& pace : {Pace{"at the start speed", 10.0f, false}, Pace{"at top speed", 12.1f, false},
                             Pace{"just after a continue", 10.0f, true}}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.what) + " " + pace.what);
            // googletest has already run SetUp once before the body, so each round first tears
            // that scene down and then builds another. The scene of the last round is left for
            // googletest's own TearDown.
            TearDown();
            SetUp();
            for (const Placed& p : r.layout) place(p);
            go(pace.speed, pace.recovering);
            runPast(90.0f);
            // Distance is checked as well as contacts: a cat standing in front of a wall until the
            // frame limit would otherwise pass with an empty log.
            EXPECT_GE(runner->transform()->position().z, 90.0f) << "held up";
            // The message is evaluated on failure alone, so front() is not reached while the list
            // is empty.
            EXPECT_TRUE(contacts->deadly.empty()) << contacts->deadly.front();
            EXPECT_EQ(contacts->breakables, 0);
        }
    }
}

TEST_F(AutoPlayerRun, FetchesCoinsFromAFreeLane) {
    // Ten coins from z 25 to 43 in the right lane. The cat starts in the middle, so it must change
    // lanes to collect them and stay there to get all ten.
    for (int i = 0; i < 10; ++i) coin(2, 25.0f + 2.0f * static_cast<float>(i));
    go(10.0f);
    runPast(60.0f);
    EXPECT_EQ(contacts->coins, 10);
    EXPECT_EQ(lane(), 2);
}

TEST_F(AutoPlayerRun, PressesKeysOnlyWhileTheRunnerRuns) {
    place({18, 1, 20});
    step(120, 1.0 / 60.0);  // Playing not yet set: the cat stands, nothing is pressed
    EXPECT_EQ(player.keyPresses(), 0);
    go(10.0f);
    runPast(40.0f);
    EXPECT_GT(player.keyPresses(), 0);
    EXPECT_TRUE(contacts->deadly.empty());
}

// The screens after a crash, stood in by bare buttons that record their clicks.
class AutoPlayerScreens : public runtest::RunTest {
protected:
    struct Clicks : eng::Component {
        std::vector<std::string> names;
        void OnButtonClick(std::string_view name) { names.emplace_back(name); }
    };
    void SetUp() override {
        RunTest::SetUp();
        eng::UiSystem::install();
        runner = makeRunner();
        canvas = eng::GameObject::create("Canvas");
        canvas->addComponent<eng::Canvas>();
        clicks = eng::GameObject::create("Menu")->addComponent<Clicks>();
        // The buttons start hidden and a test reveals those its screen would have. The click
        // handler records the name it is handed and does nothing else, so a clicked button stays
        // up until the test hides it.
        for (const char* name : {"CoinsContinues", "CloseContinuePanel", "NoCoinsGameOver", "PlayAgain", "NoGiveUp"}) {
            eng::GameObject* b = eng::GameObject::create(name, canvas->transform());
            b->addComponent<eng::UiButton>()->onClick.bind<&Clicks::OnButtonClick>(clicks);
            b->setActive(false);
        }
        eng::FrameLoop::addSystem(&player);
        // A run that got going, then crashed: the runner stands, the run state stays Playing.
        game->currentGameState = GameState::Playing;
        runner->CurrentState = PlayerStates::PlayerAlive;
        frames(2);
        runner->CurrentState = PlayerStates::Idle;
    }
    // Looks the button up among the canvas children, hidden ones included, and uses the result at
    // once, so the name must be one of the five made in SetUp.
    void show(const char* name, bool shown = true) { canvas->transform()->find(name)->gameObject()->setActive(shown); }
    void frames(int n) { step(n, 1.0 / 60.0); }

    AutoPlayer player;
    PlayerController* runner = nullptr;
    eng::GameObject* canvas = nullptr;
    Clicks* clicks = nullptr;
};

TEST_F(AutoPlayerScreens, PaysForAContinueWhenTheWalletHoldsThePrice) {
    struct Row {
        int wallet;
        const char* pressed;
    };
    // The first and third rows sit on the edge: a wallet holding exactly the price pays, one coin
    // less declines.
    for (const Row& r : {Row{GameData::Coin_relive, "CoinsContinues"}, Row{500, "CoinsContinues"},
                         Row{GameData::Coin_relive - 1, "CloseContinuePanel"}, Row{0, "CloseContinuePanel"}}) {
        SCOPED_TRACE(r.wallet);
        TearDown();
        SetUp();
        Saved::set(Keys::TotalCoins, r.wallet);
        show("CoinsContinues");
        show("CloseContinuePanel");
        // Brackets the reaction time. With a delay of 30 frames, nothing may be clicked after 29,
        // and exactly one click must be there after 31.
        frames(player.buttonDelayFrames - 1);
        EXPECT_TRUE(clicks->names.empty()) << "a player takes a moment to react";
        frames(2);
        ASSERT_EQ(clicks->names.size(), 1u);
        EXPECT_EQ(clicks->names[0], r.pressed);
    }
}

TEST_F(AutoPlayerScreens, DeclinesOnTheNotEnoughCoinsPanelThenPlaysAgainOnce) {
    Saved::set(Keys::TotalCoins, 0);
    show("NoCoinsGameOver");
    frames(player.buttonDelayFrames + 1);
    EXPECT_EQ(clicks->names, std::vector<std::string>{"NoCoinsGameOver"});
    show("NoCoinsGameOver", false);
    show("PlayAgain");
    // PlayAgain stays up for three full delays, long enough for a player that repeats itself to
    // click again; the list must still hold it once.
    frames(3 * player.buttonDelayFrames);
    EXPECT_EQ(clicks->names, (std::vector<std::string>{"NoCoinsGameOver", "PlayAgain"}));
    ASSERT_EQ(player.runs().size(), 1u);
    EXPECT_TRUE(player.runs()[0].finished);
    EXPECT_EQ(player.runs()[0].crashes, 1);
    EXPECT_TRUE(eng::Log::contains("autoplay: run 1 over after "));
}

TEST_F(AutoPlayerScreens, ResumesAPauseWhichIsNoCrash) {
    runner->CurrentState = PlayerStates::PlayerAlive;
    frames(2);
    game->currentGameState = GameState::Pause;  // the window lost its focus
    show("NoGiveUp");
    frames(player.buttonDelayFrames + 1);
    EXPECT_EQ(clicks->names, std::vector<std::string>{"NoGiveUp"});
    game->currentGameState = GameState::Playing;
    frames(2);
    player.finish();
    ASSERT_EQ(player.runs().size(), 1u);
    EXPECT_EQ(player.runs()[0].crashes, 1) << "the fixture's crash, and no more";
}

TEST_F(AutoPlayerScreens, AnUnfinishedRunIsLoggedAtTheEnd) {
    runner->CurrentState = PlayerStates::PlayerAlive;
    frames(30);
    // finish() stands in for the program ending in mid-run: the run is still listed, but with
    // finished false and a log line that says still going instead of over.
    player.finish();
    ASSERT_EQ(player.runs().size(), 1u);
    EXPECT_FALSE(player.runs()[0].finished);
    EXPECT_TRUE(eng::Log::contains("autoplay: run 1 still going after "));
}

}  // namespace

namespace {

// The game itself with --autoplay, headless: it plays on its own to the frame limit, exits 0 and
// accounts for every run in the log.
TEST(AutoplayGame, PlaysHeadlessToTheFrameLimitAndLogsItsRuns) {
    const std::string exe = testsupport::gameExecutable();
    ASSERT_FALSE(exe.empty()) << "no game binary (set LC_GAME_EXE)";
    for (const char* seed : {"3", "11"}) {
        SCOPED_TRACE(seed);
        // A new data directory per seed, so nothing saved by the first game can affect the second.
        testsupport::ScratchDir dir;
        const auto [code, out] = testsupport::runToEnd(
            exe, {"--headless", "--autoplay", "--frames", "7200", "--seed", seed, "--data-dir", dir.path()}, {},
            std::chrono::seconds(600));
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find("lanecats: ran 7200 frames"), std::string::npos) << out;
        // One line per run: the finished ones, then the one the frame limit cut short.
        const std::size_t last = out.rfind("autoplay: run ");
        // Asserted, since the searches below start at this position and would find nothing from
        // npos. Starting there also ties them to the last run's line and what follows it, not to
        // an earlier run.
        ASSERT_NE(last, std::string::npos) << out;
        EXPECT_NE(out.find("still going after", last), std::string::npos) << out;
        EXPECT_NE(out.find("distance ", last), std::string::npos) << out;
        EXPECT_NE(out.find("coins ", last), std::string::npos) << out;
    }
}

}  // namespace
