#pragma once

#include <memory>
#include <vector>

#include "engine/scene/node.h"

namespace wk {

class Sprite;

/// A frame animation on its node's sprite renderer (looked up there, so no `spriteRender` is kept), which can be paused
/// and restarted.
class AniSprite : public Component {
public:
    /// From the first frame, which shows after one `speed`.
    void Play();
    void Pause() { isPlay = false; }
    void Restore() { isPlay = true; }

    void OnEnable() override { Play(); }
    void Update() override;

    std::vector<std::shared_ptr<Sprite>> sprites;
    /// Scaled seconds between two frames.
    float speed = 0.1f;
    bool isLoop = true;

private:
    /// The frame that shows next.
    size_t indexSprte = 0;
    float timer = 0;
    bool isPlay = false;
};

}  // namespace wk
