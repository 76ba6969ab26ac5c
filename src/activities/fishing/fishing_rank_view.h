#pragma once

#include <vector>

#include "modes/leaderboard/leader_board_cells.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The fishing board: the podium, the places after it and the player's own row, read by the fishing rank id so that
/// other activities' rows never mix in; and the prize bands of the current game.
class FishingRankView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    void OnReqRankInfoSucc(md::LB_TYPE type);
    void RefreshPanel();
    void RefreshMyRankItem(const LeaderBoardItemData* mine);
    void OnBtnShowRewardClick() const;
    void OnClickInfoBtn() const;

    std::vector<Ref<TopRankItem>> topItemViewList;
    Ref<LeaderBoardItem> mineItemView;
    bool requested_ = false;
    CellList<LeaderBoardItem> rankScroll{this, "LeaderBoardBasePanel/rankListContent/rankScroll"};
};

}  // namespace wk
