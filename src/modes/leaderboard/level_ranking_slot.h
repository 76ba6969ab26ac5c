#pragma once

#include "lobby/shell/lobby_slots.h"
#include "modes/leaderboard/leader_board_data.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// An avatar and a name of the level's ranking.
class LevelRankingHead : public ListItem {
public:
    void SetItemData(const LeaderBoardItemData& row, int index);
};

/// The players who have passed the level that the level information shows.
class LevelRankingSlot : public LobbySlot {
    void OnInit() override;
    void Refresh() override;
    void OnBoard(md::LB_TYPE type);

    /// The `headItemListView` of the board's rows (the `rankList` of its `rankInfo`), or the `emptyText`. Each cell
    /// holds its own avatar widget, so no `headItemsDic` or `RefreshHeadItem` is needed.
    CellList<LevelRankingHead> heads_{this, "itemScrollView3"};
    /// The board's parameter ("level|mode") last asked for, and the one whose board has come.
    std::string askedParam_;
    std::string shownParam_;
};

}  // namespace wk
