// One seedable random generator for the whole game, so a seeded run repeats exactly.
// Integer ranges are half-open [min, max); float ranges are closed [min, max].
#pragma once
#include <cstdint>

namespace eng {

class Random {
public:
    static void initState(uint64_t seed);
    // Uniform in [min, max); returns min when max <= min.
    static int range(int min, int max);
    // Uniform in [min, max]; returns min when max <= min.
    static float range(float min, float max);
    // Uniform in [0, 1].
    static float value();
    static uint64_t nextBits();
    static void reset();
};

}  // namespace eng
