#pragma once

#include <map>
#include <vector>

#include "activities/boardgame/maze_rank_reward_view.h"
#include "activities/framework/rank_tab.h"
#include "modes/leaderboard/leader_board_cells.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The turtle match's two boards, the best single game and the total score, as tabs over one podium, list and own
/// row. The total board previews its rank rewards.
class TurTleMatchRankView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    /// The tab's rank id: the first when the list is shorter, 0 without any.
    int CurRankId() const;
    void OnReqRankInfoSucc(md::LB_TYPE type);
    void RefreshPanel();
    void RefreshRankList(const std::vector<LeaderBoardItemData>& rows);
    void RefreshMyRankItem();
    void RefreshTop3RankItem(const std::vector<LeaderBoardItemData>& rows);
    void OnTabClick(int index, bool isForceUpdate);
    void UpdataTab();
    void UpdateTitle();
    void OnClickInfoBtn();
    void OnClickRewardPreviewBtn();

    std::vector<Ref<TopRankItem>> topItemViewList;
    Ref<LeaderBoardItem> mineItemView;
    int curIndex = 0;
    std::map<int, Ref<Node>> buttonsDic;
    std::vector<int> idList;
    std::vector<TurTleMatchRankTab::Entry> tabNameList;
    CellList<LeaderBoardItem> rankScroll{this, "LeaderBoardBasePanel/rankListContent/rankScroll"};
    CellList<TurTleMatchRankTab> tabListScroll{this, "tabListScroll", "commonTab"};
};

/// A band list of the golden eggs' rank rewards, in the turtle match's frame. Nothing opens it yet.
class TurTleMatchRankRewardView : public MazeRankRewardView {
    void OnInit(const Args& args) override;
};

}  // namespace wk
