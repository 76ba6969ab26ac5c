/*
 * Packs pictures into square pages by rows, called shelves, and gives large ones their own
 * textures. `Add` tries the newest page, opens another if there is no room, then uploads the
 * padded picture and returns its place. Nothing is freed singly: `Clear` drops all textures at
 * once and moves on the generation, by which holders can tell that their regions are void.
 */
#include "engine/render/texture_atlas.h"

#include <algorithm>

namespace wk {
namespace {

constexpr int kPageSide = 2048;
/// Pictures with a larger area get a texture of their own.
constexpr int kMaxPackedArea = 400 * 400;
constexpr int kMaxPackedSide = 1024;
// Ten pages' worth. Exactly ten pages still fit; an eleventh, or any large texture beside the ten,
// goes over.
constexpr std::size_t kPixelBudget = std::size_t{10} * kPageSide * kPageSide;
constexpr int kShelfStep = 8;

// Shared by all atlases, which keeps their generations distinct.
int lastGeneration = 0;

/// The picture with its edge repeated once around it, so that filtering never picks up a neighbour.
Bitmap Padded(const Bitmap& bitmap) {
    Bitmap padded(bitmap.width + 2, bitmap.height + 2);
    for (int y = 0; y < padded.height; ++y) {
        // The clamp repeats the first row above the picture and the last below it.
        const Pixel* from = &bitmap.At(0, std::clamp(y - 1, 0, bitmap.height - 1));
        Pixel* to = &padded.At(0, y);
        std::copy_n(from, bitmap.width, to + 1);
        to[0] = from[0];
        to[padded.width - 1] = from[bitmap.width - 1];
    }
    return padded;
}

}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), generation_(++lastGeneration) {}

TextureAtlas::~TextureAtlas() { Clear(); }

AtlasRegion TextureAtlas::Add(int width, int height, const Bitmap& bitmap) {
    // 400 by 400 is still packed. A strip of 1100 by 100 has a smaller area but is too long for a
    // page cell.
    if (width * height > kMaxPackedArea || std::max(width, height) > kMaxPackedSide) {
        const TextureId texture = large_.emplace_back(backend_->CreateTexture(width, height, false));
        if (!bitmap.Empty()) backend_->UpdateTexture(texture, 0, 0, bitmap);
        pixelsHeld_ += static_cast<std::size_t>(width) * height;
        return {texture, {0, 0, 1, 1}};
    }
    // Only the newest page is filled, which keeps what appears together on one page.
    std::optional<PixelRect> cell = pages_.empty() ? std::nullopt : Allocate(pages_.back(), width + 2, height + 2);
    // This cannot fail: the tallest padded cell, 1026, takes a shelf of 1032, and a new page has
    // used only 8 rows for its white spot.
    if (!cell) cell = Allocate(AddPage(), width + 2, height + 2);
    return Store(pages_.back(), cell.value(), bitmap);
}

// If `near` is a large texture or unknown, the newest page serves, and one is made if there is
// none.
AtlasRegion TextureAtlas::White(TextureId near) {
    for (const Page& page : pages_) {
        if (page.texture == near) return page.white;
    }
    return pages_.empty() ? AddPage().white : pages_.back().white;
}

void TextureAtlas::Clear() {
    for (const Page& page : pages_) backend_->DestroyTexture(page.texture);
    for (const TextureId texture : large_) backend_->DestroyTexture(texture);
    pages_.clear();
    large_.clear();
    pixelsHeld_ = 0;
    generation_ = ++lastGeneration;
}

void TextureAtlas::ClearIfOverBudget() {
    if (pixelsHeld_ > kPixelBudget) Clear();
}

// Takes the first shelf that is tall enough but not wastefully so: a height of 30 accepts shelves
// from 30 to 48. Without one it opens a shelf below the last, or returns nothing when the page has
// no rows left for it.
std::optional<PixelRect> TextureAtlas::Allocate(Page& page, int width, int height) {
    auto shelf = std::ranges::find_if(page.shelves, [&](const Shelf& s) {
        return s.height >= height && s.height <= height + height / 3 + kShelfStep && s.used + width <= kPageSide;
    });
    if (shelf == page.shelves.end()) {
        const int y = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
        // Rounded up to a multiple of 8, so that pictures of nearly equal height can share a
        // shelf: 30 becomes 32.
        const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
        if (y + shelfHeight > kPageSide) return std::nullopt;
        shelf = page.shelves.insert(shelf, {y, shelfHeight, 0});
    }
    shelf->used += width;
    return PixelRect{shelf->used - width, shelf->y, width, height};
}

// The white spot goes in first, while there is surely room. The whole page counts towards the
// budget at once, so packing into it adds nothing more. The reference holds until `pages_` next
// changes.
TextureAtlas::Page& TextureAtlas::AddPage() {
    Page& page = pages_.emplace_back();
    page.texture = backend_->CreateTexture(kPageSide, kPageSide, false);
    pixelsHeld_ += std::size_t{kPageSide} * kPageSide;
    Bitmap white(1, 1);
    white.At(0, 0) = {255, 255, 255, 255};
    page.white = Store(page, Allocate(page, 3, 3).value(), white);
    return page;
}

AtlasRegion TextureAtlas::Store(const Page& page, const PixelRect& cell, const Bitmap& bitmap) {
    // Without pixels the cell is still taken, so regions come out the same.
    if (!bitmap.Empty()) backend_->UpdateTexture(page.texture, cell.x, cell.y, Padded(bitmap));
    const auto uv = [](int pixels) { return static_cast<float>(pixels) / kPageSide; };
    // The region leaves out the border: a 34 wide cell at 0 gives 32 pixels from 1.
    return {page.texture, {uv(cell.x + 1), uv(cell.y + 1), uv(cell.width - 2), uv(cell.height - 2)}};
}

}  // namespace wk
