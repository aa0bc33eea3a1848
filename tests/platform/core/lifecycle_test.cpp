/*
 * Pins down the order in which components get their hooks and when objects can be found, updated
 * and counted. HookRecorder components append "object:hook" lines to one shared log, which the
 * tests compare with an exact list. Since that log outlives a single test, it is cleared before
 * each test and again before each table case. Frame-dependent hooks such as Start appear only
 * after a call to step.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "support/engine_fixture.h"
#include "support/hook_recorder.h"

using eng::GameObject;
using testsupport::hookLog;
using testsupport::HookRecorder;

namespace {

class Lifecycle : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hookLog().clear();
    }
};

// One row of the table: the action runs on a freshly reset engine, and expected is the whole log
// afterwards, so an extra hook fails the row just as a missing one does.
struct Case {
    const char* name;
    std::function<void(Lifecycle&)> action;
    std::vector<std::string> expected;
};

// Requests its own object's destruction from inside the update pass, so the object has to survive
// until that frame is over.
class DestroysItselfInUpdate : public eng::Component {
public:
    void Update() override { GameObject::destroy(gameObject()); }
};

TEST_F(Lifecycle, HooksFollowTheActionsInOrder) {
    const std::vector<Case> cases = {
        {"add to active object", [](Lifecycle&) { GameObject::create("a")->addComponent<HookRecorder>(); },
         {"a:Awake", "a:OnEnable"}},
        {"first frame starts it",
         [](Lifecycle& t) {
             GameObject::create("a")->addComponent<HookRecorder>();
             t.step();
         },
         {"a:Awake", "a:OnEnable", "a:Start"}},
        {"add to inactive object waits for activation",
         [](Lifecycle&) {
             GameObject* o = GameObject::create("a");
             o->setActive(false);
             o->addComponent<HookRecorder>();
             // The marker splits the log. Nothing stands before it in the expected list, which
             // proves that adding to an inactive object ran no hook.
             hookLog().push_back("--");
             o->setActive(true);
         },
         {"--", "a:Awake", "a:OnEnable"}},
        {"deactivate and reactivate",
         [](Lifecycle&) {
             GameObject* o = GameObject::create("a");
             o->addComponent<HookRecorder>();
             o->setActive(false);
             o->setActive(true);
         },
         {"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}},
        {"parent activation leaves inactive children alone",
         [](Lifecycle&) {
             GameObject* p = GameObject::create("p");
             p->setActive(false);
             GameObject* c1 = GameObject::create("c1", p->transform());
             GameObject* c2 = GameObject::create("c2", p->transform());
             // c2 is switched off by its own flag, c1 only through its parent. Activating p
             // therefore wakes p and then c1, while c2 logs nothing, not even Awake.
             c2->setActive(false);
             p->addComponent<HookRecorder>();
             c1->addComponent<HookRecorder>();
             c2->addComponent<HookRecorder>();
             p->setActive(true);
         },
         {"p:Awake", "p:OnEnable", "c1:Awake", "c1:OnEnable"}},
        {"disable component",
         [](Lifecycle&) {
             auto* r = GameObject::create("a")->addComponent<HookRecorder>();
             r->setEnabled(false);
             r->setEnabled(true);
         },
         {"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}},
        {"destroy is deferred to the frame's end",
         [](Lifecycle& t) {
             GameObject* o = GameObject::create("a");
             o->addComponent<HookRecorder>();
             // The request does not cancel the pending Start: the frame that follows still runs
             // it, and only then come OnDisable and OnDestroy.
             GameObject::destroy(o);
             hookLog().push_back("--");
             t.step();
         },
         {"a:Awake", "a:OnEnable", "--", "a:Start", "a:OnDisable", "a:OnDestroy"}},
        {"destroy during update still ends the frame cleanly",
         [](Lifecycle& t) {
             GameObject* o = GameObject::create("a");
             o->addComponent<DestroysItselfInUpdate>();
             o->addComponent<HookRecorder>();
             // Three frames, though the object lasts for one: a second Start or OnDestroy in the
             // later frames would show up in the log.
             t.step(3);
         },
         {"a:Awake", "a:OnEnable", "a:Start", "a:OnDisable", "a:OnDestroy"}},
        {"start again while inactive: the next activation queues Start as for a new object",
         [](Lifecycle& t) {
             GameObject* a = GameObject::create("a");
             auto* r = a->addComponent<HookRecorder>();
             t.step();
             a->setActive(false);
             // Called while a is inactive, so Start is queued only at the reactivation below. By
             // then b has queued its own, which is why b:Start precedes a:Start. Awake is not
             // repeated.
             r->startAgain();
             GameObject::create("b")->addComponent<HookRecorder>();
             a->setActive(true);
             t.step(2);
         },
         {"a:Awake", "a:OnEnable", "a:Start", "a:OnDisable", "b:Awake", "b:OnEnable", "a:OnEnable", "b:Start",
          "a:Start"}},
        {"start again while active runs Start once more in the next frame",
         [](Lifecycle& t) {
             auto* r = GameObject::create("a")->addComponent<HookRecorder>();
             t.step();
             r->startAgain();
             // Two frames but only one more Start: the request is used up by the first of them.
             t.step(2);
         },
         {"a:Awake", "a:OnEnable", "a:Start", "a:Start"}},
        {"batched objects wake after the builder",
         [](Lifecycle&) {
             // Hooks are held back while batch is in scope. It ends with the lambda, after "built"
             // has been logged, and a wakes then.
             eng::World::Batch batch;
             GameObject* o = GameObject::create("a");
             o->addComponent<HookRecorder>();
             hookLog().push_back("built");
         },
         {"built", "a:Awake", "a:OnEnable"}},
    };
    for (const Case& c : cases) {
        // Reset comes before the clear, so that any hooks logged while the previous case's objects
        // are torn down are wiped too.
        eng::Engine::reset();
        hookLog().clear();
        c.action(*this);
        EXPECT_EQ(hookLog(), c.expected) << c.name;
    }
}

// Two frames count, two with the object inactive and two with the component disabled do not, and
// one last frame brings both counters to 3.
TEST_F(Lifecycle, InactiveObjectsAndDisabledComponentsGetNoUpdates) {
    GameObject* o = GameObject::create("a");
    auto* r = o->addComponent<HookRecorder>();
    step(2);
    EXPECT_EQ(r->updates, 2);
    o->setActive(false);
    step(2);
    // The object is made active again before the component is disabled, so the next two frames
    // test the component's own flag alone.
    r->gameObject()->setActive(true);
    r->setEnabled(false);
    step(2);
    EXPECT_EQ(r->updates, 2);
    r->setEnabled(true);
    step(1);
    EXPECT_EQ(r->updates, 3);
    EXPECT_EQ(r->lateUpdates, 3);
}

TEST_F(Lifecycle, DestroyedObjectsLeaveFindsAtOnceAndMemoryAtFrameEnd) {
    GameObject* parent = GameObject::create("parent");
    GameObject::create("child", parent->transform());
    EXPECT_EQ(eng::World::objectCount(), 2u);
    // Only the parent is named, yet the count drops from 2 to 0 at the frame's end because the
    // child goes with it. The name lookup fails at once, before any frame has run.
    GameObject::destroy(parent);
    EXPECT_EQ(GameObject::find("parent"), nullptr);
    step();
    EXPECT_EQ(eng::World::objectCount(), 0u);
    EXPECT_EQ(eng::World::componentCount(), 0u);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    GameObject* o = GameObject::create("a");
    GameObject::destroy(o, 0.5f);
    // The 0.5 s delay lies between the two checks, at 0.4 s and 0.6 s. Until it is due the object
    // can still be found by name.
    advance(0.4);
    EXPECT_NE(GameObject::find("a"), nullptr);
    advance(0.2);
    EXPECT_EQ(GameObject::find("a"), nullptr);
}

TEST_F(Lifecycle, FindsByNameTagTypeAndChild) {
    GameObject* root = GameObject::create("Root");
    GameObject* kid = GameObject::create("Kid", root->transform());
    GameObject* grand = GameObject::create("CameraTarget", kid->transform());
    kid->setTag("Player");
    GameObject* other = GameObject::create("Other");
    other->setTag("Player");
    auto* rec = grand->addComponent<HookRecorder>();

    EXPECT_EQ(GameObject::find("Kid"), kid);
    // A path given to GameObject::find starts at the root object's name, while Transform::find
    // below takes one relative to the transform it is called on and leaves "Root" out.
    EXPECT_EQ(GameObject::find("Root/Kid/CameraTarget"), grand);
    EXPECT_EQ(root->transform()->find("Kid/CameraTarget"), grand->transform());
    EXPECT_EQ(kid->transform()->find("Nope"), nullptr);
    // Two objects carry the tag; the single lookup gives kid, the one created first, and the list
    // version gives both.
    EXPECT_EQ(GameObject::findWithTag("Player"), kid);
    std::vector<GameObject*> tagged;
    GameObject::findGameObjectsWithTag("Player", tagged);
    EXPECT_EQ(tagged.size(), 2u);
    EXPECT_EQ(GameObject::findObjectOfType<HookRecorder>(), rec);
    EXPECT_EQ(root->getComponentInChildren<HookRecorder>(), rec);
    // The search upwards includes the object it starts from: rec sits on grand itself.
    EXPECT_EQ(grand->getComponentInParent<HookRecorder>(), rec);

    // Switching off kid hides grand as well, although grand's own flag stays true. Lookups skip it
    // from here on, unless the type search is passed true to include inactive objects.
    kid->setActive(false);
    EXPECT_EQ(GameObject::find("CameraTarget"), nullptr);
    EXPECT_EQ(GameObject::findObjectOfType<HookRecorder>(), nullptr);
    EXPECT_EQ(GameObject::findObjectOfType<HookRecorder>(true), rec);
    EXPECT_FALSE(grand->activeInHierarchy());
    EXPECT_TRUE(grand->activeSelf());
}

TEST_F(Lifecycle, SendAndBroadcastMessageReachEveryListedMethod) {
    GameObject* root = GameObject::create("r");
    root->addComponent<HookRecorder>();
    root->addComponent<HookRecorder>();
    GameObject::create("c", root->transform())->addComponent<HookRecorder>();
    // Drops the Awake and OnEnable lines of the three recorders, so that only messages are
    // compared below.
    hookLog().clear();
    // The return value counts the receivers: sendMessage reaches the two recorders on r itself,
    // broadcastMessage those two and the child's, and an unlisted name reaches 0.
    EXPECT_EQ(root->sendMessage(ENG_NAME(HookRecorder, Ping)), 2);
    EXPECT_EQ(root->broadcastMessage(ENG_NAME(HookRecorder, Pong)), 3);
    EXPECT_EQ(root->sendMessage(eng::MethodName::fromData("NotAMethod")), 0);
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"r:Ping", "r:Ping", "r:Pong", "r:Pong", "c:Pong"}));
}

}  // namespace
