#include "commerce/pass/battle_pass_panel.h"

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/shop/shop_enum.h"
#include "config/enums/item_type.h"
#include "config/tables/activity_battle_pass.h"
#include "config/tables/activity_battle_pass_level.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/timer_mgr.h"
#include "core/util/time_utils.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {
namespace {

/// Levels before the current one that stay in view above it.
constexpr int kRowsAbove = 3;
/// The season pass names its levels by number; the others by the login days each needs.
constexpr int kNumberedPassType = 1;
constexpr const char* kRestTime = "Win/GameObject/rectRestTime";

const Configs::ActivityBattlePassItem* FirstRowOf(int groupId) {
    return Configs::ActivityBattlePass().FindIf([groupId](const auto& row) { return row.GroupId == groupId; });
}

}  // namespace

void BattlePassPanel::OnInit(const Args& args) {
    if (args.empty()) return;
    if (const int* id = args.Find<int>(0)) {
        groupId = *id;
    } else {
        Log::LogError("BattlePassPanel: the pass group is not a number");
    }
}

void BattlePassPanel::OnDestroy() {
    StopTimer();
    TrackPassView::OnDestroy();
}

void BattlePassPanel::OnLoadComplete() {
    TrackPassView::OnLoadComplete();
    InitPropItemBar();
}

/// The pass's own coin, topped up on the shop's recharge page.
void BattlePassPanel::InitPropItemBar() {
    const auto bar = GetWidget<PropItemBar>("Win/rectTitle/PropItemBar");
    bar->SetJumpHandle(Action{this, [] { ViewHelper::OpenShopPanel(ToInt(PageType::RechargeShop)); }});
    bar->SetItem(ToInt(EItemType::FireCoin));
}

void BattlePassPanel::ShowCurrencies() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::LuckyTurntable); }

void BattlePassPanel::OnBattlePassDataRefresh() {
    if (!IsDestroy()) RefreshPanel(true, false);
}

void BattlePassPanel::RefreshUI() {
    // The login days stand in for the progress bar.
    SetActive("Win/GameObject/rectExpProgress", false);
    const SinglePassData* pass = BattlePassManager::Instance().PassData().GetSinglePassData_Act(groupId);
    if (!pass) return;
    if (const auto* row = FirstRowOf(groupId)) SetText("Win/titleBg/textTitle", row->BPName);
    SetText("Win/rectTitle/textProcess",
            Format("累计登录:<color=green><size=42>{0}</color></size>", pass->GetCurProgress()));
    RefreshRestTime(*pass);
}

void BattlePassPanel::RefreshRestTime(const SinglePassData& pass) {
    StopTimer();
    SetActive(kRestTime, pass.RefreshTime() >= 1);
    // The login days stand in for the bar, so without a reset time the row has nothing to show.
    SetActive("Win/GameObject", pass.RefreshTime() >= 1);
    if (pass.RefreshTime() < 1) return;
    const int64_t rest = pass.RefreshTime() - ports::ServerTime();
    // Past its refresh the pass waits on the server's next answer, and reads as its last day.
    if (rest < 1) return SetText(kRestTime + std::string("/textRestTime"), "1天");
    timerId = TimerMgr::Add(static_cast<float>(rest), [this](int) {
        timerId = 0;
        RefreshPanel(true);
    });
    SetText(kRestTime + std::string("/textRestTime"), std::to_string(rest / kSecondsPerDay) + "天");
}

void BattlePassPanel::StopTimer() {
    if (timerId > 0) TimerMgr::Remove(timerId);
    timerId = 0;
}

std::string BattlePassPanel::LevelLabel(const PassLevelData& level) const {
    const auto* first = FirstRowOf(groupId);
    if ((first && first->BattlePassType == kNumberedPassType) || level.GetRewardList().empty())
        return TrackPassView::LevelLabel(level);
    if (level.Level() < 1) return "0";
    const int freeGear = level.GetRewardList().front().PassType();
    const auto* row = Configs::ActivityBattlePassLevel().Find(freeGear * 100 + level.Level() - 1);
    return std::to_string(row ? row->Consume : 0);
}

float BattlePassPanel::SegmentFill(const PassLevelData& level) const {
    // The line runs up to the middle of the row of the day reached so far.
    const SinglePassData* pass = BattlePassManager::Instance().PassData().GetSinglePassData_Act(groupId);
    const int current = pass ? pass->GetCurLevel() : 0;
    if (level.Level() < current) return 1;
    return level.Level() == current ? 0.5f : 0;
}

int BattlePassPanel::RowShown(const SinglePassData* pass) const {
    const int level = pass ? pass->GetCurLevel() : 0;
    return level > kRowsAbove ? level - kRowsAbove : 0;
}

}  // namespace wk
