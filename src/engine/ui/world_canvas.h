#pragma once

#include "engine/render/renderer.h"

namespace wk {

/// Shows the graphics below it in the world, to the cameras, sorted like a sprite. It takes no input.
class WorldCanvas final : public Renderer {
public:
    void Draw(DrawList& list) override;
};

}  // namespace wk
