/*
 * Bends linear progress into eased progress. A table holds just the "in" form of each curve, and
 * `ApplyEase` derives the other two by mirroring it, so the table must keep the order of the enum.
 */
#include "engine/tween/ease.h"

#include <array>

#include "engine/base/math.h"

namespace wk {
namespace {

// Time runs backwards through a falling bounce. `kGravity` is `kSpan` squared, so each arc is its
// peak less the squared distance from it, and neighbouring arcs meet at zero, as at x = 1 and x =
// 2.
float InBounce(float t) {
    constexpr float kGravity = 7.5625f;
    constexpr float kSpan = 2.75f;
    const float x = (1 - t) * kSpan;
    const auto arc = [x](float peakAt, float peak) {
        const float offset = (x - peakAt) / kSpan;
        return peak - kGravity * offset * offset;
    };
    if (x < 1) return arc(0, 1);
    if (x < 2) return arc(1.5f, 0.25f);
    return x < 2.5f ? arc(2.25f, 0.0625f) : arc(2.625f, 0.015625f);
}

constexpr float kOvershoot = 1.70158f;

// The "in" form of each curve, in the order of `Ease`.
constexpr std::array<float (*)(float), 10> kCurves = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * t - 10); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * 2 * kPi / 3); },
    [](float t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); },
    InBounce,
};

}  // namespace

float ApplyEase(Ease ease, float t) {
    // The ends return early because some curves miss them: the exponential gives about 0.001 at 0.
    if (ease == Ease::Linear || t <= 0 || t >= 1) return Clamp01(t);
    const int index = ToInt(ease) - 1;
    // `InOutQuad` is 6, so index 5 picks curve 1, form 2.
    const auto in = kCurves.at(index / 3);
    switch (index % 3) {
        case 0: return in(t);
        case 1: return 1 - in(1 - t);
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0 || t >= 1 || period <= 0) return Clamp01(t);
    const float swing = std::max(amplitude, 1.0f);
    // This shift makes the sine term -1 at t = 0, so the curve starts from 0.
    const float shift = amplitude < 1 ? period / 4 : period / (2 * kPi) * std::asin(1 / swing);
    return swing * std::exp2(-10 * t) * std::sin((t - shift) * 2 * kPi / period) + 1;
}

}  // namespace wk
