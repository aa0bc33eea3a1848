// Methods a component class offers to calls by name (delayed calls, send-message, animation
// events, UI tasks). Each class lists them once with ENG_METHODS; lookups walk the class's table
// and then its bases'. Only methods without arguments can be called by name.
#pragma once
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string_view>

namespace eng {

class Component;

struct MethodEntry {
    const char* name;
    void (*call)(Component*);
};

struct MethodTable {
    const MethodEntry* entries = nullptr;
    std::size_t count = 0;
    const MethodTable* base = nullptr;

    // The entry named `name` in this table or a base's; nullptr when none.
    const MethodEntry* find(std::string_view name) const {
        for (const MethodTable* t = this; t; t = t->base)
            for (std::size_t i = 0; i < t->count; ++i)
                if (name == t->entries[i].name) return &t->entries[i];
        return nullptr;
    }
};

template <class T>
struct MemberClass;
template <class C, class R>
struct MemberClass<R (C::*)()> {
    using type = C;
};

template <auto M>
void methodThunk(Component* c) {
    using C = typename MemberClass<decltype(M)>::type;
    (static_cast<C*>(c)->*M)();
}

}  // namespace eng

#define ENG_METHOD(Class, name) ::eng::MethodEntry{#name, &::eng::methodThunk<&Class::name>}

// Lists the class's callable methods: ENG_METHODS(GameController, eng::Component,
//     ENG_METHOD(GameController, GenerateObstacles), ...)
#define ENG_METHODS(Class, Base, ...)                                                    \
    static const ::eng::MethodTable& staticMethodTable() {                               \
        static const ::eng::MethodEntry entries[] = {__VA_ARGS__};                        \
        static const ::eng::MethodTable table{entries, std::size(entries),                 \
                                              &Base::staticMethodTable()};                \
        return table;                                                                     \
    }                                                                                     \
    const ::eng::MethodTable* methodTable() const override { return &staticMethodTable(); }
