#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/texture_atlas.h"
#include "engine/sprite/sprite.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"

namespace wk {
namespace {

constexpr float kItalicShear = 0.2f;
constexpr float kMinPixelSize = 2;
constexpr float kMaxPixelSize = 256;
constexpr float kMaxOutlinePixels = 32;
/// Up to this size a glyph is rendered for the very pixels it covers; larger ones are scaled from a few sizes.
constexpr float kMaxExactPixelSize = 40;
/// Small glyphs are drawn on pixel rows but at quarters of a pixel across, so that rounding does not spread them
/// unevenly.
constexpr float kSteps = 4;
constexpr float kUnderlineDrop = 0.16f;
constexpr float kRuleThickness = 0.07f;
constexpr int kRecentBits = 8;
constexpr std::size_t kRecentGlyphs = std::size_t{1} << kRecentBits;
/// Spreads the ids of neighbouring characters over the recent glyphs' slots (the golden ratio's fraction of 2^64).
constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15;

struct CachedGlyph {
    AtlasRegion region;
    /// In pixels from the pen, y up.
    PixelRect bounds;
};

using GlyphId = std::uint64_t;

GlyphId IdOf(const GlyphKey& key) {
    const auto quarters = [](float pixels) { return static_cast<std::uint64_t>(pixels * 4); };
    return key.code | std::uint64_t{key.bold} << 24 | quarters(key.pixelSize) << 25 | quarters(key.outline) << 45 |
           quarters(key.shift) << 53;
}

const CachedGlyph& FindGlyph(TextureAtlas& atlas, const GlyphKey& key) {
    static std::unordered_map<GlyphId, CachedGlyph> cache;
    // The glyphs met lately, in front of the cache: the texts on screen draw the same few glyphs every frame, and
    // finding one among all costs a division.
    static std::array<std::pair<GlyphId, const CachedGlyph*>, kRecentGlyphs> recent{};
    static int generation = 0;
    if (std::exchange(generation, atlas.Generation()) != atlas.Generation()) {
        cache.clear();
        recent.fill({});
    }

    const GlyphId id = IdOf(key);
    auto& [recentId, recentGlyph] = recent[(id * kSpread) >> (64 - kRecentBits)];
    if (recentGlyph && recentId == id) return *recentGlyph;
    const auto [entry, added] = cache.try_emplace(id);
    if (added && !atlas.WantsPixels()) {
        entry->second = {atlas.White(0), {0, 0, CeilToInt(key.pixelSize), CeilToInt(key.pixelSize)}};
    } else if (added) {
        const GlyphImage image = Font::Render(key);
        const Bitmap& bitmap = image.bitmap;
        // An empty frame around the glyph keeps its edges smooth when it is scaled or turned.
        Bitmap framed(bitmap.width + 2, bitmap.height + 2);
        for (int y = 0; y < bitmap.height && !bitmap.Empty(); ++y) {
            std::copy_n(&bitmap.At(0, y), bitmap.width, &framed.At(1, y + 1));
        }
        entry->second = {atlas.Add(framed.width, framed.height, framed),
                         {image.left - 1, image.top - bitmap.height - 1, framed.width, framed.height}};
    }
    recentId = id;
    recentGlyph = &entry->second;
    return entry->second;
}

float RasterSize(float pixels) {
    if (pixels <= kMaxExactPixelSize) return std::max(kMinPixelSize, std::round(pixels * 2) / 2);
    return std::min(kMaxPixelSize, std::round(std::exp2(std::ceil(std::log2(pixels) * 4) / 4)));
}

/// As wide as the glyph, with its middle `ems` above the baseline.
Rect Band(const TextLayout::Glyph& glyph, Vec2 pen, float ems, float height) {
    return Rect::FromCenter({pen.x + glyph.advance / 2, pen.y + glyph.size * ems}, {glyph.advance, height});
}

/// Draws one coat of a text: its shadow, its outline or its face.
struct Coat {
    DrawList& list;
    TextureAtlas& atlas;
    const TextPaint& paint;
    Vec2 origin;
    float outline;
    /// The one colour of a shadow or outline; none for the face.
    std::optional<Color> flat;
    /// The last size asked for and its raster's: a text's glyphs mostly share one size.
    mutable float lastPixels = -1;
    mutable float lastRaster = 0;

    void DrawGlyph(const TextLayout::Glyph& glyph, Vec2 pen) const {
        pen = pen + origin;
        if (glyph.sprite) {
            if (!flat) DrawPicture(glyph, pen);
        } else if (glyph.code > U' ') {
            DrawCharacter(glyph, pen);
        }
        if (glyph.strike) DrawRule(glyph, pen, Font::kMiddle);
        if (glyph.underline) DrawRule(glyph, pen, -kUnderlineDrop);
    }

    /// The colour `ems` above the baseline.
    Color ColorAt(const TextLayout::Glyph& glyph, float ems) const {
        Color color = flat ? *flat : glyph.color.value_or(paint.color);
        if (flat || glyph.color) {
            color.a *= paint.color.a;
        } else if (paint.gradientTo) {
            color = Lerp(color, *paint.gradientTo, std::clamp(Font::kMiddle + 0.5f - ems, 0.0f, 1.0f));
            color.a = paint.color.a;
        }
        return color * paint.tint;
    }

    void DrawCharacter(const TextLayout::Glyph& glyph, Vec2 pen) const {
        const float pixels = glyph.size * list.PixelsPerUnit();
        if (pixels != lastPixels) {
            lastPixels = pixels;
            lastRaster = RasterSize(pixels);
        }
        const float raster = lastRaster;
        const bool exact = pixels >= kMinPixelSize && pixels <= kMaxExactPixelSize;
        const float unit = exact ? 1 / list.PixelsPerUnit() : glyph.size / raster;
        const float grow = std::min(kMaxOutlinePixels, std::ceil(outline / unit * 4) / 4);
        float shift = 0;
        if (exact) {
            const Vec2 snapped = list.SnapToPixel(pen);
            // The part of a pixel that snapping took off, as a step of the glyph's own, from 0 up.
            const float steps = std::round((pen.x - snapped.x) / unit * kSteps);
            shift = (steps < 0 ? steps + kSteps : steps) / kSteps;
            pen = {steps < 0 ? snapped.x - unit : snapped.x, snapped.y};
        }
        const CachedGlyph& cached = FindGlyph(atlas, {glyph.code, glyph.bold, raster, grow, shift});
        const PixelRect& b = cached.bounds;
        const float slant = glyph.italic ? kItalicShear : 0;
        const float left = pen.x + (b.x + b.y * slant) * unit, bottom = pen.y + b.y * unit;
        const Rect rect{{left, bottom}, {left + b.width * unit, bottom + b.height * unit}};
        Paint coat{.color = ColorAt(glyph, (b.y + b.height) / raster), .grey = paint.grey};
        if (paint.gradientTo) coat.gradientTo = ColorAt(glyph, b.y / raster);
        list.DrawRegion(cached.region, rect, coat, rect.Height() * slant);
    }

    void DrawPicture(const TextLayout::Glyph& glyph, Vec2 pen) const {
        const float height = glyph.advance * glyph.sprite->Size().y / glyph.sprite->Size().x;
        list.DrawSprite(*glyph.sprite, Band(glyph, pen, Font::kMiddle, height),
                        {.color = Color{1, 1, 1, paint.color.a} * paint.tint, .grey = paint.grey});
    }

    void DrawRule(const TextLayout::Glyph& glyph, Vec2 pen, float ems) const {
        const float thickness = std::max(glyph.size * kRuleThickness, 1 / list.PixelsPerUnit()) + 2 * outline;
        list.FillRect(Band(glyph, pen, ems, thickness), {.color = ColorAt(glyph, ems), .grey = paint.grey});
    }
};

}  // namespace

void TextLayout::Draw(DrawList& list, Vec2 origin, const TextPaint& paint) const {
    if (glyphs_.empty() || paint.color.a * paint.tint.a <= 0 || !(list.PixelsPerUnit() > 0)) return;
    const auto draw = [&](const Coat& coat) {
        for (const Line& line : lines_) {
            const float middle = line.top - line.height / 2;
            const Rect reach{origin + Vec2(line.left, middle) - line.size,
                             origin + Vec2(line.left + line.width, middle) + line.size};
            if (!list.IsVisible(reach)) continue;
            for (std::size_t i = line.first; i < line.end; ++i) {
                coat.DrawGlyph(glyphs_[i], {line.left + glyphs_[i].x, middle - line.size * Font::kMiddle});
            }
        }
    };
    TextureAtlas& atlas = Graphics::Atlas();
    if (paint.shadowOffset.x != 0 || paint.shadowOffset.y != 0) {
        draw({list, atlas, paint, origin + paint.shadowOffset, paint.outlineWidth, paint.shadowColor});
    }
    if (paint.outlineWidth > 0) draw({list, atlas, paint, origin, paint.outlineWidth, paint.outlineColor});
    draw({list, atlas, paint, origin, 0, std::nullopt});
}

}  // namespace wk
