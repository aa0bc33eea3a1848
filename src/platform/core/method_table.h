// Methods a component class offers to calls by name (delayed calls, send-message, animation
// events, UI tasks). Each class lists them once with ENG_METHODS; lookups walk the class's table
// and then its bases'. Only methods without arguments can be called by name.
//
// Code names a method with ENG_NAME(Class, Method) or, inside the class, ENG_SELF(Method): both
// fail to compile when the method does not exist, and carry the literal name used at run time.
// Names that come from data (animation events, UI tasks) are MethodName::fromData.
#pragma once
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string_view>
#include <type_traits>

namespace eng {

class Component;

class MethodName {
public:
    template <auto Member>
    static consteval MethodName checked(const char* name) {
        static_assert(std::is_member_function_pointer_v<decltype(Member)>, "not a method");
        return MethodName(name);
    }
    // A name read from data or wired before its method is written: checked only at run time.
    static constexpr MethodName fromData(std::string_view name) { return MethodName(name); }

    constexpr std::string_view view() const { return mName; }
    constexpr bool operator==(const MethodName& o) const { return mName == o.mName; }

private:
    constexpr explicit MethodName(std::string_view name) : mName(name) {}
    std::string_view mName;
};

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

#define ENG_NAME(Class, name) (::eng::MethodName::checked<&Class::name>(#name))
#define ENG_SELF(name) ENG_NAME(std::remove_cvref_t<decltype(*this)>, name)

// Lists the class's callable methods: ENG_METHODS(GameController, eng::Component,
//     ENG_METHOD(GameController, GenerateObstacles), ...). Base must be the class's base
// component class, so lookups fall through to its table.
#define ENG_METHODS(Class, Base, ...)                                                    \
    static const ::eng::MethodTable& staticMethodTable() {                               \
        static_assert(std::is_base_of_v<Base, Class> && !std::is_same_v<Base, Class>,     \
                      "ENG_METHODS: " #Base " is not a base of " #Class);                 \
        static_assert(std::is_base_of_v<::eng::Component, Base>,                          \
                      "ENG_METHODS: " #Base " is not a component class");                 \
        static const ::eng::MethodEntry entries[] = {__VA_ARGS__};                        \
        static const ::eng::MethodTable table{entries, std::size(entries),                 \
                                              &Base::staticMethodTable()};                \
        return table;                                                                     \
    }                                                                                     \
    const ::eng::MethodTable* methodTable() const override { return &staticMethodTable(); }
