#pragma once

#include <optional>
#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"

namespace wk {

/// A rich-text label. It lets the pointer through, unless its node handles pointer events itself.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const TextStyle& Style() const { return style_; }
    void SetStyle(const TextStyle& style);
    float FontSize() const { return style_.size; }
    void SetFontSize(float size);
    /// Whether the text shrinks to fit its rectangle.
    void SetAutoSize(bool autoSize);

    /// On one line, and wrapped to the present width.
    float PreferredWidth() const { return PreferredSize(Axis::X); }
    float PreferredHeight() const { return PreferredSize(Axis::Y); }
    float PreferredSize(Axis axis) const override;
    /// The link under a point of the screen, or null.
    const TextLink* LinkAt(Vec2 screenPoint) const;
    /// The lines as they are drawn, and the part of the node's rectangle that they are laid out in.
    const TextLayout& Lines() const;
    Rect Box() const;

    void Draw(DrawList& list, const Tint& tint) override;

    /// Gradient, outline and shadow; its colour is replaced by `color`.
    TextPaint paint;

private:
    void Invalidate();

    std::string text_;
    TextStyle style_;

    mutable std::optional<TextLayout> lines_;
    mutable Vec2 linesBox_;
    mutable std::optional<Vec2> unwrapped_;
    /// The last width that needed wrapping, and the height it gave.
    mutable std::optional<Vec2> wrapped_;
};

}  // namespace wk
