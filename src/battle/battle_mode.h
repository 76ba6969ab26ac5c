#pragma once

#include "engine/base/enum.h"

namespace wk {

/// The kinds of battle. The value is the key of the `Mode` table.
WK_ENUM(BattleMode, None, Normal, Challenge, Elite, TeamElite, GuildBoss, Arena, SLGPVP, SLGPVPPlayBack, WorldBoss, Bag,
        GoldRush, HeroTrial, WeaponTrial, GuildPVP, CollectionTrial, Ruins, ArenaNew);

/// The switches that set one mode apart from the others.
struct BattleModeRules {
    bool twoMaps = false;     ///< Each side has its own map, wall and monsters.
    bool levelsUp = false;    ///< Kills raise the hero's battle level.
    bool autoSelect = false;  ///< A skill option may be picked when the player waits too long.
    bool saved = false;       ///< Each pick writes the save record.
    bool timed = false;       ///< The level's time limit ends the battle.
};

const BattleModeRules& RulesOf(BattleMode mode);

/// A raid on another player's base, or its replay.
inline bool IsRaid(BattleMode mode) { return mode == BattleMode::SLGPVP || mode == BattleMode::SLGPVPPlayBack; }

}  // namespace wk
