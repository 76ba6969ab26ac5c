#pragma once

#include <optional>

#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/render/bitmap.h"

namespace wk {

/// `Glow` is a soft dot that fades from `fill` in the middle, through `fillTo`, to nothing.
WK_ENUM(ShapeKind, Rect, Circle, Diamond, Hexagon, Triangle, Star, Glow)

/// A frame, plate, badge or button face, described instead of drawn. A `Rect` stretches to any size.
struct Shape {
    ShapeKind kind = ShapeKind::Rect;
    Vec2 size{96, 96};
    /// Of the corners; more than half the height makes a pill.
    float radius = 0;
    Color fill{1, 1, 1, 1};
    /// Makes a gradient from `fill` at the top to this.
    std::optional<Color> fillTo = {};
    float borderWidth = 0;
    Color border{0, 0, 0, 1};
    std::optional<Color> borderTo = {};
    /// Strength, 0 to 1, of the sheen on the upper half and of the light along the top edge.
    float gloss = 0;
    /// Height of the darker lip along the bottom that makes a button look raised.
    float lip = 0;
    /// Blur radius of the drop shadow, which lies outside `size`.
    float shadow = 0;
    /// How far the shadow falls downwards; none makes it a halo.
    float shadowDrop = 0;
    Color shadowColor{0, 0, 0, 0.5f};

    /// How far the shadow reaches beyond the shape on every side.
    float Margin() const { return shadow > 0 ? shadow + shadowDrop : 0; }
    /// Paints `size` and the margin around it into a picture of the given dimensions.
    Bitmap Paint(int width, int height) const;
    bool operator==(const Shape&) const = default;
};

}  // namespace wk
