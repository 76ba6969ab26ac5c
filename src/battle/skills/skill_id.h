#pragma once

#include "engine/base/enum.h"

namespace wk {

/// The battle skills: those that cast by themselves, those cast by hand with energy, and the backpack's makers.
WK_ENUM(SkillID, None = 0, Min = 100, BraveShoot, Napalm, FrostShoot, Thunderstrike, ChainLightning, Barrel, PulseLaser,
        FocusLaser, FrostNova, FallingStone, Tornado, Electromagnetic, Grenade, Storm, BallLightning, Max,
        CombatMin = 200, GrenadeWholesale, GTGMissile, FallingIceStone, STGMissile, RainStorm = 207, CrazyThunder,
        CombatMax, BagMin = 300, BagShieldMaker, BagCoinMaker, BagMax);

/// The things that skills spawn; the values are in "skill_item_id.h".
enum class SkillItemID : int;

/// What an upgrade or a condition changes in a skill or in its items; the values are in "skill_attr_delta_id.h".
enum class SkillAttrDeltaId : int;

}  // namespace wk
