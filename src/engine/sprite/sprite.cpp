/*
 * Keeps one sprite per address or shape and paints it only when asked for, at a resolution near
 * the one shown. `RasterFor` first tries the last answer, then `FindAmongChosen`, and last
 * `FindOrPaint`, which rounds the scale up to a level, looks for a raster of that level and size,
 * and paints one into the shared atlas if there is none. `AlphaAt` keeps a small bitmap of its
 * own, apart from the atlas. The caches are mutable members, so the const methods change them.
 */
#include "engine/sprite/sprite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/base/engine_log.h"
#include "engine/render/graphics.h"
#include "engine/sprite/sprite_recipe.h"

namespace wk {
namespace {

/// Resolutions come in steps of the square root of two, so a picture is never shrunk by more than that.
constexpr float kLevelsPerOctave = 2;
constexpr float kMinRasterSide = 8;
constexpr float kMaxRasterSide = 2560;
constexpr float kMaxScale = 4;
constexpr float kMaxAlphaSide = 256;
/// How far within a resolution's scales a remembered answer is trusted.
constexpr float kScaleMargin = 1e-4f;

int PixelsFor(float units, float scale) { return std::max(1, static_cast<int>(std::ceil(units * scale))); }

Picture Placeholder() {
    return Picture::FromShape(
        {.radius = 12, .fill = {1, 0, 0.8f, 0.8f}, .borderWidth = 6, .border = {0.1f, 0, 0.1f, 1}});
}

/// Rounds down to one of a few sizes, so that a frame being resized is not painted again in every step.
float Bucket(float size) {
    // The step is a sixteenth of the power of two below the size, and at least 2. A size of 300
    // lies above 256, so the step is 16 and the result 288; a size of 1 still gives 2.
    const float step = std::max(2.0f, std::exp2(std::floor(std::log2(std::max(size, 1.0f))) - 4));
    return std::max(step, std::floor(size / step) * step);
}

/// A frame is painted at about its full height, but only as wide as its two corners and a strip to stretch.
Vec2 FrameSize(const Picture& picture, Vec2 shown) {
    constexpr float kStrip = 16;
    const float height = Bucket(shown.y);
    // The width no longer matters once the strip fits: with a left border of 20, a frame shown at
    // 300 by 100 is painted 2 * 20 + 16 = 56 wide, and so is one shown at 600 by 100.
    return {std::min(Bucket(shown.x), 2 * std::min(picture.border.left, height / 2) + kStrip), height};
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Find(std::string_view address) {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    if (const auto found = sprites.find(address); found != sprites.end()) return found->second;
    // The placeholder is stored under the address like any other picture, so a faulty address is
    // neither loaded nor logged again.
    Picture picture = Placeholder();
    try {
        picture = LoadPicture(address);
    } catch (const std::exception& error) {
        EngineLog::Error("Sprite \"" + std::string(address) + "\": " + error.what());
    }
    auto sprite = std::make_shared<Sprite>(std::filesystem::path(address).stem().string(), std::move(picture));
    return sprites.emplace(address, std::move(sprite)).first->second;
}

bool Sprite::Exists(std::string_view address) { return HasPicture(address); }

std::shared_ptr<Sprite> Sprite::FromShape(const Shape& shape) {
    static std::vector<std::pair<Shape, std::shared_ptr<Sprite>>> shapes;
    // `Shape` offers equality but no order or hash here, hence the search through a list. The time
    // it takes grows with the number of different shapes.
    for (const auto& [known, sprite] : shapes) {
        if (known == shape) return sprite;
    }
    return shapes.emplace_back(shape, std::make_shared<Sprite>("", Picture::FromShape(shape))).second;
}

std::shared_ptr<Sprite> Sprite::Decode(std::string_view bytes, std::string name) {
    std::optional<Bitmap> bitmap = Bitmap::Decode(bytes);
    return bitmap ? std::make_shared<Sprite>(std::move(name), Picture::FromBitmap(std::move(*bitmap))) : nullptr;
}

Sprite::Sprite(std::string name, Picture picture) : name_(std::move(name)), picture_(std::move(picture)) {}

float Sprite::AlphaAt(Vec2 point) const {
    // Written as a negated test so that a NaN coordinate also counts as outside.
    if (!(point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1)) return 0;
    const Vec2 size = picture_.size;
    const Vec2 full{size.x + 2 * picture_.margin, size.y + 2 * picture_.margin};
    if (alpha_.Empty()) {
        // The longer side gets at most 256 pixels and nothing is enlarged: 512 by 256 units are
        // painted at 256 by 128.
        const float scale = std::min(1.0f, kMaxAlphaSide / std::max(full.x, full.y));
        alpha_ = picture_.paint(PixelsFor(full.x, scale), PixelsFor(full.y, scale));
    }
    // A share of exactly 1 would give an index one past the end, so it is held to the last pixel.
    const auto index = [](float share, int count) { return std::min(count - 1, static_cast<int>(share * count)); };
    // The point is a share of the size without the margin, while the bitmap includes it. With a
    // size of 96 and a margin of 10, x = 0.5 becomes (10 + 48) / 116. Rows count from the top, so
    // y is turned round.
    const Pixel pixel = alpha_.At(index((picture_.margin + point.x * size.x) / full.x, alpha_.width),
                                  index((picture_.margin + (1 - point.y) * size.y) / full.y, alpha_.height));
    return pixel.a / 255.0f;
}

const Sprite::Raster& Sprite::RasterFor(float scale, Vec2 shownSize) const {
    TextureAtlas& atlas = Graphics::Atlas();
    // The rasters hold regions of the atlas generation they were added to. Emptying the list also
    // forces the slow path below, whatever scale is remembered.
    if (generation_ != atlas.Generation()) rasters_.clear();
    generation_ = atlas.Generation();
    if (rasters_.empty() || !(scale >= lowestScale_ && scale <= highestScale_) || shownSize != lastShownSize_) {
        // The order of these tests matters: `FindAmongChosen` reads the last raster, so the list
        // must not be empty, and it relies on the shown size being unchanged.
        if (rasters_.empty() || shownSize != lastShownSize_ || !FindAmongChosen(scale)) {
            // Remembered only once painted, so that a paint that fails is asked again rather than read past the list.
            lastRaster_ = FindOrPaint(scale, shownSize);
            lastShownSize_ = shownSize;
        }
    }
    return rasters_[lastRaster_];
}

bool Sprite::FindAmongChosen(float scale) const {
    const Vec2 size = rasters_[lastRaster_].frameSize;
    for (std::size_t i = 0; i < rasters_.size(); ++i) {
        const Raster& raster = rasters_[i];
        // A raster chosen only by held scales still has the range 1 to -1, which no scale fits, so
        // it is passed over here.
        if (!(scale >= raster.lowestScale && scale <= raster.highestScale) || raster.frameSize != size) continue;
        lastRaster_ = i;
        lowestScale_ = raster.lowestScale, highestScale_ = raster.highestScale;
        return true;
    }
    return false;
}

std::size_t Sprite::FindOrPaint(float asked, Vec2 shownSize) const {
    TextureAtlas& atlas = Graphics::Atlas();
    const bool reshaped = picture_.frame && shownSize.y > 0;
    const Vec2 size = reshaped ? FrameSize(picture_, shownSize) : picture_.size;
    const float margin = picture_.margin, longest = std::max(size.x, size.y) + 2 * margin;
    // The scale at which the longest side, margin included, is 8 pixels: 0.0625 for 128 units.
    const float lowest = kMinRasterSide / longest;
    float scale = std::min(kMaxScale, std::max(lowest, asked));
    // Rounds up, so that a raster is normally shrunk rather than enlarged; the 0.05 lets a scale
    // just above a level stay with it. A scale of 1 gives level 0, and 1.5 gives ceil(1.17 - 0.05)
    // = 2, which is painted at 2.
    const int level = static_cast<int>(std::ceil(std::log2(scale) * kLevelsPerOctave - 0.05f));
    // The scales of this level, a little narrowed so that rounding cannot take one across its edge; a scale that was
    // held to the limits gives this level only by itself.
    const bool held = scale != asked;
    // For level 0 the range runs from about 0.72 to 1.017, the same bounds that the rounding above
    // gives.
    const float low =
        held ? asked : std::max(lowest, std::exp2((level - 0.95f) / kLevelsPerOctave) * (1 + kScaleMargin));
    const float high =
        held ? asked : std::min(kMaxScale, std::exp2((level + 0.05f) / kLevelsPerOctave) * (1 - kScaleMargin));
    // Every way out passes through here, so the remembered range always belongs to the index
    // returned. A held scale leaves the raster's own range alone, since it stands for that one
    // scale only.
    const auto remember = [&](std::size_t index) {
        lowestScale_ = low, highestScale_ = high;
        if (!held) rasters_[index].lowestScale = low, rasters_[index].highestScale = high;
        return index;
    };
    for (std::size_t i = 0; i < rasters_.size(); ++i) {
        const Raster& raster = rasters_[i];
        if (raster.level == level && raster.frameSize.x == size.x && raster.frameSize.y == size.y) return remember(i);
    }

    Raster raster{.size = {size.x + 2 * margin, size.y + 2 * margin}, .level = level, .frameSize = size};
    if (const SliceBorder& b = picture_.border; b.Any()) {
        // In a frame no edge may pass the middle, or opposite edges would overlap: an edge of 60
        // in a frame 100 high becomes 50. The margin is added because the raster's size includes
        // it.
        const auto fit = [&](float edge) {
            return margin + (picture_.frame ? std::min({edge, size.x / 2, size.y / 2}) : edge);
        };
        raster.border = {fit(b.left), fit(b.bottom), fit(b.right), fit(b.top)};
    }
    // From here on the scale is the level's, not the one asked for, so that every scale of the
    // level can share the raster. The cap keeps the longest side at 2560 pixels: 1000 units at
    // level 4 are painted at 2.56 instead of 4.
    scale = std::min(std::exp2(static_cast<float>(level) / kLevelsPerOctave), kMaxRasterSide / longest);
    const int width = PixelsFor(raster.size.x, scale), height = PixelsFor(raster.size.y, scale);
    Bitmap bitmap;
    // An atlas that wants no pixels still gets the dimensions, with an empty bitmap, and returns a
    // region.
    if (atlas.WantsPixels() && reshaped) {
        // Only the size of the copy changes, so corners and borders keep their widths instead of
        // being stretched with the frame.
        Shape frame = *picture_.frame;
        frame.size = size;
        bitmap = frame.Paint(width, height);
    } else if (atlas.WantsPixels()) {
        bitmap = picture_.paint(width, height);
    }
    raster.region = atlas.Add(width, height, bitmap);
    rasters_.push_back(raster);
    return remember(rasters_.size() - 1);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& address) {
    return std::make_shared<SpriteAtlas>(address);
}

// Keeps the last slash: "art/battle/wall.svg" gives "art/battle/". Without a slash, `rfind`
// returns npos, which wraps to 0 when 1 is added, and the folder is empty.
SpriteAtlas::SpriteAtlas(std::string_view address) : folder_(address.substr(0, address.rfind('/') + 1)) {}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    return Sprite::Find(folder_ + std::string(name) + ".png");
}

}  // namespace wk
