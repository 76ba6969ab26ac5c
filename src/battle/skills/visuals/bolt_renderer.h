#pragma once

#include "engine/base/random.h"
#include "engine/render/line_renderer.h"

namespace wk {

/// A crackling arc with a white core between two points of its node. Without `jag` it is a straight beam.
/// It keeps its shape when the node is stretched along y; its width follows the node's x scale.
class BoltRenderer final : public RibbonRenderer {
public:
    void OnEnable() override;
    void Draw(DrawList& list) override;

    Vec2 from{0, 0};
    Vec2 to{0, 1};
    Color color;
    float width = 0.3f;
    /// How far it strays sideways, in world units.
    float jag = 0.3f;
    /// Seconds after it is switched on. It thins out over its lifetime; with 0 it stays.
    float delay = 0;
    float lifetime = 0;

private:
    double enabledAt_ = 0;
    uint64_t seed_ = 0;
};

}  // namespace wk
