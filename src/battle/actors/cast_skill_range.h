#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace wk {

/// Shows how far a skill reaches, with the line renderer of its node. It is drawn whenever it is enabled.
class CastSkillRange : public Component {
public:
    void OnEnable() override { OnDraw(); }
    void OnDraw();

    /// At the line's start and end.
    Vec2 width{0.08f, 0.08f};

private:
    /// Relative to the node.
    virtual std::vector<Vec3> Points() const = 0;
};

/// A half circle above the node.
class CastSkillRangeCircle final : public CastSkillRange {
public:
    float radius = 0;
    int size = 36;  ///< The number of points.

private:
    std::vector<Vec3> Points() const override;
};

/// A level line across the field.
class CastSkillRangeRect final : public CastSkillRange {
public:
    float height = 0;

private:
    std::vector<Vec3> Points() const override;
};

}  // namespace wk
