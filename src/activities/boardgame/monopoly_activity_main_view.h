#pragma once

#include "activities/boardgame/monopoly_manager.h"
#include "activities/framework/activity_hub_view.h"
#include "modes/leaderboard/leader_board_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A place of the board game's score board: the podium rows and the player's own row. It keeps no row (`data`): the
/// list and the window hold the rows and fill the cell again from them.
class MonopolyRankHeadItem : public ListItem {
public:
    void SetItemData(const LeaderBoardItemData& row, int index);
    /// The own row: "未上榜" or "第{0}名", never the medal.
    void UpdateSelfRank(int rank);

private:
    /// The medal and the rank show only for the first three.
    void RefreshTagBg(int rank, const std::string& picture);
};

/// The board game's window (349): the board panel, the time left, the top three and the player's place, and the ways
/// to its tasks, shops and ranks, which wait while a turn plays. It closes itself when the play ends.
class MonopolyActivityMainView : public ActivityHubView {
public:
    MonopolyActivityMainView();

private:
    void OnLoadComplete() override;
    void InitAndRegistComp();
    void ShowState() override;
    void OnDestroy() override;

    const SysActivityItemInfo* GamePart() const override;
    bool IsPlaying() const override;
    void RefreshPanel() override;
    void RefreshRankList();
    void updateSelfRankHeadItem();
    void OnReqRankInfoSucc(md::LB_TYPE type);
    void OnGameStateChange(MonoPolyEnum::MonopolyGameState before, MonoPolyEnum::MonopolyGameState now);
    void OnClickReturnBtn();
    void OnClickBtnTips();
    void OnTaskClick();
    void OnShopClick();
    void OnChangeShopClick();
    void OnClickRank();

    std::vector<LeaderBoardItemData> dataList;
    const LeaderBoardItemData* mineRankData = nullptr;
    /// The own row, on the child "MonopolyRankHeadItem".
    Ref<MonopolyRankHeadItem> itemView;
    Ref<Node> shopEedDotItem;
    MonoPolyEnum::MonopolyGameState gameState = MonoPolyEnum::MonopolyGameState::Idle;
    CellList<MonopolyRankHeadItem> listScroll{this, "listScroll"};
};

}  // namespace wk
