#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/render/backend.h"
#include "engine/render/texture_atlas.h"

namespace wk {

class RenderTexture;
class Sprite;

/// How a shape is coloured.
struct Paint {
    Color color{1, 1, 1, 1};
    /// Makes a gradient from `color` at the top (or the left) to this.
    std::optional<Color> gradientTo = {};
    bool horizontal = false;
    /// Adds light instead of covering what is behind.
    bool additive = false;
    bool grey = false;
    bool flipX = false;
    bool flipY = false;
};

/// The edge that a partly filled picture grows from; the radial ones sweep from twelve o'clock.
WK_ENUM(FillFrom, Left, Right, Bottom, Top, Clockwise, Anticlockwise)

/// A corner of a free-form triangle, in local space.
struct MeshVertex {
    Vec3 position;
    Color color{1, 1, 1, 1};
    /// In the sprite, from its top left corner.
    Vec2 uv{0};
};

/// Collects one view's triangles in painting order and merges them into as few draw calls as it can.
/// Rectangles are in the local space of the last `SetTransform`, y up.
class DrawList {
public:
    /// Starts again, keeping the memory.
    void Begin(const Mat4& worldToClip, int pixelWidth, int pixelHeight);
    void SetTransform(const Mat4& localToWorld);
    /// A space within `parent`: moved, turned anticlockwise and scaled.
    void SetTransform(const Mat4& parent, Vec2 offset, float degrees, float scale);
    const Mat4& Transform() const { return localToWorld_; }
    /// Puts the origin of the current space at a point of the world, keeping its axes: cheaper than `SetTransform`.
    void MoveOrigin(Vec3 world);
    /// The way the viewer looks, in local space.
    Vec3 ViewDirection() const;

    /// Cuts what follows to the screen bounds of `rect`, within the clips already pushed.
    void PushClip(const Rect& rect);
    /// Lifts the clips until the matching `PopClip`.
    void PushNoClip() { clips_.push_back(clips_.front()); }
    void PopClip();
    /// False if all of `rect` is clipped away or off the screen.
    bool IsVisible(const Rect& rect) const;

    void FillRect(const Rect& rect, const Paint& paint);
    /// A backdrop with a round, soft-edged opening.
    void FillRectWithHole(const Rect& rect, Vec2 centre, float radius, const Color& color);
    /// Nine-sliced if the sprite has a border, which is `unitsPerPixel` times as large in local space.
    void DrawSprite(const Sprite& sprite, const Rect& rect, const Paint& paint = {}, float unitsPerPixel = 1);
    /// What `DrawSprite` draws over (-half, half), turned anticlockwise about its centre, which lies at `centre`.
    /// Many small pictures are drawn so without a transform each.
    void DrawSpriteTurned(const Sprite& sprite, Vec2 centre, float degrees, Vec2 half, const Paint& paint,
                          float unitsPerPixel);
    /// The share `amount` (0 to 1) of what `DrawSprite` would draw.
    void DrawSpriteFilled(const Sprite& sprite, const Rect& rect, FillFrom from, float amount, const Paint& paint = {},
                          float unitsPerPixel = 1);
    void DrawSpriteTiled(const Sprite& sprite, const Rect& rect, const Paint& paint = {}, float unitsPerPixel = 1);
    void DrawTexture(RenderTexture& texture, const Rect& rect, const Paint& paint = {});
    /// Three indices a triangle; `sprite` may be null for plain colour.
    void DrawTriangles(std::span<const MeshVertex> vertices, std::span<const std::uint32_t> indices,
                       const Sprite* sprite, bool additive = false, bool depthTest = false);
    /// One picture of the shared atlas, with its top edge sheared to the right by `shear`.
    void DrawRegion(const AtlasRegion& region, const Rect& rect, const Paint& paint, float shear = 0);

    /// Device pixels to a local unit, at the local origin.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// The nearest local point that lies on the pixel grid; the point itself under a turned or perspective transform.
    Vec2 SnapToPixel(Vec2 point) const;

    RenderPass Pass() const;

    /// Writes the turned pictures of a crowd (a particle system's), each as `DrawSpriteTurned` draws it, with what one
    /// picture shares with the last worked out once: the sprite's kind and its resolutions. Lasts for one drawing of
    /// the crowd, during which the atlas keeps its pictures; `MoveOrigin` may come between the pictures.
    class Crowd {
    public:
        Crowd(DrawList& list, bool additive) : list_(list), additive_(additive) {}
        void Add(const Sprite& sprite, Vec2 centre, float degrees, Vec2 half, const Color& color, float unitsPerPixel);

    private:
        /// A resolution of a sprite and the scales that choose it.
        struct Known {
            const Sprite* sprite = nullptr;
            AtlasRegion region;
            float lowestScale = 1, highestScale = -1;
        };
        /// A crowd seldom shows more sprites than this.
        static constexpr std::size_t kKnown = 4;

        /// What `Sprite::RasterFor` gives for `scale`.
        const AtlasRegion& RegionFor(const Sprite& sprite, float scale);

        DrawList& list_;
        bool additive_;
        std::array<Known, kKnown> known_{};
        std::size_t nextKnown_ = 0;
    };

    /// A mesh written straight into the list, as `DrawTriangles` writes one: for meshes made afresh in every frame,
    /// which so skip a copy and colour each point once. Ends with its triangles in the list.
    class Mesh {
    public:
        /// `sprite` may be null for plain colour.
        Mesh(DrawList& list, const Sprite* sprite, bool additive);
        ~Mesh();
        Mesh(const Mesh&) = delete;
        Mesh& operator=(const Mesh&) = delete;

        /// The colour as the mesh's vertices take it.
        Pixel ColorOf(const Color& color) const;
        /// Adds a corner at a point of local space, and gives its index within the mesh. Inline: a trail adds four
        /// for each of its points.
        [[gnu::always_inline]] std::uint32_t AddVertex(Vec3 position, Pixel color, Vec2 uv) {
            const UvRect& whole = Region().uv;
            Vertex& vertex = *list_.vertices_.Grow(1);
            vertex = list_.Project(position.x, position.y, position.z);
            vertex.z = 0;
            vertex.u = whole.x + whole.width * uv.x;
            vertex.v = whole.y + whole.height * uv.y;
            vertex.color = color;
            return VertexCount() - 1;
        }
        /// Adds four corners at once, as four `AddVertex` would, and gives the index of the first.
        std::uint32_t AddVertices(const std::array<Vec3, 4>& positions, const std::array<Pixel, 4>& colors,
                                  const std::array<Vec2, 4>& uvs);
        /// A triangle of corners by their indices within the mesh.
        void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            const std::uint32_t first = firstVertex_;
            list_.indices_.Append({first + a, first + b, first + c});
        }
        std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(list_.vertices_.size()) - firstVertex_; }

    private:
        const AtlasRegion& Region() { return region_ ? *region_ : FirstRegion(); }
        const AtlasRegion& FirstRegion();

        DrawList& list_;
        const Sprite* sprite_;
        std::optional<AtlasRegion> region_;
        bool additive_;
        std::uint32_t firstVertex_;
        std::size_t firstIndex_;
    };

private:
    Vertex Project(float x, float y, float z) const {
        const float* m = reinterpret_cast<const float*>(&localToClip_);
        return {m[0] * x + m[4] * y + m[8] * z + m[12],
                m[1] * x + m[5] * y + m[9] * z + m[13],
                m[2] * x + m[6] * y + m[10] * z + m[14],
                m[3] * x + m[7] * y + m[11] * z + m[15],
                0,
                0,
                {},
                0};
    }
    /// The pixels that `rect` touches within the current clip.
    PixelRect PixelBounds(const Rect& rect) const;
    AtlasRegion White() const;
    AtlasRegion WholeSprite(const Sprite& sprite, const Rect& rect) const;
    /// Opens or continues the batch for `indexCount` more indices and gives the index of the next vertex.
    std::uint32_t Reserve(TextureId texture, std::size_t indexCount, bool depthTest = false);
    /// Opens or continues the batch for `indexCount` indices from `firstIndex`.
    void Extend(TextureId texture, std::size_t firstIndex, std::size_t indexCount, bool depthTest);
    /// Device pixels to a design unit of `sprite` drawn into `rect`.
    float ScaleOf(const Sprite& sprite, const Rect& rect) const;
    /// Reads the scale and the kind of `localToClip_` after it changed.
    void RefreshMetrics();
    void AddVertex(float x, float y, float u, float v, Pixel color, bool grey) {
        SetVertex(*vertices_.Grow(1), x, y, u, v, color, grey);
    }
    void SetVertex(Vertex& vertex, float x, float y, float u, float v, Pixel color, bool grey) const;
    /// Two triangles over the four vertices that follow.
    void AddQuadIndices(TextureId texture);
    void AddQuad(TextureId texture, const Rect& rect, const UvRect& uv, const Rect& whole, const Paint& paint,
                 float shear = 0);
    /// Top left, top right, bottom left and bottom right, in local space.
    using Corners = std::array<Vec2, 4>;
    /// `rect` as it lies at `corners`.
    void AddQuad(TextureId texture, const Corners& corners, const Rect& rect, const UvRect& uv, const Rect& whole,
                 const Paint& paint);
    /// Where the corners of a picture that reaches `reach` from its centre lie, turned anticlockwise about that centre
    /// at `centre`, in local space and in clip space. False if the clip leaves none of it. Needs a flat space.
    bool PlaceTurned(Vec2 centre, float degrees, Vec2 reach, Corners& corners, Corners& placed) const;
    /// A quad of one colour at corners already in clip space.
    void AddPlacedQuad(TextureId texture, const UvRect& uv, const Corners& placed, Pixel color, float grey);
    /// What lies within `shown` of the sprite drawn into `rect`.
    void DrawPart(const Sprite& sprite, const Rect& rect, const Rect& shown, const Paint& paint, float unitsPerPixel);
    void DrawRadial(const Sprite& sprite, const Rect& rect, float turns, const Paint& paint);

    Mat4 worldToClip_{1};
    Mat4 localToWorld_{1};
    Mat4 localToClip_{1};
    float pixelsPerUnit_ = 1;
    /// Free of perspective; and, for the second, of any turn.
    bool flat_ = true;
    bool axisAligned_ = true;
    float pixelWidth_ = 1;
    float pixelHeight_ = 1;
    /// A list that keeps its memory and grows by whole runs that the caller writes over: growing it is a sum and a
    /// test, as the lists take some ten thousand vertices a frame.
    template <class T>
    class Growing {
    public:
        std::size_t size() const { return size_; }
        void clear() { size_ = 0; }
        const T* data() const { return store_.data(); }
        operator std::span<const T>() const { return {store_.data(), size_}; }
        /// Makes room for `count` more at the end, not yet set, and gives the first of them.
        T* Grow(std::size_t count) {
            if (size_ + count > store_.size()) [[unlikely]]
                Enlarge(size_ + count);
            return store_.data() + std::exchange(size_, size_ + count);
        }
        void Append(std::initializer_list<T> values) { std::ranges::copy(values, Grow(values.size())); }

    private:
        /// Out of the way of the writers that inline `Grow`: it runs only until the lists have their room.
        [[gnu::noinline]] void Enlarge(std::size_t needed) { store_.resize(std::max(2 * store_.size(), needed)); }

        std::vector<T> store_;
        std::size_t size_ = 0;
    };

    std::vector<PixelRect> clips_;
    Growing<Vertex> vertices_;
    Growing<std::uint32_t> indices_;
    std::vector<DrawBatch> batches_;
};

}  // namespace wk
