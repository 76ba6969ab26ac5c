#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace wk {

/// An 8-bit colour with premultiplied alpha.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    /// Premultiplied, rounded to the nearest byte. Inline, since every corner of every quad asks for one.
    static Pixel From(const Color& color) {
        const float alpha = color.a < 0 ? 0 : color.a > 1 ? 255 : color.a * 255;
        return {Byte(color.r * alpha), Byte(color.g * alpha), Byte(color.b * alpha), Byte(alpha)};
    }
    /// A channel from 0 to 255, rounded and held within that range.
    static std::uint8_t Byte(float value) {
        return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value + 0.5f);
    }
    bool operator==(const Pixel&) const = default;
};

/// A rectangle of whole pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// A picture in memory, top row first.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int width, int height);

    /// Reads a PNG or JPEG file's bytes; nothing if they are damaged or the picture is unreasonably large.
    static std::optional<Bitmap> Decode(std::string_view bytes);
    static std::optional<Bitmap> FromSvg(std::string_view svg, int width, int height);

    Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool Empty() const { return pixels.empty(); }

    Bitmap Resized(int newWidth, int newHeight) const;
    /// Paints `other` over this picture with its top left corner at (x, y).
    void Blend(const Bitmap& other, int x, int y);
    /// Paints `other` with its middle at `centre`, turned anticlockwise.
    void BlendRotated(const Bitmap& other, Vec2 centre, float degrees);
    void Tint(const Color& color);
    /// Turns every hue by `degrees` and scales the saturation.
    void Recolor(float degrees, float saturation);
    void FlipX();
    void FlipY();
    /// Throws if the file cannot be written.
    void SavePng(const std::string& path) const;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

}  // namespace wk
