/*
 * Keeps two separate generators, so draws from one never shift the other's sequence; every draw
 * advances its generator's state through `Next`.
 */
#include "engine/base/random.h"

#include <random>

namespace wk {

Random& Random::Global() {
    static Random random(std::random_device{}());
    return random;
}

Random& Random::Cosmetic() {
    static Random random(std::random_device{}());
    return random;
}

void Random::Seed(uint64_t seed) {
    Global() = Random(seed);
    // The inverted seed gives the second generator a different start.
    Cosmetic() = Random(~seed);
}

uint64_t Random::Next() {
    // SplitMix64.
    uint64_t z = state_ += 0x9E3779B97F4A7C15;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since `max - min` can overflow an int.
    const auto span = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
    constexpr int kBits = 24;
    // A float holds 24 bits exactly; all ones gives exactly 1.
    return static_cast<float>(Next() >> (64 - kBits)) / static_cast<float>((1 << kBits) - 1);
}

Vec2 Random::InsideUnitCircle() {
    while (true) {
        const Vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

}  // namespace wk
