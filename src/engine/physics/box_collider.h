#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wk {

/// A box aligned with the world's axes.
struct Aabb {
    Vec3 min{0}, max{0};

    /// The distance along the ray at which it enters the box, 0 from inside, if it does at all.
    std::optional<float> IntersectRay(const Ray& ray) const;
    /// 0 inside.
    float SqrDistance(Vec3 point) const;
};

/// A solid box in the 3D world, for ray and sphere tests. It turns and scales with its node; the tests see the
/// world-aligned box around it.
class BoxCollider final : public Component {
public:
    /// Where it is in the world right now: the box around its eight turned corners.
    Aabb WorldBounds() const;

    /// In the node's own space.
    Vec3 center{0};
    Vec3 size{1};
};

}  // namespace wk
