#include "battle/actors/monster_animation.h"

#include "battle/actors/monster.h"
#include "core/util/time_utils.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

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
    curState_ = State::Move;
    isAttackCD_ = true;
    lstIsStop_ = false;
    timer_ = 0;
    ShowFrame(0);
}

void MonsterAnimation::SetState(State state) {
    if (state == curState_) return;
    curState_ = state;
    curIndex_ = 0;
    if (!IsAttacking()) return;
    isAttackCD_ = true;
    ShowFrame(0);
}

void MonsterAnimation::PlayAttack() {
    isAttackCD_ = false;
    ShowFrame(0);
}

void MonsterAnimation::Update() {
    const Monster* owner = monster.Get();
    if (!owner) return;
    if (owner->IsStopMove() || owner->IsStopAttack()) {
        isAttackCD_ = lstIsStop_ = true;
        return;
    }
    if (std::exchange(lstIsStop_, false) && IsAttacking()) ShowFrame(0);
    if (IsAttacking() && isAttackCD_) return;
    timer_ += TimeUtils::deltaTime * (IsAttacking() ? attackPlaySpeed : playSpeed * owner->moveSpeedFactor);
    if (timer_ >= 1) Step();
}

void MonsterAnimation::Step() {
    timer_ = 0;
    const int last = static_cast<int>((IsAttacking() ? attackSprites : moveSprites).size()) - 1;
    if (last < 0) return;
    ShowFrame(std::min(curIndex_ + 1, last));
    if (curIndex_ < last) return;
    curIndex_ = -1;
    if (IsAttacking()) isAttackCD_ = true;
}

void MonsterAnimation::ShowFrame(int index) {
    curIndex_ = index;
    ShowOn(spriteRenderer, IsAttacking() ? attackSprites : moveSprites, index);
    ShowOn(shadowSpriteRenderer, IsAttacking() ? attackShadowSprites : moveShadowSprites, index);
}

}  // namespace wk
