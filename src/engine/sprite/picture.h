#pragma once

#include <functional>
#include <optional>

#include "engine/sprite/shape.h"

namespace wk {

/// The edges of a nine-sliced picture, which keep their size when it is stretched.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

/// Art that can be painted at any resolution.
struct Picture {
    static Picture FromShape(const Shape& shape);
    static Picture FromBitmap(Bitmap bitmap);

    /// In design units.
    Vec2 size{0};
    /// How far a shadow reaches beyond `size` on every side.
    float margin = 0;
    SliceBorder border = {};
    /// Paints `size` and the margin into a bitmap of the given dimensions.
    std::function<Bitmap(int width, int height)> paint = {};
    /// Set for a plain `Rect` shape, which is painted anew for each height so that its gradient stays even.
    std::optional<Shape> frame = {};
    /// The point that a `SpriteRenderer` puts at its node, from the bottom left (0) to the top right (1).
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

}  // namespace wk
