/*
 * Checks the playable cats from their assembly to their movements. One fixture registers the
 * templates and creates whole cats, whose wiring, drawn bounds and props are examined. The other
 * puts the shared animator controller on a bare object, so that the test alone decides which
 * triggers fire. In both, a test plays a state or sets a trigger, steps time forward, and then
 * reads the state or pose that results. The list of required triggers is shared by the checks for
 * existence, clearing and leftovers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/art/cat_poser.h"
#include "content/templates/cat_animator_controller.h"
#include "content/templates/cat_templates.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/pool/templates.h"
#include "platform/render/mesh_renderer.h"
#include "run/player_controller.h"
#include "run/player_obstacle_check.h"
#include "support/engine_fixture.h"

namespace {

using eng::Animator;
using eng::GameObject;

// Names the runner, its contacts and the power-ups fire or test.
const char* const kRequiredStates[] = {"Base Layer.Run",        "Base Layer.Run 0",     "Base Layer.Roll",
                                       "Base Layer.Slide",      "Base Layer.Double_Jump", "Base Layer.CrashBack",
                                       "Base Layer.JetPackFly"};
// A trigger missing from this list is neither cleared between cases nor noticed when it stays set,
// so new triggers used in these tests belong here too.
const char* const kRequiredTriggers[] = {"Run",       "Jump",      "JumpPower",  "Roll",       "Down",      "LeftTurn",
                                         "RightTurn", "LeftSideHit", "RightSideHit", "JetPackFly", "IdleToRun",
                                         "HitLeft",   "HitRight",  "CrashBack",  "zhuangfei",  "JetPackJump",
                                         "JetPackLand"};

class CatTemplates : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Templates are instantiated by name, so they must be registered before a test asks for
        // one.
        content::registerCatTemplates();
    }
    // A cat standing still: its runner switched off so nothing fires triggers but the test.
    GameObject* standingCat(std::string_view name = "Cat0") {
        GameObject* cat = eng::Templates::instantiate(name);
        // The runner is switched off before the first step, so it has no frame in which to move
        // the cat or set triggers.
        cat->getComponent<PlayerController>()->setEnabled(false);
        cat->transform()->setPosition({0.0f, 1.0f, 0.0f});
        step();
        return cat;
    }
    static float renderedTop(GameObject* cat) {
        std::vector<eng::MeshRenderer*> parts;
        cat->getComponentsInChildren(parts);
        // Starting far below any real bound lets the first part set the value. Props that are
        // switched off are not gathered, so hidden equipment does not affect the height.
        float top = -1e9f;
        for (eng::MeshRenderer* r : parts) top = std::max(top, r->worldBounds().max.y);
        return top;
    }
    static float renderedBottom(GameObject* cat) {
        std::vector<eng::MeshRenderer*> parts;
        cat->getComponentsInChildren(parts);
        float bottom = 1e9f;
        for (eng::MeshRenderer* r : parts) bottom = std::min(bottom, r->worldBounds().min.y);
        return bottom;
    }
};

TEST_F(CatTemplates, EveryBreedIsACompleteRunner) {
    const auto controller = content::catAnimatorController();
    for (std::string_view name : content::kCatTemplateNames) {
        SCOPED_TRACE(std::string(name));
        GameObject* cat = eng::Templates::instantiate(name);
        ASSERT_NE(cat, nullptr);
        EXPECT_EQ(cat->tag(), "Player");

        auto* pc = cat->getComponent<PlayerController>();
        ASSERT_NE(pc, nullptr);
        auto* cc = cat->getComponent<eng::CharacterController>();
        ASSERT_NE(cc, nullptr);
        // The collision capsule must start out at the standing size the runner has on record, or
        // the two would disagree until something changed one of them.
        EXPECT_FLOAT_EQ(cc->height(), pc->StandingHeight);
        EXPECT_EQ(cc->center(), pc->StandingPosition);
        EXPECT_EQ(pc->LanesPositions[0], -2.5f);
        EXPECT_EQ(pc->LanesPositions[2], 2.5f);
        EXPECT_EQ(pc->ObstacleCheck, cat->getComponent<PlayerObstacleCheck>());
        ASSERT_NE(pc->ObstacleCheck, nullptr);

        eng::Transform* target = cat->transform()->find("CameraTarget");
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->localPosition(), glm::vec3(0.0f, 2.0f, -5.5f));

        auto* animator = cat->getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(pc->playerAnimator, animator);
        // The addresses are compared, not the contents, so a breed with an equal but separate
        // controller would fail.
        EXPECT_EQ(animator->runtime().controller(), controller.get());  // one controller for all seven
        // A new cat waits in "Run 0"; the plain "Run" cycle begins only after a trigger such as
        // IdleToRun.
        EXPECT_TRUE(animator->isInState("Base Layer.Run 0"));

        GameObject* visuals[] = {pc->powerObj_JetPack, pc->powerObj_Magnet, pc->shoe1, pc->shoe2, pc->coinParticle};
        // This list runs parallel to the one above, so both must keep the same order.
        const char* visualNames[] = {"powerObj_JetPack", "powerObj_Magnet", "shoe1", "shoe2", "coinParticle"};
        for (int i = 0; i < 5; ++i) {
            ASSERT_NE(visuals[i], nullptr) << visualNames[i];
            EXPECT_EQ(visuals[i]->name(), visualNames[i]);
            EXPECT_FALSE(visuals[i]->activeSelf());
            // The props must hang somewhere below the cat, so that they travel with it once they
            // are switched on.
            EXPECT_TRUE(visuals[i]->transform()->isChildOf(cat->transform()));
        }
        std::vector<eng::MeshRenderer*> parts;
        cat->getComponentsInChildren(parts);
        EXPECT_EQ(parts.size(), 9u);  // body, head, two ears, tail and four legs (the hidden props aside)
        eng::GameObject::destroy(cat);
    }
    step();
}

TEST_F(CatTemplates, TheSharedControllerHasEveryNamedStateAndTrigger) {
    const auto controller = content::catAnimatorController();
    for (const char* s : kRequiredStates) EXPECT_GE(controller->findState(Animator::stringToHash(s)), 0) << s;
    for (const char* t : kRequiredTriggers) {
        const int p = controller->findParameter(Animator::stringToHash(t));
        // This has to be an assertion that ends the test: a missing name gives a negative index,
        // which would become a huge one in the cast below.
        ASSERT_GE(p, 0) << t;
        EXPECT_EQ(controller->parameters()[static_cast<std::size_t>(p)].type, eng::AnimParameterType::Trigger) << t;
    }
    const int roll = controller->findState(Animator::stringToHash("Base Layer.Roll"));
    const auto events = controller->events(roll);
    ASSERT_EQ(events.size(), 1u);
    // The event names its receiver method as text, so renaming the method would not fail to
    // compile. The count also rules out a second event on the roll.
    EXPECT_EQ(events[0].method, "playerisNowOutOfBendDown");
    EXPECT_FALSE(eng::Log::contains("animator", eng::LogLevel::Warning));
}

// Uses only an animator on an empty object. Without a runner or a body, every trigger comes from
// the test and every change of state from the controller.
class CatAnimator : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        animator = GameObject::create("cat")->addComponent<Animator>(content::catAnimatorController());
        step();
    }
    // Puts the animator into a known state and clears all listed triggers. The cases in a loop
    // share one animator, so something left by one case could otherwise steer the next.
    void start(const char* state) {
        animator->play(state);
        for (const char* t : kRequiredTriggers) animator->resetTrigger(t);
    }
    bool anyTriggerSet() const {
        // getBool on a trigger tells whether it is still waiting to be used.
        for (const char* t : kRequiredTriggers)
            if (animator->getBool(t)) return true;
        return false;
    }
    Animator* animator = nullptr;
};

TEST_F(CatAnimator, TriggersLeadToTheirMovesAndNoneIsLeftOver) {
    struct Case {
        const char* from;
        const char* trigger;
        const char* to;
    };
    // The same trigger can lead to different moves: Roll gives a roll from the run but a slide
    // from either jump. Some rows expect no change, such as JetPackFly while crashed, where the
    // trigger must still be used up so that it cannot act later.
    const Case cases[] = {
        {"Base Layer.Run 0", "IdleToRun", "Base Layer.Run"},
        {"Base Layer.Run 0", "Run", "Base Layer.Run"},
        {"Base Layer.Run", "Run", "Base Layer.Run"},
        {"Base Layer.CrashBack", "Run", "Base Layer.Run"},
        {"Base Layer.zhuangfei", "Run", "Base Layer.Run"},
        {"Base Layer.Run", "Jump", "Base Layer.Jump"},
        {"Base Layer.Roll", "Jump", "Base Layer.Jump"},
        {"Base Layer.Run", "JumpPower", "Base Layer.Double_Jump"},
        {"Base Layer.Run", "Roll", "Base Layer.Roll"},
        {"Base Layer.Jump", "Roll", "Base Layer.Slide"},
        {"Base Layer.Double_Jump", "Roll", "Base Layer.Slide"},
        {"Base Layer.Run", "Down", "Base Layer.Fall"},
        {"Base Layer.Run", "LeftTurn", "Base Layer.LeftTurn"},
        {"Base Layer.Run", "RightTurn", "Base Layer.RightTurn"},
        {"Base Layer.Run", "LeftSideHit", "Base Layer.LeftSideHit"},
        {"Base Layer.Run", "RightSideHit", "Base Layer.RightSideHit"},
        {"Base Layer.Run", "HitLeft", "Base Layer.HitLeft"},
        {"Base Layer.Run", "HitRight", "Base Layer.HitRight"},
        {"Base Layer.Run", "CrashBack", "Base Layer.CrashBack"},
        {"Base Layer.Jump", "zhuangfei", "Base Layer.zhuangfei"},
        {"Base Layer.Run", "JetPackJump", "Base Layer.JetPackJump"},
        {"Base Layer.Run", "JetPackFly", "Base Layer.JetPackFly"},
        {"Base Layer.JetPackFly", "JetPackLand", "Base Layer.JetPackLand"},
        {"Base Layer.JetPackFly", "JetPackFly", "Base Layer.JetPackFly"},
        {"Base Layer.CrashBack", "JetPackFly", "Base Layer.CrashBack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " + " + c.trigger);
        start(c.from);
        animator->setTrigger(c.trigger);
        // One step has to be enough for both the change of state and the clearing of the trigger.
        step();
        EXPECT_TRUE(animator->isInState(c.to)) << animator->currentStateName();
        EXPECT_FALSE(anyTriggerSet());
    }
}

TEST_F(CatAnimator, OneShotMovesRunBackIntoTheRunCycle) {
    struct Case {
        const char* trigger;
        float seconds;
    };
    // Each time is an upper limit for getting back to the run, not the exact length of the move.
    const Case cases[] = {{"Jump", 0.8f}, {"JumpPower", 1.1f}, {"Roll", 0.8f}, {"LeftTurn", 0.3f},
                          {"RightSideHit", 0.4f}, {"HitLeft", 0.5f}, {"Down", 0.6f}, {"JetPackLand", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        start("Base Layer.Run");
        animator->setTrigger(c.trigger);
        step();
        // Without this check, a trigger that did nothing would pass, because the animator would
        // still be in the run at the end.
        EXPECT_FALSE(animator->isInState("Base Layer.Run"));
        // The extra 0.06 s allows for moves that finish between two steps.
        advance(c.seconds + 0.06);
        EXPECT_TRUE(animator->isInState("Base Layer.Run")) << animator->currentStateName();
    }
    // Crashes hold their pose until the run is resumed.
    start("Base Layer.Run");
    animator->setTrigger("CrashBack");
    // Three seconds is well beyond the longest one-shot above, which is 1.1 s, so a crash that
    // ended by itself would show.
    advance(3.0);
    EXPECT_TRUE(animator->isInState("Base Layer.CrashBack"));
}

TEST_F(CatAnimator, ARollLastsAboutEightTenthsOfASecond) {
    start("Base Layer.Run");
    animator->setTrigger("Roll");
    step();
    ASSERT_TRUE(animator->isInState("Base Layer.Roll"));
    // Begins at 0.02 to count the step that entered the roll. The loop then adds 0.01 s at a time,
    // and the limit of 5 s keeps a roll that never ends from hanging the test; the check below
    // would then fail.
    float rolled = 0.02f;
    while (animator->isInState("Base Layer.Roll") && rolled < 5.0f) {
        step(1, 0.01);
        rolled += 0.01f;
    }
    EXPECT_NEAR(rolled, 0.8f, 0.03f);
}

TEST_F(CatAnimator, LiftOffPlaysOutBeforeTheFlightTakesOver) {
    start("Base Layer.Run");
    animator->setTrigger("JetPackJump");
    step();
    for (int i = 0; i < 10; ++i) {  // the flying runner fires the flight trigger every step
        animator->setTrigger("JetPackFly");
        step();
    }
    // Ten flight triggers have arrived by now, yet the lift-off is still playing, so the flight
    // must wait for it to finish.
    EXPECT_TRUE(animator->isInState("Base Layer.JetPackJump"));
    for (int i = 0; i < 10; ++i) {
        animator->setTrigger("JetPackFly");
        step();
    }
    EXPECT_TRUE(animator->isInState("Base Layer.JetPackFly"));
    // The last flight trigger was set just before the final step, so a little more time is given
    // for it to be used up.
    advance(0.1);
    EXPECT_FALSE(anyTriggerSet());
}

TEST_F(CatAnimator, ACrashArrivingWithOtherTriggersIsThePoseThatStays) {
    start("Base Layer.Run");
    // All three are set before any step, so the controller sees them in the same update. The crash
    // must win, and the others must be used up too, or one of them could pull the cat out of its
    // pose later.
    animator->setTrigger("LeftTurn");
    animator->setTrigger("HitLeft");
    animator->setTrigger("CrashBack");
    step(5);
    EXPECT_TRUE(animator->isInState("Base Layer.CrashBack"));
    EXPECT_FALSE(anyTriggerSet());
}

TEST_F(CatTemplates, PosesReadDifferentlyForEachMove) {
    GameObject* cat = standingCat();
    auto* animator = cat->getComponent<Animator>();
    auto* poser = cat->getComponent<content::CatPoser>();
    ASSERT_NE(poser, nullptr);
    const float standingTop = renderedTop(cat);
    EXPECT_GT(standingTop, 1.0f);
    // The cat's root is at height 1, so the legs have to reach one unit below it.
    EXPECT_NEAR(renderedBottom(cat), 0.0f, 0.06f);  // paws on the ground

    // The gallop swings the legs back and forth.
    animator->play("Base Layer.Run");
    float lowest = 1e9f, highest = -1e9f;
    // Thirty steps of 0.02 s sample 0.6 s of the gallop. The lowest and highest pitch of one leg
    // are kept, because a single reading could fall anywhere in the swing.
    for (int i = 0; i < 30; ++i) {
        step(1, 0.02);
        lowest = std::min(lowest, poser->currentPose().legPitch[0]);
        highest = std::max(highest, poser->currentPose().legPitch[0]);
    }
    EXPECT_GT(highest - lowest, 40.0f);

    // Rolled into a ball that fits under a bar at 1.1 and keeps inside the low capsule.
    animator->play("Base Layer.Roll", 0.5f);
    step(10, 0.01);
    // The ten steps have moved the roll on by 0.1 s, so it is set back to its middle. The
    // zero-length step then applies the pose without advancing time, and the bounds are those of
    // the halfway point.
    animator->play("Base Layer.Roll", 0.5f);
    step(1, 0.0);
    EXPECT_LT(renderedTop(cat), 0.9f);
    EXPECT_GT(renderedBottom(cat), -0.1f);

    // Crashed: flat on its side, low on the ground.
    animator->play("Base Layer.CrashBack");
    advance(1.0);
    // A lean of 90 degrees about z lays the cat fully on its side.
    EXPECT_NEAR(poser->currentPose().lean.z, 90.0f, 2.0f);
    EXPECT_LT(renderedTop(cat), 0.75f);

    // Leaning into turns, each to its own side.
    const float leftLean = content::CatPoser::poseFor(Animator::stringToHash("Base Layer.LeftTurn"), 0.5f, 0.0f).lean.z;
    const float rightLean = content::CatPoser::poseFor(Animator::stringToHash("Base Layer.RightTurn"), 0.5f, 0.0f).lean.z;
    EXPECT_GT(leftLean, 10.0f);
    EXPECT_LT(rightLean, -10.0f);

    // Flying: front legs out to the sides, back legs streaming behind.
    const content::CatPose fly = content::CatPoser::poseFor(Animator::stringToHash("Base Layer.JetPackFly"), 0.3f, 0.0f);
    EXPECT_GT(fly.legSpread[0], 20.0f);
    // Legs 0 and 2 stand for the front and back pairs; their pitches have opposite signs because
    // they stretch in opposite directions.
    EXPECT_LT(fly.legPitch[0], -45.0f);
    EXPECT_GT(fly.legPitch[2], 45.0f);
    const content::CatPose jump = content::CatPoser::poseFor(Animator::stringToHash("Base Layer.Jump"), 0.5f, 0.0f);
    const content::CatPose flip = content::CatPoser::poseFor(Animator::stringToHash("Base Layer.Double_Jump"), 0.5f, 0.0f);
    // Both jumps are read at their halfway point, where only the double jump has turned the body
    // over.
    EXPECT_EQ(jump.flip, 0.0f);
    EXPECT_GT(flip.flip, 90.0f);
}

TEST_F(CatTemplates, PowerUpPropsAnimateOnlyWhileShown) {
    GameObject* cat = standingCat("Cat3");
    auto* pc = cat->getComponent<PlayerController>();
    eng::Transform* magnet = pc->powerObj_Magnet->transform();
    const glm::quat still = magnet->localRotation();
    step(5);
    // An exact comparison is right here, since a hidden prop should not be touched at all. The
    // runner is off in this cat, so it cannot be what turns the magnet later.
    EXPECT_EQ(magnet->localRotation(), still);
    pc->powerObj_Magnet->setActive(true);
    step(5);
    EXPECT_NE(magnet->localRotation(), still);
}

}  // namespace

namespace {

TEST_F(CatTemplates, TheRollsGetUpEventHasAReceiver) {
    GameObject* cat = standingCat();
    auto* animator = cat->getComponent<Animator>();
    animator->play("Base Layer.Run");
    animator->setTrigger("Roll");
    // 1.5 s is longer than the roll of about 0.8 s, so its event has time to fire. An event whose
    // method name matched nothing on the cat would leave the message searched for here.
    advance(1.5);
    EXPECT_FALSE(eng::Log::contains("has no receiver"));
}

}  // namespace
