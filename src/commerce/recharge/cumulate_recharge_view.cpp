#include "commerce/recharge/cumulate_recharge_view.h"

#include <algorithm>

#include "commerce/recharge/cumulate_recharge_manager.h"
#include "commerce/shop/shop_enum.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Manager = CumulateRechargeManager;
using Status = CumulateRechargeTaskStatus;

constexpr const char* kTopContent = "content/topContent";
constexpr const char* kTaskList = "content/taskList";
/// The task list's height under the total tab, whose sub-tabs and strip stand above it, and under the daily tab.
constexpr float kTotalListHeight = 1046;
constexpr float kDailyListHeight = 1169;
constexpr const char* kRemainTimeText = "content/topContent/remainTimeText";
constexpr const char* kStrip = "content/topContent/progressRewardContent";
constexpr const char* kStripBar = "content/topContent/progressRewardContent/progressBarContent/progressBg/progressBar";
constexpr const char* kStripItems[] = {
    "content/topContent/progressRewardContent/progressBarContent/progressRewardItem1",
    "content/topContent/progressRewardContent/progressBarContent/progressRewardItem2",
    "content/topContent/progressRewardContent/progressBarContent/progressRewardItem3"};

/// The one button of each status, and whether it is a button at all.
struct StatusButton {
    Status status;
    const char* node;
};
constexpr StatusButton kStatusButtons[] = {{Status::Lock, "lockBtn"},
                                           {Status::OnProgress, "gotoBtn"},
                                           {Status::CanGetReward, "receiveBtn"},
                                           {Status::AlreadyGet, "alreadyGetBtn"},
                                           {Status::NoComplete, "noCompleteBtn"}};

/// A task the tables give no target fills nothing, rather than dividing by zero.
float FillOf(int current, int target) {
    return target > 0 ? static_cast<float>(std::min(current, target)) / static_cast<float>(target) : 0.f;
}

void Claim(const CumulateRechargeTaskData& task) {
    Manager::Instance().GetTaskReward(task.GetTaskID(), task.GetTaskSystem());
}

}  // namespace

// A task row.

void CumulateRechargeTaskListItem::OnInit() {
    BindClick("receiveBtn", &CumulateRechargeTaskListItem::OnGetBtn);
    BindClick("gotoBtn", &CumulateRechargeTaskListItem::OnGotoBtn);
}

void CumulateRechargeTaskListItem::SetItemData(CumulateRechargeTaskData* task, int /*index*/) {
    itemData = task;
    SetText("taskDesc", task->GetDesc());
    const int target = task->TargetProgress();
    const int progress = std::min(task->CurProgress(), target);
    Get("progressBarContent/progressBg/progressBar")->Get<Image>()->SetFillAmount(FillOf(progress, target));
    SetText("progressText", std::to_string(progress) + "/" + std::to_string(target));
    UpdateBtns();
    UpdateRewards();
}

void CumulateRechargeTaskListItem::UpdateBtns() {
    for (const auto& [status, node] : kStatusButtons) SetActive(node, itemData->GetTaskStatus() == status);
}

void CumulateRechargeTaskListItem::UpdateRewards() {
    rewardList.Show(itemData->GetRewardList(), [](PropItem& item, const PropData& reward) {
        item.SetData(reward.propID, reward.count, reward.propName);
    });
}

void CumulateRechargeTaskListItem::OnGotoBtn() {
    UIManager::CloseWindow(WindowModel::CumulateRechargeView);
    // The shop tab's recharge page (14), where every recharge jump of the lobby leads, not the classic tab's (4).
    ViewHelper::OpenShopPanel(ToInt(PageType::RechargeShop));
}

// A row not yet filled has no task to claim.
void CumulateRechargeTaskListItem::OnGetBtn() {
    if (itemData) Claim(*itemData);
}

// A progress reward.

void CumulateRechargeProgressRewardItem::OnInit() { BindClick("", &CumulateRechargeProgressRewardItem::OnBtnClick); }

void CumulateRechargeProgressRewardItem::UpdateView(int taskId) {
    taskID = taskId;
    // No itemData is kept: the task is looked up by its id at each use, as the click does too.
    CumulateRechargeTaskData* task = Manager::Instance().GetTaskData(taskId);
    if (!task) return;
    const auto& rewards = task->GetRewardList();
    const auto propItemView = GetWidget<PropItem>("PropItem");
    // A tap on the item does what a tap on the rest of the reward does: a claim, or else the description.
    propItemView->SetClickData(false, {this, [this] { OnBtnClick(); }});
    if (!rewards.empty())
        propItemView->SetData(rewards.front().propID, rewards.front().count, rewards.front().propName);
    SetActive("RedDotItem", task->GetTaskStatus() == Status::CanGetReward);  // its redDotItem
    SetActive("alreadyGet", task->GetTaskStatus() == Status::AlreadyGet);
    SetText("desc", task->GetDesc());
}

void CumulateRechargeProgressRewardItem::OnBtnClick() {
    const CumulateRechargeTaskData* task = Manager::Instance().GetTaskData(taskID);
    if (!task) return;
    if (task->HasCanGetReward()) return Claim(*task);
    // The item's own OnClick would come back here, since its tap is this reward's; the description is shown directly.
    GetWidget<PropItem>("PropItem")->ShowPropItemDesc();
}

// The window.

void CumulateRechargeView::OnLoadComplete() {
    auto& manager = Manager::Instance();
    // A tab whose activity had ended when the window opened stays without a name, dot or action.
    const std::pair<int, std::string> tabs[] = {{Manager::kTotalTab, "content/tabContent/tab1"},
                                                {Manager::kDailyTab, "content/tabContent/tab2"}};
    for (const auto& [id, node] : tabs) {
        if (manager.panelIsEffective(id)) tabGoDic[id] = node;
    }
    subTabGoDic = {{Manager::kAmountSubTab, "content/subTabContent/subTab1"},
                   {Manager::kDaysSubTab, "content/subTabContent/subTab2"}};
    for (const char* node : kStripItems)
        progressRewardItemList.push_back(GetWidget<CumulateRechargeProgressRewardItem>(node));
    for (const auto* buttons : {&tabGoDic, &subTabGoDic}) {
        for (const auto& [id, node] : *buttons) {
            const std::string dot = manager.GetPanelRedDotID(id);
            if (!dot.empty()) BindRedDot(node + "/RedDotItem", dot);
        }
    }
    BindClick("content/closeBtn", &CumulateRechargeView::CloseSelf);
    BindClick("btnMask", &CumulateRechargeView::CloseSelf);
    for (const auto& [id, node] : tabGoDic) BindClick(node, [this, id] { OnTabClick(id, -1, false); });
    for (const auto& [id, node] : subTabGoDic) BindClick(node, [this, id] { OnSubTabClick(id, false); });
    Listen(kCumulateRechargeTaskUpdate, &CumulateRechargeView::OnTaskUpdate);
    // Stopped with the window.
    secondTimerId = StartTimer(0, &CumulateRechargeView::onSecondTimer, true, 1);
}

void CumulateRechargeView::OnShow() {
    // The lobby's icon menu would stay over the shop this window leads to.
    UIManager::CloseWindow(WindowModel::LobbyIconContainView);
    OnTabClick(initShowActivityID, -1, false);
}

void CumulateRechargeView::OnTabClick(int activityId, int subActivityId, bool force) {
    auto& manager = Manager::Instance();
    if ((activityId == curShowActivityID && !force) || !manager.GetPanelData(activityId)) return;
    curShowActivityID = activityId;
    UpdateTabsView();
    SetActive("content/subTabContent", activityId == Manager::kTotalTab);
    if (activityId == Manager::kDailyTab) {
        curTaskPanleData = manager.GetPanelData(activityId);
        UpdateView();
        Get<RectTransform>(kTaskList)->SetHeight(kDailyListHeight);
    } else if (activityId == Manager::kTotalTab) {
        OnSubTabClick(subActivityId < 1 ? Manager::kAmountSubTab : subActivityId, true);
        Get<RectTransform>(kTaskList)->SetHeight(kTotalListHeight);
    }
}

void CumulateRechargeView::OnSubTabClick(int activityId, bool force) {
    CumulateRechargeActivityPanelData* panel = Manager::Instance().GetPanelData(activityId);
    if ((activityId == curShowSubActivityID && !force) || !panel) return;
    curShowSubActivityID = activityId;
    UpdateSubTabsView();
    curTaskPanleData = panel;
    UpdateView();
}

void CumulateRechargeView::UpdateTabButtons(const std::map<int, std::string>& buttons, int selected, UIElement& view) {
    for (const auto& [id, node] : buttons) {
        view.SetActive(node + "/rectSelect", id == selected);
        view.SetText(node + "/text", Manager::Instance().GetPanelName(id));
    }
}

void CumulateRechargeView::UpdateTabsView() { UpdateTabButtons(tabGoDic, curShowActivityID, *this); }

void CumulateRechargeView::UpdateSubTabsView() { UpdateTabButtons(subTabGoDic, curShowSubActivityID, *this); }

void CumulateRechargeView::UpdateView() {
    UpdateTopView();
    UpdateTaskList();
}

void CumulateRechargeView::UpdateTopView() {
    const CumulateRechargeActivityPanelData* tab = Manager::Instance().GetPanelData(curShowActivityID);
    if (!tab) return;
    SetText(kTopContent + std::string("/titleText"), tab->GetName());
    SetActive(kRemainTimeText, tab->GetActID() == Manager::kTotalTab);
    UpdateDailyProgressTask();
}

const std::vector<int>* CumulateRechargeView::GetCurShowSubActivityIDPropgressTaskList() {
    const int strip = curShowSubActivityID == Manager::kDaysSubTab ? Manager::kDaysProgress : Manager::kAmountProgress;
    const CumulateRechargeActivityPanelData* panel = Manager::Instance().GetPanelData(strip);
    return panel ? &panel->GetTaskIDList() : nullptr;
}

void CumulateRechargeView::UpdateDailyProgressTask() {
    const bool shown = curShowActivityID == Manager::kTotalTab;
    SetActive(kStrip, shown);
    if (!shown) return;
    const std::vector<int>* ids = GetCurShowSubActivityIDPropgressTaskList();
    if (!ids || ids->empty()) return;
    for (size_t i = 0; i < progressRewardItemList.size() && i < ids->size(); ++i) {
        progressRewardItemList[i]->UpdateView((*ids)[i]);
    }
    // The bar runs to the goal of the last reward.
    if (const CumulateRechargeTaskData* last = Manager::Instance().GetTaskData(ids->back()))
        SetFill(kStripBar, FillOf(last->CurProgress(), last->TargetProgress()));
}

void CumulateRechargeView::UpdateTaskList() {
    const std::vector<CumulateRechargeTaskData*> tasks = curTaskPanleData->GetTaskList();
    // Its OnGetItemByIndex: a row of the shown panel's tasks, read afresh.
    taskList.Show(static_cast<int>(tasks.size()), [this](CumulateRechargeTaskListItem& row, int index) {
        const std::vector<CumulateRechargeTaskData*> shown = curTaskPanleData->GetTaskList();
        if (index >= 0 && index < static_cast<int>(shown.size())) row.SetItemData(shown[index], index);
    });
}

void CumulateRechargeView::OnTaskUpdate() {
    if (curShowActivityID > 0)
        OnTabClick(curShowActivityID, curShowSubActivityID < 1 ? -1 : curShowSubActivityID, true);
}

void CumulateRechargeView::onSecondTimer(int /*timerId*/) {
    const CumulateRechargeActivityPanelData* tab = Manager::Instance().GetPanelData(curShowActivityID);
    if (!tab) return;
    SetText(kRemainTimeText, tab->getLeftTimeStr());
    // The server may still report the past end; ask again only a few times.
    if (tab->getLeftTime() <= 0 && expireRetryCount >= 1) {
        --expireRetryCount;
        Manager::Instance().GetActivityList();
    }
}

}  // namespace wk
