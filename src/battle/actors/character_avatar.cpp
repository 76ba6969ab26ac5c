#include "battle/actors/character_avatar.h"

#include "core/util/time_utils.h"
#include "engine/render/sprite_renderer.h"

namespace wk {
namespace {

constexpr float kFlashSeconds = 0.18f;
/// Multiplies the body's own colours, so its outline and shading stay while it reddens.
constexpr Color kHitTint = Color::Rgb(0xFF8A7A);

}  // namespace

Task<bool> CharacterAvatar::OnInit(Ref<Node> parent, std::string assetPath, bool isUsePool) {
    if (!co_await body_.Load(std::move(assetPath), parent, isUsePool)) co_return false;
    body_->SetLocalPosition(Vec3(0));
    spriteRenderer_ = body_->GetComponentInChildren<SpriteRenderer>();
    if (spriteRenderer_) oldColor_ = spriteRenderer_->color;
    if (alpha_ != 1) Paint();
    co_return true;
}

void CharacterAvatar::OnUpdate() {
    if (!isRed_) return;
    isRed_ = TimeUtils::gameTime < redEndTime_;
    Paint();
}

void CharacterAvatar::OnDestroy() {
    if (spriteRenderer_) spriteRenderer_->color = oldColor_;
    spriteRenderer_ = nullptr;
    body_.Release();
    isRed_ = false;
    alpha_ = 1;
}

void CharacterAvatar::FlashHit() {
    if (!spriteRenderer_) return;
    isRed_ = true;
    redEndTime_ = TimeUtils::gameTime + kFlashSeconds;
    Paint();
}

void CharacterAvatar::SetAlpha(float alpha) {
    alpha_ = alpha;
    Paint();
}

void CharacterAvatar::Paint() {
    if (!spriteRenderer_) return;
    // The flash fades out over its time rather than stopping at once.
    const float flash = isRed_ ? Clamp01((redEndTime_ - TimeUtils::gameTime) / kFlashSeconds) : 0;
    spriteRenderer_->color = Lerp(oldColor_, oldColor_ * kHitTint, flash).WithAlpha(alpha_);
}

}  // namespace wk
