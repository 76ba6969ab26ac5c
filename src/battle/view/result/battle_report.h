#pragma once

/// What the server is told about the running battle. The battle window hears the replies.
namespace wk::BattleReport {

/// The stars of a battle that was won: by the trial's own measure, or else by what is left of the wall.
int StarsOfWin();
/// The starred trials are won by their stars, however they ended.
bool IsWon(bool hasHeldOut);

/// Sends the mode's result request, if it has one.
void Send(bool isWin);
/// The battle window's arena report, kept beside the other result requests whose battle state it reads.
void SendArenaUpdateBattleResultReq();
void SendBackpackWave();
/// Counts the kills towards the player's tasks.
void SendKills();

}  // namespace wk::BattleReport
