#pragma once

#include "proto/instance/ctl_instance.pb.h"
#include "standin/player.h"

namespace wk::standin::backpack {

/// When the run of the mode under way at `now` ends; the mode's pass starts again then.
int64_t RunEnd(int64_t now);
/// The player's record of the current run of the backpack mode.
md::GameDataBackpack ModeRecord(Player& player, int function);
/// The furthest level of the backpack mode that the player has won in the run under way; 0 before the first.
int HighestLevelWon(Player& player);
/// Counts these goods as met in a bag, their handbook rewards waiting.
void MeetGoods(Player& player, const std::vector<int>& goodsIds);
/// Keeps the best wave and hold-out time of a played level; true for a win that passes the level for the first time in
/// the run.
bool RecordResult(Player& player, int level, const md::UpdateInstanceResult& result);

}  // namespace wk::standin::backpack
