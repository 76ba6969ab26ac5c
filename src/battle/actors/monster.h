#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "battle/actors/actor_base.h"
#include "battle/actors/mons_hit.h"
#include "battle/battle_fwd.h"
#include "battle/battle_main.h"
#include "battle/buffs/buff_comp.h"
#include "battle/query/battle_logic_area.h"
#include "config/rows.h"
#include "engine/base/delegate.h"

namespace wk {

enum class MonsterType { Common = 1, Elite, Boss, Split, ChallengeBoss };

/// One enemy: it walks down to the wall and strikes it.
class Monster : public ActorBase {
public:
    /// The monster may die, and be despawned, inside the call.
    MonsHitResult DoHit(const MonsHitData& hitData);

    bool IsBoss() const { return monsType == MonsterType::Boss; }
    bool IsElite() const { return monsType == MonsterType::Elite; }
    bool IsGone() const { return isDeath || isDestroy; }
    /// Whether a skill of that player may touch it: with two maps, only on the player's own.
    bool IsOnSideOf(const std::string& uid) const { return !BattleMain::IsMultiMapMode() || ownPlayerUid == uid; }
    Rect WorldBounds() const { return {dmgeBounds.min + Vec2(planePos), dmgeBounds.max + Vec2(planePos)}; }

    int monsterInstanceId = 0;
    int monsterId = 0;
    const Configs::MonsterItem* monsterCfgItem = nullptr;
    MonsterType monsType = MonsterType::Common;
    /// The player whose wall it attacks.
    std::string ownPlayerUid;
    /// It came outside the level's plan, and counts towards no battle level.
    bool isExtraMons = false;
    bool isDeath = false;

    int64_t hp = 100;
    int64_t maxHp = 100;
    double hpRate = 1;
    int threatVal = std::numeric_limits<int>::min();

    /// Relative to `planePos`; the collider has the same box.
    Rect dmgeBounds{};
    /// The grid cells that it is filed in.
    AreaRange monsAreaData;
    BuffComp buffComp;

    Signal<Monster&> onDeathAct;
    Signal<const MonsHitResult&> onHitAct;
    Signal<Monster&> onMoveAct;
};

}  // namespace wk
