/*
 * Draws every number from one global state, so a run repeats only if the seed and the order of
 * draws match. Both range overloads and value go through nextBits. An empty range returns min
 * without a draw and leaves the sequence where it was.
 */
#include "platform/core/random.h"

namespace eng {
namespace {
// xoshiro256** seeded by splitmix64: small, fast and the same on every platform.
uint64_t s[4];
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
// Seeds during static initialization, because an all-zero state would yield 0 forever.
struct Init {
    Init() { Random::initState(12345); }
} gInit;
}  // namespace

void Random::initState(uint64_t seed) {
    uint64_t x = seed;
    for (auto& v : s) v = splitmix(x);
}

uint64_t Random::nextBits() {
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow int: -2000000000 to 2000000000 spans 4000000000.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(nextBits() % span));
}

float Random::range(float min, float max) {
    // Negated so that a NaN bound also returns min.
    if (!(max > min)) return min;
    return min + (max - min) * value();
}

float Random::value() {
    // 24 random bits over 2^24 - 1, so both ends can come up.
    return static_cast<float>(nextBits() >> 40) / 16777215.0f;
}

void Random::reset() { initState(12345); }

}  // namespace eng
