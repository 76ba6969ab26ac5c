/*
 * Tests rays and points against world-aligned boxes, and works out such a box for a collider whose
 * node may turn and scale. `WorldBounds` reads the node at each call, so a stored result goes
 * stale once the node moves.
 */
#include "engine/physics/box_collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/node.h"

namespace wk {
namespace {

constexpr float kTiny = 1e-6f;

}  // namespace

std::optional<float> Aabb::IntersectRay(const Ray& ray) const {
    float near = 0;
    float far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // A nearly parallel ray counts as parallel: the origin alone decides, and nothing is
        // divided by almost 0.
        if (std::abs(direction) < kTiny) {
            if (origin < min[axis] || origin > max[axis]) return std::nullopt;
            continue;
        }
        // The slab of this axis, entered and left.
        float enter = (min[axis] - origin) / direction;
        float leave = (max[axis] - origin) / direction;
        if (enter > leave) std::swap(enter, leave);
        // `near` starts at 0, so a box behind fails: from 0 along -1, planes at 2 and 4 give -4 to
        // -2, and 0 > -2.
        near = std::max(near, enter);
        far = std::min(far, leave);
        if (near > far) return std::nullopt;
    }
    return near;
}

float Aabb::SqrDistance(Vec3 point) const {
    const Vec3 gap = point - glm::clamp(point, min, max);
    return glm::dot(gap, gap);
}

Aabb BoxCollider::WorldBounds() const {
    const Vec3 half = size / 2.0f;
    // Starts inside out, so that the first corner sets both ends.
    Aabb bounds{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
        const Vec3 world = GetNode()->TransformPoint(center + sign * half);
        bounds.min = glm::min(bounds.min, world);
        bounds.max = glm::max(bounds.max, world);
    }
    return bounds;
}

}  // namespace wk
