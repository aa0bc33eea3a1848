/*
 * Drives an Animator as a component of a live object, through the frame loop and game time. The
 * fixture builds a looping run and a 0.8 s roll that sends one event and returns by exit time; a
 * listener on the same object counts that event. The tests then stop the clock, switch the object
 * off or remove the listener.
 */
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller_builder.h"
#include "platform/app/frame_loop.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

using eng::Animator;
using eng::GameObject;

namespace {

class RollListener : public eng::Component {
public:
    void playerisNowOutOfBendDown() { ++calls; }
    // The event carries only a method name, so the listener registers the method here to be found
    // by it.
    ENG_METHODS(RollListener, eng::Component, ENG_METHOD(RollListener, playerisNowOutOfBendDown))
    int calls = 0;
};

class AnimatorComponent : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::FrameLoop::addSystem(&eng::AnimationSystem::instance());
        eng::AnimatorControllerBuilder b;
        b.trigger("Roll");
        const auto run = b.state("Base Layer", "Run", {.length = 0.5f, .loop = true});
        const auto roll = b.state("Base Layer", "Roll", {.length = 0.8f});
        b.transition(run, roll).onTrigger("Roll");
        b.transition(roll, run).exitTime(1.0f);
        b.event(roll, 0.9f, "playerisNowOutOfBendDown");
        cat = GameObject::create("cat");
        animator = cat->addComponent<Animator>(b.build());
        listener = cat->addComponent<RollListener>();
    }
    GameObject* cat = nullptr;
    Animator* animator = nullptr;
    RollListener* listener = nullptr;
};

TEST_F(AnimatorComponent, AdvancesOnGameTimeAndSendsEventsToTheObject) {
    step(5);
    EXPECT_TRUE(animator->isInState("Base Layer.Run"));
    animator->setTrigger("Roll");
    step();
    EXPECT_TRUE(animator->isInState("Base Layer.Roll"));
    // The event falls at 0.9 × 0.8 = 0.72 s and the exit at 0.8 s, so 0.9 s passes both.
    advance(0.9);  // the 0.8 s roll and its event
    EXPECT_EQ(listener->calls, 1);
    EXPECT_TRUE(animator->isInState("Base Layer.Run"));
}

TEST_F(AnimatorComponent, StopsWithTheTimeScaleAndWhileInactive) {
    animator->setTrigger("Roll");
    step();
    // Read after the frame that entered the roll; neither ten stopped frames nor ten inactive ones
    // may add to it.
    const float t = animator->normalizedTime();
    eng::Time::setTimeScale(0.0f);
    step(10);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), t);
    eng::Time::setTimeScale(1.0f);
    cat->setActive(false);
    step(10);
    cat->setActive(true);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), t);
}

TEST_F(AnimatorComponent, AnEventWithNoReceiverWarns) {
    GameObject::destroy(listener);
    animator->setTrigger("Roll");
    advance(1.0);
    EXPECT_TRUE(eng::Log::contains("has no receiver", eng::LogLevel::Warning));
}

}  // namespace
