#pragma once

#include "commerce/pass/fund_battle_pass_view.h"

namespace wk {

/// The summer fund (362): the pass of the game part's pass group, as the activity list and the summer manager's fund
/// refresh left it in the pass store; the window never asks for it itself.
class SummerFundBattlePassView : public FundPassWindowBase {
public:
    int GroupId() const { return groupId; }
    void OnClickGetAllBtn();
    using FundPassWindowBase::OnClickLvBtn;

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    /// Takes the group's pass and tracks again; a bad or hidden group, or no pass, keeps what was shown.
    void RefreshData();
    void RefreshPanel();

    int groupId = 0;
};

}  // namespace wk
