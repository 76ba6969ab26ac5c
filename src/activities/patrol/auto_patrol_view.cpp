/*
 * Draws the patrol window from what AutoPatrolManager holds and passes the player's clicks on to
 * it. Loading paints the window at once from the cached info, then OnShow asks for fresh info,
 * whose arrival fires kGetPatrolInfoSuccess and so runs updateView. Fast patrol, taking rewards
 * and buying a card come back by that same event, so the handlers don't touch the widgets
 * themselves. Between replies a timer rewrites the patrolled time alone.
 */
#include "activities/patrol/auto_patrol_view.h"

#include "activities/patrol/auto_patrol_manager.h"
#include "commerce/pass/lobby_month_card_manager.h"
#include "config/enums/month_card.h"
#include "config/tables/episode_config.h"
#include "config/tables/month_card_privilege.h"
#include "core/format.h"
#include "core/month_card_events.h"
#include "core/text/language_manager.h"
#include "lobby/guide/func_unlock_flow_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "lobby/shell/lobby_ports.h"
#include "net/platform/platform_report_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kSecondsPerHour = 3600;
constexpr int kLifelongCardText = 1131;

AutoPatrolManager& Patrol() { return AutoPatrolManager::Instance(); }

bool HoldsLifelongCard() {
    const auto* card = LobbyMonthCardManager::Instance().GetMonthCardData(Configs::MONTH_CARD_FOREVER);
    return card && card->GetIsBought();
}

/// The card's offer opens only where month cards are sold.
bool CanOfferPrivilegeCard() {
    return FuncUnlockManager::Instance().IsUnlock(EFuncType::MonthCard).open &&
           ports::IsMonthCardOffered(Configs::MONTH_CARD_SWEEP);
}

}  // namespace

void AutoPatrolLevelRewardItem::SetItemData(const Configs::Array<int>& info) {
    // The row is item, amount, minutes, and a value missing from a short row reads as 0.
    GetWidget<PropItem>("PropItem")->SetData(info.ValueOr(0, 0), info.ValueOr(1, 0));
    std::string bonus;
    if (HoldsLifelongCard()) {
        // A card without its privilege row adds nothing; the income itself still shows.
        if (const auto* row = Configs::MonthCardPrivilege().Find(Configs::MONTH_CARD_FOREVER)) {
            // The bonus row lists pairs of item and extra amount. If two pairs name the same item,
            // the later one is shown; they are not summed.
            for (const auto& pair : row->OfflineRewardBonus) {
                if (pair.ValueOr(0, 0) == info.ValueOr(0, 0))
                    bonus = Format("<color=#1CEE1F>(+{0})</color>", pair.ValueOr(1, 0));
            }
        }
    }
    // The bonus stands beside the amount and is not added to it: an amount of 120 with a bonus of
    // 30 over 5 minutes reads 120(+30)/5分钟.
    SetText("incomeTip", Format("{0}{1}/{2}分钟", info.ValueOr(1, 0), bonus, info.ValueOr(2, 0)));
}

void AutoPatrolView::OnInit(const Args& args) {
    // Opened without an argument, the window keeps its default id, which OnDestroy reports to the
    // pop-up queue.
    if (!args.empty()) _popID = static_cast<Configs::InterstitialPopBehaviorEnum>(args.GetInt(0, _popID));
}

// "quickPatrolTip2" and the income list's "curLevelReward" are only looked up, never changed, so the template has
// neither.
void AutoPatrolView::OnLoadComplete() {
    BindClick("btnMask", &AutoPatrolView::CloseSelf);
    BindClick("content/btnClose", &AutoPatrolView::CloseSelf);
    BindClick("content/quickPatrolTipContent/noMonthCard/gotoMonthCard", &AutoPatrolView::onGotoMonthCard);
    BindClick("content/btnContent/quickPatrolBtn", &AutoPatrolView::onQuickPatrolBtn);
    BindClick("content/btnContent/getBtn", &AutoPatrolView::onGetBtn);
    Listen(kGetPatrolInfoSuccess, &AutoPatrolView::updateView);
    Listen(kOnShopPanelOpen, &AutoPatrolView::OnShopOpen);
    Listen(kOnPrivilegeCardRsp, &AutoPatrolView::OnPrivilegeCardRsp);
    // updateView does not redraw the income rows, so they are filled here, once per load.
    updateCurLevelRewards();
    updateView();
}

void AutoPatrolView::OnShow() {
    // The window already shows the cached info; this brings it up to date, and the answer redraws
    // it through the event.
    Patrol().GetPatrolInfo();
    secondTimerId = StartTimer(0, &AutoPatrolView::onSecondTimer, true, 1);
}

void AutoPatrolView::OnHide() {
    // The id goes back to -1, so a second OnHide does not stop a timer that is no longer this
    // window's.
    if (secondTimerId > 0) StopTimer(std::exchange(secondTimerId, -1));
}

/// The pop-up queue hears of the end once the player-level unlock, if one is due, has played. The rows, cells and
/// listeners go with the window.
void AutoPatrolView::OnDestroy() {
    PlatformReportManager::TryTriggerUpdateRoleReport();
    // The id is captured by value because the callback may run after the window is gone, when
    // reading the member would be invalid.
    FuncUnlockFlowManager::Instance().tryTriggerPlayerLevelUnlockFlowAni(
        [popId = _popID] { PopPipelineSystem::Instance().onCtrlComplete(popId, false); });
}

void AutoPatrolView::onSecondTimer(int /*id*/) {
    // Worked out anew from the start time at each tick, not counted up, so a late tick causes no
    // drift and the text stops at the cap.
    SetText("content/totalRewardContent/timeTipContent/timeTip2", Patrol().getPatrolTimeStr());
}

void AutoPatrolView::updateView() {
    SetText("content/LevelTip1", Format("第{0}关", LobbyPlayerDataManager::Instance().GetPlayerPassLevel()));

    SetText("content/totalRewardContent/timeTipContent/timeTip2", Patrol().getPatrolTimeStr());
    // The cap as it is counted: a table row without hours keeps the default, so the text names that, not 0.
    SetText("content/totalRewardContent/timeTipContent/timeTip3",
            Format("最长巡逻{0}小时", Patrol().patrolMaxSecond / kSecondsPerHour));
    // The lifelong card marks the income title and adds the bonus to its rows; the sweep card
    // checked further down governs the fast-patrol tips.
    const std::string suffix = HoldsLifelongCard() ? LanguageManager::Instance().GetText(kLifelongCardText) : "";
    SetText("content/curLevelRewardContent/curLevelRewardTitleContent/curLevelTitle", "当前关卡收益" + suffix);
    // Null before the first reply. An empty list is then shown, so no old cells remain.
    const auto* waiting = Patrol().getPatrolCanGetReward();
    itemViewList->ShowRewards(waiting ? *waiting : google::protobuf::RepeatedPtrField<md::Reward>{});

    const int level = updateQuickPatrolInfo();
    const bool holding = LobbyMonthCardManager::Instance().CheckHasMonthCard(Configs::MONTH_CARD_SWEEP);
    SetActive("content/quickPatrolTipContent/noMonthCard", !holding);
    SetActive("content/quickPatrolTipContent/hasMonthCardTip", holding);
    // The button sits under noMonthCard, so it is seen only by a player without the card, and then
    // only where the offer is open.
    SetActive("content/quickPatrolTipContent/noMonthCard/gotoMonthCard", CanOfferPrivilegeCard());
    SetText("content/quickPatrolTipContent/noMonthCard/noCardPatrolCount", Patrol().getPatrolNumStr());
    // A level without its row names no cost; the server still prices the patrol.
    const auto* costLevel = Configs::EpisodeConfig().Find(std::max(1, level));
    SetText("content/btnContent/quickPatrolBtn/quickPatrolNeedPropCount",
            Format("X{0}", costLevel ? costLevel->Consumption.ValueOr(1, 0) : 0));

    // Comes after the tips are set, as it decides for the whole block: while sweeping is locked,
    // the parent node hides them whatever they were given above.
    const bool canSweep = FuncUnlockManager::Instance().IsUnlock(EFuncType::QuicklySweep).open;
    for (const char* node :
         {"content/btnContent/quickPatrolBtn", "content/extraTip", "content/quickPatrolTipContent"}) {
        SetActive(node, canSweep);
    }
}

int AutoPatrolView::updateQuickPatrolInfo() {
    const int level = LobbyBattleLevelManager::GetPlayerAutoQuickBattleLevel();
    SetActive("content/quickPatrolTipContent/quickPatrolTip1", level > 0);
    SetText("content/quickPatrolTipContent/quickPatrolTip1", Format("第{0}关", level));
    return level;
}

void AutoPatrolView::updateCurLevelRewards() {
    const auto* income = Patrol().getCurLevelPatrolReward();
    LevelRewardItemList.Show(income ? *income : Configs::Array<Configs::Array<int>>{});
}

void AutoPatrolView::onGotoMonthCard() {
    LobbyMonthCardManager::Instance().ShowSingleBuyMonthCardView(Configs::MONTH_CARD_SWEEP, true);
}

void AutoPatrolView::onQuickPatrolBtn() {
    // Asked again at the click, since the level may have changed since the last redraw. FastPatrol
    // sends the level as given, so a level below 1 has to be stopped here.
    const int level = LobbyBattleLevelManager::GetPlayerAutoQuickBattleLevel();
    if (level < 1) return ViewHelper::showTipView("通关任意关卡三星后，才可快速巡逻", 1);
    Patrol().FastPatrol(level);
}

// The rewards shown on screen are cleared by the request that follows a successful take, not by
// this click.
void AutoPatrolView::onGetBtn() { Patrol().TakePatrolReward(); }

// The answer runs updateView, which also checks the cards again and switches between the two card
// tips.
void AutoPatrolView::OnPrivilegeCardRsp() { Patrol().GetPatrolInfo(); }

}  // namespace wk
