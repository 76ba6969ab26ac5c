#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "activities/framework/maze_rank_reward_data.h"
#include "activities/framework/rank_tab.h"
#include "lobby/player/func_type.h"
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

/// A function's boards as tabs over the fishing board's podium, places and own row: the function's rank ids, the
/// smallest first, each asked for on its own; the first tab previews the rank rewards.
class TabbedRankView : public FishingRankView {
public:
    struct Tab {
        const char* name;
        const char* title;
        const char* column;
    };
    struct Setup {
        EFuncType function;
        std::vector<Tab> tabs;
        int infoTitle = 0;
        int infoText = 0;
        /// Logged when the function has no rank part.
        const char* noRankLog = "";
        WindowModel rewardWindow;
        std::function<std::vector<MazeRankRewardData>()> bands;
    };

    explicit TabbedRankView(Setup setup) : setup_(std::move(setup)) {}
    const std::vector<int>& IdList() const { return idList; }

protected:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    int RankId() const override;
    void ReqRanks() override;
    void RefreshPanel() override;
    /// The template's show-reward button has no use here: the preview is the reward-preview button.
    void OnBtnShowRewardClick() const override {}

    void OnTabClick(int index, bool isForceUpdate);
    void UpdataTab();
    void UpdateTitle();
    void RefreshRewardTip();
    void OnClickRewardPreviewBtn();

    Setup setup_;
    int curIndex = 0;
    std::map<int, Ref<Node>> buttonsDic;
    std::vector<int> idList;
    std::vector<TurTleMatchRankTab::Entry> tabNameList;
    CellList<TurTleMatchRankTab> tabListScroll{this, "tabListScroll", "commonTab"};
};

}  // namespace wk
