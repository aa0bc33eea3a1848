// Sprite names to sprite atlas ids for the UI. The window backend sets the resolver once (it owns
// the atlas); without one every name is -1 (a plain colour rectangle), which is what headless
// runs draw. Unknown names give -1 and one warning each.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class UiSprites {
public:
    using Resolver = std::function<int(std::string_view)>;

    // Installs the name lookup (an empty one removes it); cached ids are looked up again.
    static void setResolver(Resolver resolver);
    static bool hasResolver() { return static_cast<bool>(sResolver); }
    // The atlas id of `name`; -1 for an empty name, no resolver, or an unknown name (warned once).
    static int resolve(std::string_view name);
    // Changes whenever the resolver does, so sprite references know to look up again.
    static uint32_t generation() { return sGeneration; }
    // Drops the resolver and the warned names (run by Engine::reset).
    static void reset();

private:
    static inline Resolver sResolver;
    static inline uint32_t sGeneration = 1;
    static inline std::vector<std::string> sWarned;
};

}  // namespace eng
