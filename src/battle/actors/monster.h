#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/actors/actor_base.h"
#include "battle/actors/character_avatar.h"
#include "battle/actors/mons_hit.h"
#include "battle/actors/monster_effect.h"
#include "battle/battle_fwd.h"
#include "battle/buffs/buff_comp.h"
#include "battle/query/battle_logic_area.h"
#include "engine/base/delegate.h"

namespace wk::Configs {
struct MonsterItem;
}  // namespace wk::Configs

namespace wk {

class DamageableMonster;
class MonsterAnimation;

enum class MonsterType { Common = 1, Elite, Boss, Split, ChallengeBoss };
enum class MonsterMoveType { StraightLine = 1, Curve };

/// One enemy: it walks down to the wall and strikes it. It can be hit at once, but acts only when its body has loaded.
class Monster : public ActorBase {
public:
    // Only `MonsterMgr` calls these three.
    void OnInit(int instanceId, int monsId, Vec3 initPos, bool isExtra, const std::string& playerUid);
    virtual void OnUpdate();
    virtual void OnDestroy();

    /// The monster may die, and be despawned, inside the call.
    MonsHitResult DoHit(const MonsHitData& hitData);
    /// Heals it, with a floating number.
    void AddHp(int64_t value);
    void HandleHp(int64_t val);
    /// Without any of the consequences of a hit.
    void SetHp(int64_t value);
    void Death();

    // It stands still, or holds its strikes, for as long as any buff asks for it.
    void AddStopMove(BuffID buffID) { _stopMoveSet |= BuffHelper::Bit(buffID); }
    void RemoveStopMove(BuffID buffID) { _stopMoveSet &= ~BuffHelper::Bit(buffID); }
    bool IsStopMove() const { return _stopMoveSet != 0; }
    /// Also cancels the strikes that are on their way.
    void AddStopAttack(BuffID buffID);
    void RemoveStopAttack(BuffID buffID) { _stopAttackSet &= ~BuffHelper::Bit(buffID); }
    bool IsStopAttack() const { return _stopAttackSet != 0; }

    void BackToStartPos() { PlaceAt(startPos); }
    /// The alarm flash's jump: to a random x on its line.
    virtual void RandomXPosMove();

    bool IsBoss() const { return monsType == MonsterType::Boss; }
    bool IsElite() const { return monsType == MonsterType::Elite; }
    bool IsGone() const { return isDeath || isDestroy; }
    /// Whether a skill of that player may touch it: with two maps, only on the player's own, and none while it is
    /// still making its entrance.
    bool IsOnSideOf(const std::string& uid) const;
    bool IsInAttackRange() const;
    Rect WorldBounds() const { return {dmgeBounds.min + Vec2(planePos), dmgeBounds.max + Vec2(planePos)}; }
    Vec3 GetBottomPos() const { return pos - kUp * distanceToFoot_; }
    Vec3 GetPlaneBottomPos() const { return planePos - kUp * distanceToFoot_; }
    /// The z that draws it in front of those whose feet stand higher on the screen.
    float DrawDepth() const { return DepthAt(GetBottomPos().y); }
    static float DepthAt(float y) { return static_cast<float>(Truncate(y * 200)) + 5000; }
    /// In the arena, moves something that is shown on this monster to its side's sorting layer.
    void FixSortLayer(const Ref<Node>& showObj) const;

    /// Null until the body has loaded.
    const Ref<Node>& obj() const { return body_.Get(); }

    int monsterInstanceId = 0;
    int monsterId = 0;
    const Configs::MonsterItem* monsterCfgItem = nullptr;
    MonsterType monsType = MonsterType::Common;
    /// The player whose wall it attacks.
    std::string ownPlayerUid;
    bool isOwnMainPlayer = false;
    Ref<MapObj> mapObj;
    /// It came outside the level's plan, and counts towards no battle level.
    bool isExtraMons = false;
    bool isDeath = false;
    /// Skills do not choose it as a target.
    bool isIgnoredByHero = false;
    /// A boss on its way in to where the whole of it is seen: out of the fight until it gets there.
    bool isEntering = false;

    int64_t hp = 100;
    int64_t maxHp = 100;
    double hpRate = 1;
    int threatVal = std::numeric_limits<int>::min();

    Vec3 startPos{};
    float moveSpeed = 0.3f;
    /// Back to 1 each frame, for the buffs to multiply into.
    float moveSpeedFactor = 1;
    /// To the line on which the wall is struck.
    float wallDist = 0;
    float attackDist = 0.1f;
    float attackInterval = 2;
    int attackVal = 50;

    /// Relative to `planePos`; the collider has the same box.
    Rect dmgeBounds{};
    /// The grid cells that it is filed in.
    MonsterBattleAreaData monsAreaData;
    BuffComp buffComp;
    CharacterAvatar avatar;

    Signal<Monster&> onDeathAct;
    Signal<const MonsHitResult&> onHitAct;
    Signal<Monster&> onMoveAct;

protected:
    /// Once it stands at its spawn point with its stats, before its body loads.
    virtual void OnSpawned() {}
    virtual void OnBodyLoaded() {}
    /// After the listeners of its death.
    virtual void AfterDeathListeners() {}
    void PlaceAt(Vec3 position);

private:
    friend class MonsterMgr;

    /// A strike on its way: first to the point of the swing, then to the wall.
    struct Strike {
        float time = 0;
        int value = 0;
    };

    void InitStats();
    Task<> LoadBody();
    // The aura of the monster's row.
    void LoadEffectObj();
    void SetEffectFollowMonsPos();
    void UnloadBodyEffectObj();

    void HandleMove();
    /// Adds this frame's share of a running repel and pull; false when there is neither.
    bool TakeForcedStep(Vec3& step);
    void Advance(Vec3 step, bool isForced);

    void HandleAttack();
    void LandStrike(int value);

    PooledInstance body_;
    MonsterEffect bodyEffect_;
    Ref<DamageableMonster> damageableMons;
    Ref<MonsterAnimation> monsAnim;
    float distanceToFoot_ = 0;
    MonsterMoveType moveType = MonsterMoveType::StraightLine;
    Vec3 _moveDirection{0, -1, 0};
    uint64_t _stopMoveSet = 0;
    uint64_t _stopAttackSet = 0;
    float _attackTimer = 0;
    std::vector<Strike> _attackQueue, _attackDmgeQueue;
    bool isDespawned_ = false;
};

}  // namespace wk
