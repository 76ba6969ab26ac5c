#include "modes/ruins/ruins_battle_pass_view.h"

#include "commerce/pass/battle_pass_manager.h"
#include "core/ports.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "modes/ruins/lobby_ruins_trial_manager.h"

namespace wk {
namespace {

std::vector<RuinsBattlePassTabData> OpenTabs() {
    return LobbyRuinsTrialManager::GetBattlePassTabOpenList(LobbyRuinsTrialManager::battlePassEntranceID);
}

}  // namespace

void RuinsBattlePassTab::SetItemData(const RuinsBattlePassTabData& tab, bool selected) {
    itemData = tab;
    SetText("text", tab.GetTabName());
    SetActive("rectSelect", selected);
    UpdateRedDotInfo();
}

void RuinsBattlePassTab::UpdateRedDotInfo() {
    const int claimable = BattlePassManager::Instance().PassData().GetCanReceiveRewardCnt(itemData.GetBattlePassType());
    SetActive("RedDotItem", claimable > 0);
}

void RuinsBattlePassView::SelectFirstTab() {
    if (curSelectType != 0) return;
    if (const auto tabs = OpenTabs(); !tabs.empty()) curSelectType = tabs.front().GetBattlePassType();
}

// Every ruins pass is asked for, so that the tabs are current at the next redraw; the first drawing waits for the
// chosen pass's own reply, since the others redraw nothing and would leave the data held before the window opened.
void RuinsBattlePassView::OnShow() {
    LobbyRuinsTrialManager::Instance().RuinsBattlePassAllDataReq();
    SelectFirstTab();
    ruinsBattlePassData = &LobbyRuinsTrialManager::Instance().battlePassData();
    TrackPassView::OnShow();
}

void RuinsBattlePassView::OnDestroy() {
    ruinsBattlePassData = nullptr;
    TrackPassView::OnDestroy();
}

void RuinsBattlePassView::ShowCurrencies() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Shop); }

// The pass store relights the ruins' pass dot only when it stores fetched data, so a claim would leave it lit.
void RuinsBattlePassView::OnAllClaimed() { LobbyRuinsTrialManager::Instance().UpdateBattlePassRedPoint(); }

// The tabs are drawn after the shared pass parts rather than before them: both land in the same frame. With no pass
// left to show the tabs are cleared rather than kept, as a kept tab would open a pass without data.
void RuinsBattlePassView::RefreshOwn() {
    SelectFirstTab();
    tabListData = OpenTabs();
    tabList.Show(tabListData, [this](RuinsBattlePassTab& cell, const RuinsBattlePassTabData& tab) {
        const int type = tab.GetBattlePassType();
        cell.SetItemData(tab, type == curSelectType);
        BindClick(cell.GetNode(), [this, type] {
            curSelectType = type;
            RefreshPanel(false);
        });
    });
    WaitForReset();
}

// Without the chosen pass's data the shared reset box hides rather than keep the time of the tab shown before.
void RuinsBattlePassView::WaitForReset() {
    StopTimer(std::exchange(timerId, 0));
    const SinglePassData* pass = BattlePassManager::Instance().PassData().GetSinglePassData(curSelectType);
    const int64_t rest = pass ? pass->RefreshTime() - ports::ServerTime() : 0;
    if (rest < 1) return;
    // The pass starts again at its reset: its new data is asked for then.
    timerId = StartTimer(static_cast<float>(rest),
                         [this] { BattlePassManager::Instance().ReqGetBattlePassDataAsync(curSelectType); });
}

}  // namespace wk
