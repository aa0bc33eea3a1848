/*
 * Drives the tweener frame by frame on a simulated clock and checks where it puts its object, how
 * often it replays and when it reports a finished play. The tests build an inactive object,
 * configure the tweener, activate it and then step in frames of 0.02 s, so the fields must be set
 * before activation and the resting position or scale before the first step. A listener component
 * on the same object records each message. Scale tests mostly use a linear pop from 0 to 1, where
 * progress can be read straight from the x scale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "screens/pim_tweener.h"
#include "support/engine_fixture.h"

namespace {

using eng::GameObject;

// Hears the completion message and notes when it came.
class Done : public eng::Component {
public:
    // Storing the time rather than a count lets a test check both how many plays ended and how far
    // apart they ended.
    void OnComplete() { at.push_back(eng::Time::time()); }
    void Landed() { ++landed; }
    std::vector<float> at;
    int landed = 0;
    // The tweener names its target method with a string, so both methods are registered here under
    // the names the tests put in functionName.
    ENG_METHODS(Done, eng::Component, ENG_METHOD(Done, OnComplete), ENG_METHOD(Done, Landed))
};

class PimTweenerTest : public testsupport::EngineTest {
protected:
    static constexpr double kFrame = 0.02;

    // A tweener on a new object, set up before its first activation.
    PimTweener* tweener(const std::function<void(PimTweener&)>& configure, GameObject* parent = nullptr) {
        // With no parent the object is a root, so its local and world positions agree. Tests that
        // need to tell them apart pass a rig.
        GameObject* o = GameObject::create("Panel", parent ? parent->transform() : nullptr);
        // A component added to an active object is enabled on the spot, as the defaults test shows
        // with enabledCount already 1. Deactivating first keeps the tweener from starting with
        // default values before configure has run.
        o->setActive(false);
        auto* t = o->addComponent<PimTweener>();
        // Each call overwrites done, so a test with two tweeners must save the first listener
        // before it builds the second.
        done = o->addComponent<Done>();
        configure(*t);
        o->setActive(true);
        return t;
    }
    // A scale pop from 0 to 1 over half a second, straight line.
    static void scalePop(PimTweener& t) {
        t.selectedType = TweenerType::Scale;
        t.tweenBegin = glm::vec3(0.0f);
        t.tweenFinish = glm::vec3(1.0f);
        t.timetoFinishTween = 0.5f;
        t.ease = Ease::Linear;
    }
    // Steps `seconds` and counts the plays that begin again (the scale falls back).
    int restartsOver(PimTweener* t, double seconds) {
        int restarts = 0;
        float last = t->transform()->localScale().x;
        // Adding 0.5 rounds to the nearest frame. A quotient such as 2.3 / 0.02 may land just
        // under 115 and would otherwise lose a frame to truncation.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            step(1, kFrame);
            const float now = t->transform()->localScale().x;
            if (now < last - 0.5f) ++restarts;
            last = now;
        }
        return restarts;
    }
    // No frame passes between the two calls, so the clock stands still and startTime can be read
    // straight afterwards.
    static void reactivate(PimTweener* t) {
        t->gameObject()->setActive(false);
        t->gameObject()->setActive(true);
    }

    Done* done = nullptr;
};

TEST_F(PimTweenerTest, DefaultsAsAScenePlacesIt) {
    // The object is active when the component is added, so the enable count and the cached
    // transform are set before any frame runs.
    PimTweener* t = GameObject::create("Plain")->addComponent<PimTweener>();
    EXPECT_EQ(t->selectedType, TweenerType::Position);
    EXPECT_EQ(t->timetoFinishTween, 1.0f);
    EXPECT_EQ(t->delayTime, 0.0f);
    EXPECT_EQ(t->ease, Ease::EaseOutBounce);
    EXPECT_TRUE(t->UseSlidersForPosition);
    EXPECT_EQ(t->OutX, 1.0f);
    EXPECT_EQ(t->OutY, 1.0f);
    EXPECT_FALSE(t->useScaleAmount);
    EXPECT_FALSE(t->loopTween);
    EXPECT_EQ(t->tweenRepeatCount, 0);
    EXPECT_FALSE(t->canDisableScript);
    EXPECT_EQ(t->functionName, "OnComplete");
    EXPECT_TRUE(t->canSendMessageOnComplete);
    EXPECT_EQ(t->enabledCount, 1);
    EXPECT_EQ(t->thisTransfrom, t->transform());
}

TEST_F(PimTweenerTest, ReactivationsWithinATenthOfASecondStartOnce) {
    PimTweener* t = tweener(scalePop);
    step(1, kFrame);
    const float first = t->startTime;
    advance(1.0, kFrame);
    // About a second has passed since the first start, well over the tenth of a second limit, so
    // this one is accepted and becomes the reference for the next two.
    reactivate(t);
    const float second = t->startTime;
    EXPECT_GT(second, first + 0.9f);
    step(2, kFrame);
    reactivate(t);
    EXPECT_EQ(t->startTime, second) << "0.04 s after the last start: ignored";
    // The ignored activation still counts: one from the setup and two from reactivate make three.
    EXPECT_EQ(t->enabledCount, 3);
    advance(0.2, kFrame);
    reactivate(t);
    EXPECT_GT(t->startTime, second) << "0.24 s after: a new start";
}

TEST_F(PimTweenerTest, AScaleTweenerRepeatingThreeTimesMessagesAfterTheFirstTwoPlays) {
    PimTweener* t = tweener([](PimTweener& p) {
        scalePop(p);
        p.tweenRepeatCount = 3;
    });
    step(1, kFrame);  // the first play begins
    // Three plays have two restarts between them. They take about 1.5 s, so 3 s also shows that no
    // fourth play follows.
    EXPECT_EQ(restartsOver(t, 3.0), 2);
    ASSERT_EQ(done->at.size(), 2u);
    // Each play is half a second, ended on the first frame past it.
    EXPECT_NEAR(done->at[1] - done->at[0], 0.5f, kFrame + 1e-4);
    // The third play ends without a message, but it still has to reach the full scale and stay
    // there.
    EXPECT_EQ(t->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(t->tweenRepeat, 1);
}

struct OnceRow {
    int repeatCount;
    bool canDisable;
    bool enabledAfter;
};

TEST_F(PimTweenerTest, ARepeatCountOfZeroOrOnePlaysOnceAndMessagesAtTheEnd) {
    // The last two rows differ only in the count: canDisableScript switches the component off
    // after a count of 1, while a count of 0 leaves it enabled.
    const OnceRow rows[] = {{0, false, true}, {1, false, true}, {0, true, true}, {1, true, false}};
    for (const OnceRow& r : rows) {
        SCOPED_TRACE("repeat " + std::to_string(r.repeatCount) + (r.canDisable ? " disabling" : ""));
        PimTweener* t = tweener([&](PimTweener& p) {
            scalePop(p);
            p.tweenRepeatCount = r.repeatCount;
            p.canDisableScript = r.canDisable;
        });
        step(1, kFrame);
        const float start = t->startTime;
        // At 0.4 s of a 0.5 s play the scale is near 0.8, which shows the play is well under way
        // before the check that nothing has been sent yet.
        EXPECT_EQ(restartsOver(t, 0.4), 0);
        EXPECT_GT(t->transform()->localScale().x, 0.5f);
        EXPECT_TRUE(done->at.empty());
        EXPECT_EQ(restartsOver(t, 2.0), 0);
        ASSERT_EQ(done->at.size(), 1u);
        EXPECT_NEAR(done->at[0], start + 0.5f, kFrame + 1e-4);
        EXPECT_EQ(t->transform()->localScale(), glm::vec3(1.0f));
        EXPECT_EQ(t->enabled(), r.enabledAfter);
        // The next row builds its own tweener, so this one is removed and a frame is run before
        // the loop goes on.
        GameObject::destroy(t->gameObject());
        step();
    }
}

TEST_F(PimTweenerTest, ALoopingTweenerPlaysAgainAndMessagesEveryPlay) {
    PimTweener* t = tweener([](PimTweener& p) {
        scalePop(p);
        p.loopTween = true;
    });
    step(1, kFrame);
    // A play takes 0.5 s plus at most about a frame, so four end by roughly 2.1 s and the fifth is
    // still running at 2.3 s.
    EXPECT_EQ(restartsOver(t, 2.3), 4);
    EXPECT_EQ(done->at.size(), 4u);
}

TEST_F(PimTweenerTest, TheMessageGoesToTheReceiverOrElseToItsOwnObject) {
    PimTweener* own = tweener([](PimTweener& p) {
        scalePop(p);
        p.functionName = "Landed";
    });
    // Saved here because the second call to tweener replaces done.
    Done* ownDone = done;
    GameObject* hud = GameObject::create("Hud");
    Done* hudDone = hud->addComponent<Done>();
    tweener([&](PimTweener& p) {
        scalePop(p);
        p.reciver = hud;
    });
    Done* secondDone = done;
    advance(1.0, kFrame);
    // The receiver was left unset, and the tweener has filled it in with its own object.
    EXPECT_EQ(own->reciver.get(), own->gameObject());
    EXPECT_EQ(ownDone->landed, 1);
    EXPECT_TRUE(ownDone->at.empty());
    EXPECT_EQ(hudDone->at.size(), 1u);
    EXPECT_TRUE(secondDone->at.empty());
}

TEST_F(PimTweenerTest, ZeroDurationJumpsToTheFinishEveryFrameWithoutAMessage) {
    GameObject* rig = GameObject::create("Rig");
    // The raised parent separates world from local space: reaching world (3, 4, 5) takes a local
    // position of (3, -6, 5), so a finish applied as a local position would fail.
    rig->transform()->setPosition({0, 10, 0});
    PimTweener* move = tweener([](PimTweener& p) {
        p.UseSlidersForPosition = false;
        p.tweenBegin = {0, 0, 0};
        p.tweenFinish = {3, 4, 5};
        p.timetoFinishTween = 0.0f;
    }, rig);
    Done* moveDone = done;
    // A scale tweener jumps its scale; its position stays where the scene put it.
    PimTweener* pop = tweener([](PimTweener& p) {
        scalePop(p);
        p.timetoFinishTween = 0.0f;
    });
    pop->transform()->setPosition({7, 0, 0});
    step(1, kFrame);
    EXPECT_EQ(move->transform()->position(), glm::vec3(3, 4, 5));
    EXPECT_EQ(pop->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(pop->transform()->position(), glm::vec3(7, 0, 0));
    // Moving the object away after the first jump shows that the finish is written again on later
    // frames and not just once.
    move->transform()->setPosition({0, 0, 0});
    advance(1.0, kFrame);
    EXPECT_EQ(move->transform()->position(), glm::vec3(3, 4, 5));
    EXPECT_TRUE(moveDone->at.empty());
    EXPECT_TRUE(done->at.empty());
}

TEST_F(PimTweenerTest, SlidersFlyInFromAFractionOfTheWorldPositionAfterTheDelay) {
    GameObject* rig = GameObject::create("Rig");
    rig->transform()->setPosition({10, 20, 30});
    PimTweener* t = tweener([&](PimTweener& p) {
        // The fractions apply to the world position: 12 * 0.5 = 6 and 24 * 2 = 48, while z keeps
        // its 36.
        p.OutX = 0.5f;
        p.OutY = 2.0f;
        p.delayTime = 0.3f;
        p.ease = Ease::Linear;
    }, rig);
    t->transform()->setLocalPosition({2, 4, 6});  // world (12, 24, 36); Start has not run yet
    step(1, kFrame);
    EXPECT_EQ(t->tweenFinish, glm::vec3(12, 24, 36));
    EXPECT_EQ(t->tweenBegin, glm::vec3(6, 48, 36));
    // Placed at the beginning at once, and held there through the delay.
    EXPECT_EQ(t->transform()->position(), glm::vec3(6, 48, 36));
    // With the first frame this makes 0.28 s, just short of the 0.3 s delay.
    advance(0.26, kFrame);
    EXPECT_EQ(t->transform()->position(), glm::vec3(6, 48, 36));
    // Half way through the second after the delay.
    advance(0.54, kFrame);
    const glm::vec3 half = t->transform()->position();
    // Linear from 6 to 12 gives 9 at the half, and y from 48 to 24 gives 36. The tolerances allow
    // one frame of error: in 0.02 s x moves 0.12 and y moves 0.48.
    EXPECT_NEAR(half.x, 9.0f, 0.2f);
    EXPECT_NEAR(half.y, 36.0f, 0.5f);
    advance(1.0, kFrame);
    EXPECT_EQ(t->transform()->position(), glm::vec3(12, 24, 36));
    EXPECT_EQ(done->at.size(), 1u);
}

TEST_F(PimTweenerTest, WithoutADelayTheSlidersLeaveTheObjectInPlaceUntilItMoves) {
    PimTweener* t = tweener([](PimTweener& p) {
        p.OutX = 0.0f;
        p.ease = Ease::Linear;
    });
    t->transform()->setPosition({8, 1, 2});
    // With the game stopped the tween never gets past its start, so only a placement would move it.
    eng::Time::setTimeScale(0.0f);
    step(1, kFrame);
    EXPECT_EQ(t->tweenBegin, glm::vec3(0, 1, 2));
    EXPECT_EQ(t->transform()->position(), glm::vec3(8, 1, 2));
    eng::Time::setTimeScale(1.0f);
    step(1, kFrame);
    // One frame of a one second linear tween from 0 to 8 covers 8 * 0.02 = 0.16, so the object
    // jumps from 8 to near the beginning on its first moving frame.
    EXPECT_NEAR(t->transform()->position().x, 8.0f * 0.02f, 1e-3f);
}

TEST_F(PimTweenerTest, ScaleAmountPopsFromAFractionOfTheRestingSize) {
    PimTweener* t = tweener([](PimTweener& p) {
        p.selectedType = TweenerType::Scale;
        p.useScaleAmount = true;
        p.ScaleAmount = 0.5f;
    });
    // Set before the first step, so this is the resting size the tweener reads: it begins at 2 *
    // 0.5 = 1 and finishes at 2.
    t->transform()->setLocalScale({2, 2, 2});
    step(1, kFrame);
    // The default is true; a scale tweener turns the position sliders off by itself.
    EXPECT_FALSE(t->UseSlidersForPosition);
    EXPECT_EQ(t->tweenBegin, glm::vec3(1.0f));
    EXPECT_EQ(t->tweenFinish, glm::vec3(2.0f));
    advance(2.0, kFrame);
    EXPECT_EQ(t->transform()->localScale(), glm::vec3(2.0f));
    // A re-activation plays it again from the resting size.
    advance(0.2, kFrame);
    reactivate(t);
    step(2, kFrame);
    EXPECT_LT(t->transform()->localScale().x, 1.2f);
    // The finish must not be taken again from a scale in mid-play, or the object would shrink with
    // each activation.
    EXPECT_EQ(t->tweenFinish, glm::vec3(2.0f));
}

}  // namespace
