#pragma once

#include <memory>
#include <string>

#include "battle/battle_mode.h"

namespace wk {

struct BattleSaveData;

/// What a battle starts with; the first argument of the "Battle" scene.
struct BattleStartData {
    std::string battleRoundId;                       ///< The server's id of this battle; some modes have none.
    std::shared_ptr<const BattleSaveData> saveData;  ///< Null for a fresh battle.
    BattleMode battleMode = BattleMode::None;
};

}  // namespace wk
