/*
 * Builds the tweens that move, turn, scale, shake and punch a node. Most go through `FromStart`,
 * which records the property when the tween begins and then computes each value from that record
 * and the progress, so errors do not add up from frame to frame. Shakes and punches are lists of
 * fading offsets that `Swing` plays as legs, while paths are lines of points walked by distance.
 */
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace wk {
namespace {

constexpr auto kSetScale = static_cast<void (Node::*)(Vec3)>(&Node::SetLocalScale);

/// Calls `place` with the property's value at the start and the eased progress, and stores what it gives.
template <class Getter, class Setter, class Place>
Tween FromStart(const Ref<Node>& node, Getter get, Setter set, float duration, Place place) {
    // Both callbacks capture by value, so the start lives in shared storage: the second callback
    // writes it and the first reads it.
    const auto start = std::make_shared<Vec3>();
    return Tween::Progress(
               duration, [=](float t) { std::invoke(set, *node, place(*start, t)); },
               [=] { *start = std::invoke(get, *node); })
        .SetTarget(&*node);
}

template <class Getter, class Setter>
Tween AlongAxis(const Ref<Node>& node, Getter get, Setter set, int axis, float to, float duration) {
    return FromStart(node, get, set, duration, [=](Vec3 start, float t) {
        // Reads the property afresh and replaces one component, so the other axes keep whatever
        // else moves them, such as a second tween on another axis. The unclamped blend lets eases
        // overshoot the target.
        Vec3 position = std::invoke(get, *node);
        position[axis] = LerpUnclamped(start[axis], to, t);
        return position;
    });
}

// Gives the angles as start plus a share of the turn. `Add` takes the degrees as the turn itself,
// the other modes take them as the target. From 350 to 10 the plain difference is -340, which
// `Shortest` makes 20, so the angle ends at 370, the same heading.
auto Turn(Vec3 degrees, RotateMode mode) {
    return [=](Vec3 start, float t) {
        Vec3 turn = mode == RotateMode::Add ? degrees : degrees - start;
        if (mode == RotateMode::Shortest) {
            for (int axis = 0; axis < 3; ++axis) turn[axis] = DeltaAngle(0, turn[axis]);
        }
        return start + turn * t;
    };
}

/// Swings from the start through each offset and back to the start.
template <class Getter, class Setter>
Tween Swing(const Ref<Node>& node, Getter get, Setter set, float duration, std::vector<Vec3> offsets) {
    // The zeros at both ends make the motion leave from the start value and come back to it
    // exactly.
    offsets.insert(offsets.begin(), Vec3(0));
    offsets.emplace_back(0);
    const auto place = [offsets = std::move(offsets)](Vec3 start, float t) {
        const float along = Clamp01(t) * static_cast<float>(offsets.size() - 1);
        // At full progress `along` equals the number of legs, one past the last index, hence the
        // limit. Two offsets make three legs: progress 0.5 gives 1.5, the middle of the second
        // leg, which its own ease takes to 0.75.
        const size_t leg = std::min(static_cast<size_t>(along), offsets.size() - 2);
        return start + Lerp(offsets[leg], offsets[leg + 1], ApplyEase(Ease::OutQuad, along - static_cast<float>(leg)));
    };
    // Each leg is eased already; an ease over the whole would make the legs uneven in time.
    return FromStart(node, get, set, duration, place).SetEase(Ease::Linear);
}

/// One offset a swing, each weaker than the last.
template <class Offset>
std::vector<Vec3> FadingSwings(float duration, int vibrato, Offset offset) {
    // One leg is held back for the return to the start, and at least one swing remains however
    // short the time. A duration of 1 with vibrato 10 gives nine swings, weighted 1, 8/9 and so on
    // down to 1/9.
    const int count = std::max(Saturate(duration * static_cast<float>(vibrato)) - 1, 1);
    std::vector<Vec3> offsets;
    for (int i = 0; i < count; ++i)
        offsets.push_back(offset(i) * (1 - static_cast<float>(i) / static_cast<float>(count)));
    return offsets;
}

std::vector<Vec3> Shakes(float duration, Vec3 strength, int vibrato) {
    float heading = Random::Cosmetic().Range(0.0f, 360.0f);
    return FadingSwings(duration, vibrato, [&](int) {
        // A turn of 90 to 270 degrees sends each swing away from the last one's direction. The
        // offsets are drawn when the tween is built, not while it plays, and have no z part
        // whatever the strength.
        heading += Random::Cosmetic().Range(90.0f, 270.0f);
        return Vec3(Rotate(Vec2(1, 0), heading), 0) * strength;
    });
}

// Samples a curve that passes through all the points, which must not be empty. Each leg is shaped
// by the points on either side of it, and at the ends the outermost point stands in for its
// missing neighbour. Three points give 21 samples.
std::vector<Vec3> CatmullRom(const std::vector<Vec3>& points) {
    constexpr int kSamples = 10;
    const int last = static_cast<int>(points.size()) - 1;
    std::vector<Vec3> curve;
    for (int leg = 0; leg < last; ++leg) {
        const Vec3 a = points[std::max(leg - 1, 0)], b = points[leg], c = points[leg + 1];
        const Vec3 d = points[std::min(leg + 2, last)];
        for (int i = 0; i < kSamples; ++i) {
            const float t = static_cast<float>(i) / kSamples;
            curve.push_back(b + 0.5f * t *
                                    (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a))));
        }
    }
    // The legs sample only up to just before their end, so the final point is added here.
    curve.push_back(points.back());
    return curve;
}

// Goes by distance and not by point count, so speed does not depend on how the points are spaced.
// With legs of 3 and 1, progress 0.875 is a distance of 3.5, halfway along the second leg.
Vec3 AlongLine(const std::vector<Vec3>& line, float t) {
    float length = 0;
    for (size_t i = 1; i < line.size(); ++i) length += glm::distance(line[i - 1], line[i]);
    float left = length * t;
    for (size_t i = 1; i < line.size() && t < 1; ++i) {
        const float leg = glm::distance(line[i - 1], line[i]);
        // The strict comparison passes over a leg of no length once `left` is zero, so the
        // division never sees 0 / 0.
        if (left < leg) return Lerp(line[i - 1], line[i], left / leg);
        left -= leg;
    }
    return line.back();
}

}  // namespace

Tween Tween::Move(const Ref<Node>& node, Vec3 to, float duration) {
    return Property(node, &Node::Position, &Node::SetPosition, to, duration);
}

Tween Tween::LocalMove(const Ref<Node>& node, Vec3 to, float duration) {
    return Property(node, &Node::LocalPosition, &Node::SetLocalPosition, to, duration);
}

Tween Tween::MoveAxis(const Ref<Node>& node, int axis, float to, float duration) {
    return AlongAxis(node, &Node::Position, &Node::SetPosition, axis, to, duration);
}

Tween Tween::LocalMoveAxis(const Ref<Node>& node, int axis, float to, float duration) {
    return AlongAxis(node, &Node::LocalPosition, &Node::SetLocalPosition, axis, to, duration);
}

Tween Tween::Scale(const Ref<Node>& node, Vec3 to, float duration) {
    return Property(node, &Node::LocalScale, kSetScale, to, duration);
}

Tween Tween::Rotate(const Ref<Node>& node, Vec3 degrees, float duration, RotateMode mode) {
    return FromStart(node, &Node::EulerAngles, &Node::SetEulerAngles, duration, Turn(degrees, mode));
}

Tween Tween::LocalRotate(const Ref<Node>& node, Vec3 degrees, float duration, RotateMode mode) {
    return FromStart(node, &Node::LocalEulerAngles, &Node::SetLocalEulerAngles, duration, Turn(degrees, mode));
}

Tween Tween::Path(const Ref<Node>& node, std::vector<Vec3> points, float duration, bool curved) {
    const auto line = std::make_shared<std::vector<Vec3>>(std::move(points));
    const auto begin = [=] {
        // The path starts where the node is when the tween begins, unless the first point is
        // already there. This also ensures that the line has a point, which `CatmullRom` and
        // `AlongLine` rely on, so it must come before the smoothing.
        if (line->empty() || line->front() != node->Position()) line->insert(line->begin(), node->Position());
        if (curved) *line = CatmullRom(*line);
    };
    return Progress(duration, [=](float t) { node->SetPosition(AlongLine(*line, t)); }, begin).SetTarget(&*node);
}

Tween Tween::PunchScale(const Ref<Node>& node, Vec3 punch, float duration, int vibrato, float elasticity) {
    // Even swings go with the punch and odd ones against it, scaled by the elasticity. A punch of
    // 0.2 with elasticity 0.5 over three swings gives 0.2, about -0.067 and about 0.067 once
    // faded.
    const auto kick = [&](int swing) { return swing % 2 == 0 ? punch : -punch * elasticity; };
    return Swing(node, &Node::LocalScale, kSetScale, duration, FadingSwings(duration, vibrato, kick));
}

Tween Tween::ShakePosition(const Ref<Node>& node, float duration, Vec3 strength, int vibrato) {
    // Works on the local position, so the shake rides along with a moving parent.
    return Swing(node, &Node::LocalPosition, &Node::SetLocalPosition, duration, Shakes(duration, strength, vibrato));
}

Tween Tween::ShakeScale(const Ref<Node>& node, float duration, Vec3 strength, int vibrato) {
    return Swing(node, &Node::LocalScale, kSetScale, duration, Shakes(duration, strength, vibrato));
}

}  // namespace wk
