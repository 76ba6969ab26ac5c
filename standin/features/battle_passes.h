#pragma once

#include "proto/commerce/ctl_activitybattlepass.pb.h"

namespace wk::standin {

class Player;

/// Adds to the progress of a normal pass type that its own feature measures (collection, arena, world boss...).
void AddPassProgress(Player& player, int passType, int amount);

/// Adds to the progress of an activity pass group that its own activity measures.
void AddActivityPassProgress(Player& player, int groupId, int amount);

/// An activity's pass group as the activity list carries it: its tracks, and the flag that shows it.
void FillActivityPassGroup(Player& player, int groupId, md::GetActivityBattlePassDataRsp& out);

}  // namespace wk::standin
