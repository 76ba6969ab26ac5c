#include "battle/actors/monster_animation.h"

#include "battle/actors/monster.h"
#include "core/util/time_utils.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

/// A monster may have no shadow, and a shadow's flip book may be shorter than the body's: such frames stay as they are.
void ShowOn(const Ref<SpriteRenderer>& renderer, const MonsterAnimation::Frames& frames, int index) {
    if (renderer && index < std::ssize(frames) && frames[index]) renderer->sprite = frames[index];
}

}  // namespace

WK_TEMPLATE_COMPONENT(MonsterAnimation, [](MonsterAnimation& animation, const Attributes& in) {
    in.Read("body", animation.spriteRenderer);
    in.Read("move", animation.moveSprites);
    in.Read("attack", animation.attackSprites);
    in.Read("shadow", animation.shadowSpriteRenderer);
    in.Read("moveShadow", animation.moveShadowSprites);
    in.Read("attackShadow", animation.attackShadowSprites);
    in.Read("playSpeed", animation.playSpeed);
    in.Read("attackPlaySpeed", animation.attackPlaySpeed);
});

void MonsterAnimation::Relink(const CloneMap& clones) { clones.Apply(spriteRenderer, shadowSpriteRenderer); }

void MonsterAnimation::OnEnable() {
    curState = State::Move;
    _isAttackCD = true;
    _lstIsStop = false;
    _timer = 0;
    HandleCurSprite(0);
}

void MonsterAnimation::SetState(State state) {
    if (state == curState) return;
    curState = state;
    _curIndex = 0;
    if (!IsAttacking()) return;
    _isAttackCD = true;
    HandleCurSprite(0);
}

void MonsterAnimation::PlayAttack() {
    _isAttackCD = false;
    HandleCurSprite(0);
}

void MonsterAnimation::Update() { UpdateNormal(); }

void MonsterAnimation::UpdateNormal() {
    const Monster* owner = monster.Get();
    // A sequence without frames has nothing to step through, so even a block leaves it alone.
    if (!owner || (IsAttacking() ? attackSprites : moveSprites).empty()) return;
    if (owner->IsStopMove() || owner->IsStopAttack()) {
        _isAttackCD = _lstIsStop = true;
        return;
    }
    if (std::exchange(_lstIsStop, false) && IsAttacking()) HandleCurSprite(0);
    if (IsAttacking() && _isAttackCD) return;
    _timer += TimeUtils::deltaTime * (IsAttacking() ? attackPlaySpeed : playSpeed * owner->moveSpeedFactor);
    if (_timer >= 1) Step();
}

void MonsterAnimation::Step() {
    _timer = 0;
    const int last = static_cast<int>((IsAttacking() ? attackSprites : moveSprites).size()) - 1;
    // A one-sprite flip book would otherwise step past its only sprite.
    HandleCurSprite(std::min(_curIndex + 1, last));
    if (_curIndex < last) return;
    _curIndex = -1;
    if (IsAttacking()) _isAttackCD = true;
}

// Takes the frame to show and makes it the `_curIndex`, which every caller would otherwise set just before.
void MonsterAnimation::HandleCurSprite(int index) {
    _curIndex = index;
    ShowOn(spriteRenderer, IsAttacking() ? attackSprites : moveSprites, index);
    ShowOn(shadowSpriteRenderer, IsAttacking() ? attackShadowSprites : moveShadowSprites, index);
}

}  // namespace wk
