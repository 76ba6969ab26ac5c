#pragma once

#include "activities/boardgame/maze_rank_reward_view.h"
#include "activities/fishing/fishing_rank_view.h"

namespace wk {

/// The summer boards (363): one tab, the total score, over the first of the summer rank ids.
class SummerScoreRankView : public TabbedRankView {
public:
    SummerScoreRankView();
};

/// A band of the summer rank rewards: the prize table's row.
using SummerRankRewardItem = MazeRankRewardItem;

/// The summer rank rewards (364): the prize table in the summer frame. Argument: the bands.
class SummerRankRewardView : public MazeRankRewardView {};

}  // namespace wk
