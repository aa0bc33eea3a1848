// Process-wide statics register their reset here once, when the program starts, so a test can put
// every one of them back whatever has run before it in the same process (Engine::reset runs them).
// In the game nothing calls these: what survives scene loads keeps surviving.
#pragma once
#include <cstddef>

namespace eng {

class StaticResets {
public:
    // Adds `fn` once (the same function again is ignored); returns true so it can initialise a static.
    static bool add(void (*fn)());
    static void runAll();
    static std::size_t count();
};

}  // namespace eng

#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)

// Registers a reset function for process-wide values (at namespace scope, in a header or a .cpp).
// Named by a counter, not the line: two headers may register on the same line number.
#define ENG_RESET_STATICS(fn) \
    [[maybe_unused]] static const bool ENG_CONCAT(engResetRegistered_, __COUNTER__) = ::eng::StaticResets::add(fn)

// A class-wide instance pointer (`Static`, `main`) that other components reach the class through.
// The class calls registerInstance() where it claims the pointer (its Awake or Start); the pointer
// is cleared when that instance is torn down, and by Engine::reset for tests.
#define ENG_STATIC_INSTANCE(Class, field)                                                     \
    static inline Class* field = nullptr;                                                     \
    [[maybe_unused]] static inline const bool field##ResetRegistered =                        \
        ::eng::StaticResets::add(+[] { Class::field = nullptr; });                            \
    void registerInstance() { field = this; }                                                 \
    void releaseInstance() override {                                                         \
        if (field == this) field = nullptr;                                                   \
    }
