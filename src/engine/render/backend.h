#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/render/bitmap.h"

namespace wk {

/// A corner of a triangle, in clip space, with a premultiplied colour.
struct Vertex {
    float x, y, z, w;
    float u, v;
    Pixel color;
    float grey;
};

/// Zero is no texture or, as a target, the screen.
using TextureId = std::uint32_t;

/// A run of triangles that share all state: one draw call.
struct DrawBatch {
    TextureId texture = 0;
    PixelRect scissor;
    bool depthTest = false;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Everything one view draws into one target. The depth buffer starts clear.
struct RenderPass {
    TextureId target = 0;
    std::optional<Pixel> clear;
    std::span<const Vertex> vertices;
    std::span<const std::uint32_t> indices;
    std::span<const DrawBatch> batches;
};

/// All that the engine asks of a graphics device: textures, triangles and clipping.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// False where nobody will see the pictures, so that they need not be painted.
    virtual bool WantsPixels() const = 0;
    virtual void ResizeScreen(int width, int height) = 0;
    /// A target can also be drawn into; it has a depth buffer and starts transparent.
    virtual TextureId CreateTexture(int width, int height, bool isTarget) = 0;
    virtual void UpdateTexture(TextureId texture, int x, int y, const Bitmap& pixels) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual void Draw(const RenderPass& pass) = 0;
    virtual Bitmap ReadScreen() = 0;
    /// Copies the screen to the window, centred, with black bars around it.
    virtual void Present(int windowWidth, int windowHeight) = 0;
};

std::unique_ptr<RenderBackend> MakeNullBackend();
/// Needs a current OpenGL ES 3 context for as long as it lives.
std::unique_ptr<RenderBackend> MakeGlesBackend();

}  // namespace wk
