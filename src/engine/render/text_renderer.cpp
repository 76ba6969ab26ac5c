/*
 * Draws text from a kept layout, which is rebuilt when the text or style changes; paint is handed
 * over at each draw and needs no new layout.
 */
#include "engine/render/text_renderer.h"

#include "engine/render/draw_list.h"

namespace wk {
namespace {

constexpr float kDesignUnitsPerUnit = 100;

}  // namespace

void TextRenderer::Draw(DrawList& list) {
    if (text != laidOutText_ || style != laidOutStyle_) {
        layout_ = TextLayout(text, style, Vec2(0));
        laidOutText_ = text;
        laidOutStyle_ = style;
    }
    list.SetTransform(list.Transform(), {0, 0}, 0, 1 / kDesignUnitsPerUnit);
    layout_.Draw(list, Vec2(0), paint);
}

}  // namespace wk
