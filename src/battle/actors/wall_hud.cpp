#include "battle/actors/wall_hud.h"

#include "battle/battle_round.h"
#include "battle/data/wall_data.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

constexpr Color kHitTint{1, 0.64705884f, 0.64705884f, 1};
constexpr float shakeDuration = 0.2f;
constexpr float shakeStrength = 0.04f;
constexpr float bossShakeStrength = 0.08f;
constexpr int shakeVibrato = 24;
constexpr float kSlideSeconds = 0.7f;
constexpr float kPunchSeconds = 0.3f;
/// How far from the middle the floating number may stand, as a share of the field's width.
constexpr float kLabelReach = 0.43f;
/// Beyond this share from the middle the number grows inwards from its place, so that the field's edge cannot cut it.
constexpr float kInwardReach = 0.25f;

/// A wall that can hold no shield shows its shield bar empty rather than divide by zero.
float Share(int part, int whole) { return whole > 0 ? static_cast<float>(part) / whole : 0; }

/// The HP bar's band (`HandleHpRender`): one bar tinted green, orange or red, where three bars of those colours would
/// be swapped; the bar's art is a plain shape, so a tint is all that tells the bands apart.
Color BarColor(float rate) {
    return rate >= 0.5f ? Color::Rgb(0x6fe05a) : rate >= 0.1f ? Color::Rgb(0xffa630) : Color::Rgb(0xff4a3d);
}

}  // namespace

WK_TEMPLATE_COMPONENT(WallHud, [](WallHud& hud, const Attributes& in) {
    in.Read("wall", hud.wallSprite);
    in.Read("hpBar", hud._hpRender);
    in.Read("slidingBar", hud.slidingBar);
    in.Read("hpText", hud.hpText);
    in.Read("changeText", hud.changeText);
    in.Read("shieldGroup", hud.shieldGroup);
    in.Read("shieldBar", hud.shieldBar);
    in.Read("shieldText", hud.shieldText);
    in.Read("immunityGroup", hud.immunityGroup);
    in.Read("immunityText", hud.immunityText);
});

void WallHud::Relink(const CloneMap& clones) {
    clones.Apply(wallSprite, _hpRender, slidingBar, shieldBar, hpText, changeText, shieldText, immunityText,
                 shieldGroup, immunityGroup);
}

void WallHud::Show(const WallData& wall, bool showsImmunity) {
    showsImmunity_ = showsImmunity;
    GetNode()->SetActive(true);
    // The trailing bar starts level with the wall, so a resumed battle does not open with a slide from full.
    slidingBar->width = ShowHp(wall);
}

// Summed in double and saturated: a frame of huge hits must not wrap the label round to a heal.
void WallHud::QueueChange(int hpChange, int shieldChange) {
    _hpChangeFlowQueue = HpChangeFlowMsg{
        Saturate(static_cast<double>(hpChange) + (_hpChangeFlowQueue ? _hpChangeFlowQueue->val : 0)), shieldChange};
}

void WallHud::ShowQueuedChange(const WallData& wall) {
    if (!_hpChangeFlowQueue) return;
    const float rate = ShowHp(wall);
    FloatChange(*std::exchange(_hpChangeFlowQueue, std::nullopt), rate);
    Tween::KillAll(slidingBar);
    Tween::To(slidingBar->width, rate, kSlideSeconds, [bar = slidingBar](float width) { bar->width = width; })
        .SetTarget(slidingBar)
        .SetUnscaled();
}

void WallHud::ShowShield(const WallData& wall) {
    shieldGroup->SetActive(true);
    shieldBar->width = Share(wall.wallShield, wall.maxWallShield);
    shieldText->text = std::to_string(wall.wallShield);
}

float WallHud::ShowHp(const WallData& wall) {
    // The wall's own HP, not a `_showHp` summed from the shown changes, which a lowered maximum or a direct change
    // would leave stale.
    const float rate = Share(wall.wallHp, wall.maxWallHp);
    hpText->text = std::to_string(wall.wallHp);
    HandleHpRender(rate);
    HandleRemainImmuseTimesRender(wall);
    return rate;
}

void WallHud::HandleHpRender(float rate) {
    _hpRender->width = rate;
    _hpRender->color = BarColor(rate);
}

void WallHud::HandleRemainImmuseTimesRender(const WallData& wall) {
    immunityGroup->SetActive(showsImmunity_);
    immunityText->text = std::to_string(wall.immuneReflectList.size());  // The `_remainImmuseTimes`.
}

void WallHud::FloatChange(HpChangeFlowMsg change, float rate) {
    const int shieldLoss = std::min(change.shield, 0);
    const bool isResisted = change.val == 0 && shieldLoss == 0;
    if (change.val > 0) {
        changeText->text = "+" + std::to_string(change.val);
        changeText->paint.color = Color::kGreen;
    } else {
        changeText->text = isResisted ? "抵抗" : std::to_string(int64_t{change.val} + shieldLoss);
        changeText->paint.color = change.val < 0 || isResisted ? Color::kRed : Color::kWhite;
    }

    const Ref<Node> label = changeText->GetNode();
    Tween::KillAll(label);
    Vec3 at = label->LocalPosition();
    const float share = Clamp(rate - 0.5f, -kLabelReach, kLabelReach);
    at.x = share * BattleRound::battleRoundWidth;
    changeText->style.align = share < -kInwardReach  ? TextAlign::Left
                              : share > kInwardReach ? TextAlign::Right
                                                     : TextAlign::Center;
    label->SetLocalPosition(at);
    label->SetLocalScale(1);
    label->SetActive(true);
    Tween::PunchScale(label, Vec3(isResisted ? 0.8f : 1.5f), kPunchSeconds, 1).OnComplete([label] {
        label->SetActive(false);
    });
}

void WallHud::Shudder(bool isBoss) {
    if (mapShakeTween.IsActive() && !isBoss) return;
    // Completing it puts the wall back in its place.
    mapShakeTween.Kill(true);
    wallSprite->color = kHitTint;
    const float strength = isBoss ? bossShakeStrength : shakeStrength;
    mapShakeTween = Tween::ShakePosition(wallSprite->GetNode(), shakeDuration, {strength, strength, 0}, shakeVibrato)
                        .OnComplete({this, [this] { wallSprite->color = Color::kWhite; }});
}

}  // namespace wk
