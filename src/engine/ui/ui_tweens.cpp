/*
 * Builds tweens for fades, colours and anchored moves, each pairing a way to read the animated
 * value with a way to write it back.
 */
#include "engine/ui/ui_tweens.h"

namespace wk {
namespace {

/// `field` gives a reference to what is animated.
template <class Target, class Field, class T>
Tween FieldTo(const Ref<Target>& target, Field field, T to, float duration) {
    // std::invoke accepts a member pointer as well as a callable that returns a reference, so one
    // setter serves both kinds of `field`.
    return Tween::Property(
        target, field, [field](Target& of, T value) { std::invoke(field, of) = value; }, to, duration);
}

}  // namespace

Tween FadeTo(const Ref<CanvasGroup>& group, float alpha, float duration) {
    return FieldTo(group, &CanvasGroup::alpha, alpha, duration);
}

Tween FadeTo(const Ref<Graphic>& graphic, float alpha, float duration) {
    // Alpha sits inside `color`, where a single member pointer cannot reach, hence the lambda.
    return FieldTo(graphic, [](Graphic& of) -> float& { return of.color.a; }, alpha, duration);
}

Tween ColorTo(const Ref<Graphic>& graphic, Color color, float duration) {
    return FieldTo(graphic, &Graphic::color, color, duration);
}

Tween MoveAnchoredTo(const Ref<RectTransform>& rect, Vec2 position, float duration) {
    return Tween::Property(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, position,
                           duration);
}

}  // namespace wk
