/*
 * Tests delayed calls by method name and coroutines, under game time and under real time. A
 * Counter component records what ran in plain fields, and the tests move time on with step or
 * advance and read those fields. Calls and routines belong to the component that started them, so
 * destroying its object ends them, whereas deactivating the object stops its routines but not its
 * delayed calls.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

using eng::GameObject;
using eng::Routine;
using eng::Time;

namespace {

class Counter : public eng::Component {
public:
    void Tick() { ++ticks; }
    // Cancels its own repetition from inside the call, while the scheduler is still running it.
    void SelfCancel() {
        ++ticks;
        cancelInvoke(ENG_SELF(SelfCancel));
    }
    // Lists the methods that can be reached by name, which is how invoke and cancelInvoke refer to
    // them.
    ENG_METHODS(Counter, eng::Component, ENG_METHOD(Counter, Tick), ENG_METHOD(Counter, SelfCancel))
    int ticks = 0;

    // Eases a value from 0 to 1 over `seconds` of real time.
    Routine easeReal(float seconds) {
        // Measured on the unscaled clock, so the easing goes on at time scale 0.
        const float start = Time::unscaledTime();
        while (Time::unscaledTime() - start < seconds) {
            eased = (Time::unscaledTime() - start) / seconds;
            // A wait of zero seconds still gives up the rest of the frame, so the loop advances
            // once per frame instead of spinning.
            co_await eng::WaitRealSeconds{0.0f};
        }
        // The loop ends with the last fraction below 1, so the final value is set exactly.
        eased = 1.0f;
    }
    Routine waitGame(float seconds) {
        co_await eng::WaitSeconds{seconds};
        waited = true;
    }
    Routine everyFrame() {
        // Has no end of its own: it stops only when it is stopped by id or its object is
        // deactivated or destroyed.
        for (;;) {
            ++frames;
            co_await eng::WaitNextFrame{};
        }
    }
    Routine child() {
        trail += "c1";
        co_await eng::WaitNextFrame{};
        trail += "c2";
    }
    Routine parent() {
        trail += "p1";
        co_await child();
        trail += "p2";
    }
    float eased = 0;
    bool waited = false;
    int frames = 0;
    std::string trail;
};

class SchedulerTest : public testsupport::EngineTest {
protected:
    // Created on first use and then kept as a raw pointer, so it must not be used once a frame has
    // ended after its object's destruction.
    Counter* counter() {
        if (!c) c = GameObject::create("c")->addComponent<Counter>();
        return c;
    }
    Counter* c = nullptr;
};

TEST_F(SchedulerTest, InvokeRunsOnceAfterItsDelay) {
    counter()->invoke(ENG_NAME(Counter, Tick), 0.5f);
    EXPECT_TRUE(counter()->isInvoking(ENG_NAME(Counter, Tick)));
    // 0.48 s lies just before the 0.5 s delay and 0.52 s just after. The extra second shows that
    // the call does not repeat.
    advance(0.48);
    EXPECT_EQ(counter()->ticks, 0);
    advance(0.04);
    EXPECT_EQ(counter()->ticks, 1);
    advance(1.0);
    EXPECT_EQ(counter()->ticks, 1);
    EXPECT_FALSE(counter()->isInvoking(ENG_NAME(Counter, Tick)));
}

TEST_F(SchedulerTest, RepeatingInvokeAndCancelByName) {
    counter()->invokeRepeating(ENG_NAME(Counter, Tick), 1.0f, 0.5f);
    advance(2.01);  // at 1.0, 1.5, 2.0
    EXPECT_EQ(counter()->ticks, 3);
    counter()->cancelInvoke(ENG_NAME(Counter, Tick));
    advance(2.0);
    EXPECT_EQ(counter()->ticks, 3);
    // Cancelling a name never scheduled is harmless.
    counter()->cancelInvoke(eng::MethodName::fromData("NeverScheduled"));
    counter()->cancelInvoke(ENG_NAME(Counter, Tick));
    EXPECT_FALSE(eng::Log::contains("NeverScheduled"));
}

TEST_F(SchedulerTest, ARepeatingCallAddedTwiceRunsTwice) {
    counter()->invokeRepeating(ENG_NAME(Counter, Tick), 0.1f, 1.0f);
    counter()->invokeRepeating(ENG_NAME(Counter, Tick), 0.1f, 1.0f);
    // Both entries fire at 0.1 s and would next be due at 1.1 s, so two ticks mean two separate
    // entries. One cancel by name removes both.
    advance(0.2);
    EXPECT_EQ(counter()->ticks, 2);
    counter()->cancelInvoke(ENG_NAME(Counter, Tick));
    EXPECT_FALSE(counter()->isInvoking());
}

TEST_F(SchedulerTest, ACallCanCancelItselfWhileRunning) {
    counter()->invokeRepeating(ENG_NAME(Counter, SelfCancel), 0.0f, 0.1f);
    // Without the cancel, a 0.1 s interval would give about ten calls in this second.
    advance(1.0);
    EXPECT_EQ(counter()->ticks, 1);
}

TEST_F(SchedulerTest, UnknownMethodNamesWarnAndDoNothing) {
    counter()->invoke(eng::MethodName::fromData("NoSuchMethod"), 0.1f);
    EXPECT_TRUE(eng::Log::contains("NoSuchMethod", eng::LogLevel::Warning));
    EXPECT_FALSE(counter()->isInvoking());
}

TEST_F(SchedulerTest, GameTimeCallsStopAtTimeScaleZeroAndGoOnWhileInactive) {
    counter()->invoke(ENG_NAME(Counter, Tick), 0.2f);
    Time::setTimeScale(0.0f);
    advance(1.0);
    EXPECT_EQ(counter()->ticks, 0);
    Time::setTimeScale(1.0f);
    // Deactivated with the call still pending: the 0.2 s wait goes on in game time and the method
    // runs on the inactive object.
    counter()->gameObject()->setActive(false);
    advance(0.3);
    EXPECT_EQ(counter()->ticks, 1);
}

TEST_F(SchedulerTest, DestroyingTheComponentCancelsItsCalls) {
    counter()->invoke(ENG_NAME(Counter, Tick), 0.1f);
    GameObject::destroy(counter()->gameObject());
    advance(0.5);
    EXPECT_EQ(eng::Scheduler::pendingCalls(), 0u);
}

TEST_F(SchedulerTest, RealTimeRoutineKeepsEasingWhileTheGameIsStopped) {
    Time::setTimeScale(0.0f);
    counter()->startCoroutine(counter()->easeReal(0.5f));
    counter()->startCoroutine(counter()->waitGame(0.1f));
    // Half of the 0.5 s has passed, so eased should be near 0.5; the wide limits allow for whole
    // frames.
    advance(0.25);
    EXPECT_GT(counter()->eased, 0.3f);
    EXPECT_LT(counter()->eased, 0.7f);
    advance(0.5);
    EXPECT_FLOAT_EQ(counter()->eased, 1.0f);
    EXPECT_FALSE(counter()->waited);
    Time::setTimeScale(1.0f);
    // The 0.1 s game-time wait made no progress during 0.75 s of real time and completes only now
    // that the clock runs again.
    advance(0.2);
    EXPECT_TRUE(counter()->waited);
}

TEST_F(SchedulerTest, RoutinesStopWhenTheObjectIsDeactivatedOrDestroyed) {
    counter()->startCoroutine(counter()->everyFrame());
    EXPECT_EQ(counter()->frames, 1);  // runs at once up to its first wait
    step(3);
    EXPECT_EQ(counter()->frames, 4);
    // Deactivating ends the routine for good: after reactivation three more frames leave the count
    // at 4.
    counter()->gameObject()->setActive(false);
    counter()->gameObject()->setActive(true);
    step(3);
    EXPECT_EQ(counter()->frames, 4);
    counter()->startCoroutine(counter()->everyFrame());
    GameObject::destroy(counter()->gameObject());
    step(2);
    EXPECT_EQ(eng::Scheduler::runningRoutines(), 0u);
}

TEST_F(SchedulerTest, AwaitedRoutineRunsToItsEndFirst) {
    counter()->startCoroutine(counter()->parent());
    EXPECT_EQ(counter()->trail, "p1c1");
    // One frame finishes the child and resumes the parent within that same frame, so c2 and p2
    // appear together.
    step(1);
    EXPECT_EQ(counter()->trail, "p1c1c2p2");
    EXPECT_EQ(eng::Scheduler::runningRoutines(), 0u);
}

TEST_F(SchedulerTest, StopCoroutineById) {
    const auto id = counter()->startCoroutine(counter()->everyFrame());
    step(2);
    counter()->stopCoroutine(id);
    step(2);
    // One run at the start and two frames make 3; the two frames after the stop add nothing.
    EXPECT_EQ(counter()->frames, 3);
}

}  // namespace
