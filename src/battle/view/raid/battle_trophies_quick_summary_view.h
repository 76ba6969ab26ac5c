#pragma once

#include <optional>

#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The result of a raid on a base that had nobody to defend it. Its argument is the `md::UpdateRankBattleResultRsp`.
class BattleTrophiesQuickSummaryView : public UIWindowBase {
public:
    void OnClickBtnMask() { CloseSelf(); }

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override { BindClick("btnMask", &BattleTrophiesQuickSummaryView::OnClickBtnMask); }
    /// The show step (OnShow): the loot, the score and the rank icon. It runs as the refresh, which follows every show,
    /// so that a reopening with a newer reply redraws it.
    void OnRefresh() override;

    /// The window's data; none when it was opened without its reply. Its children (btnMask, rectTextWinTip with the
    /// template's own textWinTip, imgRankIcon, rectScoreChange, tipRewards, tipNoRewards) are reached by path.
    std::optional<md::UpdateRankBattleResultRsp> data;
};

}  // namespace wk
