#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace wk {

/// These start from the value at the time they begin, and end with their target.
Tween FadeTo(const Ref<CanvasGroup>& group, float alpha, float duration);
Tween FadeTo(const Ref<Graphic>& graphic, float alpha, float duration);
Tween ColorTo(const Ref<Graphic>& graphic, Color color, float duration);
Tween MoveAnchoredTo(const Ref<RectTransform>& rect, Vec2 position, float duration);

}  // namespace wk
