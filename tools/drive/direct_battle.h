#pragma once

#include "battle/battle_start_data.h"
#include "tools/drive/driver.h"

// Battles without the lobby and the launcher, for tests and benchmarks.
namespace wk::drive {

/// Logs in to an empty lobby. The server hears of no battle that starts from there.
void LoginWithoutLobby(Driver& driver);
/// Sets a battle up from the combat records as they are; its first frame is the driver's next.
void EnterBattle(Driver& driver, const BattleStartData& startData, int level);
void LeaveBattle(Driver& driver);

}  // namespace wk::drive
