#pragma once

#include <cstdint>
#include <limits>

#include "config/enums/skill_attribute.h"
#include "engine/base/enum.h"

namespace wk {

/// What every account starts with, and what the game shows where the server names none.
inline constexpr int kDefaultWeaponId = 404001;
inline constexpr int kDefaultHeroId = 90100101;
/// The `GlobalBaseConfig` row of the [avatar, frame] that a new role wears.
inline constexpr int kDefaultHeadRow = 34;
/// The `BattleConfig` row of the attack that every player has before any growth.
inline constexpr int kBaseAttackRow = 1002;
/// The `GlobalBaseConfig` row whose array holds the player level that opens each of the fortress's special-skill slots.
inline constexpr int kFortSkillSlotLevelsRow = 106;

/// The row id `owner * scale + level`; 0, which names no row, where that lies beyond what an id holds (an id or a
/// level from the server at the end of its range).
constexpr int ComposedRowId(int owner, int64_t scale, int level) {
    const int64_t id = owner * scale + level;
    return id >= 1 && id <= std::numeric_limits<int>::max() ? static_cast<int>(id) : 0;
}
/// The `SkillLevel` row of a lobby skill at a level.
constexpr int SkillLevelRowId(int skillId, int level) { return ComposedRowId(skillId, 10'000, level); }
/// The `BattleSkillLevel` row of an active skill at a star level.
constexpr int BattleSkillLevelRowId(int skillId, int stars) { return ComposedRowId(skillId, 100, stars); }
/// The `ArtifactStar` row of an artifact star.
constexpr int ArtifactStarRowId(int star) { return star + 10'000; }

/// The option of a choice question that carries a text of the player's own.
inline constexpr int kOtherOptionId = 69999;

/// A gun ability row of this kind on this attribute is the attack rate, which the gun's attack already holds.
inline constexpr int kAttackRateCondition = 10001;
inline constexpr int kAttackRateAttribute = ToInt(ESkillAttribute::GunAct);

}  // namespace wk
