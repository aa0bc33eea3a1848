// The templates of what the runner collects and breaks, checked against what the run needs of
// them, and the real cat meeting the real coins, pickups and pads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/art/piece_burst.h"
#include "content/templates/cat_templates.h"
#include "content/templates/pickup_templates.h"
#include "content/templates/track_templates.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/pool/templates.h"
#include "run/coin_boost_power.h"
#include "run/coin_control.h"
#include "run/double_jump_mover.h"
#include "run/run_fixture.h"

namespace {

struct Box {
    glm::vec3 min, max;
};

// Moves the collider's centre to world space and spreads half its size to each side. The size is
// taken as it stands, so the result holds for volumes whose objects are neither scaled nor
// rotated: size 2 around a centre at y = 1 gives 0 to 2.
Box worldBox(const eng::BoxCollider* c) {
    const glm::vec3 h = c->size() * 0.5f;
    const glm::vec3 p = c->transform()->transformPoint(c->center());
    return {p - h, p + h};
}

class PickupTemplates : public runtest::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        content::registerTrackTemplates();
        content::registerCatTemplates();
        content::registerPickupTemplates();
        // Writes the template names and heights into game, from where the tests read them instead
        // of repeating them.
        content::applyPickupSettings(*game);
    }
    // The real cat, running in the middle lane from z.
    PlayerController* cat(float z) {
        eng::GameObject* o = eng::Templates::instantiate("Cat0");
        o->transform()->setPosition({0.0f, 1.0f, z});
        PlayerController* pc = o->getComponent<PlayerController>();
        gestures->playerScript = pc;
        // One physics step passes before the state is forced, so whatever that step sets is
        // overwritten by PlayerAlive and the run animation, not the other way round.
        fixedSteps(1);
        pc->CurrentState = PlayerStates::PlayerAlive;
        pc->playerAnimator->play("Base Layer.Run");
        return pc;
    }
};

TEST_F(PickupTemplates, TheRunControllerIsGivenTemplatesThatExist) {
    std::vector<std::string> names = game->powerUps;
    for (const std::string* n : {&game->coinBoostPower, &game->brokenBarrel, &game->brokenPot}) names.push_back(*n);
    names.insert(names.end(), game->coins.begin(), game->coins.end());
    names.insert(names.end(), game->coins_FlyMode.begin(), game->coins_FlyMode.end());
    for (const std::string& n : names) EXPECT_TRUE(eng::Templates::has(n)) << n;
    EXPECT_EQ(game->Projectile, content::kProjectileTemplate);
    EXPECT_GE(game->coins_FlyMode.size(), 2u);
}

TEST_F(PickupTemplates, PickupsCarryTheirTagsAndReachARunnerStandingOrRolling) {
    // In the order of game->powerUps, with the coin boost appended last. The boost shares the
    // FlyMode tag with one of the power-ups, so the tag alone does not tell them apart.
    const char* const tags[] = {"Magnet", "Multiplier", "JumpMode", "FlyMode", "Projectile", "FlyMode"};
    std::vector<std::string> names = game->powerUps;
    names.push_back(game->coinBoostPower);
    // Stops here if the lists differ in length, since tags[i] below could otherwise read past the
    // end.
    ASSERT_EQ(names.size(), std::size(tags));
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        eng::GameObject* o = eng::Templates::instantiate(names[i], {2.5f, 2.0f, 50.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(o->tag(), tags[i]);
        const auto* volume = o->getComponent<eng::BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
        const Box b = worldBox(volume);
        // The volume must start no higher than half of that 0.8, so a rolling runner overlaps it
        // by at least 0.4 and does not just graze it.
        EXPECT_LE(b.min.y, 0.4f) << "a rolling runner's capsule tops out at 0.8";
        EXPECT_GE(b.max.y, 1.6f);
        EXPECT_LE(b.min.x, 2.5f - 0.35f);
        EXPECT_GE(b.max.x, 2.5f + 0.35f);
    }
}

TEST_F(PickupTemplates, TheBonusJetPackSweepsTheRoadAcrossAllLanes) {
    eng::GameObject* o = eng::Templates::instantiate(game->coinBoostPower, {0.0f, 2.0f, 50.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    std::vector<CoinBoostPower*> sweepers;
    o->getComponentsInChildren(sweepers, true);
    ASSERT_EQ(sweepers.size(), 1u);
    const auto* volume = sweepers[0]->gameObject()->getComponent<eng::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
    EXPECT_TRUE(volume->isDynamic()) << "static clutter only meets a moving volume";
    const Box b = worldBox(volume);
    // The outer lanes are centred 2.5 from the middle, so 4 to each side reaches 1.5 past them.
    // The bottom must come down to y = 0, where barrels and pads stand.
    EXPECT_LE(b.min.x, -4.0f);
    EXPECT_GE(b.max.x, 4.0f);
    EXPECT_LE(b.min.y, 0.0f);
}

TEST_F(PickupTemplates, FlightCoinsHangAtTheFlightHeightInTheLanes) {
    // Writing k + 1 < size() leaves the last entry out and stays right for an empty list, where
    // size() - 1 would wrap round to a huge unsigned number.
    for (std::size_t k = 0; k + 1 < game->coins_FlyMode.size(); ++k) {
        SCOPED_TRACE(game->coins_FlyMode[k]);
        eng::GameObject* g = eng::Templates::instantiate(game->coins_FlyMode[k], {0.0f, game->coinHeight, 400.0f},
                                                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        std::vector<coinControl*> coins;
        g->getComponentsInChildren(coins, true);
        ASSERT_GE(coins.size(), 10u);
        for (const coinControl* c : coins) {
            const glm::vec3 p = c->transform()->position();
            EXPECT_FLOAT_EQ(p.y, 15.0f);
            EXPECT_LE(std::abs(p.x), 2.5f + 1e-4f);
            EXPECT_GE(p.z, 400.0f);
            EXPECT_LT(p.z, 480.0f) << "within its 80-unit stretch";
        }
    }
}

TEST_F(PickupTemplates, BrokenPiecesFlyApartAndAreGoneWithinASecond) {
    for (const std::string& name : {game->brokenBarrel, game->brokenPot}) {
        SCOPED_TRACE(name);
        eng::GameObject* o = eng::Templates::instantiate(name);
        ASSERT_NE(o->getComponent<content::PieceBurst>(), nullptr);
        ASSERT_GE(o->transform()->childCount(), 5u);
        std::vector<glm::vec3> start;
        for (eng::Transform* t : o->transform()->children()) start.push_back(t->localPosition());
        step(25);  // 0.5 s
        float spread = 0.0f;
        // Adds up how much farther each piece is from the middle than at the start, in x and z
        // only, so rising or falling does not count. A piece going from 0.2 to 1.3 adds 1.1.
        for (std::size_t i = 0; i < start.size(); ++i)
            spread += glm::length(glm::vec2(o->transform()->child(i)->localPosition().x, o->transform()->child(i)->localPosition().z)) -
                      glm::length(glm::vec2(start[i].x, start[i].z));
        EXPECT_GT(spread / static_cast<float>(start.size()), 0.8f) << "apart from the middle";
        step(25);
        // At 1 s the pieces are still children, only shrunk to almost nothing. The object is
        // destroyed below so that the next name starts without them.
        for (eng::Transform* t : o->transform()->children()) EXPECT_LT(glm::length(t->localScale()), 0.05f);
        eng::GameObject::destroy(o);
    }
}

TEST_F(PickupTemplates, TheCatCollectsACoinLineItRunsThrough) {
    eng::GameObject* line = eng::GameObject::create("Line");
    // Coins at z = 10, 12 and so on to 20. The run below covers about 30 units from z = 0, so the
    // cat gets past the last one.
    for (int i = 0; i < 6; ++i) {
        eng::GameObject* coin = eng::Templates::instantiate(content::kCoinTemplate, line->transform());
        coin->transform()->setLocalPosition({0.0f, 1.0f, 10.0f + 2.0f * static_cast<float>(i)});
    }
    eng::GameObject* beside = eng::Templates::instantiate(content::kCoinTemplate);
    beside->transform()->setPosition({2.5f, 1.0f, 12.0f});
    PlayerController* runner = cat(0.0f);
    fixedSteps(75);  // 1.5 s at 20 units/s
    EXPECT_EQ(runner->Coin, 6);
    EXPECT_TRUE(beside->getComponent<coinControl>()->coinObj->activeSelf()) << "the next lane's coin stays";
}

TEST_F(PickupTemplates, TheCatTakesAPickupAndBreaksABarrelItRunsInto) {
    PlayerController* runner = cat(0.0f);
    // The first power-up is the magnet, by the tag list above. It stands at z = 8 and the barrel
    // at 16, both within the 20 units or so run in 50 steps.
    eng::Templates::instantiate(game->powerUps[0], {0.0f, 2.0f, 8.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    eng::GameObject* barrel = eng::Templates::instantiate("28");
    barrel->transform()->setPosition({0.0f, 0.0f, 16.0f});
    fixedSteps(50);
    EXPECT_TRUE(runner->isMagnetIndicator);
    EXPECT_EQ(runner->barrelPotTouche_Count, 1);
    EXPECT_EQ(barrel->transform()->find("Body"), nullptr) << "broken";
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
}

TEST_F(PickupTemplates, AContentPadLaunchesTheCatOnceAndSwitchesItselfOff) {
    PlayerController* runner = cat(0.0f);
    // Ten steps carry the cat about 4 units, so the pad appears some 8 ahead of it and not under
    // its feet.
    fixedSteps(10);
    eng::GameObject* pad = eng::Templates::instantiate("34");
    pad->transform()->setPosition({0.0f, 0.0f, 12.0f});
    eng::GameObject* body = pad->transform()->find("Body")->gameObject();
    const auto* bounce = body->getComponent<eng::Animator>();
    ASSERT_NE(bounce, nullptr);
    ASSERT_EQ(body->getComponent<DoubleJumpMover>()->DoubleJumpTriggerAnim, bounce);
    float top = 0.0f;
    int launches = 0;
    bool wasUp = false, bounced = false;
    // Samples after every step for 2.4 s, because the launch state and the top of the jump may be
    // over by the end.
    for (int i = 0; i < 120; ++i) {
        fixedSteps(1);
        bounced |= bounce->isInState("Base Layer.Launch");
        const float y = runner->transform()->position().y;
        top = std::max(top, y);
        const bool up = y > 1.5f;
        // Counts crossings of 1.5 from below, not steps spent above it: heights 1.0, 1.8, 2.6, 1.2
        // give one launch. A second bounce would make it two.
        launches += up && !wasUp ? 1 : 0;
        wasUp = up;
    }
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(bounced) << "the pad's own launch plays";
    EXPECT_EQ(body->transform()->localScale(), glm::vec3(1.0f)) << "and settles";
    // The cat runs at y = 1, so top - 1 is the rise itself.
    EXPECT_NEAR(top - 1.0f, 3.0f, 0.3f);
    std::vector<eng::Collider*> own;
    pad->transform()->find("Body")->gameObject()->getComponents(own);
    ASSERT_EQ(own.size(), 2u);
    for (const eng::Collider* c : own) EXPECT_FALSE(c->enabled());
    EXPECT_EQ(runner->CurrentState, PlayerStates::PlayerAlive);
}

}  // namespace
