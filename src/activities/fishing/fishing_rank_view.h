#pragma once

#include <vector>

#include "modes/leaderboard/leader_board_cells.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The fishing board: the podium, the places after it and the player's own row, read by the fishing rank id so that
/// other activities' rows never mix in; and the prize bands of the current game. Other activities' boards derive
/// from it with their own rank id, requests, texts and reward button.
class FishingRankView : public UIWindowBase {
public:
    static constexpr const char* kBoard = "LeaderBoardBasePanel/";

protected:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    /// The board drawn; 0 draws nothing.
    virtual int RankId() const;
    virtual void ReqRanks();
    virtual void RefreshPanel();
    virtual void OnBtnShowRewardClick() const;

    /// Language texts of the title (0: the template's own) and of the information pop-up.
    int titleTextId = 2020;
    int infoTitleTextId = 2009;
    int infoTextId = 2021;

private:
    void OnReqRankInfoSucc(md::LB_TYPE type);
    void RefreshMyRankItem(const LeaderBoardItemData* mine);
    void OnClickInfoBtn() const;

    std::vector<Ref<TopRankItem>> topItemViewList;
    Ref<LeaderBoardItem> mineItemView;
    bool requested_ = false;
    CellList<LeaderBoardItem> rankScroll{this, "LeaderBoardBasePanel/rankListContent/rankScroll"};
};

}  // namespace wk
