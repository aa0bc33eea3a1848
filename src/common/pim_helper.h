// Small shared helpers: random indices and shuffles on the game's one generator, a random point
// in a box, and a routine that waits game time and then calls back.
#pragma once
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/random.h"
#include "platform/core/routine.h"

class PimHelper {
public:
    // A uniformly random index in [0, size); 0 for an empty array.
    template <class Array>
    static int GetRandomNumberFromArray(const Array& objects) {
        return eng::Random::range(0, static_cast<int>(std::size(objects)));
    }

    // Forward Fisher-Yates: for each i pick j in [i, n) and swap.
    template <class T>
    static void randomizeList(std::vector<T>& AllObjects) {
        randomizeRange(AllObjects.data(), AllObjects.size());
    }
    template <class T, std::size_t N>
    static void randomizeArray(T (&AllObjects)[N]) {
        randomizeRange(AllObjects, N);
    }

    // Waits `time` seconds of game time, then calls `callback` once. Start it on a component:
    // startCoroutine(PimHelper::waitThenCallback(3.0f, [this] { ... })).
    template <class Callback>
    static eng::Routine waitThenCallback(float time, Callback callback) {
        co_await eng::WaitSeconds{time};
        callback();
    }

private:
    template <class T>
    static void randomizeRange(T* items, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = static_cast<std::size_t>(eng::Random::range(static_cast<int>(i), static_cast<int>(n)));
            std::swap(items[i], items[j]);
        }
    }
};
