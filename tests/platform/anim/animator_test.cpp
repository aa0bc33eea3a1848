/*
 * Checks the animator's state machine apart from the frame loop: tests build a controller with the
 * builder, hand it to an AnimatorRuntime and call update with time steps of their own. Setters
 * only change parameters; it is update that moves time, sends events to the sink and takes
 * transitions, while play switches state at once. A built controller is const and can serve
 * several runtimes, each with its own state and values. Wrong names, types or steps are logged,
 * not thrown, so the fixture captures the log and the tests count its lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller_builder.h"
#include "platform/anim/animator_runtime.h"
#include "platform/core/log.h"

using namespace eng;

namespace {

// Keeps the names of sent events in order. The sink is given a view, so each name is copied to
// outlive the call.
struct EventRecorder : AnimEventSink {
    std::vector<std::string> methods;
    void onAnimationEvent(std::string_view method) override { methods.emplace_back(method); }
};

// A cut-down cat machine: the states and triggers the runner tests, with round clip lengths.
std::shared_ptr<const AnimatorController> catController() {
    AnimatorControllerBuilder b;
    for (const char* t : {"Jump", "JumpPower", "Roll", "CrashBack", "Run", "IdleToRun"}) b.trigger(t);
    b.boolParam("Flying");
    // Lane starts at 1, not 0, so a test can tell a restored default from a zeroed value.
    b.intParam("Lane", 1);
    // The first state declared in a layer is the one it starts in, here Run; the tests count on
    // that wherever they do not call play first.
    auto run = b.state("Base Layer", "Run", {.length = 1.0f, .loop = true});
    auto idle = b.state("Base Layer", "Run 0", {.length = 1.0f, .loop = true});
    auto jump = b.state("Base Layer", "Jump", {.length = 1.0f});
    auto dbl = b.state("Base Layer", "Double_Jump", {.length = 1.0f});
    auto roll = b.state("Base Layer", "Roll", {.length = 0.8f});
    auto crash = b.state("Base Layer", "CrashBack", {.length = 1.0f});
    auto fly = b.state("Base Layer", "JetPackFly", {.length = 0.5f, .loop = true});
    // Order matters among a state's transitions: with Jump and Roll both set, the one declared
    // first, Jump, is taken and Roll stays pending.
    b.transition(run, jump).onTrigger("Jump");
    b.transition(run, roll).onTrigger("Roll");
    b.transition(run, fly).whenBool("Flying", true);
    b.transition(fly, run).whenBool("Flying", false);
    b.transition(jump, dbl).onTrigger("JumpPower");
    b.transition(jump, run).exitTime(1.0f);
    b.transition(dbl, run).exitTime(1.0f);
    b.transition(roll, run).exitTime(1.0f);
    // The crash has no exit time, so it holds until Run is set, however long that takes.
    b.transition(crash, run).onTrigger("Run");
    // Needs both at once: the trigger must be pending in an update that crosses the middle of a
    // pass.
    b.transition(idle, run).onTrigger("IdleToRun").exitTime(0.5f);
    // Leads to the crash from whatever state plays, apart from the crash itself, and is tried
    // before that state's own transitions.
    b.anyState(crash).onTrigger("CrashBack");
    b.event(roll, 0.9f, "playerisNowOutOfBendDown");
    return b.build();
}

// Counts captured warnings that contain the fragment. Lines of other levels are passed over, which
// is why some tests check the size of the whole log as well.
int warningsWith(std::string_view fragment) {
    int n = 0;
    for (const LogLine& l : Log::captured())
        if (l.level == LogLevel::Warning && l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

class AnimatorRuntimeTest : public ::testing::Test {
protected:
    // Re-armed here too: a test that counts once-per-site warnings must not lean on the last one's cleanup.
    void SetUp() override {
        Log::rearmOnceSites();
        Log::startCapture();
    }
    void TearDown() override { Log::reset(); }
    EventRecorder events;
};

// One line of a scripted run: an action on the runtime or a check of its state.
enum class Op { Trigger, Reset, SetBool, Play, Step, State, Time, Pending };
// One script line. value holds seconds for Step, normalized time for Time and 1 or 0 for a bool;
// lines that need no name or value keep the defaults.
struct Act {
    Op op;
    const char* arg = "";
    float value = 0.0f;
};
Act trig(const char* t) { return {Op::Trigger, t}; }
Act reset(const char* t) { return {Op::Reset, t}; }
Act setBool(const char* p, bool v) { return {Op::SetBool, p, v ? 1.0f : 0.0f}; }
Act play(const char* s) { return {Op::Play, s}; }
Act step(float dt) { return {Op::Step, "", dt}; }
Act is(const char* state) { return {Op::State, state}; }
Act at(float time) { return {Op::Time, "", time}; }
Act pending(const char* t, bool v) { return {Op::Pending, t, v ? 1.0f : 0.0f}; }

struct Script {
    const char* name;
    std::vector<Act> acts;
};

class AnimatorScript : public AnimatorRuntimeTest, public ::testing::WithParamInterface<Script> {};

TEST_P(AnimatorScript, FollowsTheScript) {
    AnimatorRuntime a(catController());
    int line = 0;
    for (const Act& act : GetParam().acts) {
        SCOPED_TRACE("script line " + std::to_string(line++));
        switch (act.op) {
            case Op::Trigger: a.setTrigger(act.arg); break;
            case Op::Reset: a.resetTrigger(act.arg); break;
            case Op::SetBool: a.setBool(act.arg, act.value != 0.0f); break;
            case Op::Play: a.play(act.arg); break;
            case Op::Step: a.update(act.value, events); break;
            case Op::State:
                EXPECT_EQ(a.currentStateFullPath(), act.arg);
                EXPECT_EQ(a.currentStateFullPathHash(), Animator::stringToHash(act.arg));
                break;
            case Op::Time: EXPECT_NEAR(a.normalizedTime(), act.value, 1e-5f); break;
            case Op::Pending: EXPECT_EQ(a.getBool(act.arg), act.value != 0.0f); break;
        }
    }
    // A misspelt state or parameter in a script would be logged and otherwise ignored; an empty
    // log shows that each name was known.
    EXPECT_EQ(Log::captured().size(), 0u);
}

// Every step is one update, which takes at most one transition and starts the new state at time 0.
// Exit times count in passes of the clip: a roll of 0.8 s is at 0.5 after 0.4 s, at 0.9375 after
// 0.35 more, and the next 0.1 takes it past 1, so it leaves. With a trigger as well, setting it
// late costs a pass: the idle is at 0.7 when IdleToRun is set, has missed 0.5, and leaves only
// when 1.4 + 0.2 crosses 1.5.
INSTANTIATE_TEST_SUITE_P(
    Transitions, AnimatorScript,
    ::testing::Values(
        Script{"TriggerSetTwiceBeforeAnUpdateTakesOneTransition",
               {trig("Jump"), trig("Jump"), step(0.1f), is("Base Layer.Jump"), pending("Jump", false),
                play("Base Layer.Run"), step(0.1f), is("Base Layer.Run")}},
        Script{"TriggerStaysSetWhileNoTransitionTakesIt",
               {trig("Roll"), step(0.1f), is("Base Layer.Roll"), trig("Jump"), step(0.1f), is("Base Layer.Roll"),
                pending("Jump", true), step(0.8f), is("Base Layer.Run"), pending("Jump", true), step(0.1f),
                is("Base Layer.Jump"), pending("Jump", false)}},
        Script{"ResetTriggerClearsAPendingTrigger",
               {trig("Jump"), reset("Jump"), pending("Jump", false), step(0.1f), is("Base Layer.Run")}},
        Script{"OnlyTheFiringTransitionConsumesItsTriggers",
               {trig("Roll"), trig("Jump"), step(0.1f), is("Base Layer.Jump"), pending("Roll", true)}},
        Script{"OneTransitionPerUpdate",
               {trig("Jump"), trig("JumpPower"), step(0.1f), is("Base Layer.Jump"), step(0.1f),
                is("Base Layer.Double_Jump")}},
        Script{"ExitTimeLeavesTheStateWhenItsTimeIsReached",
               {play("Base Layer.Roll"), step(0.4f), is("Base Layer.Roll"), at(0.5f), step(0.35f),
                is("Base Layer.Roll"), step(0.1f), is("Base Layer.Run"), at(0.0f)}},
        Script{"ExitTimeWithATriggerWaitsForTheNextPass",
               {play("Base Layer.Run 0"), step(0.7f), trig("IdleToRun"), step(0.2f), is("Base Layer.Run 0"),
                step(0.5f), is("Base Layer.Run 0"), at(1.4f), step(0.2f), is("Base Layer.Run")}},
        Script{"ExitTimeWithATriggerFiresInTheSamePassWhenSetEarly",
               {play("Base Layer.Run 0"), trig("IdleToRun"), step(0.3f), is("Base Layer.Run 0"), step(0.3f),
                is("Base Layer.Run")}},
        Script{"AnyStateTransitionLeavesWhateverIsPlaying",
               {trig("Jump"), step(0.1f), step(0.2f), trig("CrashBack"), step(0.1f), is("Base Layer.CrashBack"),
                at(0.0f), trig("Run"), step(0.1f), is("Base Layer.Run")}},
        Script{"AnyStateTransitionDoesNotRestartItsOwnTarget",
               {trig("CrashBack"), step(0.1f), step(0.3f), trig("CrashBack"), step(0.1f), is("Base Layer.CrashBack"),
                at(0.4f), pending("CrashBack", true)}},
        Script{"AnyStateTransitionsComeBeforeTheStatesOwn",
               {trig("Jump"), trig("CrashBack"), step(0.1f), is("Base Layer.CrashBack"), pending("Jump", true)}},
        Script{"BoolConditionFollowsTheValue",
               {setBool("Flying", true), step(0.1f), is("Base Layer.JetPackFly"), step(0.1f),
                is("Base Layer.JetPackFly"), setBool("Flying", false), step(0.1f), is("Base Layer.Run")}},
        Script{"PlayRestartsAtTimeZero",
               {step(0.6f), play("Base Layer.Run"), at(0.0f), step(0.25f), at(0.25f)}}),
    [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

TEST_F(AnimatorRuntimeTest, NumberConditionsCompareAsDeclared) {
    struct Case {
        AnimCompare op;
        float threshold;
        float value;
        bool fires;
    };
    // Each operator gets a value that fires it and one that does not. For Greater and Less the
    // second is the threshold itself, so a comparison that let equal values through would show.
    const Case ints[] = {{AnimCompare::Equals, 2, 2, true},   {AnimCompare::Equals, 2, 3, false},
                         {AnimCompare::NotEqual, 2, 3, true}, {AnimCompare::NotEqual, 2, 2, false},
                         {AnimCompare::Greater, 2, 3, true},  {AnimCompare::Greater, 2, 2, false},
                         {AnimCompare::Less, 2, 1, true},     {AnimCompare::Less, 2, 2, false}};
    const Case floats[] = {{AnimCompare::Greater, 0.5f, 0.6f, true},
                           {AnimCompare::Greater, 0.5f, 0.5f, false},
                           {AnimCompare::Less, 0.5f, 0.4f, true},
                           {AnimCompare::Less, 0.5f, 0.5f, false}};
    for (bool isFloat : {false, true}) {
        // The tables differ in length; a span gives both branches one type for the loop.
        for (const Case& c : isFloat ? std::span<const Case>(floats) : std::span<const Case>(ints)) {
            SCOPED_TRACE(std::string(isFloat ? "float " : "int ") + std::to_string(static_cast<int>(c.op)) + " " +
                         std::to_string(c.threshold) + " vs " + std::to_string(c.value));
            AnimatorControllerBuilder b;
            b.intParam("Lane");
            b.floatParam("Speed");
            auto run = b.state("Base Layer", "Run", {.loop = true});
            auto turn = b.state("Base Layer", "LeftTurn");
            if (isFloat)
                b.transition(run, turn).whenFloat("Speed", c.op, c.threshold);
            else
                b.transition(run, turn).whenInt("Lane", c.op, static_cast<int>(c.threshold));
            AnimatorRuntime a(b.build());
            if (isFloat)
                a.setFloat("Speed", c.value);
            else
                a.setInteger("Lane", static_cast<int>(c.value));
            a.update(0.1f, events);
            EXPECT_EQ(a.currentStateName() == "LeftTurn", c.fires);
        }
    }
}

TEST_F(AnimatorRuntimeTest, EveryConditionOfATransitionMustHold) {
    AnimatorControllerBuilder b;
    b.trigger("Go");
    b.boolParam("Ready");
    b.intParam("Lane");
    auto run = b.state("Base Layer", "Run", {.loop = true});
    auto go = b.state("Base Layer", "Go");
    b.transition(run, go).onTrigger("Go").whenBool("Ready", true).whenInt("Lane", AnimCompare::Equals, 1);
    AnimatorRuntime a(b.build());
    a.setTrigger("Go");
    a.setBool("Ready", true);
    a.update(0.1f, events);
    EXPECT_EQ(a.currentStateName(), "Run");
    // A transition that fails on one condition uses up none of its triggers: Lane was still 0, and
    // Go is there when it becomes 1.
    EXPECT_TRUE(a.getBool("Go"));
    a.setInteger("Lane", 1);
    a.update(0.1f, events);
    EXPECT_EQ(a.currentStateName(), "Go");
    EXPECT_FALSE(a.getBool("Go"));
    EXPECT_TRUE(a.getBool("Ready"));
}

TEST_F(AnimatorRuntimeTest, EventsFireOncePerPassAndAtMostOncePerUpdate) {
    struct Case {
        const char* name;
        AnimStateDef def;
        float eventTime;
        std::vector<float> steps;
        size_t fired;
    };
    // An event fires when its point in a pass is crossed or landed on, and at most once per
    // update. 34 steps of 0.1 reach 3.4 and cross 0.5, 1.5 and 2.5: three. One step of 3.7 crosses
    // four such points but sends one. At time zero, entry counts as well as the wraps at 1 and 2,
    // giving three; at one, only the wraps do. Double speed covers two passes in 1 s, so two.
    const Case cases[] = {
        {"three passes in small steps", {.length = 1.0f, .loop = true}, 0.5f, std::vector<float>(34, 0.1f), 3},
        {"one big step over several passes", {.length = 1.0f, .loop = true}, 0.5f, {3.7f}, 1},
        {"two big steps", {.length = 1.0f, .loop = true}, 0.5f, {2.5f, 2.5f}, 2},
        {"steps landing exactly on the event", {.length = 1.0f, .loop = true}, 0.5f, {0.5f, 0.5f, 0.5f, 0.5f}, 2},
        {"at zero: on entry and at each wrap", {.length = 1.0f, .loop = true}, 0.0f, std::vector<float>(8, 0.25f), 3},
        {"at one: at each wrap", {.length = 1.0f, .loop = true}, 1.0f, std::vector<float>(8, 0.25f), 2},
        {"zero steps on entry", {.length = 1.0f, .loop = true}, 0.0f, {0.0f, 0.0f, 0.0f}, 1},
        {"double speed doubles the passes", {.length = 1.0f, .loop = true, .speed = 2.0f}, 0.5f,
         std::vector<float>(10, 0.1f), 2},
        {"no loop: first pass only", {.length = 1.0f}, 0.5f, std::vector<float>(30, 0.1f), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatorControllerBuilder b;
        b.event(b.state("Base Layer", "Run", c.def), c.eventTime, "step");
        AnimatorRuntime a(b.build());
        EventRecorder rec;
        for (float dt : c.steps) a.update(dt, rec);
        EXPECT_EQ(rec.methods.size(), c.fired);
    }
}

TEST_F(AnimatorRuntimeTest, EventsFireInTheOrderTheyAreCrossed) {
    AnimatorControllerBuilder b;
    auto run = b.state("Base Layer", "Run", {.length = 1.0f, .loop = true});
    // Declared out of order. The updates reach 0.5, 1.0 and 1.5, crossing 0.2, then 0.8, then 1.2,
    // which is early again in the second pass.
    b.event(run, 0.8f, "late");
    b.event(run, 0.2f, "early");
    AnimatorRuntime a(b.build());
    a.update(0.5f, events);
    a.update(0.5f, events);
    a.update(0.5f, events);
    EXPECT_EQ(events.methods, (std::vector<std::string>{"early", "late", "early"}));
}

TEST_F(AnimatorRuntimeTest, RollEventFiresBeforeTheExitThatEndsTheRoll) {
    AnimatorRuntime a(catController());
    a.setTrigger("Roll");
    // This update only enters the roll, at time 0. The next one is long enough to pass both the
    // event at 0.72 s and the exit at 0.8 s in one go, and the event must not be lost to the exit.
    a.update(0.01f, events);
    ASSERT_EQ(a.currentStateName(), "Roll");
    a.update(2.0f, events);
    EXPECT_EQ(events.methods, std::vector<std::string>{"playerisNowOutOfBendDown"});
    EXPECT_EQ(a.currentStateName(), "Run");
}

TEST_F(AnimatorRuntimeTest, ReceiverMayRedirectTheAnimatorFromAnEvent) {
    // Calls back into the runtime while its update is still sending events.
    struct Redirect : AnimEventSink {
        AnimatorRuntime* a = nullptr;
        int calls = 0;
        void onAnimationEvent(std::string_view) override {
            ++calls;
            a->play("Base Layer.CrashBack", 0.5f);
            a->setTrigger("Run");
        }
    } sink;
    AnimatorRuntime a(catController());
    sink.a = &a;
    a.play("Base Layer.Roll");
    // 2.0 s is well past the roll's exit, yet the state chosen by the sink has to stand: the exit
    // to Run is dropped, CrashBack stays at 0.5 and the Run trigger waits for the next update.
    a.update(2.0f, sink);
    EXPECT_EQ(sink.calls, 1);
    EXPECT_EQ(a.currentStateName(), "CrashBack");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    a.update(0.1f, sink);
    EXPECT_EQ(a.currentStateName(), "Run");
}

TEST(Animator, StringToHashIsStableFnv1a) {
    static_assert(Animator::stringToHash("") == 0x811c9dc5u);
    // Known results of 32-bit FNV-1a. Another algorithm would fail here even if it still told
    // names apart.
    const std::pair<const char*, uint32_t> known[] = {{"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}};
    for (const auto& [text, hash] : known) EXPECT_EQ(Animator::stringToHash(text), hash) << text;
    EXPECT_NE(Animator::stringToHash("Base Layer.Run"), Animator::stringToHash("Base Layer.Run 0"));
}

TEST_F(AnimatorRuntimeTest, NamesHashesAndTimeDescribeTheCurrentState) {
    AnimatorRuntime a(catController());
    // Five quarter-second steps on a 1 s loop: normalizedTime keeps the finished passes and reads
    // 1.25, not 0.25.
    for (int i = 0; i < 5; ++i) a.update(0.25f, events);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.25f);
    EXPECT_EQ(a.currentStateFullPathHash(), Animator::stringToHash("Base Layer.Run"));
    EXPECT_EQ(a.currentStateNameHash(), Animator::stringToHash("Run"));
    a.setTrigger("Roll");
    a.update(0.25f, events);
    EXPECT_EQ(a.currentStateFullPathHash(), Animator::stringToHash("Base Layer.Roll"));
    EXPECT_EQ(a.currentStateName(), "Roll");
    // The 0.25 s of the update that switched is not carried into the roll.
    EXPECT_EQ(a.normalizedTime(), 0.0f);
    a.update(0.2f, events);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
    EXPECT_FALSE(a.isInTransition());
}

TEST_F(AnimatorRuntimeTest, LayersRunIndependently) {
    AnimatorControllerBuilder b;
    b.trigger("Blink");
    auto run = b.state("Base Layer", "Run", {.length = 1.0f, .loop = true});
    auto open = b.state("Face", "Open", {.length = 2.0f, .loop = true});
    auto shut = b.state("Face", "Shut", {.length = 0.2f});
    b.transition(open, shut).onTrigger("Blink");
    b.transition(shut, open).exitTime(1.0f);
    b.event(run, 0.5f, "paw");
    b.event(open, 0.5f, "look");
    AnimatorRuntime a(b.build());
    ASSERT_EQ(a.layerCount(), 2);
    const int face = a.layerIndex("Face");
    EXPECT_EQ(face, 1);
    // Only Face has a transition on Blink. In the same 0.5 s update the base layer runs on to 0.5
    // and sends paw, while Face switches to Shut at time 0.
    a.setTrigger("Blink");
    a.update(0.5f, events);
    EXPECT_EQ(a.currentStateFullPath(0), "Base Layer.Run");
    EXPECT_EQ(a.currentStateFullPathHash(face), Animator::stringToHash("Face.Shut"));
    EXPECT_FLOAT_EQ(a.normalizedTime(0), 0.5f);
    EXPECT_EQ(a.normalizedTime(face), 0.0f);
    // "look" is missing: 0.5 s is only a quarter of Open's 2 s clip, short of its event at 0.5.
    EXPECT_EQ(events.methods, std::vector<std::string>{"paw"});
    a.update(0.2f, events);
    EXPECT_EQ(a.currentStateName(face), "Open");
}

TEST_F(AnimatorRuntimeTest, RuntimesSharingAControllerKeepTheirOwnValues) {
    auto controller = catController();
    AnimatorRuntime first(controller);
    AnimatorRuntime second(controller);
    // Values set on first must not show in second, which stays in Run with Lane at the
    // controller's default of 1.
    first.setTrigger("Jump");
    first.setInteger("Lane", 2);
    first.update(0.1f, events);
    second.update(0.1f, events);
    EXPECT_EQ(first.currentStateName(), "Jump");
    EXPECT_EQ(second.currentStateName(), "Run");
    EXPECT_EQ(second.getInteger("Lane"), 1);
}

TEST_F(AnimatorRuntimeTest, RebindRestoresDefaults) {
    AnimatorRuntime a(catController());
    a.setInteger("Lane", 0);
    a.setBool("Flying", true);
    a.setTrigger("Roll");
    a.update(0.3f, events);
    // Set during the roll, which has no transition on it, so it is still pending when rebind has
    // to clear it.
    a.setTrigger("Jump");
    a.rebind();
    EXPECT_EQ(a.currentStateFullPath(), "Base Layer.Run");
    EXPECT_EQ(a.normalizedTime(), 0.0f);
    EXPECT_EQ(a.getInteger("Lane"), 1);
    EXPECT_FALSE(a.getBool("Flying"));
    EXPECT_FALSE(a.getBool("Jump"));
}

TEST_F(AnimatorRuntimeTest, UnknownParameterWarnsOnceAndIsIgnored) {
    AnimatorRuntime a(catController());
    // Five uses of 'Nope' follow, through setters and getters, and all share one warning.
    a.setTrigger("Nope");
    a.setTrigger("Nope");
    a.setBool("Nope", true);
    EXPECT_EQ(a.getInteger("Nope"), 0);
    EXPECT_FALSE(a.getBool("Nope"));
    // Looked up by hash there is no name to print, so this has a warning of its own, again one for
    // the write and the read together.
    a.setFloat(Animator::stringToHash("Gone"), 1.0f);
    EXPECT_EQ(a.getFloat(Animator::stringToHash("Gone")), 0.0f);
    a.update(0.1f, events);
    EXPECT_EQ(warningsWith("animator: no parameter 'Nope'"), 1);
    EXPECT_EQ(warningsWith("animator: no parameter with hash"), 1);
    EXPECT_EQ(Log::captured().size(), 2u);
    EXPECT_EQ(a.currentStateName(), "Run");
}

TEST_F(AnimatorRuntimeTest, WrongParameterTypeWarnsAndKeepsTheValue) {
    AnimatorRuntime a(catController());
    // Refused, as Lane is an int. The write after it, with the right type, must still work.
    a.setBool("Lane", true);
    a.setInteger("Lane", 2);
    a.setFloat("Flying", 1.0f);
    EXPECT_EQ(a.getInteger("Lane"), 2);
    EXPECT_FALSE(a.getBool("Flying"));
    EXPECT_EQ(warningsWith("animator: parameter 'Lane' is not a bool"), 1);
    EXPECT_EQ(warningsWith("animator: parameter 'Flying' is not a float"), 1);
}

TEST_F(AnimatorRuntimeTest, BadStateLayerAndStepAreSoftFailures) {
    AnimatorRuntime a(catController());
    // Moves the clock off zero, so that a refused play or step that reset it would be seen.
    a.update(0.3f, events);
    a.play("Base Layer.Fly");
    a.play("Base Layer.Fly");
    EXPECT_EQ(warningsWith("animator: no state 'Base Layer.Fly'"), 1);
    EXPECT_EQ(a.currentStateName(), "Run");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.3f);

    // Three layers out of range, above and below: each read gives an empty or zero answer, and
    // they share one warning.
    EXPECT_EQ(a.currentStateFullPathHash(3), 0u);
    EXPECT_EQ(a.currentStateName(-1), "");
    EXPECT_EQ(a.normalizedTime(7), 0.0f);
    EXPECT_EQ(warningsWith("animator: no layer"), 1);

    // A NaN added to the clock would stay there for good, so steps that are negative or not finite
    // must leave the time as it was.
    for (float bad : {-1.0f, NAN, INFINITY}) a.update(bad, events);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.3f);
    EXPECT_EQ(warningsWith("animator: time step"), 1);
}

TEST_F(AnimatorRuntimeTest, RuntimeWithoutAControllerDoesNothing) {
    // With no controller there are no layers and no parameters, so setters have nothing to change
    // and update sends nothing.
    AnimatorRuntime a;
    a.setTrigger("Jump");
    a.play("Base Layer.Run");
    a.update(0.1f, events);
    EXPECT_EQ(a.layerCount(), 0);
    EXPECT_EQ(a.currentStateFullPathHash(), 0u);
    EXPECT_FALSE(a.getBool("Jump"));
    EXPECT_TRUE(events.methods.empty());
}

TEST_F(AnimatorRuntimeTest, ContentMistakesAreLoggedAndNeverFire) {
    struct Case {
        const char* name;
        // Gets the builder and the ids of Run and Go, and adds the one faulty transition of its
        // case.
        std::function<void(AnimatorControllerBuilder&, AnimStateId, AnimStateId)> declare;
        const char* warning;
    };
    // The last two cases do not use Go: one leads to a state it adds in another layer, the other
    // to an id that no call to state returned.
    const Case cases[] = {
        {"unknown parameter", [](auto& b, auto run, auto go) { b.transition(run, go).onTrigger("Goo"); },
         "names no parameter 'Goo'"},
        {"trigger used as a bool", [](auto& b, auto run, auto go) { b.transition(run, go).whenBool("Go", true); },
         "uses 'Go' as a bool but it is a trigger"},
        {"float compared for equality",
         [](auto& b, auto run, auto go) { b.transition(run, go).whenFloat("Speed", AnimCompare::Equals, 0.0f); },
         "compares only with Greater or Less"},
        {"neither condition nor exit time", [](auto& b, auto run, auto go) { b.transition(run, go); },
         "has neither conditions nor an exit time"},
        {"across layers",
         [](auto& b, auto run, auto) { b.transition(run, b.state("Face", "Blink")).onTrigger("Go"); },
         "crosses layers"},
        {"undeclared state", [](auto& b, auto run, auto) { b.transition(run, AnimStateId{42}).onTrigger("Go"); },
         "never declared"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly one warning of its own, so lines from the case before must go.
        Log::clearCaptured();
        AnimatorControllerBuilder b;
        b.trigger("Go");
        b.floatParam("Speed");
        auto run = b.state("Base Layer", "Run", {.loop = true});
        auto go = b.state("Base Layer", "Go");
        c.declare(b, run, go);
        AnimatorRuntime a(b.build());
        EXPECT_EQ(warningsWith(c.warning), 1);
        // Gives a wrongly kept transition what it would need: Go is set, Speed equals 0 and the
        // updates add up to 1.2 s. The machine must still be in Run.
        a.setTrigger("Go");
        a.setFloat("Speed", 0.0f);
        for (int i = 0; i < 3; ++i) a.update(0.4f, events);
        EXPECT_EQ(a.currentStateFullPath(), "Base Layer.Run");
    }
}

TEST_F(AnimatorRuntimeTest, BuilderRepairsBadStateSettings) {
    AnimatorControllerBuilder b;
    // A clip length of 0 leaves no pass to measure time against. Both settings draw a warning, and
    // the length comes out above 0.
    auto run = b.state("Base Layer", "Run", {.length = 0.0f, .loop = true, .speed = -1.0f});
    // Declaring a state again returns the first one's id and adds no second state.
    EXPECT_EQ(b.state("Base Layer", "Run").index, run.index);
    b.event(run, 1.5f, "late");
    b.boolParam("Flag");
    b.intParam("Flag");
    auto c = b.build();
    EXPECT_EQ(warningsWith("needs a finite clip length"), 1);
    EXPECT_EQ(warningsWith("needs a finite speed"), 1);
    // One for the state Run and one for the parameter Flag.
    EXPECT_EQ(warningsWith("declared twice"), 2);
    EXPECT_EQ(warningsWith("needs a time in 0..1"), 1);
    ASSERT_EQ(c->states().size(), 1u);
    EXPECT_GT(c->states()[0].length, 0.0f);
    // The first declaration wins: Flag stays a bool.
    EXPECT_EQ(c->parameters()[0].type, AnimParameterType::Bool);
    AnimatorRuntime a(c);
    a.update(0.0105f, events);
    EXPECT_TRUE(std::isfinite(a.normalizedTime()));
    // The event asked for at 1.5 was warned about but kept, and still fires.
    EXPECT_EQ(events.methods.size(), 1u);
}

}  // namespace
