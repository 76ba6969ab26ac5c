/*
 * Answers what a mode allows from one constant table, which `BattleMain` consults with its current
 * mode.
 */
#include "battle/battle_mode.h"

#include <array>
#include <cstddef>

namespace wk {

// The mode's value is the row index, so rows must stand in the enum's order; the names beside them
// are only comments. `Arena` is 6 and reads the seventh row: two maps, levelling, auto-select and
// a time limit, but no saving. Switches left out of a row are false. A value of 18 or more makes
// `at` throw, so a new mode needs a row and a larger array size.
const BattleModeRules& RulesOf(BattleMode mode) {
    // clang-format off
  static constexpr std::array<BattleModeRules, 18> kRules{{
      /* None */            {.levelsUp = true, .autoSelect = true, .saved = true},
      /* Normal */          {.levelsUp = true, .autoSelect = true, .saved = true},
      /* Challenge */       {.saved = true},
      /* Elite */           {.levelsUp = true, .autoSelect = true, .saved = true},
      /* TeamElite */       {.levelsUp = true},
      /* GuildBoss */       {.saved = true, .timed = true},
      /* Arena */           {.twoMaps = true, .levelsUp = true, .autoSelect = true, .timed = true},
      /* SLGPVP */          {},
      /* SLGPVPPlayBack */  {},
      /* WorldBoss */       {.saved = true, .timed = true},
      /* Bag */             {.levelsUp = true},
      /* GoldRush */        {.levelsUp = true, .autoSelect = true, .saved = true},
      /* HeroTrial */       {.saved = true, .timed = true},
      /* WeaponTrial */     {.saved = true, .timed = true},
      /* GuildPVP */        {.levelsUp = true, .timed = true},
      /* CollectionTrial */ {.levelsUp = true, .saved = true},
      /* Ruins */           {.levelsUp = true, .autoSelect = true, .saved = true},
      /* ArenaNew */        {.twoMaps = true, .levelsUp = true, .autoSelect = true},
  }};
    // clang-format on
    return kRules.at(static_cast<std::size_t>(mode));
}

}  // namespace wk
