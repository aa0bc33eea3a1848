#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/event.h"

namespace {

struct Args {
    int value = 0;
};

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
    ch.subscribe(&seen, [](void* target, void* s, const Args&) { *static_cast<void**>(target) = s; });
    ch.raise(&sender, Args{7});
    EXPECT_EQ(trail, (std::vector<std::string>{"a7", "b7"}));
    EXPECT_EQ(seen, &sender);
    ch.unsubscribe<&Listener::onEvent>(&a);
    ch.raise();
    EXPECT_EQ(trail.back(), "b0");
    EXPECT_EQ(ch.subscriberCount(), 2u);
}

TEST(Event, UnsubscribingWhileRaisingIsSafe) {
    std::vector<std::string> trail;
    eng::Event<Args> ch;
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
