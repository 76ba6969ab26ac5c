#pragma once

#include <memory>
#include <vector>

#include "battle/battle_fwd.h"
#include "engine/scene/component.h"

namespace wk {

class Sprite;
class SpriteRenderer;

/// A monster's flip book: a looping walk, and a strike that plays once each time. It freezes with its monster.
class MonsterAnimation final : public Component {
public:
    enum class State { Move, Attack };
    using Frames = std::vector<std::shared_ptr<Sprite>>;

    void OnEnable() override;
    void Update() override;
    void Relink(const CloneMap& clones) override;

    void SetState(State state);
    void PlayAttack();
    /// One frame's step of the flip book; the engine's `Update` runs it.
    void UpdateNormal();
    /// Shows that frame of the current sequence on the body and the shadow.
    void HandleCurSprite(int index);

    Frames moveSprites, attackSprites;
    Frames moveShadowSprites, attackShadowSprites;
    // Frames a second.
    float playSpeed = 1;
    float attackPlaySpeed = 1;
    Ref<SpriteRenderer> spriteRenderer, shadowSpriteRenderer;
    Ref<Monster> monster;

private:
    bool IsAttacking() const { return curState == State::Attack; }
    void Step();

    State curState = State::Move;
    int _curIndex = 0;
    float _timer = 0;
    /// The strike is over, and the next has not begun.
    bool _isAttackCD = true;
    bool _lstIsStop = false;
};

}  // namespace wk
