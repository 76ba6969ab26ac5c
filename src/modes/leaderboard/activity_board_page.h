#pragma once

#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "modes/leaderboard/leader_board_cells.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "ui/framework/cell_list.h"

namespace wk {

class LeaderBoardPanelBaseData;

/// One rank id's rows of the activity board (type 6) over a copy of "LeaderBoardBasePanel": the podium, the places
/// after it and the player's own row, read by that id so that other activities' rows never mix in. It has no scope
/// box. Its host asks for the board; the page redraws as the board's rows come, once it watches a rank id. A host with
/// no rank id watches 0, and its page then shows the empty board: no places, no own row, placeholders on the podium.
class ActivityBoardPage : public UIResBase {
public:
    /// Watches `rankId` from now on, back at the first row, and draws its rows as they stand.
    void Show(int rankId);
    /// Watches `rankId` from the next arrival of the board on; with `fromTop`, each arrival goes back to the first row.
    void Watch(int rankId, bool fromTop = false) {
        rankId_ = rankId;
        fromTop_ = fromTop;
        watching_ = true;
    }
    /// Whether the board has arrived while watched, so that the host holds rows of its own to clear.
    bool HasRankInfo() const { return hasRankInfo_; }
    void SetTitle(std::string title) const;
    void OnInfo(Action onInfo);
    /// Shows the button of the rank rewards' table under the list.
    void OnShowRewards(Action onShow);

    /// The podium's three places, shown and wrapped in order.
    void InitTopItems();
    Ref<TopRankItem> InitItemView(const Ref<Node>& node);
    /// Redraws on the activity board's arrival, whoever asked for it.
    void OnReqRankInfoSucc(md::LB_TYPE type);
    void RefreshPanel();
    void RefreshRankList(const LeaderBoardPanelBaseData& board);
    void RefreshMyRankItem(const LeaderBoardPanelBaseData& board);
    void RefreshTop3RankItem(const LeaderBoardPanelBaseData& board);

private:
    void OnInit() override;

    int rankId_ = 0;
    bool fromTop_ = false;
    bool watching_ = false;
    bool hasRankInfo_ = false;
    std::vector<Ref<TopRankItem>> topItemViewList;
    CellList<LeaderBoardItem> rankScroll{this, "rankListContent/rankScroll"};
    Child<LeaderBoardItem> mineItemView{this, "rankListContent/mineContent/mineItem"};
};

}  // namespace wk
