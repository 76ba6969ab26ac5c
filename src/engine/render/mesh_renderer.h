#pragma once

#include "engine/base/enum.h"
#include "engine/render/renderer.h"

namespace wk {

/// Each fills the unit cube around the origin; the round ones stand upright.
WK_ENUM(MeshShape, Box, Sphere, Cylinder, Cone)

/// A solid of one colour, shaded by a fixed light from above. Models are trees of these.
class MeshRenderer final : public Renderer {
public:
    void Draw(DrawList& list) override;
    bool IsSolid() const override { return color.a >= 1; }

    MeshShape shape = MeshShape::Box;
    Vec3 size{1};
    Color color;
    /// Off for things that glow.
    bool lit = true;
};

}  // namespace wk
