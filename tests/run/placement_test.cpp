// What the run controller places: power-ups on the rhythm, the bonus jet pack, balls, broken
// pieces, coin groups and the flight coin line, and the power-up left by every sixth breakable.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "common/pim_events.h"
#include "common/saved_keys.h"
#include "life_fixture.h"
#include "platform/core/world.h"
#include "run/random_power_up_select.h"
#include "track/breakables_port.h"
#include "track/shuriken_controller.h"

namespace {

using runtest::LifeTest;

// Fixture that stands the runner at a known spot and registers named templates, so a test can call
// the run controller directly and work out where the placed object must be. The templates carry a
// turn of 45 degrees, which shows whether the controller sets a rotation of its own.
class Placement : public LifeTest {
protected:
    void SetUp() override {
        LifeTest::SetUp();
        // The lambda copies only the pointer, which stays valid after SetUp returns because it
        // points to a string literal. A name built at run time would have to be captured as a
        // std::string.
        for (const char* name : {"FlightA", "FlightB", "FlightLast", "Ball", "CoinsA", "CoinsB", "Bonus"})
            eng::Templates::registerTemplate(name, [name] {
                eng::GameObject* o = eng::GameObject::create(name);
                o->transform()->setEulerAngles({0.0f, 45.0f, 0.0f});  // placed ones come upright
                return o;
            });
        // A runner standing at z 100: what it publishes stays put.
        runner->transform()->setPosition({0.0f, 1.0f, 100.0f});
        // The static position is set by hand because tests call the controller before stepping a
        // frame, so they can't wait for the runner to publish it.
        PlayerController::thisPosition = {0.0f, 1.0f, 100.0f};
    }
    // Objects of the scene named `name`.
    static int countNamed(const std::string& name) {
        int n = 0;
        // Destroyed objects are skipped because the list may still hold them until a later step.
        for (eng::GameObject* o : eng::World::objects())
            if (!o->isDestroyed() && o->name() == name) ++n;
        return n;
    }
    // The w part of a rotation is the cosine of half its angle, so 0.9999 lets through about 1.6
    // degrees, while the templates' 45 degrees gives 0.924 and fails. The absolute value is taken
    // because a quaternion and its negative are the same rotation.
    static bool upright(const eng::GameObject* o) { return std::fabs(o->transform()->rotation().w) > 0.9999f; }
};

// The expected groups are 11 plus the level held between 0 and 64: 3 gives 14, 2000000000 gives 75
// and -7 gives 11.
struct FlightCase {
    int level;  // the saved jet pack level; -1 for an absent key
    std::size_t groups;
};

TEST_F(Placement, TheFlightCoinLineHasElevenGroupsAndOneMorePerJetPackLevel) {
    // A huge saved level (an edited save) is held to 64 more; a negative one counts as none.
    const FlightCase cases[] = {{-1, 11}, {0, 11}, {3, 14}, {2000000000, 75}, {-7, 11}};
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.level);
        eng::SaveStore::deleteAll();
        // A level of -1 writes nothing, so that case covers the missing key; -7 is the one that
        // really saves a negative level.
        if (c.level != -1) Saved::set(Keys::FlyPower_Ingame, c.level);
        // The list is cleared by hand since the end-of-flight call destroys the groups but leaves
        // their entries.
        game->upCoins.clear();
        game->coins_FlyMode = {"FlightA", "FlightB", "FlightLast"};
        game->GenerateCoins_FlyMode();
        ASSERT_EQ(game->upCoins.size(), c.groups);
        for (std::size_t i = 0; i < c.groups; ++i) {
            const eng::GameObject* g = game->upCoins[i].get();
            ASSERT_NE(g, nullptr);
            // The line begins one spacing ahead of the runner at z 100, so the first group is at
            // 180 and the eleventh at 980. These whole numbers are exact in a float, so plain
            // equality holds.
            EXPECT_EQ(g->transform()->position(), glm::vec3(0.0f, 20.0f, 100.0f + 80.0f * static_cast<float>(i + 1)));
            EXPECT_NE(g->name(), "FlightLast") << "the last entry is never picked";
            EXPECT_TRUE(upright(g));
        }
        game->onDestoryUPCoinsCall(nullptr, {});
        step();
    }
    eng::SaveStore::deleteAll();
    game->upCoins.clear();
    // Leaving out the last entry of a list of one would leave nothing to pick, so this case has
    // its own rule. The height is changed too, to show that y follows coinHeight.
    game->coins_FlyMode = {"FlightA"};
    game->coinHeight = 16.0f;
    game->GenerateCoins_FlyMode();
    ASSERT_EQ(game->upCoins.size(), 11u);
    for (const auto& h : game->upCoins) {
        EXPECT_EQ(h->name(), "FlightA") << "a single entry is used for every group";
        EXPECT_FLOAT_EQ(h->transform()->position().y, 16.0f);
    }
}

TEST_F(Placement, TheEndOfAFlightRemovesWhatIsLeftOfItsLineAndKeepsTheList) {
    game->coins_FlyMode = {"FlightA", "FlightLast"};
    game->GenerateCoins_FlyMode();
    // Destroying the fourth group early leaves a dead entry inside the list, which the
    // end-of-flight call has to pass over while it removes the other ten.
    eng::GameObject::destroy(game->upCoins[3].get());  // gone already
    step();
    game->onDestoryUPCoinsCall(nullptr, {});
    step();
    // With two entries the last is left out, so each group is a FlightA and this one count covers
    // the whole line.
    EXPECT_EQ(countNamed("FlightA"), 0);
    EXPECT_EQ(game->upCoins.size(), 11u);
    game->GenerateCoins_FlyMode();
    EXPECT_EQ(game->upCoins.size(), 22u) << "the list grows over the run";
}

TEST_F(Placement, ThrowsNameTheBallByTheCountBeforeAndRefuseWhenSlowOrEmpty) {
    game->Projectile = "Ball";
    game->ProjectileOffset = {0.0f, 0.5f, 1.5f};
    game->TotalProjectileCount = 20;
    std::string action;
    struct Listener : eng::Component {
        std::string* out = nullptr;
        // The action travels as the event's sender, not in its arguments, so the name is read back
        // from there.
        void onAction(void* sender, const eng::EventArgs&) { *out = std::string(PimEvents::actionCallName(sender)); }
    };
    auto* listener = eng::GameObject::create("Listener")->addComponent<Listener>();
    // The target is set before listening, so the handler can't run with a null pointer.
    listener->out = &action;
    listener->listen(PimEvents::PimActionCall, &Listener::onAction);

    game->GenerateWeapon();
    ASSERT_EQ(countNamed("Projectile20"), 1);
    EXPECT_EQ(game->TotalProjectileCount, 19);
    EXPECT_EQ(hud.projectileText, 19);
    EXPECT_EQ(action, "projectileTween");
    eng::GameObject* ball = eng::GameObject::find("Projectile20");
    // The runner's position plus ProjectileOffset: 1 + 0.5 = 1.5 up and 100 + 1.5 = 101.5 ahead.
    EXPECT_EQ(ball->transform()->position(), glm::vec3(0.0f, 1.5f, 101.5f));
    EXPECT_TRUE(upright(ball));

    // Cleared once for both refusals below, so the empty check at the end shows that neither
    // published an action.
    action.clear();
    eng::Time::setTimeScale(0.5f);
    game->GenerateWeapon();
    EXPECT_EQ(game->TotalProjectileCount, 19);
    // Normal speed comes back first, so the next refusal can only be due to the count of 0.
    eng::Time::setTimeScale(1.0f);
    game->TotalProjectileCount = 0;
    game->GenerateWeapon();
    EXPECT_EQ(game->TotalProjectileCount, 0);
    EXPECT_EQ(countNamed("Projectile0"), 0);
    EXPECT_TRUE(action.empty());
    // The HUD still shows 19 although the count was set to 0 by hand, so a refused throw doesn't
    // update it.
    EXPECT_EQ(hud.projectileText, 19);
}

TEST_F(Placement, TheThrowControlThrowsOnlyWhileTheRunnerRuns) {
    game->Projectile = "Ball";
    game->TotalProjectileCount = 20;
    runner->CurrentState = PlayerStates::Idle;
    buttons->ThrowShuriken();
    EXPECT_EQ(game->TotalProjectileCount, 20);
    runner->CurrentState = PlayerStates::PlayerAlive;
    buttons->ThrowShuriken();
    EXPECT_EQ(game->TotalProjectileCount, 19);
    EXPECT_EQ(countNamed("Projectile20"), 1);
}

// The expected spot is 2 ahead of the runner when byRunner is set, otherwise it follows the
// position ShurikenController holds for that kind of thing.
struct PieceCase {
    bool barrel;
    bool byRunner;
    glm::vec3 at;
};

TEST_F(Placement, BrokenPiecesGoAheadOfTheRunnerOrWhereTheBallBrokeTheThing) {
    ShurikenController::brokenBarrrel = {2.5f, 0.0f, 140.0f};
    ShurikenController::brokenPot = {-2.5f, 0.0f, 150.0f};
    const PieceCase cases[] = {
        {true, true, {0.0f, 1.0f, 102.0f}},
        {true, false, {2.5f, 0.0f, 140.0f}},
        {false, true, {0.0f, 1.0f, 102.0f}},
        {false, false, {-2.5f, 2.0f, 150.0f}},  // a ball's pot piece comes 2 higher
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.barrel) + std::to_string(c.byRunner));
        (c.barrel ? PlayerController::isBarrelBroken : PlayerController::isPotBroken) = c.byRunner;
        BreakablesPort* port = BreakablesPort::current();
        ASSERT_EQ(port, static_cast<BreakablesPort*>(game));
        if (c.barrel) port->GenerateBrokenBarrel(); else port->GenerateBrokenPots();
        eng::GameObject* piece = (c.barrel ? game->barrel : game->pot).get();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->transform()->position(), c.at);
        // Pieces keep the rotation of their template, unlike the balls and flight coin groups,
        // which are set upright.
        EXPECT_NEAR(eng::Transform::toEuler(piece->transform()->rotation()).y, 30.0f, 1e-3f) << "the template's turn";
        // The call uses up the flag that says the runner did the breaking; left set, it would send
        // the next ball's piece to the runner instead.
        EXPECT_FALSE(PlayerController::isBarrelBroken);
        EXPECT_FALSE(PlayerController::isPotBroken);
        // Checking at 0.96 s and again at 1.02 s brackets the piece's life without resting on the
        // exact frame it ends in.
        advance(0.96);
        EXPECT_TRUE(c.barrel ? static_cast<bool>(game->barrel) : static_cast<bool>(game->pot));
        advance(0.06);
        EXPECT_FALSE(c.barrel ? static_cast<bool>(game->barrel) : static_cast<bool>(game->pot)) << "1.0 s";
    }
}

TEST_F(Placement, PowerUpsAppearTwoUpInALaneWhereTheNewestSegmentStarts) {
    game->lastObjPosition = {0.0f, 0.0f, 260.0f};
    // Lane and kind may differ from call to call, so the loop checks only that each is one of the
    // allowed values. The names are fixed and count up from powerUp1.
    for (int i = 1; i <= 12; ++i) {
        game->GeneratePowerUps();
        eng::GameObject* o = eng::GameObject::find("powerUp" + std::to_string(i));
        ASSERT_NE(o, nullptr) << i;
        const glm::vec3 p = o->transform()->position();
        EXPECT_TRUE(p.x == -2.5f || p.x == 0.0f || p.x == 2.5f) << p.x;
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        EXPECT_FLOAT_EQ(p.z, 260.0f);
        const std::string& tag = o->tag();
        EXPECT_TRUE(tag == "Magnet" || tag == "Multiplier" || tag == "JumpMode" || tag == "FlyMode") << tag;
    }
    // newPowerUp is the number the next power-up will get, so it starts at 1 and reads 13 after
    // twelve.
    EXPECT_EQ(game->newPowerUp, 13);
    game->powerUps.clear();
    game->GeneratePowerUps();  // nothing to place: logged, nothing counted
    EXPECT_EQ(game->newPowerUp, 13);
}

TEST_F(Placement, TheRhythmPlacesTheFirstPowerUpAfterTenSecondsThenEveryTwenty) {
    game->lastObjPosition = {0.0f, 0.0f, 260.0f};
    runner->CurrentState = PlayerStates::Idle;
    game->ON_GAME_Start();
    // Times run from this call: the counter is still 1 at 9.9 s, 2 at 10.1 s and 3 at 30.1 s. The
    // 40 s after the end would bring two more, at 50 s and 70 s, if the rhythm went on.
    advance(9.9);
    EXPECT_EQ(game->newPowerUp, 1);
    advance(0.2);
    EXPECT_EQ(game->newPowerUp, 2);
    advance(20.0);
    EXPECT_EQ(game->newPowerUp, 3);
    game->ONGameEnd();
    advance(40.0);
    EXPECT_EQ(game->newPowerUp, 3);
}

TEST_F(Placement, TheBonusJetPackComesFiftyAheadInTheMiddleLane) {
    game->coinBoostPower = "Bonus";
    game->GenerateJetPackPower();
    eng::GameObject* o = eng::GameObject::find("powerUp---coinBoost");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->transform()->position(), glm::vec3(0.0f, 2.0f, 150.0f));
    // The bonus has a fixed name without a number, yet it still moves the shared counter on by
    // one.
    EXPECT_EQ(game->newPowerUp, 2);
}

TEST_F(Placement, PlainCoinGroupsGoEightyApartAndCycleTheirNames) {
    game->coins = {"CoinsA", "CoinsB"};
    for (int i = 0; i < 3; ++i) game->GenerateCoins();
    EXPECT_NE(eng::GameObject::find("Coin 0"), nullptr);
    EXPECT_NE(eng::GameObject::find("Coin 1"), nullptr);
    eng::GameObject* third = nullptr;
    // The first and third groups are both named Coin 0, so a search by name could return either. A
    // z above 300 picks out the third, due at 100 + 3 * 80 = 340.
    for (eng::GameObject* o : eng::World::objects())
        if (o->name() == "Coin 0" && o->transform()->position().z > 300.0f) third = o;
    ASSERT_NE(third, nullptr) << "the index starts again at the end of the list";
    EXPECT_EQ(third->transform()->position(), glm::vec3(0.0f, 1.5f, 340.0f));
    EXPECT_EQ(game->newCoins, 4);
}

TEST_F(Placement, EverySixthBreakableLeavesAPowerUpForTwentySeconds) {
    eng::SaveStore::deleteAll();
    // The count is static and outlives a test, so it must start from 0 for the sixth object here
    // to be the one that pays.
    RandomPowerUpSelect::ObjectCount = 0;
    auto carrier = [](float z) {
        eng::GameObject* o = eng::GameObject::create("Barrel");
        o->transform()->setPosition({2.5f, 2.0f, z});
        o->addComponent<RandomPowerUpSelect>();
        return o;
    };
    for (int i = 1; i <= 5; ++i) carrier(10.0f * static_cast<float>(i));
    step();
    EXPECT_EQ(RandomPowerUpSelect::ObjectCount, 5);
    EXPECT_EQ(Saved::get(Keys::brokenCount), 0);
    carrier(60.0f);
    step();
    EXPECT_EQ(RandomPowerUpSelect::ObjectCount, 0);
    EXPECT_EQ(Saved::get(Keys::brokenCount), 1);
    // Any of the four kinds may be left behind, so all their names are tried.
    eng::GameObject* left = nullptr;
    for (const char* name : {"TestMagnet", "TestMultiplier", "TestJumpMode", "TestFlyMode"})
        if (eng::GameObject* o = eng::GameObject::find(name)) left = o;
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->transform()->position(), glm::vec3(2.5f, 2.0f, 60.0f));
    // The handle turns false once the object is destroyed, so it can still be tested after the
    // twenty seconds, when the raw pointer would dangle.
    eng::Handle<eng::GameObject> h(left);
    for (int i = 7; i <= 11; ++i) carrier(10.0f * static_cast<float>(i));
    step();
    EXPECT_EQ(Saved::get(Keys::brokenCount), 1) << "the seventh to eleventh leave nothing";
    EXPECT_EQ(RandomPowerUpSelect::ObjectCount, 5);
    runner->CurrentState = PlayerStates::Idle;
    advance(19.9);
    EXPECT_TRUE(h);
    advance(0.2);
    EXPECT_FALSE(h);
}

}  // namespace
