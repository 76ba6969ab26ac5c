/*
 * Turns a shape or a bitmap into a picture whose painter holds its own source.
 */
#include "engine/sprite/picture.h"

#include <algorithm>

namespace wk {

Picture Picture::FromShape(const Shape& shape) {
    Picture picture{.size = shape.size, .margin = shape.Margin()};
    picture.paint = [shape](int width, int height) { return shape.Paint(width, height); };
    if (shape.kind == ShapeKind::Rect) {
        // Corner, border and lip must fit in the slice, or stretching would distort them.
        const float corner = std::max({shape.radius, shape.borderWidth + shape.lip, 2.0f});
        picture.border = {corner, corner, corner, corner};
        picture.frame = shape;
    }
    return picture;
}

Picture Picture::FromBitmap(Bitmap bitmap) {
    // The dimensions are read before the bitmap is moved into the painter.
    Picture picture{.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)}};
    picture.paint = [bitmap = std::move(bitmap)](int width, int height) { return bitmap.Resized(width, height); };
    return picture;
}

}  // namespace wk
