#pragma once

#include <memory>
#include <vector>

#include "engine/render/backend.h"

namespace wk {

/// Part of a texture, from the picture's top left corner. A negative size mirrors it.
struct UvRect {
    float x = 0, y = 0, width = 0, height = 0;
};

/// Where a picture lies on the device.
struct AtlasRegion {
    TextureId texture = 0;
    UvRect uv;
};

/// Packs sprites and glyphs into a few shared pages as they are first drawn, so that they batch together.
/// When it has grown too large it starts afresh between two frames, and what is still on screen is painted again.
class TextureAtlas {
public:
    explicit TextureAtlas(std::shared_ptr<RenderBackend> backend);
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;
    ~TextureAtlas();

    bool WantsPixels() const { return backend_->WantsPixels(); }
    /// `bitmap` may be empty when no pixels are wanted.
    AtlasRegion Add(int width, int height, const Bitmap& bitmap);
    /// A white spot, on the same page as `near` if that is one, for drawing plain colour.
    AtlasRegion White(TextureId near);
    /// Regions of an earlier generation are void. No two atlases ever share a generation.
    int Generation() const { return generation_; }
    void Clear();
    void ClearIfOverBudget();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };
    struct Page {
        TextureId texture = 0;
        std::vector<Shelf> shelves;
        AtlasRegion white;
    };

    static std::optional<PixelRect> Allocate(Page& page, int width, int height);
    Page& AddPage();
    AtlasRegion Store(const Page& page, const PixelRect& cell, const Bitmap& bitmap);

    std::shared_ptr<RenderBackend> backend_;
    std::vector<Page> pages_;
    std::vector<TextureId> large_;
    std::size_t pixelsHeld_ = 0;
    int generation_ = 0;
};

}  // namespace wk
