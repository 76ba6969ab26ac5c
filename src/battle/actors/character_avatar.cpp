/*
 * Tints and fades the one sprite found in a loaded body: the load records its colour, a hit
 * overrides it, and OnUpdate or OnDestroy puts it back.
 */
#include "battle/actors/character_avatar.h"

#include "core/util/time_utils.h"
#include "engine/render/sprite_renderer.h"

namespace wk {
namespace {

constexpr float kFlashSeconds = 0.2f;
constexpr Color redColor{1, 0, 0, 1};

}  // namespace

Task<bool> CharacterAvatar::OnInit(Ref<Node> parent, AssetPath assetPath, bool isUsePool) {
    if (!co_await body_.Load(std::move(assetPath), parent, isUsePool)) co_return false;
    body_->SetLocalPosition(Vec3(0));
    _spriteRenderer = body_->GetComponentInChildren<SpriteRenderer>();
    if (_spriteRenderer) _oldColor = _spriteRenderer->color;
    if (_curAlpha != 1) SetColor(_oldColor, _curAlpha);
    co_return true;
}

void CharacterAvatar::OnUpdate() {
    if (!_isRed || TimeUtils::gameTime < _redEndTime) return;
    _isRed = false;
    SetColor(_oldColor, _curAlpha);
}

void CharacterAvatar::OnDestroy() {
    // Restored before the release, or the pooled body would carry a flash or fade to its next
    // user.
    if (_spriteRenderer) _spriteRenderer->color = _oldColor;
    _spriteRenderer = nullptr;
    body_.Release();
    _isRed = false;
    _curAlpha = 1;
}

void CharacterAvatar::ShowRed() {
    if (!_spriteRenderer) return;
    SetColor(redColor, _curAlpha);
    _isRed = true;
    // A hit during a flash extends it: hits at 1.0 and 1.1 s stay red until 1.3 s.
    _redEndTime = TimeUtils::gameTime + kFlashSeconds;
}

void CharacterAvatar::SetAlpha(float alpha) {
    _curAlpha = alpha;
    // The current colour is passed on, so a fade in mid-flash stays red.
    if (_spriteRenderer) SetColor(_spriteRenderer->color, alpha);
}

void CharacterAvatar::SetColor(Color color, float alpha) {
    _curAlpha = alpha;
    if (_spriteRenderer) _spriteRenderer->color = color.WithAlpha(alpha);
}

}  // namespace wk
