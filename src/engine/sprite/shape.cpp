/*
 * Paints a shape by computing a colour at pixel centres, in design units measured from the middle
 * with y down. `Paint` sends a glow to `ShadeGlow`, which fades by radius alone, and other kinds
 * to `Shade`. That one turns the signed distance from the outline into coverage, with an edge ramp
 * about one pixel wide, and stacks face, border and shadow in a `Layers`.
 */
#include "engine/sprite/shape.h"

#include <algorithm>
#include <cmath>

namespace wk {
namespace {

constexpr float kLipShade = 0.62f;
constexpr float kRimWidth = 3;
constexpr float kStarWaist = 0.5f;

/// A premultiplied colour being built up from back to front.
struct Layers {
    float r = 0, g = 0, b = 0, a = 0;

    void Add(const Color& color, float coverage) {
        const float alpha = color.a * coverage, keep = 1 - alpha;
        r = color.r * alpha + r * keep;
        g = color.g * alpha + g * keep;
        b = color.b * alpha + b * keep;
        a = alpha + a * keep;
    }
    Pixel ToPixel() const {
        const auto byte = [](float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); };
        return {byte(r), byte(g), byte(b), byte(a)};
    }
};

/// Distance to a figure of `points` tips, the first upwards, whose edges dip to `waist` times the radius between them.
float StarDistance(float x, float y, float radius, int points, float waist) {
    const float half = kPi / static_cast<float>(points);
    // Folds the angle from straight up into half a tip's sector, so one edge stands for them all:
    // with five tips, 50 degrees becomes min(50, 72 - 50) = 22.
    float angle = std::fmod(std::abs(std::atan2(x, -y)), 2 * half);
    angle = std::min(angle, 2 * half - angle);
    const float length = std::hypot(x, y);
    const float px = length * std::sin(angle), py = length * std::cos(angle) - radius;
    // The edge runs from the tip, which is the origin here, to the dip; the cross product below is
    // negative on the middle's side.
    const float ex = radius * waist * std::sin(half), ey = radius * waist * std::cos(half) - radius;
    const float along = Clamp01((px * ex + py * ey) / (ex * ex + ey * ey));
    return std::copysign(std::hypot(px - ex * along, py - ey * along), ex * py - ey * px);
}

/// Signed distance from the shape's edge, negative inside; the point is measured from its middle, y down.
float Distance(const Shape& shape, float x, float y) {
    const float halfWidth = shape.size.x / 2, halfHeight = shape.size.y / 2;
    const float half = halfWidth < halfHeight ? halfWidth : halfHeight;
    const float radius = shape.radius < half ? shape.radius : half;
    if (shape.kind == ShapeKind::Rect) {
        // Measured from the corner's centre: in a 100 by 60 rect of radius 10, the point (50, 0)
        // gives dx 10 and dy -20, hence distance 0.
        const float dx = std::fabs(x) - halfWidth + radius, dy = std::fabs(y) - halfHeight + radius;
        return (dx > 0 && dy > 0 ? std::hypot(dx, dy) : dx > dy ? dx : dy) - radius;
    }
    // Squeezes the longer axis so that the figure can be measured in a square; distances along
    // that axis shrink with it.
    x *= half / halfWidth;
    y *= half / halfHeight;
    const auto figure = [&](int points, float waist) {
        // Shrinking by the radius first and growing by it here rounds the tips.
        return StarDistance(x, y, half - radius, points, waist) - radius;
    };
    // This waist puts each dip on the straight line between two tips, 0.5 for a triangle.
    const auto polygon = [&](int sides) { return figure(sides, std::cos(kPi / static_cast<float>(sides))); };
    switch (shape.kind) {
        case ShapeKind::Triangle: return polygon(3);
        case ShapeKind::Diamond: return polygon(4);
        case ShapeKind::Hexagon: return polygon(6);
        case ShapeKind::Star: return figure(5, kStarWaist);
        default: return std::hypot(x, y) - half;
    }
}

Pixel ShadeGlow(const Shape& shape, float x, float y) {
    const float out = Clamp01(std::hypot(2 * x / shape.size.x, 2 * y / shape.size.y));
    Layers layers;
    // The colour reaches `fillTo` halfway out, where coverage is 0.75 * 0.5 = 0.375; at the rim it
    // is zero.
    layers.Add(LerpUnclamped(shape.fill, shape.fillTo.value_or(shape.fill), Clamp01(out * 2)),
               (1 - out * out) * (1 - out));
    return layers.ToPixel();
}

Color FaceColor(const Shape& shape, float x, float y, float scale) {
    const float down = Clamp01(y / shape.size.y + 0.5f);
    Color face = shape.fillTo ? LerpUnclamped(shape.fill, *shape.fillTo, down) : shape.fill;
    // Tests the face's edge at a shifted height: a look upwards finds the lit top rim, a look
    // downwards the lip.
    const auto outsideWhenMoved = [&](float dy) {
        return Clamp01((Distance(shape, x, y + dy) + shape.borderWidth) * scale + 0.5f);
    };
    if (shape.gloss > 0 && down < 0.5f) {
        const float light = 0.22f - down * 0.28f + 0.45f * outsideWhenMoved(-kRimWidth);
        face = LerpUnclamped(face, {1, 1, 1, face.a}, shape.gloss * light);
    }
    if (shape.lip > 0) {
        face = LerpUnclamped(face, {face.r * kLipShade, face.g * kLipShade, face.b * kLipShade, face.a},
                             outsideWhenMoved(shape.lip));
    }
    return face;
}

Pixel Shade(const Shape& shape, float x, float y, float scale) {
    const float distance = Distance(shape, x, y);
    const float inside = Clamp01(0.5f - distance * scale);
    Layers layers;
    if (inside > 0) {
        const float face = Clamp01(0.5f - (distance + shape.borderWidth) * scale);
        // The face covers all of `inside`, border included, so that the border blends over it: at
        // face 0.5 an opaque pair stays opaque instead of dropping to 0.75.
        if (face > 0) layers.Add(FaceColor(shape, x, y, scale), inside);
        if (face < inside) {
            const float down = Clamp01(y / shape.size.y + 0.5f);
            layers.Add(LerpUnclamped(shape.border, shape.borderTo.value_or(shape.border), down), inside - face);
        }
    }
    if (shape.shadow > 0 && inside < 1) {
        // Full under the lowered outline, fading to zero `shadow` units away; at half that reach,
        // squaring leaves 0.25.
        const float near = Clamp01(1 - Distance(shape, x, y - shape.shadowDrop) / shape.shadow);
        layers.Add(shape.shadowColor, near * near * (1 - inside));
    }
    return layers.ToPixel();
}

}  // namespace

Bitmap Shape::Paint(int width, int height) const {
    Bitmap bitmap(width, height);
    const float stepX = (size.x + 2 * Margin()) / static_cast<float>(width);
    const float stepY = (size.y + 2 * Margin()) / static_cast<float>(height);
    for (int row = 0; row < height; ++row) {
        const float y = (static_cast<float>(row) + 0.5f - static_cast<float>(height) / 2) * stepY;
        // Every shape is its own mirror image, so half a row is enough.
        for (int column = 0; column < (width + 1) / 2; ++column) {
            const float x = (static_cast<float>(column) + 0.5f - static_cast<float>(width) / 2) * stepX;
            const Pixel pixel =
                kind == ShapeKind::Glow ? ShadeGlow(*this, x, y) : Shade(*this, x, y, 1 / std::fmin(stepX, stepY));
            // With an odd width the middle column is its own mirror. Shading that differed between
            // left and right would be lost here.
            bitmap.At(column, row) = bitmap.At(width - 1 - column, row) = pixel;
        }
    }
    return bitmap;
}

}  // namespace wk
