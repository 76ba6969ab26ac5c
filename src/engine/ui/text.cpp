/*
 * Text is measured and laid out on demand, and the results are kept for reuse. `Invalidate` drops
 * them when the text or style changes and marks the layout dirty, whereas a new box size is
 * noticed on the next use. The preferred height rests on the box's present width, so the width has
 * to be settled first.
 */
#include "engine/ui/text.h"

#include <cmath>

namespace wk {

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Invalidate();
}

void Text::SetStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    Invalidate();
}

void Text::SetFontSize(float size) {
    TextStyle style = style_;
    style.size = size;
    SetStyle(style);
}

void Text::SetAutoSize(bool autoSize) {
    TextStyle style = style_;
    // Half of the present size, which a later `SetFontSize` leaves alone: 20 gives 10, and that
    // stays when the size becomes 30.
    style.minSize = autoSize ? style.size / 2 : 0;
    SetStyle(style);
}

void Text::Invalidate() {
    lines_.reset();
    unwrapped_.reset();
    wrapped_.reset();
    GetRectTransform().MarkLayoutDirty();
}

float Text::PreferredSize(Axis axis) const {
    const float padding = GetRectTransform().Rules().padding.Sum(axis);
    if (!unwrapped_) unwrapped_ = TextLayout::Measure(text_, style_);
    // Rounded up, so that a box of just this width never wraps the last glyph.
    if (axis == Axis::X) return std::ceil(unwrapped_->x + 0.5f) + padding;

    const float width = Box().Width();
    // An empty label keeps its line, so that filling it moves nothing.
    if (text_.empty()) return std::ceil(style_.size * style_.lineHeight) + padding;
    if (width >= unwrapped_->x || !style_.wrap) return std::ceil(unwrapped_->y) + padding;
    if (!wrapped_ || wrapped_->x != width) wrapped_ = Vec2{width, TextLayout::Measure(text_, style_, width).y};
    return std::ceil(wrapped_->y) + padding;
}

Rect Text::Box() const {
    const RectTransform& rect = GetRectTransform();
    return rect.Rules().padding.Shrink(rect.GetRect());
}

const TextLayout& Text::Lines() const {
    const Vec2 size = Box().Size();
    if (!lines_ || size != linesBox_) lines_.emplace(text_, style_, size);
    linesBox_ = size;
    return *lines_;
}

const TextLink* Text::LinkAt(Vec2 screenPoint) const {
    // The layout counts from the corner of the padded box, as in `Draw`.
    return Lines().LinkAt(GetRectTransform().ScreenToLocal(screenPoint) - Box().min);
}

void Text::Draw(DrawList& list, const Tint& tint) {
    if (text_.empty()) return;
    // A copy, so that the tint of one frame does not build up in `paint`.
    TextPaint shown = paint;
    shown.color = color;
    shown.tint = paint.tint * tint.color;
    shown.grey = grey || tint.grey;
    Lines().Draw(list, Box().min, shown);
}

}  // namespace wk
