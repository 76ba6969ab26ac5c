#include "commerce/recharge/recharge_gift_view.h"

#include "activities/framework/activity_info_manager.h"
#include "activities/framework/sys_activity_item_info.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/ui/image.h"
#include "lobby/tasks/task_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// The jump table's way to the recharge page.
constexpr int kRechargeJump = 5;

}  // namespace

// A tab.

// A tab is a reused list cell, so the record it is made with comes here, and with it the tab's Init: its "icon",
// "text" and "RedDotItem" are found through the cell, and the dot is bound to its sub-activity.
void RechargeSubTab::SetItemData(const SysActivityItemInfo& activity) {
    itemData = &activity;
    RedDotManager::bindObj(activity.GetRedDotId(), Get("RedDotItem"));  // its redDot
}

int RechargeSubTab::ActivityId() const { return itemData ? itemData->ActivityID() : 0; }

void RechargeSubTab::updateView(int selectedId) {
    if (!itemData) return;                     // a cell not yet filled with its sub-activity has nothing to name
    SetText("text", itemData->GetPageName());  // the tab's name (`nameText`)
    SetActive("icon", itemData->ActivityID() == selectedId);  // its selectIcon
}

// A task row.

void RechargeTaskListItem::OnInit() {
    BindClick("receiveBtn", &RechargeTaskListItem::OnClickReceiveBtn);
    BindClick("gotoBtn", &RechargeTaskListItem::OnClickGotoBtn);
}

void RechargeTaskListItem::SetItemData(const TaskPtr& task, int /*index*/) {
    if (!task) return;
    taskData = task;
    SetText("taskDesc", task->GetTaskDesc());  // RefreshTaskDesc
    RefreshRewardList(task->GetRewardList());
    SetText("progressText", task->GetProgressText());  // RefreshProgressText
    RefreshProgressBar(task->CurProgress(), task->TotalProgress());
    RefreshRewardStatu();
}

/// A task without rewards shows none, rather than the rewards of the task the cell showed before.
void RechargeTaskListItem::RefreshRewardList(const std::vector<PropData>& rewards) {
    itemViewList.Show(rewards,
                      [](PropItem& item, const PropData& reward) { item.SetData(reward.propID, reward.count); });
}

/// Past the target the fill goes beyond full, as it comes; a task without a target fills nothing.
void RechargeTaskListItem::RefreshProgressBar(int current, int maximum) {
    const float fill = maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
    Get("progressBarContent/progressBg/progressBar")->Get<Image>()->SetFillAmount(fill);
}

void RechargeTaskListItem::RefreshRewardStatu() {
    const bool claimable = taskData->IsCanReceveiReward();
    const bool received = taskData->IsHaveReceivedReward();
    SetActive("receiveBtn", claimable);
    SetActive("hadRecieveBg", received);
    SetActive("gotoBtn", !claimable && !received);
}

void RechargeTaskListItem::OnClickReceiveBtn() {
    if (taskData) TaskManager::Instance().ReqGetTaskRewardAsync(taskData->TaskType(), taskData->TaskId());
}

void RechargeTaskListItem::OnClickGotoBtn() {
    if (!taskData) return;
    UIManager::CloseWindow(WindowModel::RechargeGiftView);
    ViewHelper::jumpTo(kRechargeJump, true);
}

// The window.

void RechargeGiftView::OnLoadComplete() {
    BindClick("Win/closeBtn", &RechargeGiftView::CloseSelf);  // OnClickCloseBtn
    Listen(kReceiveTaskRewardSucc, &RechargeGiftView::ReceiveRewardCallBack);
    // As at midnight, when the day's tasks start again.
    Listen(kOnRechargeGiftTasksStored, &RechargeGiftView::OnTasksStored);
}

void RechargeGiftView::OnShow() { RefreshPanel(); }

Task<> RechargeGiftView::RefreshPanel() {
    m_activityInfo = ActivityInfoManager::Instance().GetSysActivityItemByType(kActivityId);
    if (!m_activityInfo) co_return;
    RefreshSubTab(m_activityInfo->GetSubActivityList());
    RefreshSubTabSelect();
}

void RechargeGiftView::RefreshSubTab(const std::vector<SysActivityPtr>& subs) {
    // Every tab takes its record again: the store may have replaced the records that the earlier tabs pointed at.
    tabList.Show(subs, [this](RechargeSubTab& tab, const SysActivityPtr& sub) { CraeteTabItem(tab, *sub); });
}

/// The list makes the tab's copy of the template; this fills it, so it returns no tab.
void RechargeGiftView::CraeteTabItem(RechargeSubTab& tab, const SysActivityItemInfo& sub) {
    tab.SetItemData(sub);
    BindClick(tab.GetNode(), [this, id = sub.ActivityID()] { OnClickSubTab(id); });
    tab.updateView(curActId);
}

void RechargeGiftView::RefreshSubTabSelect() {
    const auto& subs = m_activityInfo->GetSubActivityList();
    // With no sub-activity yet there is nothing to select, and the first one that comes is still taken first.
    if (subs.empty()) return;
    const int id = isFirstEnter ? subs.front()->ActivityID() : curActId;
    isFirstEnter = false;
    OnClickSubTab(id);
}

void RechargeGiftView::OnClickSubTab(int activityId) {
    if (activityId == curActId || !m_activityInfo) return;
    // An id that names no sub-activity keeps the tab that is selected.
    const SysActivityItemInfo* sub = m_activityInfo->GetSubActivityByID(activityId);
    if (!sub) return;
    curActId = activityId;
    UpdateTabListView();
    UpdateTaskList();
    UpdateActivityDesc(*sub);
    UpdateRemainTime(*sub);
    UpdateActivityTitle(*sub);
}

void RechargeGiftView::UpdateActivityDesc(const SysActivityItemInfo& sub) {
    SetText("Win/activityDesc", sub.GetActivityDesc());
}

void RechargeGiftView::UpdateRemainTime(const SysActivityItemInfo& sub) {
    SetText("Win/remainTimeText", sub.GetActivityEndTime());
}

void RechargeGiftView::UpdateActivityTitle(const SysActivityItemInfo& sub) {
    SetText("Win/titleText", sub.GetPageName());
}

void RechargeGiftView::UpdateTabListView() {
    for (const Ref<RechargeSubTab>& tab : tabList.Cells()) tab->updateView(curActId);
}

void RechargeGiftView::UpdateTaskList() {
    taskArr = TaskManager::Instance().TaskInfo().GetTaskListByActivityId(curActId);
    if (taskArr.empty()) return;
    // The list builds a cell only for an index within `taskArr` (OnGetItemByIndex).
    taskList.Show(taskArr, [](RechargeTaskListItem& row, const TaskPtr& task) { row.SetItemData(task, row.Index()); });
    taskList.ScrollTo(0);
}

/// The records may have been made anew with the tasks, so the tabs take theirs again before the list is redrawn.
void RechargeGiftView::OnTasksStored() {
    RefreshPanel();
    UpdateTaskList();
}

void RechargeGiftView::ReceiveRewardCallBack() {
    UpdateTaskList();
    if (m_activityInfo) m_activityInfo->UpdateRedDot();
}

}  // namespace wk
