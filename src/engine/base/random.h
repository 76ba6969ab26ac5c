#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/base/math.h"

namespace wk {

/// A small seedable generator that gives the same numbers in every build.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    /// For game rules. Anything that only changes looks uses `Cosmetic`, so that a battle repeats without a screen.
    static Random& Global();
    static Random& Cosmetic();
    /// Seeds both shared generators; until then they are seeded by the system.
    static void Seed(uint64_t seed);

    uint64_t Next();
    /// In [min, max); `min` when that is empty.
    int Range(int min, int max);
    /// In [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// In [0, 1].
    float Value();
    Vec2 InsideUnitCircle();

    template <class Items>
    void Shuffle(Items& items) {
        for (int i = static_cast<int>(std::size(items)) - 1; i > 0; --i) std::swap(items[i], items[Range(0, i + 1)]);
    }

private:
    uint64_t state_;
};

}  // namespace wk
