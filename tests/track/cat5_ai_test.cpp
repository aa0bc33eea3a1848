// The roaming cat: its area, its destinations and gaits, how often it sets off, and falling.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "support/engine_fixture.h"
#include "track/cat5_ai.h"

namespace {

// Passed in place of the fixture's default step of 0.02, so that 60 frames make one second.
constexpr double kFrame = 1.0 / 60.0;

// Declares the parameters the tests read and one looping state without transitions, so a gait
// shows in the parameters and never as a change of state.
std::shared_ptr<const eng::AnimatorController> roamingController() {
    eng::AnimatorControllerBuilder b;
    b.intParam("pat");
    b.boolParam("walk");
    b.boolParam("run");
    b.boolParam("y_walk");
    b.state("Base Layer", "Run 0", {.length = 1.0f, .loop = true});
    return b.build();
}

// The scene is spread over several objects: `carrier` holds the Cat5_AI, `cat` has the character
// controller and animator it drives, and `area` and `target` are handed to it. SetUp builds none
// of this, so a test calls build() first and then steps a frame before it looks at positions.
class RoamingCat : public testsupport::EngineTest {
protected:
    // An area centred at `centre` with full width and depth `scale` x and z, on a wide floor.
    void build(glm::vec3 centre, glm::vec3 scale, float catHeight = 0.0f) {
        // The box is 1 thick and centred at -0.5, which puts the walking surface at y 0.
        eng::GameObject* floor = eng::GameObject::create("Floor");
        floor->addComponent<eng::BoxCollider>(
            eng::BoxColliderDef{.center = {0.0f, -0.5f, 0.0f}, .size = {200.0f, 1.0f, 200.0f}});
        carrier = eng::GameObject::create("Cat5_AI");
        carrier->transform()->setPosition(centre);
        area = eng::GameObject::create("MoveArea");
        area->transform()->setPosition(centre);
        area->transform()->setLocalScale(scale);
        target = eng::GameObject::create("MoveTarget");
        cat = eng::GameObject::create("Cat5");
        // Placed at the origin whatever the centre is; the first frame is what brings the cat to
        // the middle of its area.
        cat->transform()->setPosition({0.0f, catHeight, 0.0f});
        // Height 0.9 around a centre at 0.45 puts the feet at the object's own y, so a cat
        // standing on the floor reads about 0.
        cat->addComponent<eng::CharacterController>(
            eng::CharacterControllerDef{.center = {0.0f, 0.45f, 0.0f}, .height = 0.9f, .radius = 0.3f});
        anims = cat->addComponent<eng::Animator>(roamingController());
        ai = carrier->addComponent<Cat5_AI>();
        ai->P_Cat = cat;
        ai->MoveTarget = target;
        ai->MoveArea = area;
    }
    glm::vec3 catAt() const { return cat->transform()->position(); }

    eng::GameObject* carrier = nullptr;
    eng::GameObject* area = nullptr;
    eng::GameObject* target = nullptr;
    eng::GameObject* cat = nullptr;
    eng::Animator* anims = nullptr;
    Cat5_AI* ai = nullptr;
};

struct AreaCase {
    glm::vec3 centre;
    glm::vec3 scale;
};

TEST_F(RoamingCat, StartsInTheMiddleAndDrawsDestinationsInsideItsArea) {
    const AreaCase cases[] = {{{-6.8f, 0.0f, -43.0f}, {3.0f, 1.0f, 6.0f}}, {{20.0f, 0.0f, 5.0f}, {10.0f, 1.0f, 2.0f}}};
    for (const AreaCase& c : cases) {
        // Both areas run inside one test, so the world of the first has to go before build() makes
        // the second.
        eng::Engine::reset();
        eng::Engine::addStandardSystems();
        build(c.centre, c.scale, 0.5f);
        ai->Vitality = 1e9f;  // stays put
        step(1, kFrame);
        // The limits are offsets from the centre, half the scale each way. A scale of 3 by 6 gives
        // 1.5 and -1.5 in x, -3 and 3 in z, with L on the positive x side and F on the negative z
        // side.
        EXPECT_FLOAT_EQ(ai->L_xlimit, 0.5f * c.scale.x);
        EXPECT_FLOAT_EQ(ai->R_xlimit, -0.5f * c.scale.x);
        EXPECT_FLOAT_EQ(ai->F_zlimit, -0.5f * c.scale.z);
        EXPECT_FLOAT_EQ(ai->B_zlimit, 0.5f * c.scale.z);
        EXPECT_EQ(ai->CatPos, glm::vec3(c.centre.x, 0.0f, c.centre.z));
        EXPECT_NEAR(catAt().x, c.centre.x, 1e-4f);
        EXPECT_NEAR(catAt().z, c.centre.z, 1e-4f);
        EXPECT_EQ(target->transform()->position(), ai->endPosition);
        EXPECT_TRUE(ai->controller && ai->animator) << "found on the cat";

        // Started the wrong way round, so the first draw replaces both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 2000; ++i) {
            ai->RandPosition();
            lo = glm::min(lo, ai->Move_Pos);
            hi = glm::max(hi, ai->Move_Pos);
            ASSERT_EQ(ai->Move_Pos.y, cat->transform()->localPosition().y);
        }
        EXPECT_GE(lo.x, c.centre.x - 0.5f * c.scale.x);
        EXPECT_LE(hi.x, c.centre.x + 0.5f * c.scale.x);
        EXPECT_GE(lo.z, c.centre.z - 0.5f * c.scale.z);
        EXPECT_LE(hi.z, c.centre.z + 0.5f * c.scale.z);
        // Being inside is not enough, as a draw stuck at the centre would pass. For the first area
        // the edge is at -8.3 and some draw has to fall below -8.15.
        EXPECT_LT(lo.x, c.centre.x - 0.45f * c.scale.x) << "and it reaches the edges";
        EXPECT_GT(hi.z, c.centre.z + 0.45f * c.scale.z);

        // The area is read when drawing: moved, it takes the destinations with it.
        area->transform()->setPosition(c.centre + glm::vec3(100.0f, 0.0f, 0.0f));
        ai->RandPosition();
        EXPECT_GE(ai->Move_Pos.x, c.centre.x + 100.0f - 0.5f * c.scale.x);
    }
}

TEST_F(RoamingCat, WandersWalkingAndRunningWithinItsAreaAndRestsOnArrival) {
    const glm::vec3 centre{4.0f, 0.0f, -3.0f};
    build(centre, {6.0f, 1.0f, 8.0f});
    ai->Vitality = 5.0f;
    step(1, kFrame);
    int walking = 0, running = 0, arrivals = 0;
    bool wasMoving = false;
    // Two minutes of play, enough for the more than ten arrivals asked for below.
    for (int i = 0; i < 60 * 120; ++i) {
        const glm::vec3 before = catAt();
        step(1, kFrame);
        ASSERT_FALSE(anims->getBool("y_walk"));
        const glm::vec3 p = catAt();
        ASSERT_LE(std::fabs(p.x - centre.x), 3.0f + 1e-3f);
        ASSERT_LE(std::fabs(p.z - centre.z), 4.0f + 1e-3f);
        const float moved = glm::length(glm::vec2(p.x - before.x, p.z - before.z));
        // At the running speed of 2 a frame covers at most 2 / 60, about 0.033. Height is left
        // out, so falling does not count as movement.
        ASSERT_LE(moved, ai->speed * static_cast<float>(kFrame) + 1e-4f);
        if (ai->OnMove_Flag && moved > 0.0f) {
            // A short hop near the carrier keeps the last speed with both gaits off, as written.
            EXPECT_FALSE(anims->getBool("walk") && anims->getBool("run"));
            walking += anims->getBool("walk") ? 1 : 0;
            running += anims->getBool("run") ? 1 : 0;
        }
        // An arrival is the frame in which OnMove_Flag drops, which is why the flag of the frame
        // before is kept.
        if (wasMoving && !ai->OnMove_Flag) {
            ++arrivals;
            EXPECT_LT(glm::distance(p, ai->endPosition), 0.4f);
            EXPECT_FALSE(anims->getBool("walk") || anims->getBool("run"));
        }
        wasMoving = ai->OnMove_Flag;
    }
    EXPECT_GT(walking, 0);
    EXPECT_GT(running, 0);
    EXPECT_GT(arrivals, 10);
}

// In an area smaller than the 0.8 that sets it walking, every destination is drawn, kept still
// (no gait is drawn, so the speed stays 0) and reached at once: each draw shows as a new end
// position, on average once per 2 x Vitality grounded frames.
TEST_F(RoamingCat, SetsOffOnAverageOncePerTwiceItsVitalityInFrames) {
    struct RateCase {
        float vitality;
        int frames;
    };
    for (const RateCase c : {RateCase{50.0f, 30000}, RateCase{5.0f, 6000}}) {
        eng::Engine::reset();
        eng::Engine::addStandardSystems();
        eng::Random::initState(7);
        // Even from corner to corner this area measures only 0.71, so no destination in it can be
        // 0.8 away.
        build({0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.5f});
        ai->Vitality = c.vitality;
        // Lets the cat settle before `last` is taken, so that its first placement is not counted
        // as a draw.
        step(5, kFrame);
        int draws = 0;
        glm::vec3 last = ai->endPosition;
        for (int i = 0; i < c.frames; ++i) {
            step(1, kFrame);
            if (ai->endPosition != last) ++draws;
            last = ai->endPosition;
            ASSERT_EQ(ai->speed, 0.0f) << "no gait was ever drawn";
            ASSERT_FALSE(anims->getBool("walk") || anims->getBool("run"));
        }
        const double expected = c.frames / (2.0 * c.vitality);
        // 30000 frames at vitality 50 should give 300 draws, and 6000 at vitality 5 should give
        // 600. The allowance is four times the square root, the usual spread of such a count:
        // about 69 and 98.
        EXPECT_NEAR(draws, expected, 4.0 * std::sqrt(expected)) << "vitality " << c.vitality;
    }
}

TEST_F(RoamingCat, TheGaitIsARunTwiceInFiveAndAWalkOtherwise) {
    build({0.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 3.0f});
    step(1, kFrame);
    int runs = 0;
    constexpr int kDraws = 5000;
    for (int i = 0; i < kDraws; ++i) {
        // Switched on before each draw, so the check below proves that SpeedPattern turns it off.
        anims->setBool("y_walk", true);
        ai->SpeedPattern();
        const bool run = anims->getBool("run");
        // Exactly one of the two gaits may be on after a draw.
        ASSERT_NE(run, anims->getBool("walk"));
        ASSERT_EQ(ai->speed, run ? 2.0f : 1.0f);
        ASSERT_FALSE(anims->getBool("y_walk"));
        runs += run ? 1 : 0;
    }
    // Allows 1850 to 2150 runs in 5000 draws, a little over four standard deviations either way.
    EXPECT_NEAR(static_cast<double>(runs) / kDraws, 0.4, 0.03);
}

TEST_F(RoamingCat, DoesNothingButFallUntilItLands) {
    build({0.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 3.0f});
    ai->Vitality = 0.5f;  // would set off almost every grounded frame
    step(1, kFrame);
    // Lifted only after the first frame, which would otherwise move the cat to its area. The lines
    // after this clear whatever that frame may have started.
    cat->transform()->setPosition({0.0f, 3.0f, 0.0f});
    ai->moveDirection = glm::vec3(0.0f);
    ai->OnMove_Flag = false;
    ai->MoveTarget_MoveFlag = false;
    const glm::vec3 marker = target->transform()->position();
    // Outside the 0 to 9 that the cat draws from, so any write to "pat" in the air would show.
    anims->setInteger("pat", -1);
    // A third of a second at 20 a second squared drops the cat by about 1.2 from its height of 3,
    // so it is still well clear of the floor, and brings its speed to about -6.7.
    for (int i = 0; i < 20; ++i) {
        step(1, kFrame);
        ASSERT_GT(catAt().y, 0.05f) << "still in the air after " << i << " frames";
        ASSERT_EQ(anims->getInteger("pat"), -1);
        ASSERT_FALSE(ai->OnMove_Flag);
        ASSERT_EQ(target->transform()->position(), marker);
    }
    EXPECT_LT(ai->moveDirection.y, -5.0f) << "the fall speeds up by 20 a second";
    // The whole drop takes about 33 frames, so these 60 leave time to land and for "pat" to be
    // drawn on the ground.
    step(60, kFrame);
    EXPECT_NEAR(catAt().y, 0.0f, 0.05f);
    EXPECT_GE(anims->getInteger("pat"), 0);
    EXPECT_LT(anims->getInteger("pat"), 10);
}

}  // namespace
