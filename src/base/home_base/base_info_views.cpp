#include "base/home_base/base_info_views.h"

#include "base/home_base/main_home_base_panel_manager.h"
#include "core/format.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kTipText = 11045;

MainHomeBasePanelManager& Manager() { return MainHomeBasePanelManager::Instance(); }

}  // namespace

// --- The main base ---

const HomeBaseBuildMapItemData* MainBuildingData::m_BuildData() const {
    return Manager().data.GetMapItemDataByBuildID(ToId(BaseBuildTypeEnum::Base));
}

const HomeBaseMainBuildingData* MainBuildingData::Kind() const {
    const auto* item = m_BuildData();
    return item ? dynamic_cast<const HomeBaseMainBuildingData*>(item->GetBuildData()) : nullptr;
}

int MainBuildingData::BuildingLevel() const { return m_BuildData() ? m_BuildData()->GetLevel() : 0; }
int MainBuildingData::BuildingPos() const { return m_BuildData() ? m_BuildData()->GetBuildPosID() : 0; }
int MainBuildingData::BuildingId() const { return m_BuildData() ? m_BuildData()->GetBuildID() : 0; }

int MainBuildingData::GetUpgradeTimeConsume(int level) const {
    const auto* kind = Kind();
    if (!kind) return -1;
    const bool damaged = m_BuildData()->GetBuildStatus() == BaseBuildStatus::Damage;
    return kind->GetUpgradeTimeConsume(damaged ? 1 : level);
}

bool MainBuildingData::IsCanAccelerate() const { return m_BuildData() && m_BuildData()->IsCanAccelerate(); }

int64_t MainBuildingData::GetBuildHandleEndTime() const {
    return m_BuildData() ? m_BuildData()->GetBuildHandleEndTime() : 0;
}

std::optional<std::vector<PropData>> MainBuildingData::GetConsumRewards(int level) const {
    const auto* kind = Kind();
    return kind ? kind->GetUpgradeConsume(level + 1) : std::nullopt;
}

std::string MainBuildingData::GetBuildingImg() const {
    return m_BuildData() ? m_BuildData()->GetBuildImgPath() : std::string();
}

std::string MainBuildingData::GetBuildTitle() const { return Format("基地Lv.{0}", BuildingLevel()); }

std::string MainBuildingData::GetCurLevelDesc() const {
    const auto* kind = Kind();
    return kind ? kind->GetLevelDesc(BuildingLevel()) : std::string();
}

std::string MainBuildingData::GetNextLevelDesc() const {
    const auto* kind = Kind();
    return kind ? kind->GetLevelDesc(BuildingLevel() + 1) : std::string();
}

void MainBuildingView::OnLoadComplete() {
    BindClick("btnMask", &MainBuildingView::CloseSelf);
    BindClick("Win/btns/levelBtn", &MainBuildingView::OnClickLevelBtn);
    BindClick("Win/btns/accelerateBtn", &MainBuildingView::OnClickAccelerateBtn);
    Listen(kMainHomeBasePanelGetAllInfoSuccess, &MainBuildingView::RefreshPanel);
    Listen(kErrorMaxBuildQueue, &MainBuildingView::OnErrorMaxBuildQueue);
    buildingData.emplace();
}

void MainBuildingView::RefreshPanel() {
    if (!buildingData) return;
    const MainBuildingData& data = *buildingData;
    // Before the base is on the map there is nothing to show but its name.
    if (const std::string picture = data.GetBuildingImg(); !picture.empty()) SetSprite("Win/icon", picture);
    SetText("Win/textTitle", data.GetBuildTitle());
    const bool working = data.IsCanAccelerate();
    SetText("Win/upgradeTime", TimeUtils::FormatSecondToHHMMSS(data.GetUpgradeTimeConsume(data.BuildingLevel() + 1)));
    SetActive("Win/upgradeTime", !working);
    if (lvTimerId > 0) StopTimer(std::exchange(lvTimerId, 0));
    endTime = data.GetBuildHandleEndTime();
    SetActive("Win/leftTime", endTime > 0);
    // Only an end still to come: the refresh at the end would otherwise start the count again, and so on.
    if (endTime > ServerManager::ServerTime()) SetActTimeText();
    const auto costs = data.GetConsumRewards(data.BuildingLevel()).value_or(std::vector<PropData>());
    for (size_t i = 0; i < 2; ++i) {
        const std::string slot = Format("Win/cost/price{0}", i + 1);
        SetActive(slot, i < costs.size());
        if (i >= costs.size()) continue;
        SetSprite(slot + "/icon", costs[i].propIcon);
        SetText(slot + "/num", costs[i].count);
    }
    SetActive("Win/btns/accelerateBtn", working);
    SetActive("Win/btns/levelBtn", !working);
    SetActive("Win/cost", !working);
    const std::string now = data.GetCurLevelDesc(), next = data.GetNextLevelDesc();
    SetActive("Win/curLevel", !now.empty());
    SetText("Win/curLevel/desc", now);
    SetActive("Win/nextLevel", !next.empty());
    SetText("Win/nextLevel/desc", next);
    // The slots size to their counts, and the cost area to its slots: lay them out now, inner first.
    for (const char* box : {"Win/cost/price1", "Win/cost/price2", "Win/cost"})
        RectTransform::Of(*Get(box)).RebuildLayout();
}

// A tick that comes late, past the end, refreshes as well: the job is over, and the speed-up button must go. The
// countdown runs its own ticks, so this starts it and takes no timer id.
void MainBuildingView::SetActTimeText() {
    const auto refresh = [this] {
        lvTimerId = 0;
        RefreshPanel();
    };
    lvTimerId = ShowCountdown(*this, "Win/leftTime", endTime, "{0}", TimeUtils::FormatSecondToHHMMSS,
                              {.run = refresh, .atZero = true});
}

// Before the base is on the map it has no position to name, so neither button asks the server anything.
void MainBuildingView::OnClickLevelBtn() {
    if (buildingData && buildingData->m_BuildData())
        Manager().OperateBuild(buildingData->BuildingPos(), buildingData->BuildingId(), md::CITY_BUILD_OPERATE_UPGRADE);
}

void MainBuildingView::OnClickAccelerateBtn() {
    if (buildingData && buildingData->m_BuildData())
        MainHomeBasePanelManager::OpenSpeedUpPopForBuild(buildingData->GetBuildHandleEndTime(),
                                                         {buildingData->BuildingPos()});
}

// --- The base's tasks ---

// The cell's Init: its root, transform and the window's resources (resComp) are the list item's own, so this
// only binds the elements.
void SLGTaskListItem::OnInit() {
    const Ref<Node> strip = Get("rewardList");
    const Ref<ScrollRect> scroll = strip->GetComponent<ScrollRect>();
    propTemplate_ = (scroll ? scroll->content->GetNode() : strip)->GetChild(0);
    propTemplate_->SetActive(false);
    BindClick("btns/receiveBtn", &SLGTaskListItem::OnClickReceiveBtn);
    BindClick("btns/gotoBtn", &SLGTaskListItem::OnClickGotoBtn);
}

// A task row needs only its task, so the list's index is not passed.
void SLGTaskListItem::SetItemData(const TaskPtr& task) {
    taskData = task;
    if (!task) return;
    SetText("desc", task->GetTaskDesc());
    RefreshRewardList(task->GetRewardList());
    SetText("progress/text", task->GetProgressText());
    RefreshProgressBar(task->m_TaskCurrentProgress, task->m_TaskTotalProgress);
    RefreshRewardStatu();
}

void SLGTaskListItem::RefreshRewardList(const std::vector<PropData>& rewards) {
    // A task without rewards keeps the strip as it was.
    if (rewards.empty()) return;
    HideAllPropItem();
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (i < itemViewList.size()) {
            itemViewList[i]->SetData(rewards[i].propID, rewards[i].count, "");
        } else {
            itemViewList.push_back(createListItem(rewards[i]));
        }
        itemViewList[i]->SetActive(true);
    }
}

void SLGTaskListItem::HideAllPropItem() {
    for (const Ref<PropItem>& item : itemViewList) item->SetActive(false);
}

Ref<PropItem> SLGTaskListItem::createListItem(const PropData& prop) {
    const Ref<PropItem> item = GetWidget<PropItem>(Instantiate(propTemplate_));
    item->SetData(prop.propID, prop.count, "");
    return item;
}

void SLGTaskListItem::RefreshProgressBar(int current, int total) { SetFill("progress/Fill", current, total); }

void SLGTaskListItem::RefreshRewardStatu() {
    const bool claimable = taskData->IsCanReceveiReward(), claimed = taskData->IsHaveReceivedReward();
    SetActive("btns/receiveBtn", claimable);
    SetActive("btns/gotoBtn", !claimable && !claimed);
    SetActive("btns/hadReceived", claimed);
}

// The go-to button takes the player where the task's row points, as the main-line tasks do; a row without a jump
// id, or a cell not yet filled, goes nowhere.
void SLGTaskListItem::OnClickGotoBtn() {
    if (taskData && taskData->GetJumpId() > 0) ViewHelper::jumpTo(taskData->GetJumpId());
}

void SLGTaskListItem::OnClickReceiveBtn() {
    // A cell tapped before its first fill has no task to claim.
    if (taskData) Claim(taskData);
}

Task<> SLGTaskListItem::Claim(TaskPtr task) {
    co_await TaskManager::Instance().ReqGetTaskRewardAsync(task->m_TaskSystemType, task->m_TaskId);
    // Refused or not, the dot follows the store.
    MainHomeBasePanelManager::Instance().UpdateSLGTaskRedPoint();
}

void SLGTaskView::OnLoadComplete() {
    BindClick("btnMask", &SLGTaskView::CloseSelf);
    BindClick("Win/btnClose", &SLGTaskView::CloseSelf);
    Listen(kReceiveTaskRewardSucc, &SLGTaskView::ReceiveRewardCallBack);
}

void SLGTaskView::OnShow() { RefreshPanel(); }

Task<> SLGTaskView::RefreshPanel() {
    co_await TaskManager::Instance().ReqGetTaskSystemList(md::TASK_SYSTEM_TYPE_SLG);
    if (IsDestroy()) co_return;
    RefreshTaskList();
    RefreshTips();
}

void SLGTaskView::RefreshTaskList() {
    taskArr = TaskManager::Instance().TaskInfo().GetTopTaskListByType(md::TASK_SYSTEM_TYPE_SLG, 0);
    tasks_.Show(static_cast<int>(taskArr.size()),
                [this](SLGTaskListItem& cell, int index) { OnGetTaskItemByIndex(cell, index); });
    if (!taskArr.empty()) tasks_.ScrollTo(0);
}

void SLGTaskView::RefreshTips() { SetText("Win/tips", LanguageManager::Instance().GetText(kTipText)); }

// The cell list takes the cell of an index from its template and hands it here to be filled.
void SLGTaskView::OnGetTaskItemByIndex(SLGTaskListItem& cell, int index) {
    if (index >= 0 && index < static_cast<int>(taskArr.size())) cell.SetItemData(taskArr[index]);
}

void SLGTaskView::ReceiveRewardCallBack() {
    if (!IsDestroy()) RefreshTaskList();
}

}  // namespace wk
