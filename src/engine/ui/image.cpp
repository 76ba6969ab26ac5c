/*
 * Draws pictures into a rectangle: an `Image` shows its sprite, or without one a plate made from a
 * shape, and a `RawImage` shows a texture. The plate's sprite is made on the first draw that needs
 * it and kept until `SetPlate`.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/sprite/sprite.h"

namespace wk {
namespace {

Rect FitInside(const Rect& rect, Vec2 shape) {
    if (shape.x <= 0 || shape.y <= 0) return rect;
    // The smaller ratio fits both ways: a 50 by 50 shape in 200 by 100 is scaled by 2, to 100 by
    // 100.
    const Vec2 size = shape * std::min(rect.Width() / shape.x, rect.Height() / shape.y);
    return Rect::FromCenter(rect.Center(), size);
}

}  // namespace

void Image::SetPlate(const Shape& plate) {
    plate_ = plate;
    plateSprite_ = nullptr;
}

void Image::SetNativeSize() {
    if (sprite_) GetRectTransform().SetSize(sprite_->Size());
}

// A NaN fails the comparison and becomes 0.
void Image::SetFillAmount(float amount) { fillAmount_ = amount > 0 ? std::min(amount, 1.0f) : 0; }

void Image::Draw(DrawList& list, const Tint& tint) {
    Rect rect = GetRectTransform().GetRect();
    if (fillAmount_ <= 0 || rect.Width() <= 0 || rect.Height() <= 0) return;
    const Paint paint{.color = color * tint.color, .additive = additive, .grey = grey || tint.grey};
    if (!sprite_) return DrawPlate(list, rect, paint);
    if (tiled) return list.DrawSpriteTiled(*sprite_, rect, paint);
    const Picture& picture = sprite_->Source();
    // A picture with a frame or a border takes the full rectangle, whatever `preserveAspect` says.
    if (preserveAspect && !picture.frame && !picture.border.Any()) rect = FitInside(rect, sprite_->Size());
    list.DrawSpriteFilled(*sprite_, rect, fillFrom, fillAmount_, paint);
}

void Image::DrawPlate(DrawList& list, Rect rect, const Paint& paint) {
    if (!plate_) return;
    const bool sharp = plate_->kind == ShapeKind::Rect && plate_->radius <= 0 && plate_->borderWidth <= 0;
    // A plain rectangle is filled without making a sprite. A partly filled one needs the sprite,
    // as `FillRect` is given no amount.
    if (sharp && plate_->shadow <= 0 && plate_->gloss <= 0 && plate_->lip <= 0 && fillAmount_ >= 1) {
        Paint flat = paint;
        flat.color = plate_->fill * paint.color;
        flat.gradientTo = plate_->fillTo.value_or(plate_->fill) * paint.color;
        return list.FillRect(rect, flat);
    }
    if (!plateSprite_) plateSprite_ = Sprite::FromShape(*plate_);
    list.DrawSpriteFilled(*plateSprite_, rect, fillFrom, fillAmount_, paint);
}

void RawImage::Draw(DrawList& list, const Tint& tint) {
    if (!texture) return;
    list.DrawTexture(*texture, GetRectTransform().GetRect(), {.color = color * tint.color, .grey = grey || tint.grey});
}

}  // namespace wk
