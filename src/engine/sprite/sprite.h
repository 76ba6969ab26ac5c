#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/render/texture_atlas.h"
#include "engine/sprite/picture.h"

namespace wk {

/// A picture that is painted on first use, at the resolution it is shown at. See docs/ART.md.
class Sprite : public Asset {
public:
    /// An address of the sprite manifest, "emoji:💎", or a file such as "art/battle/wall.svg".
    /// One without a source logs an error, once, and gives a placeholder: the result is never null.
    static std::shared_ptr<Sprite> Find(std::string_view address);
    static std::shared_ptr<Sprite> Load(const std::string& address) { return Find(address); }
    static bool Exists(std::string_view address);
    /// Equal shapes share one sprite.
    static std::shared_ptr<Sprite> FromShape(const Shape& shape);
    /// From the bytes of a PNG or JPEG file; null if they are not one.
    static std::shared_ptr<Sprite> Decode(std::string_view bytes, std::string name = {});

    Sprite(std::string name, Picture picture);

    /// The file name of its address, without the extension.
    const std::string& Name() const { return name_; }
    /// The native size, in design units.
    Vec2 Size() const { return picture_.size; }
    const Picture& Source() const { return picture_; }
    /// Opacity from 0 to 1 at a point from the bottom left (0, 0) to the top right (1, 1); 0 outside.
    float AlphaAt(Vec2 point) const;

    /// The sprite as painted for one resolution. `size` and `border` include the margin.
    struct Raster {
        AtlasRegion region;
        Vec2 size{0};
        SliceBorder border = {};
        int level = 0;
        Vec2 frameSize{0};
        /// The scales that choose it once it has been chosen by one that was not held to the limits.
        float lowestScale = 1, highestScale = -1;
    };

    /// For `scale` device pixels to a design unit. A frame is painted to suit `shownSize`; zero is the native size.
    /// The answer lasts until the sprite is asked again.
    const Raster& RasterFor(float scale, Vec2 shownSize = {}) const;

private:
    /// Where among `rasters_` the raster for this question stands, painting it first if need be.
    std::size_t FindOrPaint(float scale, Vec2 shownSize) const;
    /// Another raster already chosen for the last size that the scale chooses too: the sizes of a burst's particles
    /// take turns among a few resolutions.
    bool FindAmongChosen(float scale) const;

    std::string name_;
    Picture picture_;
    mutable std::vector<Raster> rasters_;
    mutable int generation_ = 0;
    /// The scales that give the last answer, the size it was asked for, and the index of the answer: most sprites are
    /// asked the same in every frame, and a particle that grows stays a while within one resolution.
    mutable float lowestScale_ = 1, highestScale_ = -1;
    mutable Vec2 lastShownSize_{0};
    mutable std::size_t lastRaster_ = 0;
    mutable Bitmap alpha_;
};

/// The sprites of one folder. Packing happens as they are drawn, so an atlas only gives them their addresses.
class SpriteAtlas : public Asset {
public:
    static std::shared_ptr<SpriteAtlas> Load(const std::string& address);

    explicit SpriteAtlas(std::string_view address);

    /// By file name without extension; like `Sprite::Find`, never null.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

private:
    std::string folder_;
};

}  // namespace wk
