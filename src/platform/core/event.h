// Multicast event channels with the usual sender-and-arguments signature. Subscribers are
// (object, member function) pairs or plain functions and are called in subscription order.
// Subscribing or unsubscribing (itself or others) while the channel is being raised is safe:
// removals take effect at once, additions from the next raise.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

struct EventArgs {};

template <class Args = EventArgs>
class Event {
public:
    using Thunk = void (*)(void* target, void* sender, const Args& args);

    // Subscribes `target->Method(sender, args)`. The same pair twice is called twice, like a
    // multicast delegate.
    template <auto Method, class T>
    void subscribe(T* target) {
        add(target, &memberThunk<Method, T>, reinterpret_cast<const void*>(&memberThunk<Method, T>));
    }
    template <auto Method, class T>
    void unsubscribe(T* target) {
        remove(target, reinterpret_cast<const void*>(&memberThunk<Method, T>));
    }
    // Plain function subscribers: fn(target, sender, args).
    void subscribe(void* target, Thunk fn) { add(target, fn, reinterpret_cast<const void*>(fn)); }
    void unsubscribe(void* target, Thunk fn) { remove(target, reinterpret_cast<const void*>(fn)); }
    // Removes every subscription of `target`.
    void unsubscribeAll(const void* target) {
        for (Entry& e : mEntries)
            if (e.target == target) e.dead = true;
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
            e.thunk(e.target, sender, args);
        }
        --mRaising;
        compact();
    }

    void clear() {
        for (Entry& e : mEntries) e.dead = true;
        compact();
    }

private:
    struct Entry {
        void* target;
        Thunk thunk;
        const void* key;
        bool dead;
    };

    template <auto Method, class T>
    static void memberThunk(void* target, void* sender, const Args& args) {
        (static_cast<T*>(target)->*Method)(sender, args);
    }

    void add(void* target, Thunk thunk, const void* key) { mEntries.push_back(Entry{target, thunk, key, false}); }
    void remove(const void* target, const void* key) {
        // Like a delegate: removes the last matching subscription only.
        for (std::size_t i = mEntries.size(); i-- > 0;) {
            Entry& e = mEntries[i];
            if (!e.dead && e.target == target && e.key == key) {
                e.dead = true;
                break;
            }
        }
        compact();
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
