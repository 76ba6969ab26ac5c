/*
 * Turns rectangles, sprites and meshes into clip-space vertices, indices and batches for one
 * render pass. `Begin` must come first, as it sets the view, the base clip and an identity
 * transform. Drawing calls then place their corners with the current transform, reserve a run of
 * indices, and append to the shared buffers; `Extend` joins a run to the last batch when texture,
 * clip and depth test match, so the order of calls decides the number of draw calls. `Pass`
 * finally lends those buffers out as spans.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/graphics.h"
#include "engine/render/render_texture.h"
#include "engine/sprite/sprite.h"

namespace wk {
namespace {

constexpr float kTurn = 2 * kPi;
constexpr int kHoleSegments = 64;
// The soft edge of a hole is this wide in local units, half of it on either side of the radius.
constexpr float kHoleFeather = 10;
constexpr int kMaxTilesAcross = 256;

// The steps of a quad that are marked `always_inline` run for each of the thousands of particles and pictures of a
// frame, where a call costs about as much as their work.

/// What `std::sin` and `std::cos` give, from one reduction of the angle: a particle's turn asks for both.
void SinCos(float radians, float& sin, float& cos) { ::sincosf(radians, &sin, &cos); }

/// `Pixel::From` with its four channels rounded and held at once: the same sums and limits, so the same bytes.
[[gnu::always_inline]] inline Pixel PremultipliedPixel(const Color& color) {
#if defined(__SSE2__)
    const float alpha = color.a < 0 ? 0 : color.a > 1 ? 255 : color.a * 255;
    // The fourth lane holds 1, so the product gives the alpha byte along with the colours. Colour
    // (1, 0.5, 0) at alpha 0.5 scales to 127.5, 63.75, 0 and 127.5, and ends as the bytes 128, 64,
    // 0, 128.
    const __m128 scaled = _mm_mul_ps(_mm_setr_ps(color.r, color.g, color.b, 1), _mm_set1_ps(alpha));
    const __m128 full = _mm_set1_ps(255), over = _mm_cmpgt_ps(scaled, full);
    const __m128 held = _mm_or_ps(_mm_and_ps(over, full), _mm_andnot_ps(over, _mm_add_ps(scaled, _mm_set1_ps(0.5f))));
    // Lanes below zero are blanked, and the half added above makes this truncation round to the
    // nearest.
    const __m128i channels = _mm_cvttps_epi32(_mm_andnot_ps(_mm_cmplt_ps(scaled, _mm_setzero_ps()), held));
    // Two narrowing packs, to 16 and then to 8 bits, leave the four channels in the low four bytes
    // in the order of `Pixel`. The values already lie from 0 to 255, so the packs' own limits
    // change nothing.
    const __m128i words = _mm_packs_epi32(channels, channels);
    return std::bit_cast<Pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    return Pixel::From(color);
#endif
}

#if defined(__SSE2__)
/// Writes the clip-space positions of four vertices, one to a lane, with their depth zero.
[[gnu::always_inline]] inline void StorePositions(Vertex* quad, __m128 x, __m128 y, __m128 w) {
    // Pairs up lanes into x0 y0 x1 y1 and 0 w0 0 w1, so that each store writes one vertex's x, y,
    // z and w. This relies on those four being the first, adjacent floats of `Vertex`.
    const __m128 xy01 = _mm_unpacklo_ps(x, y), xy23 = _mm_unpackhi_ps(x, y);
    const __m128 zw01 = _mm_unpacklo_ps(_mm_setzero_ps(), w), zw23 = _mm_unpackhi_ps(_mm_setzero_ps(), w);
    _mm_storeu_ps(&quad[0].x, _mm_movelh_ps(xy01, zw01));
    _mm_storeu_ps(&quad[1].x, _mm_movehl_ps(zw01, xy01));
    _mm_storeu_ps(&quad[2].x, _mm_movelh_ps(xy23, zw23));
    _mm_storeu_ps(&quad[3].x, _mm_movehl_ps(zw23, xy23));
}
#endif

[[gnu::always_inline]] inline Pixel VertexColor(const Color& color, bool additive) {
    Pixel pixel = PremultipliedPixel(color);
    // Under premultiplied blending, zero alpha takes nothing away from what lies beneath, so the
    // colour is purely added.
    if (additive) pixel.a = 0;
    return pixel;
}

/// The paint's colour at a point of `whole`.
[[gnu::always_inline]] inline Pixel ColorAt(const Paint& paint, const Rect& whole, float x, float y) {
    if (!paint.gradientTo) return VertexColor(paint.color, paint.additive);
    // A vertical gradient runs from the top down, with y pointing up: in a rectangle from 0 to
    // 100, y = 75 is a quarter of the way.
    const float along = paint.horizontal ? (x - whole.min.x) / whole.Width() : 1 - (y - whole.min.y) / whole.Height();
    return VertexColor(Lerp(paint.color, *paint.gradientTo, along), paint.additive);
}

UvRect Flipped(UvRect uv, const Paint& paint) {
    if (paint.flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    if (paint.flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
    return uv;
}

/// `rect` and the room that the sprite's shadow takes around it.
Rect WithMargin(const Picture& picture, const Rect& rect, float unitsPerPixel) {
    // A nine-slice keeps its margin at a fixed scale, while a plain picture stretches it along: a
    // margin of 4 on a picture 100 wide, drawn 200 wide, takes 8 units.
    const bool sliced = picture.border.Any();
    const float x = picture.margin * (sliced ? unitsPerPixel : rect.Width() / picture.size.x);
    const float y = picture.margin * (sliced ? unitsPerPixel : rect.Height() / picture.size.y);
    return {rect.min - Vec2(x, y), rect.max + Vec2(x, y)};
}

/// A stretch of one axis, and the shares of the picture at its two ends.
struct Span {
    float from, to, shareFrom, shareTo;

    // The shares move in step with the cut: 0 to 100 with shares 0 to 1, cut to start at 25,
    // starts at share 0.25. A stretch wholly outside comes back with its ends reversed, so test
    // `Empty` before using the result.
    Span CutTo(float low, float high) const {
        if (from >= low && to <= high) return *this;
        const float a = from > low ? from : low, b = to < high ? to : high;
        return {a, b, Lerp(shareFrom, shareTo, (a - from) / (to - from)),
                Lerp(shareFrom, shareTo, (b - from) / (to - from))};
    }
    // Written as a negation so that ends which are not numbers count as empty too.
    bool Empty() const { return !(to > from); }
};

/// One axis of a nine-slice. Where the two edges do not fit, they shrink together.
std::array<Span, 3> Slice(float start, float length, float near, float far, float nativeLength, float unitsPerPixel) {
    // Edges of 10 and 10 in a length of 15, at one unit per pixel, shrink by 0.75 to 7.5 each and
    // leave the middle empty. The floor of 1 avoids dividing by zero when there are no edges; then
    // the middle stretch covers everything with shares 0 to 1.
    const float scale = std::min(unitsPerPixel, length / std::max(near + far, 1.0f));
    const float a = start + near * scale, b = start + length - far * scale;
    const float shareA = near / nativeLength, shareB = 1 - far / nativeLength;
    return {{{start, a, 0, shareA}, {a, b, shareA, shareB}, {b, start + length, shareB, 1}}};
}

}  // namespace

// The view and the pixel size must be stored before `SetTransform`, which derives the clip matrix
// and the metrics from them.
void DrawList::Begin(const Mat4& worldToClip, int pixelWidth, int pixelHeight) {
    worldToClip_ = worldToClip;
    pixelWidth_ = static_cast<float>(pixelWidth);
    pixelHeight_ = static_cast<float>(pixelHeight);
    // The bottom of the clip stack is the whole target. `PopClip` leaves it in place, so
    // `clips_.back()` can be read at any time after this.
    clips_.assign(1, {0, 0, pixelWidth, pixelHeight});
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    SetTransform(Mat4(1));
}

void DrawList::SetTransform(const Mat4& localToWorld) {
#if defined(__SSE2__)
    // The cameras set one for each renderer. A column at a time, with the sums of the matrix product in its order,
    // (a0 b0 + a1 b1) + (a2 b2 + a3 b3), so the same bits; and each matrix read whole before either is written, where
    // copying one that may alias the list's own goes a float at a time.
    const float* const from = &localToWorld[0][0];
    const float* const clip = &worldToClip_[0][0];
    std::array<__m128, 4> columns, axes;
    for (int i = 0; i < 4; ++i) columns[i] = _mm_loadu_ps(from + 4 * i), axes[i] = _mm_loadu_ps(clip + 4 * i);
    for (int i = 0; i < 4; ++i) {
        const __m128 column = columns[i];
        // The shuffles 0x00, 0x55, 0xaa and 0xff spread one value of the column over all lanes, to
        // weigh one axis of the view with it.
        const __m128 near = _mm_add_ps(_mm_mul_ps(axes[0], _mm_shuffle_ps(column, column, 0x00)),
                                       _mm_mul_ps(axes[1], _mm_shuffle_ps(column, column, 0x55)));
        const __m128 far = _mm_add_ps(_mm_mul_ps(axes[2], _mm_shuffle_ps(column, column, 0xaa)),
                                      _mm_mul_ps(axes[3], _mm_shuffle_ps(column, column, 0xff)));
        _mm_storeu_ps(&localToWorld_[i][0], column);
        _mm_storeu_ps(&localToClip_[i][0], _mm_add_ps(near, far));
    }
#else
    localToWorld_ = localToWorld;
    for (int column = 0; column < 4; ++column) localToClip_[column] = worldToClip_ * localToWorld[column];
#endif
    RefreshMetrics();
}

// Replaces the translation and keeps the axes, so just one column has to be multiplied again.
void DrawList::MoveOrigin(Vec3 world) {
    localToWorld_[3] = Vec4(world, 1);
    const float w = localToClip_[3].w;
    localToClip_[3] = worldToClip_ * localToWorld_[3];
    // The metrics read the axes and, of the origin, only its w: a move without perspective leaves them as they are.
    if (localToClip_[3].w != w) RefreshMetrics();
}

void DrawList::RefreshMetrics() {
    // Columns follow one another: 0 to 3 are the x axis's clip x, y, z and w, 4 to 7 the y axis's,
    // and 12 to 15 the origin's.
    const float* m = reinterpret_cast<const float*>(&localToClip_);
    // Clip space is 2 wide, so half the pixel size over the origin's w turns clip lengths into
    // pixels there. With perspective this holds at the origin and is an estimate elsewhere.
    const Vec2 half = Vec2(pixelWidth_, pixelHeight_) / (2 * m[15]);
    const Vec2 across = Vec2(m[0], m[1]) * half, up = Vec2(m[4], m[5]) * half;
    // The longer axis wins, so a sprite stretched one way is still sharp. A view 10 units high on
    // 1000 pixels has a y scale of 0.2, and 0.2 * 500 gives 100 pixels per unit.
    pixelsPerUnit_ = std::sqrt(std::max(glm::dot(across, across), glm::dot(up, up)));
    // With these three values, w is 1 at every point whose local z is 0, and the division by w can
    // be left out.
    flat_ = m[3] == 0 && m[7] == 0 && m[15] == 1;
    // Zero scales are ruled out because `SnapToPixel` divides by them. A quarter turn does not
    // count as aligned, since it moves the scales to the other two entries.
    axisAligned_ = flat_ && m[1] == 0 && m[4] == 0 && m[0] != 0 && m[5] != 0;
}

// Turns and scales the x and y axes within the parent's plane and leaves its z axis alone. At 90
// degrees and scale 1 the new x axis is the parent's y axis, and the new y axis its x axis
// negated.
void DrawList::SetTransform(const Mat4& parent, Vec2 offset, float degrees, float scale) {
    const float cos = std::cos(degrees * kDegToRad) * scale, sin = std::sin(degrees * kDegToRad) * scale;
    SetTransform({parent[0] * cos + parent[1] * sin, parent[1] * cos - parent[0] * sin, parent[2],
                  parent[0] * offset.x + parent[1] * offset.y + parent[3]});
}

Vec3 DrawList::ViewDirection() const {
    // The one direction that moves a point neither across the picture nor up it.
    const Mat4 rows = glm::transpose(localToClip_);
    // The rows say how clip x and clip y change with a local point; the cross product is
    // perpendicular to both. The result is in the space of the current transform.
    return glm::normalize(glm::cross(Vec3(rows[0]), Vec3(rows[1])));
}

// Turned or perspective views return the point as it is, as their pixel grid does not line up with
// the local axes.
Vec2 DrawList::SnapToPixel(Vec2 point) const {
    if (!axisAligned_) return point;
    const auto snap = [](float local, float scale, float offset, float pixels) {
        // Goes to pixels, rounds, and adds the difference back in local units. With scale 0.2, no
        // offset and 1000 pixels, 1.003 lies at pixel 600.3, and the step of -0.3 pixels moves it
        // to 1.
        const float pixel = (local * scale + offset + 1) * pixels / 2;
        return local + (std::round(pixel) - pixel) * 2 / pixels / scale;
    };
    const float* m = reinterpret_cast<const float*>(&localToClip_);
    return {snap(point.x, m[0], m[12], pixelWidth_), snap(point.y, m[5], m[13], pixelHeight_)};
}

PixelRect DrawList::PixelBounds(const Rect& rect) const {
    const PixelRect& clip = clips_.back();
    float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
    // Bit 0 picks the right side and bit 1 the top. Without a turn the opposite corners 0 and 3
    // already give the bounds.
    for (int corner = 0; corner < 4; corner += axisAligned_ ? 3 : 1) {
        const Vertex v = Project(corner & 1 ? rect.max.x : rect.min.x, corner & 2 ? rect.max.y : rect.min.y, 0);
        // A corner level with the eye or behind it has no usable projection, so the answer is the
        // whole clip: at worst something unseen is drawn.
        if (v.w <= 0) return clip;
        const float x = (v.x / v.w + 1) * pixelWidth_ / 2, y = (v.y / v.w + 1) * pixelHeight_ / 2;
        left = std::fmin(left, x), right = std::fmax(right, x);
        bottom = std::fmin(bottom, y), top = std::fmax(top, y);
    }
    // Limits the value before the cast, as converting a float beyond the range of int is
    // undefined. A value that is not a number fails both tests and gives the low edge.
    const auto within = [](float value, int low, int count) {
        return value > low + count ? low + count : value > low ? static_cast<int>(value) : low;
    };
    // Rounds outwards, so that partly covered pixels are kept: from 10.4 to 20.2 gives x = 10 and
    // a width of 11.
    const int x = within(left, clip.x, clip.width), y = within(bottom, clip.y, clip.height);
    return {x, y, std::max(0, within(std::ceil(right), clip.x, clip.width) - x),
            std::max(0, within(std::ceil(top), clip.y, clip.height) - y)};
}

// The bounds are already held within the current clip, so nested clips can only shrink. A turned
// rectangle clips to the upright box around it. Each push needs its own `PopClip`.
void DrawList::PushClip(const Rect& rect) { clips_.push_back(PixelBounds(rect)); }

void DrawList::PopClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

bool DrawList::IsVisible(const Rect& rect) const {
    if (!flat_) {
        const PixelRect bounds = PixelBounds(rect);
        return bounds.width > 0 && bounds.height > 0;
    }
    // Without perspective the bounds follow from the centre and the extent, at a fraction of the cost.
    const PixelRect& clip = clips_.back();
    const Vec2 across = localToClip_[0], up = localToClip_[1], origin = localToClip_[3];
    const Vec2 toPixels{pixelWidth_ / 2, pixelHeight_ / 2}, middle = rect.Center(), half = glm::abs(rect.Size()) * 0.5f;
    const Vec2 centre = (across * middle.x + up * middle.y + origin + 1.0f) * toPixels;
    // Absolute values give the half size of the upright box around the turned rectangle, whatever
    // the signs of the axes.
    const Vec2 reach = (glm::abs(across) * half.x + glm::abs(up) * half.y) * toPixels;
    const Rect bounds{centre - reach, centre + reach};
    return !bounds.Intersection({{clip.x, clip.y}, {clip.x + clip.width, clip.y + clip.height}}).Empty();
}

// The last batch's texture goes along with the request: a white region on that texture lets a fill
// join the batch, while one elsewhere starts a new draw call.
AtlasRegion DrawList::White() const { return Graphics::Atlas().White(batches_.empty() ? 0 : batches_.back().texture); }

// Call this before growing either buffer: their present sizes become the batch's first index and
// the returned number of the first new vertex. It counts the indices but does not add them, so the
// caller must append exactly `indexCount`.
[[gnu::always_inline]] inline std::uint32_t DrawList::Reserve(TextureId texture, std::size_t indexCount,
                                                              bool depthTest) {
    Extend(texture, indices_.size(), indexCount, depthTest);
    return static_cast<std::uint32_t>(vertices_.size());
}

void DrawList::Extend(TextureId texture, std::size_t firstIndex, std::size_t indexCount, bool depthTest) {
    DrawBatch* last = batches_.empty() ? nullptr : &batches_.back();
    // The scissor is compared by value, so equal clips share a batch even after a pop and a push.
    // `firstIndex` matters just for a new batch; a run that joins the last one must follow it
    // directly in the index buffer.
    if (!last || last->texture != texture || last->depthTest != depthTest || last->scissor != clips_.back()) {
        last = &batches_.emplace_back(
            DrawBatch{texture, clips_.back(), depthTest, static_cast<std::uint32_t>(firstIndex)});
    }
    last->indexCount += static_cast<std::uint32_t>(indexCount);
}

// Takes the local z as 0, which leaves the z axis out of the sums. The real w is kept, so
// perspective still applies.
void DrawList::SetVertex(Vertex& vertex, float x, float y, float u, float v, Pixel color, bool grey) const {
    // Flat things are ordered by sorting alone, and never cut by the near and far planes: their depth is zero.
    const float* m = reinterpret_cast<const float*>(&localToClip_);
    vertex = {m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13], 0, m[3] * x + m[7] * y + m[15], u, v, color,
              grey ? 1.0f : 0.0f};
}

[[gnu::always_inline]] inline void DrawList::AddQuadIndices(TextureId texture) {
    const std::uint32_t first = Reserve(texture, 6);
    std::uint32_t* corners = indices_.Grow(6);
    // The corners come as top left, top right, bottom left, bottom right, and give the triangles 0
    // 1 2 and 2 1 3, which share the diagonal and wind the same way.
    corners[0] = first, corners[1] = corners[4] = first + 1, corners[2] = corners[3] = first + 2;
    corners[5] = first + 3;
}

// Shear slides the top edge sideways and leaves the bottom one in place, which slants the quad.
void DrawList::AddQuad(TextureId texture, const Rect& rect, const UvRect& uv, const Rect& whole, const Paint& paint,
                       float shear) {
    AddQuad(texture,
            {Vec2(rect.min.x + shear, rect.max.y), Vec2(rect.max.x + shear, rect.max.y), rect.min,
             Vec2(rect.max.x, rect.min.y)},
            rect, uv, whole, paint);
}

// `corners` says where the quad lies, while `rect` and `whole` are its unturned place and the area
// that the gradient spans. Pieces of one picture share `whole`, so the gradient runs through them
// without a seam.
void DrawList::AddQuad(TextureId texture, const Corners& corners, const Rect& rect, const UvRect& uv, const Rect& whole,
                       const Paint& paint) {
    AddQuadIndices(texture);
    // Two opposite corners are enough: a horizontal gradient gives both right corners the end
    // colour, and a vertical one both bottom corners.
    const Pixel start = ColorAt(paint, whole, rect.min.x, rect.max.y);
    const Pixel end = paint.gradientTo ? ColorAt(paint, whole, rect.max.x, rect.min.y) : start;
    const Pixel second = paint.horizontal ? end : start, third = paint.horizontal ? start : end;
    Vertex* quad = vertices_.Grow(4);
#if defined(__SSE2__)
    const float grey = paint.grey ? 1.0f : 0.0f;
    // `SetVertex` for the four corners at once, one to a lane: the same products and sums, so the same bits.
    const float* m = reinterpret_cast<const float*>(&localToClip_);
    // Loads two corners at a time as x y x y; the shuffles then gather the four x and the four y.
    const __m128 front = _mm_loadu_ps(&corners[0].x), back = _mm_loadu_ps(&corners[2].x);
    const __m128 x = _mm_shuffle_ps(front, back, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 y = _mm_shuffle_ps(front, back, _MM_SHUFFLE(3, 1, 3, 1));
    const auto row = [&](int across, int up, int origin) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(m[across]), x), _mm_mul_ps(_mm_set1_ps(m[up]), y)),
                          _mm_set1_ps(m[origin]));
    };
    StorePositions(quad, row(0, 4, 12), row(1, 5, 13), row(3, 7, 15));
    // Texture v grows downwards, so the top corners take `uv.y` and the bottom ones `uv.y +
    // uv.height`.
    const float right = uv.x + uv.width, bottom = uv.y + uv.height;
    const std::array<std::array<float, 2>, 4> uvs{{{uv.x, uv.y}, {right, uv.y}, {uv.x, bottom}, {right, bottom}}};
    const std::array<Pixel, 4> colors{start, second, third, end};
    for (int corner = 0; corner < 4; ++corner) {
        quad[corner].u = uvs[corner][0], quad[corner].v = uvs[corner][1];
        quad[corner].color = colors[corner], quad[corner].grey = grey;
    }
#else
    SetVertex(quad[0], corners[0].x, corners[0].y, uv.x, uv.y, start, paint.grey);
    SetVertex(quad[1], corners[1].x, corners[1].y, uv.x + uv.width, uv.y, second, paint.grey);
    SetVertex(quad[2], corners[2].x, corners[2].y, uv.x, uv.y + uv.height, third, paint.grey);
    SetVertex(quad[3], corners[3].x, corners[3].y, uv.x + uv.width, uv.y + uv.height, end, paint.grey);
#endif
}

void DrawList::DrawRegion(const AtlasRegion& region, const Rect& rect, const Paint& paint, float shear) {
    AddQuad(region.texture, rect, Flipped(region.uv, paint), rect, paint, shear);
}

void DrawList::FillRect(const Rect& rect, const Paint& paint) {
    if (IsVisible(rect)) DrawRegion(White(), rect, paint);
}

void DrawList::DrawTexture(RenderTexture& texture, const Rect& rect, const Paint& paint) {
    // A target's first row is its bottom one.
    if (IsVisible(rect)) DrawRegion({texture.Id(), {0, 1, 1, -1}}, rect, paint);
}

// Draws three rings around the centre: a transparent one, one in full colour just outside it, and
// one beyond the rectangle. Blending between the first two makes the soft edge, and nothing is
// drawn inside the first.
void DrawList::FillRectWithHole(const Rect& rect, Vec2 centre, float radius, const Color& color) {
    if (radius <= 0) return FillRect(rect, {.color = color});
    // Generous on purpose: the outer ring is a polygon, and even the middles of its straight sides
    // must lie outside the rectangle, wherever the centre is.
    const float beyond = glm::distance(centre, rect.Center()) + glm::length(rect.Size()) + 2 * radius;
    // A radius of 50 gives rings at 45 and 55. Below half the feather the inner ring stays at 0
    // instead of turning inside out.
    const std::array<float, 3> rings{std::max(0.0f, radius - kHoleFeather / 2), radius + kHoleFeather / 2, beyond};
    const AtlasRegion white = White();
    // Cuts the far ring back to the rectangle. It must come before `Reserve`, which takes the
    // batch's scissor from the current clip.
    PushClip(rect);
    // Each segment has two bands of two triangles, so 12 indices.
    const std::uint32_t first = Reserve(white.texture, std::size_t{kHoleSegments} * 12);
    for (std::uint32_t segment = 0; segment < kHoleSegments; ++segment) {
        const float angle = kTurn * static_cast<float>(segment) / kHoleSegments;
        for (std::uint32_t ring = 0; ring < rings.size(); ++ring) {
            AddVertex(centre.x + std::cos(angle) * rings[ring], centre.y + std::sin(angle) * rings[ring], white.uv.x,
                      white.uv.y, ring == 0 ? Pixel{} : Pixel::From(color), false);
            // The remainder closes the circle: for segment 63 and ring 1, `here` is first + 190
            // and `next` is first + 1.
            const std::uint32_t here = first + segment * 3 + ring,
                                next = first + (segment + 1) % kHoleSegments * 3 + ring;
            if (ring > 0) indices_.Append({here - 1, here, next, here - 1, next, next - 1});
        }
    }
    PopClip();
}

// Pixels on the target for each unit of the sprite's size, by the side that is stretched more. A
// sprite of 100 by 50 drawn at 200 by 150 with 2 pixels per unit gives 6.
float DrawList::ScaleOf(const Sprite& sprite, const Rect& rect) const {
    return pixelsPerUnit_ * std::max(rect.Width() / sprite.Size().x, rect.Height() / sprite.Size().y);
}

AtlasRegion DrawList::WholeSprite(const Sprite& sprite, const Rect& rect) const {
    return sprite.RasterFor(ScaleOf(sprite, rect)).region;
}

void DrawList::DrawSprite(const Sprite& sprite, const Rect& rect, const Paint& paint, float unitsPerPixel) {
    // Visibility is tested with the margin, so a shadow still shows when the picture itself is
    // just out of view.
    const Rect full = WithMargin(sprite.Source(), rect, unitsPerPixel);
    if (sprite.Source().border.Any()) return DrawPart(sprite, rect, full, paint, unitsPerPixel);
    // The raster is asked for last, so a sprite that is out of view does not need one. Its scale
    // comes from `rect`, without the margin.
    if (rect.Width() > 0 && rect.Height() > 0 && IsVisible(full)) DrawRegion(WholeSprite(sprite, rect), full, paint);
}

void DrawList::DrawSpriteTurned(const Sprite& sprite, Vec2 centre, float degrees, Vec2 half, const Paint& paint,
                                float unitsPerPixel) {
    const Rect rect{-half, half};
    // Nine-slices and perspective go the general way: turn the transform, draw upright, and
    // restore it. The copy is needed because `SetTransform` overwrites the list's own matrix.
    if (sprite.Source().border.Any() || !flat_) {
        const Mat4 space = localToWorld_;
        SetTransform(space, centre, degrees, 1);
        DrawSprite(sprite, rect, paint, unitsPerPixel);
        return SetTransform(space);
    }
    if (!(half.x > 0 && half.y > 0)) return;
    const Rect full = WithMargin(sprite.Source(), rect, unitsPerPixel);
    Corners corners, placed;
    // `full` is centred on zero, so its upper corner is the half size with the margin.
    if (!PlaceTurned(centre, degrees, full.max, corners, placed)) return;
    const AtlasRegion region = WholeSprite(sprite, rect);
    // A gradient needs the unturned rectangle to find its colours, so it starts again from the
    // local corners. A single colour can use the clip positions already worked out.
    if (paint.gradientTo) return AddQuad(region.texture, corners, full, Flipped(region.uv, paint), full, paint);
    AddPlacedQuad(region.texture, Flipped(region.uv, paint), placed, VertexColor(paint.color, paint.additive),
                  paint.grey ? 1.0f : 0.0f);
}

// Gives the turned corners in local space and in clip space, and tells whether their bounds meet
// the current clip. The transform must be flat, as w is taken to be 1. A reach of (3, 1) at 90
// degrees around (10, 20) puts the top left corner at (9, 17).
[[gnu::always_inline]] inline bool DrawList::PlaceTurned(Vec2 centre, float degrees, Vec2 reach, Corners& corners,
                                                         Corners& placed) const {
    float cos = 1, sin = 0;
    if (degrees != 0) SinCos(degrees * kDegToRad, sin, cos);
    const float* m = reinterpret_cast<const float*>(&localToClip_);
    const PixelRect& clip = clips_.back();
#if defined(__SSE2__)
    // The four corners at once, one to a lane, with each lane's sums those of the scalar steps below: the same bits.
    const __m128 sign = _mm_set1_ps(-0.0f);
    // A negative zero has just its sign bit set, so XOR with it flips a lane's sign. The masks
    // mark the two bottom corners and the two left ones.
    const __m128 lowerRow = _mm_setr_ps(0, 0, -0.0f, -0.0f), leftColumn = _mm_setr_ps(-0.0f, 0, -0.0f, 0);
    // reach.x * cos, reach.x * sin, reach.y * sin, reach.y * cos.
    const __m128 products =
        _mm_mul_ps(_mm_setr_ps(reach.x, reach.x, reach.y, reach.y), _mm_setr_ps(cos, sin, sin, cos));
    const __m128 xCos = _mm_shuffle_ps(products, products, 0x00), xSin = _mm_shuffle_ps(products, products, 0x55);
    const __m128 ySin = _mm_shuffle_ps(products, products, 0xaa), yCos = _mm_shuffle_ps(products, products, 0xff);
    // Left and right of the centre, then up and down from there; a sum with a changed sign is the difference.
    const __m128 x = _mm_add_ps(_mm_add_ps(_mm_set1_ps(centre.x), _mm_xor_ps(xCos, leftColumn)),
                                _mm_xor_ps(ySin, _mm_xor_ps(lowerRow, sign)));
    const __m128 y =
        _mm_add_ps(_mm_add_ps(_mm_set1_ps(centre.y), _mm_xor_ps(xSin, leftColumn)), _mm_xor_ps(yCos, lowerRow));
    const __m128 clipX =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(m[0]), x), _mm_mul_ps(_mm_set1_ps(m[4]), y)), _mm_set1_ps(m[12]));
    const __m128 clipY =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(m[1]), x), _mm_mul_ps(_mm_set1_ps(m[5]), y)), _mm_set1_ps(m[13]));
    _mm_storeu_ps(&corners[0].x, _mm_unpacklo_ps(x, y));
    _mm_storeu_ps(&corners[2].x, _mm_unpackhi_ps(x, y));
    _mm_storeu_ps(&placed[0].x, _mm_unpacklo_ps(clipX, clipY));
    _mm_storeu_ps(&placed[2].x, _mm_unpackhi_ps(clipX, clipY));
    // The bounds pass over a corner that is not a number, as the scalar minimum and maximum do; past that the order
    // of the comparisons no longer matters (a zero's sign is lost in the sum that follows).
    const __m128 infinity = _mm_set1_ps(INFINITY), lowX = _mm_min_ps(clipX, infinity),
                 lowY = _mm_min_ps(clipY, infinity), highX = _mm_max_ps(clipX, _mm_xor_ps(infinity, sign)),
                 highY = _mm_max_ps(clipY, _mm_xor_ps(infinity, sign));
    // Folds the corners in two steps: 0 with 2 and 1 with 3 here, then the two halves with each
    // other, which leaves x and y in the low lanes.
    __m128 low = _mm_min_ps(_mm_unpacklo_ps(lowX, lowY), _mm_unpackhi_ps(lowX, lowY));
    __m128 high = _mm_max_ps(_mm_unpacklo_ps(highX, highY), _mm_unpackhi_ps(highX, highY));
    low = _mm_min_ps(low, _mm_movehl_ps(low, low)), high = _mm_max_ps(high, _mm_movehl_ps(high, high));
    // Flat, so that w is 1. Pixels keep the order of clip space, so the bounds' corners are enough.
    const __m128 screen = _mm_setr_ps(pixelWidth_, pixelHeight_, pixelWidth_, pixelHeight_);
    const __m128 bounds =
        _mm_div_ps(_mm_mul_ps(_mm_add_ps(_mm_movelh_ps(low, high), _mm_set1_ps(1)), screen), _mm_set1_ps(2));
    const __m128i edges = _mm_setr_epi32(clip.x, clip.y, clip.x + clip.width, clip.y + clip.height);
    const __m128 within = _mm_cvtepi32_ps(edges);
    // The overlap's low corner in the first two lanes, its high corner in the last two, as `Rect::Intersection`.
    const __m128 overlapLow = _mm_max_ps(within, bounds), overlapHigh = _mm_min_ps(within, bounds);
    // An axis with its high end at or below its low end has no overlap. The mask keeps the two
    // lanes that hold the comparison; the upper two are leftovers. Merely touching the clip counts
    // as out of view.
    return (_mm_movemask_ps(_mm_cmple_ps(_mm_movehl_ps(overlapHigh, overlapHigh), overlapLow)) & 3) == 0;
#else
    // The picture is centred, so the corners' products are those of the top right one, with their signs changed.
    const float xCos = reach.x * cos, xSin = reach.x * sin, ySin = reach.y * sin, yCos = reach.y * cos;
    const Vec2 left{centre.x - xCos, centre.y - xSin}, right{centre.x + xCos, centre.y + xSin};
    // In the order of `AddQuad`: top left, top right, bottom left, bottom right.
    corners = {Vec2(left.x - ySin, left.y + yCos), Vec2(right.x - ySin, right.y + yCos),
               Vec2(left.x + ySin, left.y - yCos), Vec2(right.x + ySin, right.y - yCos)};
    Vec2 low{INFINITY}, high{-INFINITY};
    for (int i = 0; i < 4; ++i) {
        placed[i] = {m[0] * corners[i].x + m[4] * corners[i].y + m[12],
                     m[1] * corners[i].x + m[5] * corners[i].y + m[13]};
        low = glm::min(low, placed[i]), high = glm::max(high, placed[i]);
    }
    // Flat, so that w is 1. Pixels keep the order of clip space, so the bounds' corners are enough.
    const auto toPixels = [this](Vec2 point) {
        return Vec2((point.x + 1) * pixelWidth_ / 2, (point.y + 1) * pixelHeight_ / 2);
    };
    const Rect bounds{toPixels(low), toPixels(high)};
    return !bounds.Intersection({{clip.x, clip.y}, {clip.x + clip.width, clip.y + clip.height}}).Empty();
#endif
}

[[gnu::always_inline]] inline void DrawList::AddPlacedQuad(TextureId texture, const UvRect& uv, const Corners& placed,
                                                           Pixel color, float grey) {
    AddQuadIndices(texture);
    Vertex* quad = vertices_.Grow(4);
    // Writes w as 1, so the positions must come from a flat transform, as those of `PlaceTurned`
    // do.
    quad[0] = {placed[0].x, placed[0].y, 0, 1, uv.x, uv.y, color, grey};
    quad[1] = {placed[1].x, placed[1].y, 0, 1, uv.x + uv.width, uv.y, color, grey};
    quad[2] = {placed[2].x, placed[2].y, 0, 1, uv.x, uv.y + uv.height, color, grey};
    quad[3] = {placed[3].x, placed[3].y, 0, 1, uv.x + uv.width, uv.y + uv.height, color, grey};
}

// Does the work of `DrawSpriteTurned` for many sprites in one colour each, and remembers recent
// atlas regions to save the sprite's own lookup. Sprites that need the general way are handed over
// to it.
void DrawList::Crowd::Add(const Sprite& sprite, Vec2 centre, float degrees, Vec2 half, const Color& color,
                          float unitsPerPixel) {
    if (sprite.Source().border.Any() || !list_.flat_) {
        return list_.DrawSpriteTurned(sprite, centre, degrees, half, {.color = color, .additive = additive_},
                                      unitsPerPixel);
    }
    if (!(half.x > 0 && half.y > 0)) return;
    const Rect rect{-half, half};
    Corners corners, placed;
    if (!list_.PlaceTurned(centre, degrees, WithMargin(sprite.Source(), rect, unitsPerPixel).max, corners, placed)) {
        return;
    }
    // The reference points into the small cache and is used up before the next lookup can replace
    // the entry.
    const AtlasRegion& region = RegionFor(sprite, list_.ScaleOf(sprite, rect));
    list_.AddPlacedQuad(region.texture, region.uv, placed, VertexColor(color, additive_), 0);
}

[[gnu::always_inline]] inline const AtlasRegion& DrawList::Crowd::RegionFor(const Sprite& sprite, float scale) {
    // An entry fits while the same sprite is drawn within the scales that its raster serves.
    // Sprites are told apart by address, so they must outlive the crowd's use of them.
    for (const Known& known : known_) {
        if (known.sprite == &sprite && scale >= known.lowestScale && scale <= known.highestScale) return known.region;
    }
    // Resolutions do not share scales, so the one whose scales hold `scale` is the one the sprite would give.
    const Sprite::Raster& raster = sprite.RasterFor(scale);
    // The slots are refilled in turn: the exchange yields the current slot and moves on, going
    // back to 0 after the last.
    Known& known = known_[std::exchange(nextKnown_, (nextKnown_ + 1) % kKnown)];
    known = {&sprite, raster.region, raster.lowestScale, raster.highestScale};
    return known.region;
}

// Notes where the buffers stand, so that the destructor can tell what was added.
DrawList::Mesh::Mesh(DrawList& list, const Sprite* sprite, bool additive)
    : list_(list),
      sprite_(sprite),
      additive_(additive),
      firstVertex_(static_cast<std::uint32_t>(list.vertices_.size())),
      firstIndex_(list.indices_.size()) {}

// Files all indices added since construction as one run. Nothing else may be drawn into the list
// while the mesh lives, or its indices would be counted twice. A mesh without indices adds no
// batch.
DrawList::Mesh::~Mesh() {
    const std::size_t count = list_.indices_.size() - firstIndex_;
    if (count > 0) list_.Extend(Region().texture, firstIndex_, count, false);
}

// A sprite is asked for at scale 1, whatever size the mesh appears at; without a sprite the
// triangles use a white region.
const AtlasRegion& DrawList::Mesh::FirstRegion() {
    // Asked only once there is something to draw, so that an empty mesh paints nothing.
    region_ = sprite_ ? sprite_->RasterFor(1).region : list_.White();
    return *region_;
}

Pixel DrawList::Mesh::ColorOf(const Color& color) const { return VertexColor(color, additive_); }

// Adds four corners and returns the number of the first, counted as `VertexCount` does. The caller
// adds the indices that join them.
std::uint32_t DrawList::Mesh::AddVertices(const std::array<Vec3, 4>& positions, const std::array<Pixel, 4>& colors,
                                          const std::array<Vec2, 4>& uvs) {
    const UvRect& whole = Region().uv;
    Vertex* vertex = list_.vertices_.Grow(4);
#if defined(__SSE2__)
    // `Project` for the four at once, one to a lane: the same products and sums, so the same bits.
    const float* m = reinterpret_cast<const float*>(&list_.localToClip_);
    const auto lanes = [&](int axis) {
        return _mm_setr_ps(positions[0][axis], positions[1][axis], positions[2][axis], positions[3][axis]);
    };
    const __m128 x = lanes(0), y = lanes(1), z = lanes(2);
    // Unlike flat quads, mesh points have a z of their own, which shifts x, y and w. Row 2 is left
    // out because the stored depth is zero.
    const auto row = [&](int i) {
        const __m128 flat = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(m[i]), x), _mm_mul_ps(_mm_set1_ps(m[4 + i]), y));
        return _mm_add_ps(_mm_add_ps(flat, _mm_mul_ps(_mm_set1_ps(m[8 + i]), z)), _mm_set1_ps(m[12 + i]));
    };
    StorePositions(vertex, row(0), row(1), row(3));
    for (int i = 0; i < 4; ++i) {
        // The given coordinates are shares of the sprite, from 0 to 1, and are mapped into its
        // place in the atlas.
        vertex[i].u = whole.x + whole.width * uvs[i].x, vertex[i].v = whole.y + whole.height * uvs[i].y;
        vertex[i].color = colors[i], vertex[i].grey = 0;
    }
#else
    for (int i = 0; i < 4; ++i) {
        vertex[i] = list_.Project(positions[i].x, positions[i].y, positions[i].z);
        vertex[i].z = 0;
        vertex[i].u = whole.x + whole.width * uvs[i].x, vertex[i].v = whole.y + whole.height * uvs[i].y;
        vertex[i].color = colors[i];
    }
#endif
    return VertexCount() - 4;
}

// Draws what `shown` leaves of a sprite, as up to nine quads. `rect` still sets the layout, so
// cutting does not squeeze the picture.
void DrawList::DrawPart(const Sprite& sprite, const Rect& rect, const Rect& shown, const Paint& paint,
                        float unitsPerPixel) {
    if (!(rect.Width() > 0 && rect.Height() > 0) || !IsVisible(shown)) return;
    const Rect full = WithMargin(sprite.Source(), rect, unitsPerPixel);
    // A nine-slice is rastered for its fixed scale, with its target size in picture units; other
    // sprites are rastered for the stretch they get.
    const Sprite::Raster raster = sprite.Source().border.Any()
                                      ? sprite.RasterFor(pixelsPerUnit_ * unitsPerPixel,
                                                         {rect.Width() / unitsPerPixel, rect.Height() / unitsPerPixel})
                                      : Sprite::Raster{.region = WholeSprite(sprite, rect), .size = sprite.Size()};
    SliceBorder b = raster.border;
    // The texture coordinates are mirrored, so the edge that now appears on the left is the
    // picture's right one, and its width must come along.
    if (paint.flipX) std::swap(b.left, b.right);
    if (paint.flipY) std::swap(b.bottom, b.top);
    const UvRect uv = Flipped(raster.region.uv, paint);
    const auto columns = Slice(full.min.x, full.Width(), b.left, b.right, raster.size.x, unitsPerPixel);
    for (const Span& row : Slice(full.min.y, full.Height(), b.bottom, b.top, raster.size.y, unitsPerPixel)) {
        const Span y = row.CutTo(shown.min.y, shown.max.y);
        for (const Span& column : columns) {
            const Span x = column.CutTo(shown.min.x, shown.max.x);
            if (x.Empty() || y.Empty()) continue;
            // Shares count upwards and texture rows downwards, so a top row with shares 0.75 to 1
            // starts at v offset 0 and takes a quarter of the height.
            AddQuad(raster.region.texture, {{x.from, y.from}, {x.to, y.to}},
                    {uv.x + uv.width * x.shareFrom, uv.y + uv.height * (1 - y.shareTo),
                     uv.width * (x.shareTo - x.shareFrom), uv.height * (y.shareTo - y.shareFrom)},
                    full, paint);
        }
    }
}

void DrawList::DrawSpriteFilled(const Sprite& sprite, const Rect& rect, FillFrom from, float amount, const Paint& paint,
                                float unitsPerPixel) {
    // Nothing is drawn for zero, negative amounts or a value that is not a number.
    if (!(amount > 0)) return;
    if (amount >= 1) return DrawSprite(sprite, rect, paint, unitsPerPixel);
    if (from == FillFrom::Clockwise || from == FillFrom::Anticlockwise) {
        return DrawRadial(sprite, rect, from == FillFrom::Clockwise ? amount : -amount, paint);
    }
    // Starts with the margin included and moves one edge, measured within `rect`. Filling a
    // quarter from the left of 0 to 100 with a margin of 8 shows -8 to 25, so the shadow stays on
    // the other sides.
    Rect shown = WithMargin(sprite.Source(), rect, unitsPerPixel);
    const int axis = from == FillFrom::Left || from == FillFrom::Right ? 0 : 1;
    if (from == FillFrom::Left || from == FillFrom::Bottom) {
        shown.max[axis] = Lerp(rect.min[axis], rect.max[axis], amount);
    } else {
        // Fills from the right or the top keep the far end: a quarter of 0 to 100 starts at 75.
        shown.min[axis] = Lerp(rect.max[axis], rect.min[axis], amount);
    }
    DrawPart(sprite, rect, shown, paint, unitsPerPixel);
}

// A positive `turns` runs clockwise from the top, a negative one anticlockwise.
void DrawList::DrawRadial(const Sprite& sprite, const Rect& rect, float turns, const Paint& paint) {
    const Rect full = WithMargin(sprite.Source(), rect, 1);
    if (!IsVisible(full)) return;
    const AtlasRegion region = WholeSprite(sprite, rect);
    const UvRect uv = Flipped(region.uv, paint);
    // Takes shares of the full rectangle from its bottom left, and finds position, texture and
    // gradient from the same two numbers.
    const auto add = [&](float across, float up) {
        const float x = full.min.x + full.Width() * across, y = full.min.y + full.Height() * up;
        AddVertex(x, y, uv.x + uv.width * across, uv.y + uv.height * (1 - up), ColorAt(paint, full, x, y), paint.grey);
    };
    // A fan that reaches the rectangle's edge at every eighth of a turn, and so passes through its corners.
    const auto steps = static_cast<std::uint32_t>(std::ceil(std::fabs(turns) * 8));
    const std::uint32_t centre = Reserve(region.texture, std::size_t{steps} * 3);
    add(0.5f, 0.5f);
    for (std::uint32_t step = 0; step <= steps; ++step) {
        const float angle = std::copysign(std::min(static_cast<float>(step) / 8, std::fabs(turns)), turns) * kTurn;
        // Angle zero points up, hence sine for x. The reach stretches the direction until its
        // longer side is 0.5: at an eighth of a turn both parts become 0.5, which is the corner.
        const float x = std::sin(angle), y = std::cos(angle), reach = 0.5f / std::max(std::fabs(x), std::fabs(y));
        add(0.5f + x * reach, 0.5f + y * reach);
        // The rim's points follow the centre, so this joins the previous point and the new one.
        // The first point has none before it and makes no triangle.
        if (step > 0) indices_.Append({centre, centre + step, centre + step + 1});
    }
}

void DrawList::DrawSpriteTiled(const Sprite& sprite, const Rect& rect, const Paint& paint, float unitsPerPixel) {
    // Tiny tiles are enlarged so that an axis takes about 256 at most: a width of 1000 with tiles
    // of 2 uses tiles of 3.90625.
    const Vec2 tile{std::max(sprite.Size().x * unitsPerPixel, rect.Width() / kMaxTilesAcross),
                    std::max(sprite.Size().y * unitsPerPixel, rect.Height() / kMaxTilesAcross)};
    // Positions are multiplied out from the row and column, not summed up, so rounding errors do
    // not build up along the way.
    for (int row = 0; row * tile.y < rect.Height(); ++row) {
        for (int column = 0; column * tile.x < rect.Width(); ++column) {
            const Vec2 corner = rect.min + tile * Vec2(column, row);
            // The last tiles are cut at the rectangle's edge: in a width of 25, the third tile of
            // 10 shows its first 5. Starting at `corner` also cuts off the margin on the left and
            // below.
            DrawPart(sprite, {corner, corner + tile}, {corner, rect.max}, paint, unitsPerPixel);
        }
    }
}

// The indices count from the start of `vertices` and must stay below its size; this is not
// checked.
void DrawList::DrawTriangles(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices,
                             const Sprite* sprite, bool additive, bool depthTest) {
    // Returns before `Reserve`, which would otherwise leave a batch with no indices.
    if (indices.empty()) return;
    const AtlasRegion region = sprite ? sprite->RasterFor(1).region : White();
    const std::uint32_t first = Reserve(region.texture, indices.size(), depthTest);
    std::uint32_t* index = indices_.Grow(indices.size());
    // Shifts the caller's numbering to where these vertices will start in the shared buffer.
    for (const std::uint32_t source : indices) *index++ = first + source;
    Vertex* vertex = vertices_.Grow(vertices.size());
    for (const MeshVertex& source : vertices) {
        *vertex = Project(source.position.x, source.position.y, source.position.z);
        // Without a depth test the near and far planes must not cut the mesh, so its depth is
        // flattened.
        if (!depthTest) vertex->z = 0;
        vertex->u = region.uv.x + region.uv.width * source.uv.x;
        vertex->v = region.uv.y + region.uv.height * source.uv.y;
        vertex->color = VertexColor(source.color, additive);
        ++vertex;
    }
}

// The spans look into the list's own buffers and hold until the next `Begin` or drawing call. The
// target stays at the screen and the clear colour unset, for the caller to fill in.
RenderPass DrawList::Pass() const {
    return {.clear = {}, .vertices = vertices_, .indices = indices_, .batches = batches_};
}

}  // namespace wk
