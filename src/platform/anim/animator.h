// Names used by animation (states, layers, parameters) are compared as 32-bit hashes.
// The hash is FNV-1a over the bytes of the name: stable across platforms and builds, and
// constexpr so game code can keep state hashes as constants. Collisions are reported when a
// controller is built, not resolved.
#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

class Animator {
public:
    // FNV-1a 32-bit hash of `text`; the value game code compares with a state's full-path hash.
    static constexpr uint32_t stringToHash(std::string_view text) noexcept {
        uint32_t hash = 2166136261u;
        for (char c : text) {
            hash ^= static_cast<uint8_t>(c);
            hash *= 16777619u;
        }
        return hash;
    }
};

}  // namespace eng
