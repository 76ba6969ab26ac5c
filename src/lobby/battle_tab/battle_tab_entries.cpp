#include "lobby/battle_tab/battle_tab_entries.h"

#include "commerce/recharge/lobby_gift_bagl_manager.h"
#include "core/red_dot/red_dot_id.h"
#include "lobby/battle_tab/elite_team_strip.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/func_common_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/main_line_task_data_process.h"
#include "lobby/tasks/task_manager.h"
#include "net/platform/platform_manager.h"
#include "proto/system/ctl_system.pb.h"
#include "proto/task/ctl_task.pb.h"
#include "social/guild/guild_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/cost_item.h"

namespace wk {
namespace {

bool IsOpen(EFuncType function) { return FuncUnlockManager::Instance().IsUnlock(function).open; }

}  // namespace

void BattleTabEntries::OnInit() {
    BindClick("btnChallenge", &BattleTabEntries::OnBtnChallengeClick);
    BindClick("btnRuinTrail", &BattleTabEntries::OnBtnRuinTrailClick);
    for (const char* button : {"functionBg/btnGuild", "functionBg/btnGuildWar"}) {
        BindClick(button, &BattleTabEntries::OnBtnGuildClick);
    }
    BindClick("functionBg/btnAutoQuickBattle", [] { UIManager::OpenWindow(WindowModel::AutoPatrolView); });
    bindRedDot();

    // The top buttons ask the server for their offers, so they are refreshed with each level data (the tab's full
    // redraw, RefreshAllUI) and not on every redraw of the tab, such as a change of team.
    for (const Event<>* change : {&kLobbyBattleLevelDataRefresh, &kOnFirstRechargeGiftBagRefresh}) {
        ListenWhileShown(*change, &BattleTabEntries::RefreshTopBtnsStatus);
    }
    ListenWhileShown(kTakePiggyBankRewardRsp, &BattleTabEntries::RefreshBtnSavingPot);
    ListenWhileShown(kOnRequetSideBarData, &BattleTabEntries::OnRequetSideBarData);
    for (const Event<>* change : {&kGetClanBattleInfoRsp, &kGuildRemovedNotice, &kGuildJoinSuccNotice}) {
        ListenWhileShown(*change, &BattleTabEntries::RefreshBottomBtnsStatus);
    }
    // Any change of the player's guild record may change membership or its join time, which the two buttons follow.
    ListenWhileShown(kGuildInfoUpdate, [this](md::CLAN_CHANGE) { RefreshBottomBtnsStatus(); });
}

// The tab binds the dots of its own buttons. Each feature ties the children of its dots together as it starts (the
// challenge modes, the passes, the chat and the guild), and the chat, main-line, season-pass and folded-icon markers
// are bound by the widgets that carry them.
void BattleTabEntries::bindRedDot() {
    BindRedDot("btnChallenge/RedDotItem", RedDotID::mainView_Challenge);
    BindRedDot("functionBg/btnGuild/RedDotItem", RedDotID::main_Guild);
    BindRedDot("functionBg/btnAutoQuickBattle/RedDotItem", RedDotID::mainView_autoPatrol);
}

void BattleTabEntries::OnRequetSideBarData(const md::GetOneTaskDataRsp& reply) {
    const bool unclaimed = reply.taskdata().rewardgetstatus() != md::REWARD_STATUS_RECEIVED;
    LobbyIconListManager::Instance().setIsEffective(EFuncType::SideBar, unclaimed);
}

void BattleTabEntries::OnBtnChallengeClick() {
    if (!CheckShowLeaveTeamPop(Selection())) UIManager::OpenWindow(WindowModel::MainBattleModelSelectView);
}

void BattleTabEntries::OnBtnRuinTrailClick() {
    UIManager::OpenWindow(WindowModel::RuinsMainView);
    ports::NoteRuinsEnterViewed();
}

void BattleTabEntries::OnBtnGuildClick() { UIManager::OpenWindow(WindowModel::MainGuildView, {false}); }

// The first-recharge icon is switched by its own feature, and the pass and entry buttons by `Refresh`; the host's
// check-in and common-use tasks (`RefreshHostTasks`: RefreshCheckInHud, RefreshSetCommonUse) switch their icons from
// the welfare manager's own replies, which do the work of OnRequetFristPopData and OnRequetSetCommonUseData.
void BattleTabEntries::RefreshTopBtnsStatus() {
    RefreshBtnSavingPot();
    RefreshBtnPassGift();
    RefreshSideBarGift();
    ports::RefreshHostTasks();
}

void BattleTabEntries::RefreshBtnPassGift() { FuncCommonManager::RequetPassGiftData(); }

void BattleTabEntries::RefreshSideBarGift() {
    if (PlatformManager::IsOpenSideBarGift()) FuncCommonManager::RequetSideBarData();
}

void BattleTabEntries::RefreshBtnSavingPot() {
    FuncCommonManager::RequetSavingPotData({this, [this](const md::GetPiggyBankDataRsp* bank) {
                                                // Like the tab's other icons, switched only while the tab is shown.
                                                if (!Host().IsShow()) return;
                                                LobbyIconListManager::Instance().setIsEffective(EFuncType::SavingPot,
                                                                                                bank && bank->isopen());
                                            }});
}

void BattleTabEntries::Refresh() {
    ShowEntry("btnChallenge", WindowModel::MainBattleModelSelectView, IsOpen(EFuncType::Challenge));
    ShowEntry("btnRuinTrail", WindowModel::RuinsMainView, ports::IsRuinsEnterOpen());
    RefreshBottomBtnsStatus();
    RefreshQuickBattleBtnsStatus();

    // The monster handbook's icon has no feature of its own to switch it, so it follows its lock here with the pass's.
    // An icon already right is left alone, which spares the icon list a redraw.
    for (const EFuncType function : {EFuncType::PassCheck, EFuncType::MonsterMap}) {
        const LobbyIconDataCell* icon = LobbyIconListManager::Instance().getIconData(ToInt(function));
        if (icon && icon->isEffective != IsOpen(function)) {
            LobbyIconListManager::Instance().setIsEffective(function, IsOpen(function));
        }
    }
}

// Drawn only while this tab is shown, when it is the lobby's current tab, so the tab needs no test of its own.
void BattleTabEntries::RefreshBottomBtnsStatus() {
    const bool atWar = LobbyPlayerDataManager::Instance().IsJoinGuild() && ports::CanJoinGuildWar();
    ShowEntry("functionBg/btnGuildWar", WindowModel::MainGuildView, atWar);
    ShowEntry("functionBg/btnGuild", WindowModel::MainGuildView, !atWar && IsOpen(EFuncType::Guild));
    RefreshFunctionBgState();
}

// The patrol button shows no level of its own (textQuickBattleLevel).
void BattleTabEntries::RefreshQuickBattleBtnsStatus() {
    const bool canPatrol = !IsElite() && LobbyBattleLevelManager::getPlayerCurLevel() >= 1;
    ShowEntry("functionBg/btnAutoQuickBattle", WindowModel::AutoPatrolView, canPatrol && IsOpen(EFuncType::AutoPatrol));
    RefreshFunctionBgState();
}

void BattleTabEntries::RefreshFunctionBgState() {
    SetActive("functionBg", std::ranges::any_of(Get("functionBg")->ChildList(), &Node::ActiveSelf));
}

// A button whose window no feature has registered would open nothing, so it stays hidden.
void BattleTabEntries::ShowEntry(const char* button, WindowModel window, bool open) {
    SetActive(button, open && UIManager::IsRegistered(window));
}

void MainLineTaskButton::OnInit() {
    BindClick("", &MainLineTaskButton::OnBtnMainLineClick);
    BindRedDot("RedDotItem", RedDotID::mainView_TaskMainLine);
    // The task's reward (costItem) only shows what the task gives.
    GetWidget<CostItem>("costBuy")->SetCanClick(false);
    ListenWhileShown(kGetNoobGuideTaskSucc, &MainLineTaskButton::RefreshMainLineBtn);
    GuideManager::Instance().RegistGuideNode(EGuideID::ClickMainBtnLine_20010, GetNode(),
                                             Own(&MainLineTaskButton::OnBtnMainLineClick));
}

void MainLineTaskButton::RefreshMainLineBtn(const TaskPtr& task) {
    mainLineData = task && task->TaskId() != 0 ? task : nullptr;
    SetActive(mainLineData != nullptr);
    if (!mainLineData) return;
    // The task's title and progress (mainLineText).
    SetText("mainlineText", task->GetTaskTital() + "\n(" + task->GetColorProgressText() + ")");
    const auto& rewards = task->GetRewardCfg();
    // A task without a reward shows none, rather than the reward widget's template.
    SetActive("costBuy", !rewards.empty());
    if (!rewards.empty()) GetWidget<CostItem>("costBuy")->SetItemAndText(rewards[0][0], rewards[0][1], "", false);
}

void MainLineTaskButton::OnBtnMainLineClick() {
    const TaskPtr task = mainLineData;
    if (!task) return;
    // Asked at the tap, so that progress made since the last redraw counts.
    const bool canReceive = task->IsCanReceveiReward();
    if (canReceive) {
        TaskManager::Instance().ReqGetTaskRewardAsync(md::TASK_SYSTEM_TYPE_NOOB_GUIDE, task->TaskId());
        MainLineTaskDataProcess::TriggerSpecialEventByReward(*task);
    } else {
        UIManager::OpenWindow(WindowModel::MainLineTaskView, {task});
    }
}

}  // namespace wk
