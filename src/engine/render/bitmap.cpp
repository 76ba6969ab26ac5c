/*
 * Decodes PNG, JPEG and SVG data into premultiplied 8-bit pictures and edits them in memory. The
 * decoding paths meet in `FromSurface`, which multiplies the colours by alpha once; blending,
 * scaling, tinting and recolouring then work on premultiplied values, and `SavePng` divides the
 * alpha out again. Blends and filters gather float sums in `Sum` and round at the end through
 * `Pixel::Byte`, which also clamps. Failed decoding gives nothing, while a failed save throws.
 */
#include "engine/render/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/base/error.h"

namespace wk {
namespace {

constexpr int kMaxDecodedSide = 4096;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Adding 127 rounds to the nearest byte: channel 200 at alpha 128 is 25600, and 25727 / 255 gives
// 100.
std::uint8_t Scaled(int channel, int alpha) { return static_cast<std::uint8_t>((channel * alpha + 127) / 255); }

/// A weighted sum of pixels.
struct Sum {
    float r = 0, g = 0, b = 0, a = 0;

    void Add(const Pixel& pixel, float weight) {
        r += pixel.r * weight;
        g += pixel.g * weight;
        b += pixel.b * weight;
        a += pixel.a * weight;
    }
    Pixel Times(float factor) const {
        return {Pixel::Byte(r * factor), Pixel::Byte(g * factor), Pixel::Byte(b * factor), Pixel::Byte(a * factor)};
    }
};

// `over` is added whole, and `under` keeps the share that its alpha leaves. Red 128 at alpha 128
// over opaque red 200 gives 128 + 99.6, stored as 228.
void BlendPixel(Pixel& under, const Pixel& over) {
    if (over.a == 0) return;
    Sum sum;
    sum.Add(over, 1);
    sum.Add(under, 1 - over.a / 255.0f);
    under = sum.Times(1);
}

// Takes ownership of `loaded` and frees it on every path; null, from a failed loader, gives
// nothing.
std::optional<Bitmap> FromSurface(SDL_Surface* loaded) {
    const Surface surface(loaded, SDL_FreeSurface);
    if (!surface || std::max(surface->w, surface->h) > kMaxDecodedSide) return std::nullopt;
    const Surface rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return std::nullopt;
    Bitmap bitmap(rgba->w, rgba->h);
    Pixel* out = bitmap.pixels.data();
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows lie `pitch` bytes apart, which can be more than their pixels take.
        const auto* in = static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t{y} * rgba->pitch;
        for (int x = 0; x < bitmap.width; ++x, in += sizeof(Pixel)) {
            *out++ = {Scaled(in[0], in[3]), Scaled(in[1], in[3]), Scaled(in[2], in[3]), in[3]};
        }
    }
    return bitmap;
}

/// Scales the rows to `newWidth` with a tent filter and turns them into columns, so that two calls scale both ways.
Bitmap ScaleAndTranspose(const Bitmap& source, int newWidth) {
    Bitmap result(source.height, newWidth);
    const float step = static_cast<float>(source.width) / static_cast<float>(newWidth);
    // Enlarging blends the two nearest pixels; reducing widens the tent so that no source pixel is
    // skipped. From 400 to 100 pixels the step is 4 and the reach 3, so the first centre, 1.5,
    // draws on pixels 0 to 4.
    const float reach = std::max(1.0f, step * 0.75f);
    const Pixel* from = source.pixels.data();
    Pixel* to = result.pixels.data();
    for (int x = 0; x < newWidth; ++x) {
        const float centre = (x + 0.5f) * step - 0.5f;
        const int first = std::max(0, static_cast<int>(std::ceil(centre - reach)));
        const int last = std::min(source.width - 1, static_cast<int>(centre + reach));
        for (int y = 0; y < source.height; ++y) {
            Sum sum;
            float total = 0;
            for (int i = first; i <= last; ++i) {
                // At the borders part of the tent falls outside; dividing by the weights really
                // used keeps the edges from darkening.
                const float weight = reach - std::fabs(i - centre);
                sum.Add(from[y * source.width + i], weight);
                total += weight;
            }
            *to++ = sum.Times(1 / total);
        }
    }
    return result;
}

// Blends the four pixels around a point, with pixel centres at whole coordinates. Neighbours
// outside count as transparent, so edges fade: at x = -0.25 column 0 weighs 0.75.
Pixel Sample(const Bitmap& bitmap, float x, float y) {
    const int left = static_cast<int>(std::floor(x)), top = static_cast<int>(std::floor(y));
    Sum sum;
    for (int row = std::max(top, 0); row <= top + 1 && row < bitmap.height; ++row) {
        for (int column = std::max(left, 0); column <= left + 1 && column < bitmap.width; ++column) {
            sum.Add(bitmap.At(column, row), (1 - std::fabs(column - x)) * (1 - std::fabs(row - y)));
        }
    }
    return sum.Times(1);
}

}  // namespace

Bitmap::Bitmap(int width, int height)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

// The stream reads the caller's bytes in place. Data in neither format leaves the surface null,
// which gives nothing.
std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return std::nullopt;
    // Downloaded bytes reach these two decoders only.
    SDL_Surface* surface = IMG_isPNG(stream)   ? IMG_LoadPNG_RW(stream)
                           : IMG_isJPG(stream) ? IMG_LoadJPG_RW(stream)
                                               : nullptr;
    SDL_RWclose(stream);
    return FromSurface(surface);
}

std::optional<Bitmap> Bitmap::FromSvg(std::string_view svg, int width, int height) {
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!stream) return std::nullopt;
    std::optional<Bitmap> bitmap = FromSurface(IMG_LoadSizedSVG_RW(stream, width, height));
    SDL_RWclose(stream);
    if (!bitmap || (bitmap->width == width && bitmap->height == height)) return bitmap;
    // The loader keeps the proportions and rounds up, which can leave it a pixel off.
    if (std::abs(bitmap->width - width) > 1 || std::abs(bitmap->height - height) > 1)
        return bitmap->Resized(width, height);
    // One pixel off is mended by cropping or by repeating the last row or column, since resampling
    // would blur the drawing.
    Bitmap exact(width, height);
    for (int y = 0; y < height; ++y) {
        const Pixel* row = &bitmap->At(0, std::min(y, bitmap->height - 1));
        std::copy_n(row, std::min(width, bitmap->width), &exact.At(0, y));
        if (bitmap->width < width) exact.At(width - 1, y) = row[bitmap->width - 1];
    }
    return exact;
}

// An empty picture becomes a transparent one of the new size. Going from 400 by 300 to 100 by 50
// passes through a turned picture 300 wide and 100 high.
Bitmap Bitmap::Resized(int newWidth, int newHeight) const {
    if (Empty()) return {newWidth, newHeight};
    if (newWidth == width && newHeight == height) return *this;
    return ScaleAndTranspose(ScaleAndTranspose(*this, newWidth), newHeight);
}

void Bitmap::Blend(const Bitmap& other, int x, int y) {
    for (int row = std::max(0, -y); row < other.height && row + y < height; ++row) {
        for (int column = std::max(0, -x); column < other.width && column + x < width; ++column) {
            BlendPixel(At(column + x, row + y), other.At(column, row));
        }
    }
}

// Works backwards, so that no gaps open: each pixel here turns its offset from `centre` back into
// `other` and samples there. Adding (side - 1) / 2 moves from the middle to `Sample`'s
// coordinates.
void Bitmap::BlendRotated(const Bitmap& other, Vec2 centre, float degrees) {
    const float sin = std::sin(degrees * kDegToRad), cos = std::cos(degrees * kDegToRad);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
            BlendPixel(At(x, y), Sample(other, dx * cos - dy * sin + (other.width - 1) / 2.0f,
                                        dx * sin + dy * cos + (other.height - 1) / 2.0f));
        }
    }
}

void Bitmap::Tint(const Color& color) {
    for (Pixel& p : pixels) {
        p = {Pixel::Byte(p.r * color.r * color.a), Pixel::Byte(p.g * color.g * color.a),
             Pixel::Byte(p.b * color.b * color.a), Pixel::Byte(p.a * color.a)};
    }
}

void Bitmap::Recolor(float degrees, float saturation) {
    // A turn about the grey axis of the colour cube, with the distance from that axis scaled.
    const float cos = std::cos(degrees * kDegToRad) * saturation;
    const float sin = std::sin(degrees * kDegToRad) * saturation * std::numbers::inv_sqrt3_v<float>;
    // The three weights add up to 1, so greys stay put. At 120 degrees and saturation 1 they are
    // 0, 1 and 0: each channel takes the previous one's value, and red becomes green.
    const float rest = (1 - cos) / 3;
    for (Pixel& p : pixels) {
        const auto channel = [&](float own, float previous, float next) {
            return std::min(p.a, Pixel::Byte(own * (cos + rest) + previous * (rest + sin) + next * (rest - sin)));
        };
        p = {channel(p.r, p.b, p.g), channel(p.g, p.r, p.b), channel(p.b, p.g, p.r), p.a};
    }
}

void Bitmap::FlipX() {
    for (int y = 0; y < height; ++y) std::reverse(&At(0, y), &At(0, y) + width);
}

void Bitmap::FlipY() {
    for (int y = 0; y < height / 2; ++y) std::swap_ranges(&At(0, y), &At(0, y) + width, &At(0, height - 1 - y));
}

void Bitmap::SavePng(const std::string& path) const {
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (surface) {
        // PNG holds colours without alpha multiplied in, so it is divided out: 100 at alpha 128
        // becomes 199. Fully transparent pixels skip this, as they would divide by zero.
        std::ranges::transform(pixels, static_cast<Pixel*>(surface->pixels), [](const Pixel& p) {
            if (p.a == 0 || p.a == 255) return p;
            const float factor = 255.0f / p.a;
            return Pixel{Pixel::Byte(p.r * factor), Pixel::Byte(p.g * factor), Pixel::Byte(p.b * factor), p.a};
        });
    }
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        throw Error("Cannot write the picture " + path + ": " + SDL_GetError());
    }
}

}  // namespace wk
