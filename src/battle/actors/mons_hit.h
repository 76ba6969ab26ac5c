#pragma once

#include <cstdint>

#include "battle/battle_fwd.h"
#include "battle/buffs/buff_id.h"
#include "battle/skills/skill_id.h"

namespace wk {

enum class DmgeType { None, Skill, Debuff, Wall, Addition };

/// One hit on a monster. It names no target (mons): it is given to the monster it hits, through Monster::DoHit.
struct MonsHitData {
    DmgeType dmgeType = DmgeType::None;
    float skillRatio = 0;        ///< Multiplies the attack value.
    float skillBattleDelta = 0;  ///< The damage rate that the skill has gained in this battle.
    float criticalRate = 0;      ///< A fraction, on top of the attacker's chance.
    float criticalDmgeRatio = 0;
    SkillID skillID{};
    int skillLv = 0;
    int attackAttrIds = 0;
    int totalAttackVal = 0;
    float chipAttrDelta = 0;
    BattleCharacterData* battleCharacterData = nullptr;  ///< The attacker's.
    BuffID buffID{};                                     ///< The debuff that ticks.
    int64_t dmgeVal = 0;         ///< The fixed damage of hits that are neither skill nor debuff.
    bool isCanBeImmuse = false;  ///< The hit cannot be intercepted.
};

/// What a hit has done.
struct MonsHitResult {
    bool IsDmge() const { return (dmge > 0 || eneryShieldDmge > 0) && isCanHit; }
    int64_t GetAllDmge() const { return eneryShieldDmge + dmge; }

    DmgeType dmgeType = DmgeType::None;
    bool isCanHit = false;  ///< It took HP.
    bool isAvoid = false;
    bool isCrit = false;
    bool isIntercept = false;
    bool isShield = false;
    bool isImmunity = false;
    bool isEneryShield = false;
    int64_t eneryShieldDmge = 0;
    int64_t dmge = 0;
    bool isExtraMons = false;
    int monsterId = 0;
    bool isCauseDeath = false;
    int attackAttrIds = 0;
};

}  // namespace wk
