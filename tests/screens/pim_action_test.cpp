/*
 * Builds PimAction components on real game objects, sets them off by activation, contact, script
 * call or a direct PimEvent, and checks what changed on the counter, the target or the scene.
 * Fields are mostly written in the callback handed to addComponent, because an action may validate
 * itself, subscribe and even fire before addComponent returns. Bound actions report through the
 * fixture's `fired` counter, while message tasks report through Pinged. PimEvents::PimActionCall
 * is shared by the whole program, so the tests that count its subscribers need it to be empty when
 * they start. Delays and destruction take effect as the fixture's advance and step move time on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "common/pim_events.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "screens/pim_action.h"
#include "support/engine_fixture.h"

namespace {

using eng::GameObject;
using eng::Transform;

// A receiver of the message tasks.
class Pinged : public eng::Component {
public:
    void Ping() { ++pings; }
    // Counted per component, so a test can tell a message that reached the box from one that
    // reached its child.
    int pings = 0;
    // Message tasks look a method up by its text name, so Ping has to be listed here to be
    // reachable. "Pong" is not listed, which is what the row for an unknown message relies on.
    ENG_METHODS(Pinged, eng::Component, ENG_METHOD(Pinged, Ping))
};

// Googletest builds a new fixture object for each test, so `fired` starts at 0 without any reset
// in SetUp.
class PimActionTest : public testsupport::EngineTest {
protected:
    // An action on a new object that counts its firings in `fired` (BoundEvents).
    PimAction* counting(const char* name, ActionState state, const PimAction::Settings& more = {}) {
        // The settings are in place before the component wakes, which a WhenEnabled action needs:
        // it fires inside addComponent and would otherwise have no bound call to run. `more` comes
        // last, so a test can override what is set here. The outer callback borrows this
        // function's locals and must run before it returns, while the bound call holds just the
        // fixture and can fire later.
        return GameObject::create(name)->addComponent<PimAction>([&](PimAction& a) {
            a.SelectionState = state;
            a.SelectionActionType = ActionType::BoundEvents;
            a.BoundAction.push_back([this] { ++fired; });
            if (more) more(a);
        });
    }
    // An action running `task` on the object named "Box".
    PimAction* onBox(TaskType task, const PimAction::Settings& more = {}) {
        // ScriptCall keeps the action quiet while it is being built, so the task runs when the
        // test calls PimEvent itself. The target is looked up by name at that moment. `more` runs
        // last and can replace the name or the find method, as the test without a target does with
        // "Nobody".
        return GameObject::create("Mover")->addComponent<PimAction>([&](PimAction& a) {
            a.SelectionState = ActionState::ScriptCall;
            a.selectedTask = task;
            a.findMethod = TargetFindMedhtod::byName;
            a.value = "Box";
            if (more) more(a);
        });
    }
    // Calls the contact handler directly, with no physics involved, so one pair of objects can go
    // through the four kinds without being moved. Other actions in the scene notice nothing.
    static void touch(PimAction* a, eng::Collider* partner, ActionState kind) {
        // Collision handlers take this record, trigger handlers take the bare collider. The record
        // is built either way, so `partner` must not be null.
        const eng::Collision hit{partner, partner->gameObject()};
        switch (kind) {
            case ActionState::WhenTriggerEnter: a->OnTriggerEnter(partner); break;
            case ActionState::WhenTriggerExit: a->OnTriggerExit(partner); break;
            case ActionState::WhenCollisionEnter: a->OnCollisionEnter(hit); break;
            case ActionState::WhenCollisionExit: a->OnCollisionExit(hit); break;
            // FAIL returns from this function alone, which is why it has to return void. The
            // calling test carries on after it with the failure recorded.
            default: FAIL() << "not a contact";
        }
    }
    int fired = 0;
};

// Each value here needs its own case in touch(), or the loop over them ends in that function's
// failure branch.
constexpr ActionState kContacts[] = {ActionState::WhenTriggerEnter, ActionState::WhenTriggerExit,
                                     ActionState::WhenCollisionEnter, ActionState::WhenCollisionExit};

// --- Firing -------------------------------------------------------------------------------

TEST_F(PimActionTest, ActivationFiresAndListensExactlyWhileActive) {
    // The action fires while it is being added, so the count is already 1 with no frame stepped.
    PimAction* onEnable = counting("Lamp", ActionState::WhenEnabled);
    EXPECT_EQ(fired, 1);
    // Being created does not count as being disabled, so `fired` stays at 1. The action still
    // subscribes like the first one, although it does not wait for script calls, which makes two
    // subscribers.
    PimAction* onDisable = counting("Fan", ActionState::WhenDisabled);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(PimEvents::PimActionCall.subscriberCount(), 2u);

    // Two objects go off but the count rises by one, from 1 to 2: the fan fires on the way out,
    // the lamp does not.
    onEnable->gameObject()->setActive(false);
    onDisable->gameObject()->setActive(false);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(PimEvents::PimActionCall.subscriberCount(), 0u);
    // Enabling counts each time it happens, not just the first, so the lamp brings the count to 3.
    // The fan stays off, which leaves one subscriber.
    onEnable->gameObject()->setActive(true);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(PimEvents::PimActionCall.subscriberCount(), 1u);
    // A disabled component stops listening too.
    onEnable->setEnabled(false);
    EXPECT_FALSE(PimEvents::PimActionCall.hasSubscribers());
}

TEST_F(PimActionTest, AnActionThatSwitchesItsOwnObjectOffStopsListening) {
    // The task runs inside the action's own enabling, so the disabling arrives nested in it. A
    // subscription made after that point would be left behind on an inactive object. No find
    // method is given, so the default one has to lead to the action's own object.
    PimAction* hider = GameObject::create("Hint")->addComponent<PimAction>([](PimAction& a) {
        a.SelectionState = ActionState::WhenEnabled;
        a.selectedTask = TaskType::Deactivate;
    });
    EXPECT_FALSE(hider->gameObject()->activeSelf());
    EXPECT_FALSE(PimEvents::PimActionCall.hasSubscribers());
    // And one that switches itself back on when switched off keeps exactly one subscription.
    PimAction* stubborn = GameObject::create("Stubborn")->addComponent<PimAction>([](PimAction& a) {
        // Here the nesting is reversed: the object is switched on again while it is still being
        // switched off. A wrong order of unsubscribing and subscribing would leave zero
        // subscriptions or two, hence the exact count below.
        a.SelectionState = ActionState::WhenDisabled;
        a.selectedTask = TaskType::Activate;
    });
    stubborn->gameObject()->setActive(false);
    // The object is already active when setActive(false) returns, since the task runs within that
    // call and not on a later frame.
    EXPECT_TRUE(stubborn->gameObject()->activeInHierarchy());
    EXPECT_EQ(PimEvents::PimActionCall.subscriberCount(), 1u);
}

// One partner and one filter setting, with the verdict expected of it. The verdict covers both
// effects of a contact: whether the action fires and whether the partner becomes its Target.
struct FilterRow {
    // Becomes part of the test's name, so it must be unique within the suite and made of letters,
    // digits and underscores.
    const char* what;
    OtherObject filter;
    const char* fragment;
    const char* partnerName;
    const char* partnerTag;
    bool passes;
};

// Googletest finds this through the namespace of the row type and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const FilterRow& r, std::ostream* os) { *os << r.what; }

class PartnerFilter : public PimActionTest, public ::testing::WithParamInterface<FilterRow> {};

TEST_P(PartnerFilter, DecidesTheTargetAndTheFiringOfEveryContactKind) {
    const FilterRow& r = GetParam();
    GameObject* partner = GameObject::create(r.partnerName);
    partner->setTag(r.partnerTag);
    auto* collider = partner->addComponent<eng::BoxCollider>();
    for (ActionState kind : kContacts) {
        SCOPED_TRACE("contact kind " + std::to_string(static_cast<int>(kind)));
        // The fixture lives through all four rounds, so without this reset the second kind would
        // start from the first one's count.
        fired = 0;
        // A new action is made for each kind, so its Target starts out empty and a null result
        // means the filter refused the partner. Doors from earlier rounds stay in the scene, but
        // touch() addresses this one alone.
        PimAction* a = counting("Door", kind, [&](PimAction& p) {
            p.SelectedObject = r.filter;
            p.otherObjectName = r.fragment;
        });
        touch(a, collider, kind);
        EXPECT_EQ(fired, r.passes ? 1 : 0);
        // A refused partner must leave no trace: were it recorded in spite of the filter, a later
        // firing could act on the wrong object.
        EXPECT_EQ(a->Target.get(), r.passes ? partner : nullptr);
    }
}

// The fragments are chosen so that the wrong comparison gives the wrong answer. "Cat" is found
// inside "RunnerCat01" as a name but fails as a tag. "Player" equals the tag, yet fails as a name.
// "player" fails against "Player" because case counts. The first row's "Nothing" occurs in neither
// text, so it passes because AnyOne ignores the fragment.
INSTANTIATE_TEST_SUITE_P(
    PimAction, PartnerFilter,
    ::testing::Values(FilterRow{"AnyOneTakesEveryone", OtherObject::AnyOne, "Nothing", "Rock", "Untagged", true},
                      FilterRow{"NameContainingTheFragment", OtherObject::SpecifiedName, "Cat", "RunnerCat01", "Player", true},
                      FilterRow{"NameWithoutTheFragment", OtherObject::SpecifiedName, "Dog", "RunnerCat01", "Player", false},
                      FilterRow{"NameFilterLooksAtTheNameOnly", OtherObject::SpecifiedName, "Player", "RunnerCat01", "Player", false},
                      FilterRow{"TagContainingTheFragment", OtherObject::SpecifiedTag, "Play", "RunnerCat01", "Player", true},
                      FilterRow{"TagWithoutTheFragment", OtherObject::SpecifiedTag, "Coin", "RunnerCat01", "Player", false},
                      FilterRow{"TagFilterIsCaseSensitive", OtherObject::SpecifiedTag, "player", "RunnerCat01", "Player", false},
                      FilterRow{"TagFilterLooksAtTheTagOnly", OtherObject::SpecifiedTag, "Cat", "RunnerCat01", "Player", false}),
    [](const ::testing::TestParamInfo<FilterRow>& info) { return std::string(info.param.what); });

TEST_F(PimActionTest, APartnerBecomesTheTargetEvenWhenTheActionWaitsForSomethingElse) {
    GameObject* cat = GameObject::create("Cat");
    auto* collider = cat->addComponent<eng::BoxCollider>();
    // Contact and firing are two separate steps here: the touch fills in Target, and the script
    // call later runs the task on it.
    PimAction* a = GameObject::create("Trap")->addComponent<PimAction>([](PimAction& p) {
        p.SelectionState = ActionState::ScriptCall;
        p.ScriptName = "closeTrap";
        p.selectedTask = TaskType::Deactivate;
        // With this find method the firing keeps the Target it has. A lookup by name or tag would
        // replace the touched cat.
        p.findMethod = TargetFindMedhtod::byTriggered;
    });
    a->OnTriggerEnter(collider);
    EXPECT_EQ(a->Target.get(), cat);
    EXPECT_TRUE(cat->activeSelf());  // touched, not fired
    // The call comes after the contact has ended its work, so the cat going inactive shows that
    // the target was remembered between the two.
    PimEvents::raiseActionCall("closeTrap");
    EXPECT_FALSE(cat->activeSelf());
}

TEST_F(PimActionTest, RealContactsReachTheActionThroughThePhysicsStep) {
    // Adds 1 on entering, while the second action below adds 10 on leaving. The total therefore
    // tells which of them fired and how often.
    PimAction* enter = counting("Barrel", ActionState::WhenCollisionEnter);
    enter->gameObject()->transform()->setPosition({0, 0, 3});
    enter->gameObject()->addComponent<eng::BoxCollider>();
    // A second action on the same object: both get the contact messages, and each has to pick out
    // its own kind.
    PimAction* exit = enter->gameObject()->addComponent<PimAction>([this](PimAction& p) {
        p.SelectionState = ActionState::WhenCollisionExit;
        p.SelectionActionType = ActionType::BoundEvents;
        p.BoundAction.push_back([this] { fired += 10; });
    });
    GameObject* ball = GameObject::create("Ball");
    ball->addComponent<eng::SphereCollider>(eng::SphereColliderDef{.radius = 0.3f, .isDynamic = true});
    // Six moves of 0.5 add up to 3, the barrel's own z, so the ball ends inside it. Stepping after
    // each move lets the physics see the approach in small parts.
    for (int i = 0; i < 6; ++i) {
        ball->transform()->translate({0, 0, 0.5f}, eng::Space::World);
        step();
    }
    // The overlap lasts for more than one step, yet the count is 1: entering is reported once, and
    // the exit action has not fired.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(enter->Target.get(), ball);
    // Six more moves take the ball to z = 6, past the barrel. The total goes from 1 to 11, one
    // exit and no second entry.
    for (int i = 0; i < 6; ++i) {
        ball->transform()->translate({0, 0, 0.5f}, eng::Space::World);
        step();
    }
    EXPECT_EQ(fired, 11);
    EXPECT_EQ(exit->Target.get(), ball);
}

// --- Script calls -------------------------------------------------------------------------

TEST_F(PimActionTest, ScriptCallsFireEveryListenerWhoseNameContainsTheCaller) {
    int left = 0, right = 0, coin = 0, idle = 0;
    // The bound call keeps a reference to the caller's counter, so that counter must live for as
    // long as the listener can fire. Name and state are copied into the setup callback.
    auto listener = [](const char* name, int& count, ActionState state) {
        return GameObject::create(name)->addComponent<PimAction>([&, name, state](PimAction& a) {
            a.SelectionState = state;
            a.ScriptName = name;
            a.SelectionActionType = ActionType::BoundEvents;
            a.BoundAction.push_back([&count] { ++count; });
        });
    };
    listener("projectileTween", left, ActionState::ScriptCall);
    listener("projectileTweenRight", right, ActionState::ScriptCall);
    listener("coinTween", coin, ActionState::ScriptCall);
    // The name fits, but it waits for its activation.
    PimAction* notListening = listener("projectileTweenIdle", idle, ActionState::WhenDisabled);

    // The track generator throws a ball.
    PimEvents::raiseActionCall("projectileTween");
    // "projectileTween" is contained in itself and in "projectileTweenRight", so one call fires
    // both. "coinTween" does not contain it.
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(coin, 0);
    EXPECT_EQ(idle, 0);

    // Containment runs one way: the listener's name must hold the caller's, not the reverse.
    PimEvents::raiseActionCall("projectileTweenRightAway");
    // The listener's "projectileTweenRight" is shorter than the caller's name and cannot contain
    // it, so its count stays at 1.
    EXPECT_EQ(right, 1);

    // An action raises its own name as the caller.
    GameObject::create("Thrower")->addComponent<PimAction>([](PimAction& a) {
        // Firing on enabling means the call goes out within addComponent, so the coin listener has
        // already counted when the next line reads it.
        a.SelectionState = ActionState::WhenEnabled;
        a.selectedTask = TaskType::PimActionScriptCall;
        a.ScriptName = "coinTween";
    });
    EXPECT_EQ(coin, 1);
    EXPECT_EQ(left, 1);

    // Shows that the idle listener was working all along and ignored the call because of its
    // state, not because its bound call was missing.
    notListening->gameObject()->setActive(false);
    EXPECT_EQ(idle, 1);
}

// A pair of settings and whether validation replaces the ScriptName given with them.
struct ValidateRow {
    ActionState state;
    TaskType task;
    bool renamed;
};

TEST_F(PimActionTest, ValidationRenamesAnActionThatWouldListenToItsOwnCalls) {
    // The rename needs both halves at once, listening for script calls and raising one. The other
    // two rows each drop one half and keep "echo".
    const ValidateRow rows[] = {
        {ActionState::ScriptCall, TaskType::PimActionScriptCall, true},
        {ActionState::ScriptCall, TaskType::Activate, false},
        {ActionState::WhenEnabled, TaskType::PimActionScriptCall, false},
    };
    for (const ValidateRow& r : rows) {
        // Validation sees the fields the callback wrote and is finished when addComponent returns,
        // so the name can be compared at once.
        PimAction* a = GameObject::create("Echo")->addComponent<PimAction>([&](PimAction& p) {
            p.SelectionState = r.state;
            p.selectedTask = r.task;
            p.ScriptName = "echo";
        });
        EXPECT_EQ(a->ScriptName, r.renamed ? "Dual Script Call Wont Work" : "echo")
            << static_cast<int>(r.state) << "/" << static_cast<int>(r.task);
    }
    // With no callback the name keeps its default, which also shows that the default settings do
    // not trigger the rename.
    EXPECT_EQ(GameObject::create("Plain")->addComponent<PimAction>()->ScriptName, "Empty");
}

TEST_F(PimActionTest, AnActionNeverHearsTheCallItRaisesItself) {
    // Set up past validation (fields written later), so it listens to the name it raises.
    PimAction* echo = GameObject::create("Echo")->addComponent<PimAction>();
    echo->SelectionState = ActionState::ScriptCall;
    echo->selectedTask = TaskType::PimActionScriptCall;
    echo->ScriptName = "echo";
    // This listener stands in for the outside world: it counts how often "echo" is raised, which
    // the echo action cannot show by itself.
    counting("Counter", ActionState::ScriptCall, [](PimAction& a) { a.ScriptName = "echo"; });

    // The outside call reaches the counter and the echo, and the echo then raises the name again,
    // which brings the counter to 2. If the echo heard its own call, each answer would raise
    // another and the calls would never end.
    PimEvents::raiseActionCall("echo");
    // Once from the outside call, once from the echo's own; the echo does not answer itself.
    EXPECT_EQ(fired, 2);
}

// --- Delays -------------------------------------------------------------------------------

TEST_F(PimActionTest, ADelayedActionWaitsItsDelayInGameTime) {
    counting("Late", ActionState::WhenEnabled, [](PimAction& a) { a.DelayInAction = 0.5f; });
    // Checks just before and just after the half second: 0.44 is too early, 0.54 is late enough.
    // The further second shows that the delay runs once and does not repeat.
    advance(0.44);
    EXPECT_EQ(fired, 0);
    advance(0.1);
    EXPECT_EQ(fired, 1);
    advance(1.0);
    EXPECT_EQ(fired, 1);
}

TEST_F(PimActionTest, ADelayedActionWaitsWhileTheGameIsStopped) {
    // Stopped before the action is made, so its wait begins with no game time passing. Three
    // seconds of advance then add nothing to it.
    eng::Time::setTimeScale(0.0f);
    counting("Late", ActionState::WhenEnabled, [](PimAction& a) { a.DelayInAction = 0.5f; });
    advance(3.0);
    EXPECT_EQ(fired, 0);
    eng::Time::setTimeScale(1.0f);
    // The wait is still whole when time starts again, and 0.6 is enough to cover its 0.5.
    advance(0.6);
    EXPECT_EQ(fired, 1);
}

TEST_F(PimActionTest, ADelayedActionIsDroppedWhenItsObjectIsDeactivated) {
    // Waits for a script call so that switching the object back on does not begin a new wait. With
    // WhenEnabled, a firing after the reactivation would prove nothing.
    PimAction* a = counting("Late", ActionState::ScriptCall, [](PimAction& p) {
        p.ScriptName = "late";
        p.DelayInAction = 0.5f;
    });
    PimEvents::raiseActionCall("late");
    // Leaves the wait at 0.2 of 0.5. Being switched off must cancel it: neither the second spent
    // inactive nor the one after the return may complete it.
    advance(0.2);
    a->gameObject()->setActive(false);
    advance(1.0);
    a->gameObject()->setActive(true);
    advance(1.0);
    EXPECT_EQ(fired, 0);

    // One that fires on its own deactivation has nothing left to wait on.
    PimAction* onOff = counting("Leaving", ActionState::WhenDisabled, [](PimAction& p) { p.DelayInAction = 0.5f; });
    onOff->gameObject()->setActive(false);
    onOff->gameObject()->setActive(true);
    advance(1.0);
    EXPECT_EQ(fired, 0);
    // The firing has to be dropped quietly, so the log must hold no line with "routine" in it.
    EXPECT_FALSE(eng::Log::contains("routine"));
}

// --- Targets and tasks ---------------------------------------------------------------------

TEST_F(PimActionTest, TargetsAreFoundByTheFindMethod) {
    // Two objects share the tag, and the one created first is expected, so the lookup must have a
    // settled order.
    GameObject* first = GameObject::create("Gate");
    first->setTag("Finish");
    GameObject::create("Gate2")->setTag("Finish");
    GameObject* box = GameObject::create("Box");
    // One action is used for the whole test and AssaginTarget is called directly. Each step thus
    // starts with the target the previous one left, which matters for the steps that keep it or
    // clear it.
    PimAction* a = GameObject::create("Finder")->addComponent<PimAction>();

    a->findMethod = TargetFindMedhtod::byTag;
    a->value = "Finish";
    a->AssaginTarget();
    EXPECT_EQ(a->Target.get(), first);
    a->findMethod = TargetFindMedhtod::byName;
    a->value = "Box";
    a->AssaginTarget();
    EXPECT_EQ(a->Target.get(), box);
    // The contact methods look nothing up and leave Target alone, since a contact has filled it in
    // beforehand. The box found by name is still there after both.
    for (TargetFindMedhtod kept : {TargetFindMedhtod::byCollision, TargetFindMedhtod::byTriggered}) {
        a->findMethod = kept;
        a->AssaginTarget();
        EXPECT_EQ(a->Target.get(), box);
    }
    a->findMethod = TargetFindMedhtod::thisObject;
    a->AssaginTarget();
    EXPECT_EQ(a->Target.get(), a->gameObject());
    // A failed lookup clears the box's successor too: keeping the old target would make a task act
    // on an object that no longer matches.
    a->findMethod = TargetFindMedhtod::byName;
    a->value = "Nobody";
    a->AssaginTarget();
    EXPECT_EQ(a->Target.get(), nullptr);
}

// The task to run on a box with a child named "Peg", and the state expected one frame after a
// single firing. The box's activity and the two ping counts are not looked at when boxAlive is
// false.
struct ObjectTaskRow {
    const char* what;
    TaskType task;
    const char* functionName;
    bool boxStartsActive;
    int boxPings;
    int pegPings;
    bool boxActive;
    bool boxAlive;
    bool moverAlive;
};

void PrintTo(const ObjectTaskRow& r, std::ostream* os) { *os << r.what; }

class ObjectTask : public PimActionTest, public ::testing::WithParamInterface<ObjectTaskRow> {};

TEST_P(ObjectTask, ActsOnTheTarget) {
    const ObjectTaskRow& r = GetParam();
    GameObject* box = GameObject::create("Box");
    auto* boxPinged = box->addComponent<Pinged>();
    // Parented to the box, so a broadcast reaches it and a plain message does not.
    auto* pegPinged = GameObject::create("Peg", box->transform())->addComponent<Pinged>();
    box->setActive(r.boxStartsActive);
    // The scene points the action at the box (find methods only see active objects).
    PimAction* a = onBox(r.task, [&](PimAction& p) {
        p.functionName = r.functionName;
        // Set by hand and kept by the find method on the next line, which replaces the lookup by
        // name from onBox. The Activate row depends on this, because its box is inactive and a
        // lookup would not see it.
        p.Target = box;
        p.findMethod = TargetFindMedhtod::byCollision;
    });
    // A handle turns false once its object is destroyed, while a plain pointer would dangle and
    // could not be tested.
    eng::Handle<GameObject> boxHandle = box, mover = a->gameObject();

    a->PimEvent();
    // Gives a destroy task a frame to finish before the handles are read.
    step();
    // Fatal on purpose: if the box's fate is not the expected one, the plain pointers used below
    // may no longer be valid.
    ASSERT_EQ(static_cast<bool>(boxHandle), r.boxAlive);
    EXPECT_EQ(static_cast<bool>(mover), r.moverAlive);
    if (!r.boxAlive) return;
    EXPECT_EQ(box->activeSelf(), r.boxActive);
    EXPECT_EQ(boxPinged->pings, r.boxPings);
    EXPECT_EQ(pegPinged->pings, r.pegPings);
}

// The message rows differ in reach: SendMessage pings 1 and 0, BroadCastMessage 1 and 1, and an
// unknown name 0 and 0 without an error. The AddCoins row carries "Ping" as well, to show that a
// function name alone does not send anything.
INSTANTIATE_TEST_SUITE_P(
    PimAction, ObjectTask,
    ::testing::Values(ObjectTaskRow{"Activate", TaskType::Activate, "", false, 0, 0, true, true, true},
                      ObjectTaskRow{"Deactivate", TaskType::Deactivate, "", true, 0, 0, false, true, true},
                      ObjectTaskRow{"SendMessageReachesTheTargetOnly", TaskType::SendMessage, "Ping", true, 1, 0, true, true, true},
                      ObjectTaskRow{"BroadCastMessageReachesTheChildrenToo", TaskType::BroadCastMessage, "Ping", true, 1, 1, true, true, true},
                      ObjectTaskRow{"AMessageNobodyHasIsFine", TaskType::BroadCastMessage, "Pong", true, 0, 0, true, true, true},
                      ObjectTaskRow{"DestroyTarget", TaskType::DestroyTarget, "", true, 0, 0, true, false, true},
                      ObjectTaskRow{"DestroyThisObject", TaskType::DestroyThisObject, "", true, 0, 0, true, true, false},
                      ObjectTaskRow{"SoundsCoinsAndScoreDoNothing", TaskType::AddCoins, "Ping", true, 0, 0, true, true, true}),
    [](const ::testing::TestParamInfo<ObjectTaskRow>& info) { return std::string(info.param.what); });

TEST_F(PimActionTest, TasksWithoutATargetDoNothing) {
    const TaskType targeted[] = {TaskType::Activate,   TaskType::Deactivate,    TaskType::SendMessage,
                                 TaskType::BroadCastMessage, TaskType::DestroyTarget, TaskType::SetPosition,
                                 TaskType::SetRotation, TaskType::SetScale, TaskType::SetTransfrom,
                                 TaskType::Translate, TaskType::Rotate};
    for (TaskType task : targeted) {
        // "Nobody" matches no object, so the lookup leaves the target empty. The other fields get
        // values that would show if a task fell back on the action's own object: it would be
        // pinged, moved, scaled or switched off.
        PimAction* a = onBox(task, [](PimAction& p) {
            p.value = "Nobody";
            p.functionName = "Ping";
            p.position = {1, 2, 3};
            p.rotation = {0, 90, 0};
            p.Scale = {2, 2, 2};
        });
        auto* own = a->gameObject()->addComponent<Pinged>();
        eng::Handle<GameObject> mover = a->gameObject();
        a->PimEvent();
        step();
        // Must hold before the handle is used below. The message names the task by number, as the
        // loop has no trace of its own.
        ASSERT_TRUE(mover) << static_cast<int>(task);
        EXPECT_TRUE(mover->activeSelf());
        EXPECT_EQ(own->pings, 0);
        EXPECT_EQ(mover->transform()->position(), glm::vec3(0.0f));
        EXPECT_EQ(mover->transform()->localScale(), glm::vec3(1.0f));
    }
}

TEST_F(PimActionTest, BoundEventsWithoutBoundActionDoNothing) {
    // The call is given a name and raised for real, so the test goes through the normal firing
    // path and not around it.
    PimAction* a = GameObject::create("Quiet")->addComponent<PimAction>([](PimAction& p) {
        p.SelectionState = ActionState::ScriptCall;
        p.ScriptName = "quiet";
        p.SelectionActionType = ActionType::BoundEvents;
        p.selectedTask = TaskType::Deactivate;  // not run: bound events run the bound calls only
        // An empty entry in the list has to be passed over; calling it would be an error.
        p.BoundAction.push_back(nullptr);
    });
    PimEvents::raiseActionCall("quiet");
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

// --- Transform tasks -----------------------------------------------------------------------

struct Pose {
    // World values taken before the task, which the checks for Translate and Rotate need, since
    // their result depends on where the box started.
    glm::vec3 position;
    glm::quat rotation;
};

// Three different numbers, so swapped axes would be noticed.
const glm::vec3 kPosition{4, 5, 6};
const glm::vec3 kRotation{90, 0, 0};
const glm::vec3 kScale{3, 3, 3};

// A quaternion and its negative describe the same rotation, with a dot product of 1 or -1. The
// absolute value accepts both.
void expectSameRotation(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << "rotations differ";
}
// World values pass through the parent's rotation and scale and pick up rounding errors, so they
// are compared within a tolerance.
void expectNear(const glm::vec3& a, const glm::vec3& b) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << "axis " << i;
}

struct TransformRow {
    const char* what;
    TaskType task;
    bool isLocal;
    // Receives the box after the task together with its earlier world pose. The absolute tasks
    // ignore the pose.
    std::function<void(const Transform& box, const Pose& before)> check;
};

void PrintTo(const TransformRow& r, std::ostream* os) { *os << r.what; }

class TransformTask : public PimActionTest, public ::testing::WithParamInterface<TransformRow> {};

// isLocal set means world space; cleared means the object's own (local) space.
TEST_P(TransformTask, UsesTheSpaceIsLocalNames) {
    const TransformRow& r = GetParam();
    // A turned, scaled and moved parent, so world and local values differ.
    GameObject* rig = GameObject::create("Rig");
    rig->transform()->setPosition({10, 0, 0});
    rig->transform()->setEulerAngles({0, 90, 0});
    rig->transform()->setLocalScale({2, 2, 2});
    GameObject* box = GameObject::create("Box", rig->transform());
    box->transform()->setLocalPosition({1, 2, 3});
    box->transform()->setLocalEulerAngles({0, 0, 30});
    // Taken once the parent and the local pose are complete, and before the task runs. Any earlier
    // and the relative checks would start from the wrong place.
    const Pose before{box->transform()->position(), box->transform()->rotation()};

    // Each row gets all three values, whichever task it runs, and the task picks the ones it
    // needs.
    PimAction* a = onBox(r.task, [&](PimAction& p) {
        p.isLocal = r.isLocal;
        p.position = kPosition;
        p.rotation = kRotation;
        p.Scale = kScale;
    });
    a->PimEvent();
    // No frame is stepped in between, so the task has to be applied by the time PimEvent returns.
    r.check(*box->transform(), before);
}

// Placed after kRotation in the same source file, which guarantees that kRotation is initialised
// first.
const glm::quat kTurn = Transform::fromEuler(kRotation);

// For the two Rotate rows the order of the product decides the axes: the turn on the left of the
// old rotation acts about the world axes, on the right about the object's own. SetScale gives the
// same result for both flags, because it writes the local scale either way.
INSTANTIATE_TEST_SUITE_P(
    PimAction, TransformTask,
    ::testing::Values(
        TransformRow{"SetPositionInWorld", TaskType::SetPosition, true,
                     [](const Transform& t, const Pose&) { expectNear(t.position(), kPosition); }},
        TransformRow{"SetPositionInLocal", TaskType::SetPosition, false,
                     [](const Transform& t, const Pose&) {
                         EXPECT_EQ(t.localPosition(), kPosition);
                         // Guards against a world write that passes as a local one. The parent
                         // doubles sizes, so a local height of 5 becomes 10 in the world, already
                         // 5 units away from kPosition.
                         EXPECT_GT(glm::length(t.position() - kPosition), 1.0f);
                     }},
        TransformRow{"SetRotationInWorld", TaskType::SetRotation, true,
                     [](const Transform& t, const Pose&) { expectSameRotation(t.rotation(), kTurn); }},
        TransformRow{"SetRotationInLocal", TaskType::SetRotation, false,
                     [](const Transform& t, const Pose&) {
                         expectSameRotation(t.localRotation(), kTurn);
                         // The parent adds a quarter turn, which brings the dot product to cos
                         // 45°, about 0.71. A value near 1 would mean the rotation had been set in
                         // world space.
                         EXPECT_LT(std::abs(glm::dot(t.rotation(), kTurn)), 0.99f);
                     }},
        TransformRow{"SetScaleWritesTheLocalScale", TaskType::SetScale, true,
                     [](const Transform& t, const Pose&) { EXPECT_EQ(t.localScale(), kScale); }},
        TransformRow{"SetScaleWritesTheLocalScaleEitherWay", TaskType::SetScale, false,
                     [](const Transform& t, const Pose&) { EXPECT_EQ(t.localScale(), kScale); }},
        TransformRow{"SetTransfromInWorld", TaskType::SetTransfrom, true,
                     [](const Transform& t, const Pose&) {
                         expectNear(t.position(), kPosition);
                         expectSameRotation(t.rotation(), kTurn);
                         EXPECT_EQ(t.localScale(), kScale);
                     }},
        TransformRow{"SetTransfromInLocal", TaskType::SetTransfrom, false,
                     [](const Transform& t, const Pose&) {
                         EXPECT_EQ(t.localPosition(), kPosition);
                         expectSameRotation(t.localRotation(), kTurn);
                         EXPECT_EQ(t.localScale(), kScale);
                     }},
        TransformRow{"TranslateAlongWorldAxes", TaskType::Translate, true,
                     [](const Transform& t, const Pose& b) { expectNear(t.position(), b.position + kPosition); }},
        TransformRow{"TranslateAlongOwnAxes", TaskType::Translate, false,
                     [](const Transform& t, const Pose& b) {
                         // The offset is turned by the box's world rotation but not stretched by
                         // the parent's scale: a length of 4 along its own x axis stays 4 in the
                         // world.
                         expectNear(t.position(), b.position + b.rotation * kPosition);
                     }},
        TransformRow{"RotateAboutWorldAxes", TaskType::Rotate, true,
                     [](const Transform& t, const Pose& b) { expectSameRotation(t.rotation(), kTurn * b.rotation); }},
        TransformRow{"RotateAboutOwnAxes", TaskType::Rotate, false,
                     [](const Transform& t, const Pose& b) { expectSameRotation(t.rotation(), b.rotation * kTurn); }}),
    [](const ::testing::TestParamInfo<TransformRow>& info) { return std::string(info.param.what); });

}  // namespace
