#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace wk {

class SpriteRenderer;
class TextRenderer;
struct WallData;

/// What the player sees of a wall's state: its bars and numbers, and its shudder when it is struck. MapObj's queue of
/// HpChangeFlowMsg lives here, with the labels it feeds.
class WallHud final : public Component {
public:
    void Relink(const CloneMap& clones) override;

    void Show(const WallData& wall, bool showsImmunity);
    /// The changes of one frame are shown as one. `shieldChange` counts when it is a loss.
    void QueueChange(int hpChange, int shieldChange = 0);
    void ShowQueuedChange(const WallData& wall);
    void ShowShield(const WallData& wall);
    /// Only a boss interrupts a shudder that is running.
    void Shudder(bool isBoss);

    Ref<SpriteRenderer> wallSprite;
    /// The bars' widths are what the `_Width` of an `_hpMat` and `_hpSlidingMat` would be.
    Ref<SpriteRenderer> _hpRender, slidingBar, shieldBar;
    Ref<TextRenderer> hpText, changeText, shieldText, immunityText;
    Ref<Node> shieldGroup, immunityGroup;

private:
    struct HpChangeFlowMsg {
        int val = 0;
        int shield = 0;
    };

    /// Gives the share of the HP that is left.
    float ShowHp(const WallData& wall);
    /// One bar takes the colour of its band (green, orange, red) in place of three bars swapped in and out.
    void HandleHpRender(float rate);
    void HandleRemainImmuseTimesRender(const WallData& wall);
    void FloatChange(HpChangeFlowMsg change, float rate);

    std::optional<HpChangeFlowMsg> _hpChangeFlowQueue;
    bool showsImmunity_ = false;
    /// Running while a hit shows, so no `_isWallBeHitShow` is kept beside it.
    Tween mapShakeTween;
};

}  // namespace wk
