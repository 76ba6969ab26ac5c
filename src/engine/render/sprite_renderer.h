#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/renderer.h"

namespace wk {

class Sprite;

/// A picture in the world, 100 of its design units to a world unit unless its recipe says otherwise.
class SpriteRenderer final : public Renderer {
public:
    void Draw(DrawList& list) override;
    /// What it covers, in the node's space; empty without a sprite.
    Rect LocalBounds() const;

    std::shared_ptr<Sprite> sprite;
    Color color;
    /// Stretches the sprite to this many world units, nine-sliced if it has a border.
    std::optional<Vec2> size;
    /// Grows what it covers about its pivot, as scaling a node of its own would: renderers of one node can so differ
    /// in size.
    float sizeScale = 1;
    /// The share, 0 to 1, that is shown from the left: a bar's "_Width".
    float width = 1;
    bool flipX = false;
    bool flipY = false;
    bool additive = false;
};

/// Steps the `SpriteRenderer` of its node through frames, from the first each time it is enabled.
class FlipBook final : public Component {
public:
    void OnEnable() override;
    void Update() override;

    std::vector<std::shared_ptr<Sprite>> frames;
    float framesPerSecond = 12;
    /// Otherwise the last frame stays.
    bool loop = true;

private:
    void Show() const;

    float time_ = 0;
};

}  // namespace wk
