/*
 * Parses colours, meets rays with planes, and measures and builds turns. Angles come in and go out
 * in degrees and become radians only around the trigonometric calls. Near-zero lengths and
 * near-parallel directions are caught before a division by them, and the callers of `Repeat` rely
 * on its half-open range.
 */
#include "engine/base/math.h"

#include <array>
#include <charconv>

namespace wk {
namespace {

constexpr float kTiny = 1e-6f;

constexpr std::pair<std::string_view, Color> kNamedColors[] = {
    {"white", Color::kWhite},         {"black", Color::kBlack},         {"clear", Color::kClear},
    {"grey", Color::kGray},           {"gray", Color::kGray},           {"red", Color::kRed},
    {"green", Color::kGreen},         {"blue", Color::kBlue},           {"yellow", Color::kYellow},
    {"orange", Color::Rgb(0xFF8000)}, {"purple", Color::Rgb(0xA020F0)}, {"cyan", Color::Rgb(0x00FFFF)},
};

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    for (const auto& [name, color] : kNamedColors) {
        if (name == text) return color;
    }
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    const size_t size = text.size();
    if (size != 3 && size != 4 && size != 6 && size != 8) return std::nullopt;
    // A short form has one digit a channel, scaled by 15 instead of 255: "#F80" gives 1, 8/15 and
    // 0, the same as "#FF8800". Without alpha digits the last channel keeps its initial 1.
    const size_t digits = size <= 4 ? 1 : 2;
    std::array<float, 4> channels{1, 1, 1, 1};
    for (size_t i = 0; i * digits < size; ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        // The parse stops at the first character that is not a hex digit, so ending early rejects
        // the text.
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
        channels[i] = value / (digits == 1 ? 15.0f : 255.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> Ray::HitPlane(Vec3 normal, Vec3 pointOnPlane) const {
    const float approach = glm::dot(direction, normal);
    if (std::abs(approach) < kTiny) return std::nullopt;
    // Measured in lengths of `direction`, which need not be a unit vector. A negative result lies
    // behind the origin.
    const float distance = glm::dot(pointOnPlane - origin, normal) / approach;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

float Repeat(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    // Rounding can lift a tiny negative value to `length` itself, and a zero length gives NaN;
    // both become 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float DeltaAngle(float from, float to) {
    // From 10 to 350 the difference wraps to 340 and becomes -20; exactly 180 stays positive.
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}

float Angle(Vec3 from, Vec3 to) {
    const float lengths = glm::length(from) * glm::length(to);
    // Rounding can push the cosine just past 1, where `acos` would give NaN.
    return lengths < kTiny ? 0 : std::acos(Clamp(glm::dot(from, to) / lengths, -1, 1)) * kRadToDeg;
}

float SignedAngle(Vec2 from, Vec2 to) {
    return std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)) * kRadToDeg;
}

Vec2 Rotate(Vec2 v, float degrees) {
    const float sine = std::sin(degrees * kDegToRad);
    const float cosine = std::cos(degrees * kDegToRad);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

Quat AngleAxis(float degrees, Vec3 axis) { return glm::angleAxis(degrees * kDegToRad, Normalized(axis)); }

Quat FromEuler(Vec3 degrees) {
    const Quat roll = glm::angleAxis(degrees.z * kDegToRad, Vec3(0, 0, 1));
    if (degrees.x == 0 && degrees.y == 0) return roll;
    return AngleAxis(degrees.y, Vec3(0, 1, 0)) * AngleAxis(degrees.x, Vec3(1, 0, 0)) * roll;
}

Vec3 ToEuler(const Quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // The third column is the turned z axis; its y falls as the pitch rises.
    const float sinPitch = Clamp(-m[2][1], -1, 1);
    // Looking straight up or down, yaw and roll turn about one axis: all of the turn goes to the yaw.
    const bool locked = std::abs(sinPitch) > 1 - kTiny;
    const float yaw = locked ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]);
    const float roll = locked ? 0 : std::atan2(m[0][1], m[1][1]);
    return {Repeat(std::asin(sinPitch) * kRadToDeg, 360), Repeat(yaw * kRadToDeg, 360), Repeat(roll * kRadToDeg, 360)};
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    const float cosine = glm::dot(from, to);
    // Adding 1 to the cosine halves the angle once normalised, so no trigonometry is needed. Near
    // -1 both parts vanish and leave no axis.
    if (cosine > kTiny - 1) return glm::normalize(Quat(1 + cosine, glm::cross(from, to)));
    // Opposite directions: any perpendicular axis will do, and z keeps a flat thing in its plane.
    return AngleAxis(180, std::abs(from.z) < kTiny ? kForward : glm::cross(from, kRight));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    const Vec3 right = Normalized(glm::cross(up, forward));
    // With `up` along `forward` there is no right axis, so the shortest turn from z is used.
    if (right == Vec3(0)) return FromToRotation(kForward, forward);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

}  // namespace wk
