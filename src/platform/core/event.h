// Multicast event channels with the usual sender-and-arguments signature. Subscribers are called
// in subscription order. Components subscribe with Component::listen: such a subscription
// belongs to the component and is dropped when it is torn down, so a channel that outlives a
// scene never calls into a dead object. Subscribing or unsubscribing (itself or others) while the
// channel is being raised is safe: removals take effect at once, additions from the next raise.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace eng {

struct EventArgs {};
class Component;
class EventChannel;

namespace detail {
// The channel no longer exists: the component forgets it (defined with Component).
void channelGone(Component* owner, EventChannel* channel);
}  // namespace detail

// What a component needs to drop its subscriptions without knowing the channel's argument type.
class EventChannel {
public:
    virtual ~EventChannel() = default;
    virtual void dropOwner(const Component* owner) = 0;
};

template <class Args = EventArgs>
class Event : public EventChannel {
public:
    using Thunk = void (*)(void* target, void* sender, const Args& args);

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() override {
        for (Entry& e : mEntries)
            if (!e.dead && e.owner) detail::channelGone(e.owner, this);
    }

    // Subscribes `target->Method(sender, args)` for a target that unsubscribes itself. The same
    // pair twice is called twice, like a multicast delegate.
    template <auto Method, class T>
    void subscribe(T* target) {
        add(Entry{target, &memberThunk<Method, T>, nullptr, {}, nullptr, false});
    }
    template <auto Method, class T>
    void unsubscribe(T* target) {
        removeLast([&](const Entry& e) { return e.target == target && e.call == &memberThunk<Method, T>; });
    }
    // Plain function subscribers: fn(target, sender, args).
    void subscribe(void* target, Thunk fn) { add(Entry{target, &plainThunk, fn, {}, nullptr, false}); }
    void unsubscribe(void* target, Thunk fn) {
        removeLast([&](const Entry& e) { return e.target == target && e.call == &plainThunk && e.fn == fn; });
    }
    // Removes every subscription of `target`.
    void unsubscribeAll(const void* target) {
        for (Entry& e : mEntries)
            if (e.target == target) e.dead = true;
        compact();
    }

    // Owned subscriptions; use Component::listen and Component::unlisten rather than these.
    template <class T>
    void addOwned(T* target, Component* owner, void (T::*method)(void*, const Args&)) {
        Entry e{target, &ownedThunk<T>, nullptr, {}, owner, false};
        static_assert(sizeof(method) <= sizeof(e.member), "member pointer too large");
        std::memcpy(e.member, &method, sizeof(method));
        add(e);
    }
    template <class T>
    bool removeOwned(T* target, void (T::*method)(void*, const Args&)) {
        return removeLast([&](const Entry& e) {
            return e.target == target && e.call == &ownedThunk<T> && std::memcmp(e.member, &method, sizeof(method)) == 0;
        });
    }
    void dropOwner(const Component* owner) override {
        for (Entry& e : mEntries)
            if (e.owner == owner) e.dead = true;
        compact();
    }

    bool hasSubscribers() const {
        for (const Entry& e : mEntries)
            if (!e.dead) return true;
        return false;
    }
    std::size_t subscriberCount() const {
        std::size_t n = 0;
        for (const Entry& e : mEntries) n += e.dead ? 0 : 1;
        return n;
    }

    void raise(void* sender = nullptr, const Args& args = Args{}) {
        ++mRaising;
        const std::size_t n = mEntries.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (mEntries[i].dead) continue;
            const Entry e = mEntries[i];
            e.call(e, sender, args);
        }
        --mRaising;
        compact();
    }

    // Drops every subscription (owned ones included: their components are told).
    void clear() {
        for (Entry& e : mEntries) {
            if (!e.dead && e.owner) detail::channelGone(e.owner, this);
            e.dead = true;
        }
        compact();
    }

private:
    struct Entry;
    using Call = void (*)(const Entry& e, void* sender, const Args& args);
    struct Entry {
        void* target;
        Call call;
        Thunk fn;
        alignas(void*) unsigned char member[2 * sizeof(void*)];
        Component* owner;
        bool dead;
    };

    template <auto Method, class T>
    static void memberThunk(const Entry& e, void* sender, const Args& args) {
        (static_cast<T*>(e.target)->*Method)(sender, args);
    }
    static void plainThunk(const Entry& e, void* sender, const Args& args) { e.fn(e.target, sender, args); }
    template <class T>
    static void ownedThunk(const Entry& e, void* sender, const Args& args) {
        void (T::*method)(void*, const Args&);
        std::memcpy(&method, e.member, sizeof(method));
        (static_cast<T*>(e.target)->*method)(sender, args);
    }

    void add(const Entry& e) { mEntries.push_back(e); }
    // Like a delegate: removes the last matching subscription only.
    template <class Match>
    bool removeLast(Match match) {
        for (std::size_t i = mEntries.size(); i-- > 0;) {
            Entry& e = mEntries[i];
            if (!e.dead && match(e)) {
                e.dead = true;
                compact();
                return true;
            }
        }
        return false;
    }
    void compact() {
        if (mRaising > 0) return;
        mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return e.dead; }),
                       mEntries.end());
    }

    std::vector<Entry> mEntries;
    int mRaising = 0;
};

}  // namespace eng
