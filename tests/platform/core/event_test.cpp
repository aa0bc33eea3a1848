/*
 * Tests event channels in two layers: plain subscriptions made from an object and a method, and
 * subscriptions owned by components, which end with their owner. Handlers append their name and
 * the event's value to a shared trail, so one comparison shows who ran, in what order and with
 * which arguments. Several cases change the subscriber list from inside a handler while a raise is
 * still going through it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "support/engine_fixture.h"

using eng::GameObject;

namespace {

struct Args {
    int value = 0;
};

// Filled by position in the tests: trail, name, channel, victim. The leaving handler needs the
// channel set, and the kicking one needs both channel and victim.
struct Listener {
    std::vector<std::string>* trail;
    std::string name;
    eng::Event<Args>* channel = nullptr;
    Listener* victim = nullptr;
    void onEvent(void*, const Args& a) { trail->push_back(name + std::to_string(a.value)); }
    void onEventLeave(void*, const Args& a) {
        trail->push_back(name + std::to_string(a.value));
        channel->unsubscribe<&Listener::onEventLeave>(this);
    }
    void onEventKick(void*, const Args& a) {
        trail->push_back(name + std::to_string(a.value));
        channel->unsubscribe<&Listener::onEvent>(victim);
    }
};

TEST(Event, RaisesInSubscriptionOrderWithSenderAndArguments) {
    std::vector<std::string> trail;
    eng::Event<Args> ch;
    EXPECT_FALSE(ch.hasSubscribers());
    Listener a{&trail, "a"}, b{&trail, "b"};
    ch.subscribe<&Listener::onEvent>(&a);
    ch.subscribe<&Listener::onEvent>(&b);
    EXPECT_TRUE(ch.hasSubscribers());
    int sender = 0;
    void* seen = nullptr;
    // The raw form pairs a target pointer with a plain function. Here the target is the address of
    // the local pointer, so the handler can store the sender there.
    ch.subscribe(&seen, [](void* target, void* s, const Args&) { *static_cast<void**>(target) = s; });
    ch.raise(&sender, Args{7});
    EXPECT_EQ(trail, (std::vector<std::string>{"a7", "b7"}));
    EXPECT_EQ(seen, &sender);
    ch.unsubscribe<&Listener::onEvent>(&a);
    // With no arguments given, the value is the default 0, hence b0.
    ch.raise();
    EXPECT_EQ(trail.back(), "b0");
    // The second listener and the raw subscription are left.
    EXPECT_EQ(ch.subscriberCount(), 2u);
}

TEST(Event, UnsubscribingWhileRaisingIsSafe) {
    std::vector<std::string> trail;
    eng::Event<Args> ch;
    // Subscription order matters here: the kicker stands before its victim, so the removal happens
    // while the victim's turn is still to come. The last listener shows that neither removal makes
    // the raise skip a neighbour.
    Listener leaver{&trail, "l", &ch}, victim{&trail, "v"}, kicker{&trail, "k", &ch, &victim}, last{&trail, "z"};
    ch.subscribe<&Listener::onEventLeave>(&leaver);
    ch.subscribe<&Listener::onEventKick>(&kicker);
    ch.subscribe<&Listener::onEvent>(&victim);
    ch.subscribe<&Listener::onEvent>(&last);
    ch.raise(nullptr, Args{1});
    // The leaver ran once and left; the victim was removed before its turn.
    EXPECT_EQ(trail, (std::vector<std::string>{"l1", "k1", "z1"}));
    trail.clear();
    ch.raise(nullptr, Args{2});
    EXPECT_EQ(trail, (std::vector<std::string>{"k2", "z2"}));
}

}  // namespace

// Subscriptions owned by components (Component::listen).
namespace {

// Records the call first and only then, if told to, destroys another component or loads a scene,
// so the trail shows the call whatever the handler brings down.
class Hearer : public eng::Component {
public:
    Hearer(std::string name, std::vector<std::string>* trail) : name(std::move(name)), trail(trail) {}
    void onEvent(void*, const Args& a) {
        trail->push_back(name + std::to_string(a.value));
        if (victim) GameObject::destroy(victim);
        // Kept as the last step, because the load may tear down this component along with its
        // scene, and no member may be touched after that.
        if (loadScene >= 0) eng::SceneManager::loadScene(loadScene);
    }
    void onOther(void*, const Args& a) { trail->push_back(name + "'" + std::to_string(a.value)); }

    std::string name;
    std::vector<std::string>* trail;
    eng::Component* victim = nullptr;  // removed by this handler
    int loadScene = -1;                // loaded at once by this handler
};

// Listens while enabled, like the game's OnEnable/OnDisable pairs.
class EnabledHearer : public Hearer {
public:
    // Static, so that it can be set before a component exists: OnEnable already needs it when the
    // component is added. It must stay valid until the component is gone.
    static inline eng::Event<Args>* channel = nullptr;
    using Hearer::Hearer;
    void OnEnable() override { listen(*channel, &EnabledHearer::onEvent); }
    void OnDisable() override { unlisten(*channel, &EnabledHearer::onEvent); }
};

class OwnedSubscription : public testsupport::EngineTest {
protected:
    Hearer* hearer(const std::string& name) {
        return GameObject::create(name)->addComponent<Hearer>(name, &trail);
    }
    // Hands over the trail and leaves it empty, so each check sees just the calls since the
    // previous one.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(trail);
        return out;
    }
    std::vector<std::string> trail;
    eng::Event<Args> channel;
};

TEST_F(OwnedSubscription, ListenAndUnlistenAddAndRemoveOneSubscriptionEach) {
    Hearer* a = hearer("a");
    Hearer* b = hearer("b");
    a->listen(channel, &Hearer::onEvent);
    a->listen(channel, &Hearer::onEvent);  // twice, called twice
    a->listen(channel, &Hearer::onOther);
    b->listen(channel, &Hearer::onEvent);
    EXPECT_EQ(a->listenCount(), 3u);
    channel.raise(nullptr, Args{1});
    EXPECT_EQ(take(), (std::vector<std::string>{"a1", "a1", "a'1", "b1"}));

    // Removes one of the two equal subscriptions, so the next raise still calls this method once.
    a->unlisten(channel, &Hearer::onEvent);
    EXPECT_EQ(a->listenCount(), 2u);
    b->unlisten(channel, &Hearer::onOther);  // never subscribed: nothing changes
    EXPECT_EQ(b->listenCount(), 1u);
    channel.raise(nullptr, Args{2});
    EXPECT_EQ(take(), (std::vector<std::string>{"a2", "a'2", "b2"}));

    // Same method, other component: b's unlisten leaves a's subscriptions alone.
    b->unlisten(channel, &Hearer::onEvent);
    channel.raise(nullptr, Args{3});
    EXPECT_EQ(take(), (std::vector<std::string>{"a3", "a'3"}));
    EXPECT_EQ(b->listenCount(), 0u);
}

TEST_F(OwnedSubscription, TearDownDropsEverySubscriptionLeft) {
    Hearer* a = hearer("a");
    Hearer* b = hearer("b");
    Hearer* c = hearer("c");
    for (Hearer* h : {a, b, c}) h->listen(channel, &Hearer::onEvent);
    a->listen(channel, &Hearer::onOther);
    // Destroys the whole object, while the next call removes a single component. Both ways must
    // drop the subscriptions: of the four made above, one remains.
    GameObject::destroy(a->gameObject());
    GameObject::destroy(b);  // the component alone
    step();
    EXPECT_EQ(channel.subscriberCount(), 1u);
    channel.raise(nullptr, Args{4});
    EXPECT_EQ(take(), (std::vector<std::string>{"c4"}));
}

TEST_F(OwnedSubscription, AChannelDestroyedFirstTellsItsListeners) {
    Hearer* a = hearer("a");
    // Held by pointer so that the test can end the channel while a component still listens to it.
    auto shortLived = std::make_unique<eng::Event<Args>>();
    a->listen(*shortLived, &Hearer::onEvent);
    a->listen(channel, &Hearer::onEvent);
    shortLived.reset();
    // The component forgets the destroyed channel by itself, going from two subscriptions to one;
    // otherwise its tear-down would unsubscribe from freed memory.
    EXPECT_EQ(a->listenCount(), 1u);
    channel.clear();  // clearing tells them too
    EXPECT_EQ(a->listenCount(), 0u);
    // Tear-down must not touch either channel (the sanitizers check the freed one).
    GameObject::destroy(a->gameObject());
    step();
    channel.raise(nullptr, Args{5});
    EXPECT_TRUE(take().empty());
}

TEST_F(OwnedSubscription, AListenerTornDownDuringARaiseIsSkippedAndLaterOnesStillRun) {
    Hearer* killer = hearer("k");
    Hearer* victim = hearer("v");
    Hearer* last = hearer("z");
    killer->victim = victim;
    // The killer subscribes first, so the victim is destroyed before its turn and must not be
    // called in this same raise.
    for (Hearer* h : {killer, victim, last}) h->listen(channel, &Hearer::onEvent);
    channel.raise(nullptr, Args{6});
    EXPECT_EQ(take(), (std::vector<std::string>{"k6", "z6"}));
    step();
    EXPECT_EQ(channel.subscriberCount(), 2u);
}

TEST_F(OwnedSubscription, ASceneLoadFromAHandlerEndsTheSceneListenersMidRaise) {
    // The loader's own scene goes, itself included; only a survivor hears the rest of the raise.
    eng::SceneManager::registerScene(0, "old", [this] {
        Hearer* loader = hearer("l");
        loader->loadScene = 1;
        loader->listen(channel, &Hearer::onEvent);
        hearer("v")->listen(channel, &Hearer::onEvent);
    });
    eng::SceneManager::registerScene(1, "new", [] {});
    Hearer* survivor = hearer("s");
    // Keeps the survivor through both loads: the one that builds the old scene and the one made
    // from the handler.
    GameObject::dontDestroyOnLoad(survivor->gameObject());
    ASSERT_TRUE(eng::SceneManager::loadScene(0));
    // Subscribed after the old scene's two listeners, so the raise must get past both of them,
    // gone by then, to reach this one.
    survivor->listen(channel, &Hearer::onEvent);
    channel.raise(nullptr, Args{7});
    EXPECT_EQ(take(), (std::vector<std::string>{"l7", "s7"}));
    step();
    EXPECT_EQ(channel.subscriberCount(), 1u);
}

TEST_F(OwnedSubscription, EnableAndDisablePairsListenOnlyWhileActive) {
    // Set before the component is added, because that is when it starts to listen.
    EnabledHearer::channel = &channel;
    GameObject* o = GameObject::create("e");
    auto* e = o->addComponent<EnabledHearer>("e", &trail);
    channel.raise(nullptr, Args{1});
    o->setActive(false);
    channel.raise(nullptr, Args{2});
    o->setActive(true);
    channel.raise(nullptr, Args{3});
    // The value 2 is absent because it was raised while the object was inactive. A single
    // subscription afterwards shows that enabling again did not add a duplicate.
    EXPECT_EQ(take(), (std::vector<std::string>{"e1", "e3"}));
    EXPECT_EQ(e->listenCount(), 1u);
    GameObject::destroy(o);
    step();
    EXPECT_FALSE(channel.hasSubscribers());
    // The static pointer outlives the fixture's channel and would be left dangling after this
    // test.
    EnabledHearer::channel = nullptr;
}

}  // namespace
