#include "activities/summer/summer_fund_view.h"

#include "activities/summer/summer_manager.h"
#include "commerce/pass/battle_pass_data.h"
#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/pass_events.h"
#include "core/log/log.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/leaderboard/leader_board_base_panel.h"

namespace wk {

void SummerFundBattlePassView::OnLoadComplete() {
    FitBelowSafeArea(*this, "Win");
    BindClick(kGetAll, &SummerFundBattlePassView::OnClickGetAllBtn);
    BindClick("btnMask", &SummerFundBattlePassView::CloseSelf);
    BindClick("Win/Bot/btnReturn", &SummerFundBattlePassView::CloseSelf);
    BindClick(kBuyButton, [this] { OnClickLvBtn(); });
    Listen(kOnSummerFundDataUpdate, [this] {
        RefreshData();
        RefreshPanel();
    });
    Listen(kOnFundDataUpdate, &SummerFundBattlePassView::RefreshPanel);
    Listen(kOnShopPanelOpen, &SummerFundBattlePassView::CloseSelf);
}

void SummerFundBattlePassView::OnShow() {
    const auto* game = SummerManager::Instance().GetSummerActivityInfoByType(SummerManager::Kind::GamePlay);
    if (!game) return CloseSelf();
    groupId = game->BattlePassGroupId();
    // The lobby's fetch of the passes may have been lost with the connection: a fund that has not come is asked for.
    if (!BattlePassManager::Instance().PassData().IsGroupCanShowKnown(groupId))
        SummerManager::Instance().GetFundDataReq();
    RefreshData();
    RefreshPanel();
}

void SummerFundBattlePassView::OnDestroy() { ForgetPass(); }

void SummerFundBattlePassView::RefreshData() {
    const BattlePassData& store = BattlePassManager::Instance().PassData();
    if (groupId < 1) return Log::LogError("战令组Id错误!");
    // A fund that has not come (its fetch was refused, or lost with the connection) is waited for.
    if (!store.IsGroupCanShowKnown(groupId)) return ShowWaiting(true);
    if (!store.IsGroupCanShow(groupId)) return Log::LogError("战令组显示判断错误!:{0}", groupId);
    passData = store.GetSinglePassData_Act(groupId);
    // The tracks point into the pass, so a pass that is gone takes them with it.
    PickTracks();
    if (!passData) Log::LogError("战令数据错误!");
}

/// Every redraw starts the list from its first level; no jump to a later one is ever asked (needJumpLevel).
void SummerFundBattlePassView::RefreshPanel() {
    if (IsDestroy() || !passData) return;
    ShowWaiting(false);
    SetText("Win/rectTitle/textTip", passData->GetActBattlePassDesc());
    RefreshLevelList(groupId);
    passItemScrollView.ScrollTo(0);
    // gearDataFree stays the default track over a redraw: nothing here reads it.
    RefreshGearBtn();
    RefreshGetAllBtn(passData->GetCanReceiveRewardCount());
}

/// Sent even with nothing to claim: the refusal leaves the store as it was.
void SummerFundBattlePassView::OnClickGetAllBtn() {
    if (passData) SummerManager::Instance().ReqTakeActivityBattlePassReward(true, groupId, 0, 0);
}

}  // namespace wk
