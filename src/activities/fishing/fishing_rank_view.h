#pragma once

#include "modes/leaderboard/activity_board_page.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The fishing board: the podium, the places after it and the player's own row, read by the fishing rank id so that
/// other activities' rows never mix in; and the prize bands of the current game.
class FishingRankView : public UIWindowBase {
public:
    void OnBtnShowRewardClick() const;
    void OnClickInfoBtn() const;

private:
    void OnLoadComplete() override;
    void InitAndRegistComp();
    void OnShow() override;
    void OnDestroy() override;

    // The shared board page binds the widgets (initViewVar), wraps the podium (InitTopItems over topItemGoList), holds
    // the rankInfo, mineItemView and topItemViewList, and redraws on OnReqRankInfoSucc (RefreshPanel,
    // OnGetItemByIndex).
    Child<ActivityBoardPage> board_{this, "LeaderBoardBasePanel"};
};

}  // namespace wk
