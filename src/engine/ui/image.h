#pragma once

#include <memory>
#include <optional>

#include "engine/render/draw_list.h"
#include "engine/sprite/shape.h"
#include "engine/ui/canvas.h"

namespace wk {

/// Shows a sprite, or without one the plate its template gave it, or else nothing.
class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    void SetPlate(const Shape& plate);
    /// With neither a sprite nor a plate it draws nothing.
    bool IsBlank() const { return !sprite_ && !plate_; }
    /// Gives the node the sprite's own size.
    void SetNativeSize();

    float FillAmount() const { return fillAmount_; }
    /// Clamped to 0 to 1.
    void SetFillAmount(float amount);

    void Draw(DrawList& list, const Tint& tint) override;

    FillFrom fillFrom = FillFrom::Left;
    /// Fits a sprite that is not sliced inside the rectangle instead of stretching it.
    bool preserveAspect = true;
    bool tiled = false;
    bool additive = false;

private:
    void DrawPlate(DrawList& list, Rect rect, const Paint& paint);

    std::shared_ptr<Sprite> sprite_;
    std::optional<Shape> plate_;
    /// Painted when it is first drawn.
    std::shared_ptr<Sprite> plateSprite_;
    float fillAmount_ = 1;
};

/// Shows what a camera has drawn.
class RawImage : public Graphic {
public:
    void Draw(DrawList& list, const Tint& tint) override;

    std::shared_ptr<RenderTexture> texture;
};

}  // namespace wk
