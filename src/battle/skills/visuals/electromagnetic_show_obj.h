#pragma once

#include "engine/render/line_renderer.h"

namespace wk {

/// The look of a wave: a tinted sector along its node's up axis, through which arcs run outwards. Its edges and arc
/// are drawn here, in place of the `left`, `right` and `center` parts of a template.
class ElectromagneticShowObj final : public RibbonRenderer {
public:
    /// Degrees to either side, and the radius.
    void SetAngle(float angle, float range);
    float Range() const { return range_; }

    void OnEnable() override;
    void Draw(DrawList& list) override;

    Color color;

private:
    std::vector<Vec3> Arc(float radius, float ripple, float phase) const;
    void DrawSector(DrawList& list, float radius, float alpha) const;

    float angle_ = 0;
    float range_ = 0;
    double enabledAt_ = 0;
};

}  // namespace wk
