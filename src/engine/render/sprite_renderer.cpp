/*
 * Places a sprite about its pivot and draws it whole or cut off from the right, while a flip book
 * swaps that sprite as time passes.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/base/time.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite.h"

namespace wk {

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    const Picture& picture = sprite->Source();
    // An explicit size replaces the picture's own, and the scale applies to either: 200 pixels at
    // 100 per unit, scaled by 2, cover 4 units.
    const Vec2 extent = (size ? *size : picture.size / picture.pixelsPerUnit) * sizeScale;
    // Flipping mirrors the pivot too, so the same spot of the picture stays on the node: 0.25
    // becomes 0.75.
    const Vec2 pivot{flipX ? 1 - picture.pivot.x : picture.pivot.x, flipY ? 1 - picture.pivot.y : picture.pivot.y};
    return {-extent * pivot, extent - extent * pivot};
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite || color.a <= 0) return;
    const Paint paint{.color = color, .additive = additive, .flipX = flipX, .flipY = flipY};
    const float unitsPerPixel = 1 / sprite->Source().pixelsPerUnit;
    // Nearly all are shown whole, as a bar at its full width is.
    if (width >= 1) return list.DrawSprite(*sprite, LocalBounds(), paint, unitsPerPixel);
    list.DrawSpriteFilled(*sprite, LocalBounds(), FillFrom::Left, width, paint, unitsPerPixel);
}

void FlipBook::OnEnable() {
    time_ = 0;
    Show();
}

void FlipBook::Update() {
    time_ += Time::DeltaTime();
    Show();
}

void FlipBook::Show() const {
    auto* renderer = GetNode()->TryGet<SpriteRenderer>();
    if (!renderer || frames.empty()) return;
    // At 12 frames a second, 0.5 seconds is step 6: of four frames, a loop shows index 2,
    // otherwise index 3 stays.
    const auto step = static_cast<std::size_t>(std::max(0, Saturate(time_ * framesPerSecond)));
    renderer->sprite = frames[loop ? step % frames.size() : std::min(step, frames.size() - 1)];
}

}  // namespace wk
