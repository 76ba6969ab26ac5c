/*
 * Rounds numbers, draws weighted ids, and turns directions and number lists into engine types.
 */
#include "core/util/math_util.h"

namespace wk {

float MathUtil::NumberRound(float value, int decimals) {
    const double scale = std::pow(10.0, std::max(decimals, 0));
    return static_cast<float>(std::nearbyint(value * scale) / scale);
}

int MathUtil::GetRandomWithWeightCfg(std::span<const Configs::Array<int>> pairs) {
    if (pairs.empty()) return -1;
    int sum = 0;
    for (const auto& pair : pairs) sum += pair.ValueOr(1, 0);
    // With weights 2 and 3 the draw is 0 to 5: 0, 1 and 2 pick the first pair, 3 to 5 the second.
    int left = Random::Global().Range(0, sum + 1);
    for (const auto& pair : pairs) {
        if (pair.size() < 2) continue;
        left -= pair[1];
        if (left <= 0) return pair[0];
    }
    return -1;
}

Quat MyUtils::RotateToTargetRot(Vec3 direction) {
    // Drops z first; a direction without x and y counts as up and gives no turn.
    return AngleAxis(SignedAngle(Vec2(kUp), NoZeroNormalize(Vec2(direction))), kForward);
}

Vec3 MyUtils::ArrayToVector3(std::span<const float> numbers) {
    if (numbers.size() < 3) throw Error("A vector needs three numbers");
    return {numbers[0], numbers[1], numbers[2]};
}

}  // namespace wk
