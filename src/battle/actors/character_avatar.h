#pragma once

#include <string>

#include "battle/actors/pooled_instance.h"
#include "engine/assets/asset_path.h"

namespace wk {

class SpriteRenderer;

/// An actor's visible body: it loads it, fades it, and flashes it when it is hit.
/// Every actor's body behaves alike and no kind of actor derives from it, so its steps are not virtual.
class CharacterAvatar {
public:
    /// False when no body has arrived, or the avatar was destroyed first.
    Task<bool> OnInit(Ref<Node> parent, AssetPath assetPath, bool isUsePool);
    void OnUpdate();
    void OnDestroy();

    /// A red flash of 0.2 s of game time.
    void ShowRed();
    /// Also holds for a body that is still loading.
    void SetAlpha(float alpha);
    /// Keeps the alpha for a body that arrives later.
    void SetColor(Color color, float alpha);

    const Ref<Node>& avatarObj() const { return body_.Get(); }

private:
    /// Its load generation plays the part of `_loadId` and `_isDestroy`: a body that arrives after a later load began,
    /// or after the release, goes back to its pool. It keeps the `_avatarPath` too.
    PooledInstance body_;
    Ref<SpriteRenderer> _spriteRenderer;
    /// The colour is kept by the renderer itself, with no `_curColor` beside it.
    Color _oldColor;
    float _curAlpha = 1;
    float _redEndTime = 0;
    bool _isRed = false;
};

}  // namespace wk
