#include "social/guild/guild_task_view.h"

#include "config/enums/advertise_id.h"
#include "core/analytics/ta_event.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/text/text_codecs.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/task_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/in_flight.h"
#include "social/guild/guild_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

using GuildBossTaskTab = GuildEnum::GuildBossTaskTab;

TaskManager& TaskStore() { return TaskManager::Instance(); }

/// An advert skip on its way, from its advert to its reply. The day's count that the rows were drawn with was read
/// before it, so a second skip, of another task, could find the last advert spent.
InFlight<> advertSkip;

/// Claims every claimable task of the system, then brings its red dot up to date.
Task<> ClaimAll(md::TASK_SYSTEM_TYPE system) {
    co_await TaskStore().ReqGetTaskRewardListAsync(system, TaskStore().TaskInfo().GetCanReceiveTaskIDlist(system));
    UpdateTaskDot(system);
}

}  // namespace

void UpdateTaskDot(md::TASK_SYSTEM_TYPE system) {
    if (system == md::TASK_SYSTEM_TYPE_CLAN) GuildManager::Instance().UpdateGuildTaskRedPoint();
    if (system == md::TASK_SYSTEM_TYPE_CLAN_BOSS) GuildManager::Instance().UpdateGuildBossTaskRedPoint();
}

// ---- Rows

// The rows' Init (this and the box's): the list binds each cell object once with its root and the window's resources,
// so they take no arguments.
void GuildTaskListitem::OnInit() {
    BindClick("btnReceive", &GuildTaskListitem::OnClickReceive);
    BindClick("btnGo", [] {});
    BindClick("btnAd", &GuildTaskListitem::OnClickAd);
    SetActive("btnAd", false);
}

void GuildTaskListitem::SetItemData(const TaskPtr& data, int) {
    taskData = data;
    if (!taskData) return;
    SetText("desc", taskData->GetTaskDesc());
    const std::vector<PropData> list = taskData->GetRewardList();
    if (!list.empty()) {
        rewards.Show(list, [](ListItem& cell, const PropData& reward) {
            cell.GetWidget<PropItem>("PropItem")->SetData(reward.propID, reward.count);
        });
    }
    SetText("progress/Text", taskData->GetProgressText());
    // A task without a target shows its progress as it stands, not a full bar.
    SetFill("progress/Fill", taskData->CurProgress(), std::max(1, taskData->TotalProgress()));
    const bool claimable = taskData->IsCanReceveiReward();
    const bool received = taskData->IsHaveReceivedReward();
    SetActive("btnReceive", claimable);
    SetActive("btnGo", !claimable && !received);
    SetActive("received", received);
}

void GuildTaskListitem::RefreshAdBtn(const std::optional<md::AdvertiseUnit>& advertiseUnit) {
    SetActive("btnAd", advertiseUnit && taskData && !taskData->IsTaskComplete() &&
                           advertiseUnit->viewcount() < advertiseUnit->dailylimit());
}

Task<> GuildTaskListitem::OnClickReceive() {
    if (taskData) co_await ClaimAll(taskData->TaskType());
}

void GuildTaskListitem::OnClickAd() {
    // A skip or a claim on its way finishes the task: another advert would be refused.
    if (!taskData || taskData->IsTaskComplete() || TaskStore().claims.IsHeld(taskData->TaskId())) return;
    InFlight<>::Hold hold = advertSkip.Take();
    if (!hold) return;
    PlatformManager::ShowVideoAd({this, [this, hold](VideoAdResult result) { ShowVideoAdCallBack(result, hold); }},
                                 {.name = VideoShowViewNameType::GuildTaskView,
                                  .AdvertiseId = Configs::ADVERTISE_ID_CLANMISSION,
                                  .unitId = MyUtils::GetGUID()});
}

Task<> GuildTaskListitem::ShowVideoAdCallBack(VideoAdResult result, InFlight<>::Hold skipping) {
    if (result == VideoAdResult::Complete && taskData) {
        const md::TASK_SYSTEM_TYPE system = taskData->TaskType();
        // The record stays as it was until the window has read the tasks again, so the button goes at once.
        if (co_await TaskManager::ReqGetAdTaskRewardAsync(system, taskData->TaskId(),
                                                          Configs::ADVERTISE_ID_CLANMISSION))
            SetActive("btnAd", false);
        UpdateTaskDot(system);
    }
    // Here rather than with its last copy, which the advert's callback may keep.
    skipping.Release();
}

void GuildTaskBoxItem::OnInit() { BindClick("btnBox", &GuildTaskBoxItem::OnClickBox); }

void GuildTaskBoxItem::SetItemData(const TaskPtr& data, int) {
    taskData = data;
    if (!taskData) return;
    SetActive("btnBox/opened", taskData->IsHaveReceivedReward());
    SetActive("btnBox/closed", !taskData->IsHaveReceivedReward());
    SetActive("btnBox/glow", taskData->IsCanReceveiReward());
    SetText("value", taskData->TotalProgress());
}

void GuildTaskBoxItem::OnClickBox() {
    if (!taskData || taskData->GetRewardCfg().empty()) return;
    if (taskData->IsCanReceveiReward()) {
        ClaimAll(taskData->TaskType());
        return;
    }
    UIManager::OpenWindow(WindowModel::MainBoxRewardTipView,
                          {Get("btnBox/tipRoot")->Position(), taskData->GetRewardCfg()});
}

// ---- The guild's tasks

void GuildTaskView::OnLoadComplete() {
    // The boxes stand along the track, which does not scroll.
    Get<ScrollRect>("content/top/boxList")->horizontal = false;
    BindClick("content/closeBtn", &GuildTaskView::CloseSelf);
    BindClick("maskBg", &GuildTaskView::CloseSelf);
    Listen(kReceiveTaskRewardSucc, [this] { RefreshLists(); });
    Listen(kShowAdChangeTaskState, [this] { RefreshAfterSkip(); });
    // The tasks are the day's: yesterday's claims would be refused.
    Listen(kOnOvernight, [this] { RefreshPanel(); });
    Listen(kOnShopPanelOpen, &GuildTaskView::CloseSelf);
    Listen(kGuildRemovedNotice, &GuildTaskView::CloseSelf);
}

void GuildTaskView::OnShow() { RefreshPanel(); }

Task<> GuildTaskView::RefreshPanel() {
    co_await TaskStore().ReqGetTaskSystemList(md::TASK_SYSTEM_TYPE_CLAN);
    auto unit = co_await TaskManager::ReqGetAdCountByIdAsync(Configs::ADVERTISE_ID_CLANMISSION);
    if (IsDestroy()) co_return;
    advertiseUnit = std::move(unit);
    RefreshLists();
    if (advertiseUnit) {
        SetText("content/adCount",
                Format("每日广告跳过次数：{0}/{1}", advertiseUnit->dailylimit() - advertiseUnit->viewcount(),
                       advertiseUnit->dailylimit()));
    }
}

// A skip spends one of the day's adverts, so the count held is out of date until it is read again: no row offers an
// advert meanwhile, as a failed read of the count leaves none offered. Offered, the day's last one was skipped twice.
Task<> GuildTaskView::RefreshAfterSkip() {
    advertiseUnit.reset();
    RefreshLists();
    co_await RefreshPanel();
}

// The guild's task view of the store (its guildTaskInfo) is read afresh at every redraw, so a claim shows at once.
void GuildTaskView::RefreshLists() {
    taskArr = GuildTaskInfo::GetClanTaskList(false);
    boxArr = GuildTaskInfo::GetClanTaskList(true);
    taskList.Show(taskArr, [this](GuildTaskListitem& cell, const TaskPtr& task) {
        cell.SetItemData(task, cell.Index());
        cell.RefreshAdBtn(advertiseUnit);
    });
    boxList.Show(boxArr);
    const TaskPtr track = GuildTaskInfo::GetClanMaxActiveTask();
    SetActive("content/top", track != nullptr);
    if (!track) return;
    // As on the rows: a track without a target is not drawn full.
    SetFill("content/top/track/Fill", track->CurProgress(), std::max(1, track->TotalProgress()));
    SetText("content/top/trackRow/trackText", Format("{0}/{1}", track->CurProgress(), track->TotalProgress()));
}

// ---- The boss's tasks

void GuildBossTaskView::OnLoadComplete() {
    // Its initViewVar: the widgets are reached by their paths where they are used.
    InitAndRegistComp();
    Listen(kReceiveTaskRewardSucc, &GuildBossTaskView::ReceiveRewardCallBack);
    // As the guild's tasks, the boss's are the day's.
    Listen(kOnOvernight, [this] { RefreshPanel(); });
}

void GuildBossTaskView::InitAndRegistComp() {
    BindClick("content/closeBtn", &GuildBossTaskView::CloseSelf);  // its OnClickCloseBtn
    BindClick("maskBg", &GuildBossTaskView::CloseSelf);
    BindClick("content/btnGrid/personDamageBtn", &GuildBossTaskView::OnClickPersonDamageBtn);
    BindClick("content/btnGrid/guildDamageBtn", &GuildBossTaskView::OnClickGuildDamageBtn);
}

void GuildBossTaskView::OnClickPersonDamageBtn() { SelectTab(GuildBossTaskTab::PerSonDamage); }

void GuildBossTaskView::OnClickGuildDamageBtn() { SelectTab(GuildBossTaskTab::GuildDamage); }

void GuildBossTaskView::OnShow() { RefreshPanel(); }

void GuildBossTaskView::SelectTab(GuildBossTaskTab tab) {
    if (tab == curTab) return;
    curTab = tab;
    SetActive("content/btnGrid/personDamageBtn/icon", tab == GuildBossTaskTab::PerSonDamage);
    SetActive("content/btnGrid/guildDamageBtn/icon", tab == GuildBossTaskTab::GuildDamage);
    RefreshPanel();
}

Task<> GuildBossTaskView::RefreshPanel() {
    co_await TaskStore().ReqGetTaskSystemList(md::TASK_SYSTEM_TYPE_CLAN_BOSS);
    if (!IsDestroy()) RefreshTaskList();
}

void GuildBossTaskView::RefreshTaskList() {
    taskList.Show(GuildTaskInfo::GetClanBossTaskList(curTab == GuildBossTaskTab::GuildDamage));
    if (taskList.Count() > 0) taskList.ScrollTo(0);
}

}  // namespace wk
