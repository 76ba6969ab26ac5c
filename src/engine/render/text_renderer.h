#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"

namespace wk {

/// Text in the world, aligned on its node. Like a sprite, it has 100 design units to a world unit.
class TextRenderer final : public Renderer {
public:
    void Draw(DrawList& list) override;

    std::string text;
    TextStyle style{.align = TextAlign::Center, .bold = true, .wrap = false};
    TextPaint paint;

private:
    TextLayout layout_;
    std::string laidOutText_;
    TextStyle laidOutStyle_;
};

}  // namespace wk
