#include "battle/battle_launch_state.h"

#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/ranking/ctl_competition.pb.h"

namespace wk {

// Defined here so that the header need not include the messages.
std::vector<md::RankBattleFrame> BattleLaunchState::slgPlaybackFrameList;
std::optional<std::vector<md::CompetitionRankDetail>> BattleLaunchState::nowCompetitionRankDetail;

}  // namespace wk
