#include "lobby/tasks/task_pages.h"

#include "config/enums/item_type.h"
#include "config/tables/item_config.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/util/time_utils.h"
#include "lobby/tasks/main_view_task_data_process.h"
#include "lobby/tasks/task_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr auto kSystem = md::TASK_SYSTEM_TYPE_DAILY;
constexpr int kAchievementPoints = 10301003;

TaskInfo& Store() { return TaskManager::Instance().TaskInfo(); }

}  // namespace

void ExtraTaskItem::SetItemData(const TaskPtr& chest) {
    RefreshNeedCntText(std::to_string(chest->TotalProgress()));
    RefreshRedDotItemVisible(chest->IsCanReceveiReward());
    SetActive("boxImg/effectNode", chest->IsCanReceveiReward());
    RefreshBoxImgVisible(!chest->IsHaveReceivedReward());
    BindClick("boxImg", [this, chest] { OnClickExtraItem(*chest); });
    BindClick("openImg", [this, chest] { OnClickOpenBox(*chest); });
}

void ExtraTaskItem::RefreshNeedCntText(const std::string& text) { SetText("needCountText", text); }

void ExtraTaskItem::RefreshRedDotItemVisible(bool visible) { SetActive("RedDotItem", visible); }

/// A closed chest until it is claimed, then an open one. The open chest stands in the closed one's place, so the
/// closed one is hidden rather than left under it unclickable.
void ExtraTaskItem::RefreshBoxImgVisible(bool visible) {
    SetActive("boxImg", visible);
    SetActive("openImg", !visible);
}

void ExtraTaskItem::OnClickExtraItem(const TaskSingleData& chest) {
    if (!chest.IsCanReceveiReward()) return OnClickOpenBox(chest);
    TaskManager::Instance().ReqGetTaskRewardAsync(kSystem, chest.TaskId());
}

/// What the chest holds.
void ExtraTaskItem::OnClickOpenBox(const TaskSingleData& chest) {
    UIManager::OpenWindow(WindowModel::MainBoxRewardTipView, {Get("tipPos")->Position(), chest.GetRewardCfg()});
}

void TaskListPage::OnInit() {
    Listen(kReceiveTaskRewardSucc, &TaskListPage::ReceiveTaskReward);
    Listen(kNoticeTaskChangeWithRepeat, &TaskListPage::OnNoticeTaskChangeWithRepeat);
    InitImg();
    InitTimer();
    UpdateAll();
}

void TaskListPage::InitImg() {
    if (pointsIcon_.empty()) return;
    if (const auto* points = Configs::ItemConfig().Find(pointsItemId_))
        SetSprite("win/TitlePanel/barBox/" + pointsIcon_, points->Icon);
}

void TaskListPage::UpdateTaskList() {
    const Action claim = Own(&TaskListPage::OnClickReward);
    // The rows' tasks (taskList) come from the store's list, not the one the window opened with: a new day's tasks
    // would not show until it reopened. The filler is each row's OnGetItemByIndex.
    rows_.Show(TaskInfo::GetNeedListByNowList(Store().GetTaskListByType(kSystem), period_),
               [claim](TaskItem& row, const TaskPtr& task) { row.SetItemData(*task, claim); });
}

void TaskListPage::OnClickReward() {
    TaskManager::Instance().ReqGetTaskRewardListAsync(
        kSystem, Store().GetCanReceiveTaskIDlistByTypeAndRefreshType(kSystem, period_));
    MainViewTaskDataProcess::UpdateMainViewRed();
}

void PeriodTaskPage::InitTimer() {
    arriveTime_ = EndOfPeriod();
    // The view keeps the timer's id (timerID) and stops it when it closes, the job of ClearTimer.
    Every(1, &PeriodTaskPage::Tick);
    Tick();
}

void PeriodTaskPage::UpdateAll() {
    UpdateTaskList();
    UpdateExtraTaskList();
}

int64_t PeriodTaskPage::EndOfPeriod() const { return IsDaily() ? TimeUtils::GetEndOfDay() : TimeUtils::GetEndOfWeek(); }

Task<> PeriodTaskPage::Tick() {
    // The clock may skip the very second, so the turn is told by the period's end moving on, not by the previous
    // tick's nowTime matching it.
    const int64_t formerEnd = std::exchange(arriveTime_, EndOfPeriod());
    SetText("win/TitlePanel/txt_refresh", TimeUtils::FormatRefreshTime(arriveTime_ - ports::ServerTime(), "后刷新"));
    if (arriveTime_ <= formerEnd) co_return;
    co_await MainViewTaskDataProcess::Refetch();
    if (!IsDestroy()) UpdateAll();
}

Task<> PeriodTaskPage::UpdateExtraTaskList() {
    DailyAndWeekTaskData& extras = TaskManager::Instance().DailyAndWeekExtraData;
    const auto show = [&] {
        const auto& [extraList, score] = extras.Of(IsDaily());
        SetActive("win/TitlePanel/extraTaskContent", !extraList.empty());
        extraItemViewList.Show(extraList);
        if (extraList.empty()) return;
        const TaskSingleData& last = *extraList.back();
        SetText("win/TitlePanel/extraTaskContent/integralIcon/curIntegralText", score);
        // A last chest without a threshold leaves the bar empty rather than dividing by zero.
        SetFill("win/TitlePanel/extraTaskContent/rectExpProgress/imgExp",
                last.TotalProgress() > 0 ? last.CurProgress() : 0, std::max(last.TotalProgress(), 1));
    };
    // What is known stays up while the server is asked, rather than HideAllExtraItem first, so the row does not blink.
    show();
    co_await extras.ReqExtraTaskList(IsDaily());
    if (!IsDestroy()) show();
}

// The weekly page shows the icon of its points item (weekPoint), the achievement page that of its own
// (achivementPoint).
DailyTaskView::DailyTaskView() : PeriodTaskPage(md::REFRESH_EVERY_DAY, 0, "") {}

WeeklyTaskView::WeeklyTaskView()
    : PeriodTaskPage(md::REFRESH_EVERY_WEEK, ToInt(EItemType::WeeklyTaskScore), "bar_icon") {}

AchivementView::AchivementView() : TaskListPage(md::REFRESH_UNKNOWN, kAchievementPoints, "icon") {}

Task<> AchivementView::RefreshAllTaskByReward() {
    Log::LogInfo("触发事件");
    co_await MainViewTaskDataProcess::Refetch();
    if (!IsDestroy()) UpdateAll();
}

}  // namespace wk
