#include "lobby/tasks/main_view_task_data_process.h"

#include <set>

#include "core/app_events.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/tasks/sign_in_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

constexpr auto kSystem = md::TASK_SYSTEM_TYPE_DAILY;

TaskInfo& Store() { return TaskManager::Instance().TaskInfo(); }

/// Empty for a period that has no tab.
std::string TabDot(md::REFRESH_TYPE period) {
    switch (period) {
        case md::REFRESH_UNKNOWN: return RedDotID::TaskMainView_Achivement;
        case md::REFRESH_EVERY_DAY: return RedDotID::TaskMainView_Daily;
        case md::REFRESH_EVERY_WEEK: return RedDotID::TaskMainView_Weekly;
        default: return {};
    }
}

/// Those that `UpdateMainViewRed` has set.
std::set<std::string> litDots;

bool HasClaimable(md::REFRESH_TYPE period) {
    return !Store().GetCanReceiveTaskListByTypeAndRefreshType(kSystem, period).empty();
}

}  // namespace

void MainViewTaskDataProcess::OnInit() {
    EventDispatcher::Add(kOnOvernight, OnOverNightUpdateList);
    // Lit, the next account's task window would show this one's rewards as waiting.
    EventDispatcher::Add(kOnBackToLogIn, ClearMainViewRed);
    // A claim's reply carries the new state itself and no notice need follow it, so the claimed task's dot stayed lit.
    EventDispatcher::Add(kReceiveTaskRewardSucc, UpdateMainViewRed);
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>(OnNoticeChangeTask);
    // The first forced GetTaskListByNormalGet is not started here but by the feature once a login, with the chests
    // (tasks_feature.cpp), since this runs only at the first entry of the run.
}

Task<Tasks> MainViewTaskDataProcess::GetTaskListByNormalGet(md::TASK_SYSTEM_TYPE system, bool isForce) {
    if (isForce || Store().GetTaskListByType(system).empty()) {
        if (co_await TaskManager::Instance().ReqGetTaskSystemList(system)) UpdateMainViewRed();
    }
    co_return Store().GetTaskListByType(system);
}

Task<> MainViewTaskDataProcess::Refetch() { return IgnoreResult(GetTaskListByNormalGet(kSystem, true)); }

Task<> MainViewTaskDataProcess::OnOverNightUpdateList() { return Refetch(); }

int MainViewTaskDataProcess::UpdateRedDotCount(const TaskSingleData& task) { return task.IsCanReceveiReward() ? 1 : 0; }

void MainViewTaskDataProcess::UpdateMainViewRed() {
    for (const TaskPtr& task : Store().GetTaskListByType(kSystem)) {
        const std::string dot = Format("TaskRed_{0}", task->TaskId());
        litDots.insert(dot);
        RedDotManager::registerWithChild(TabDot(task->RefreshType()), dot);
        RedDotManager::setRedDotCount(dot, UpdateRedDotCount(*task));
    }
}

void MainViewTaskDataProcess::ClearMainViewRed() {
    for (const std::string& dot : std::exchange(litDots, {})) RedDotManager::setRedDotCount(dot, 0);
}

Tasks MainViewTaskDataProcess::GetNeedListByNowList(Tasks tasks, md::REFRESH_TYPE refreshType,
                                                    AchivementTaskType category) {
    if (tasks.empty()) {
        Log::LogInfo("no data in taskList");
        return {};
    }
    return TaskInfo::GetNeedListByNowList(std::move(tasks), refreshType, category);
}

TaskViewPage_Type MainViewTaskDataProcess::GoToMainPageSelect() {
    const auto& signDays = SignInManager::Instance().getDataList();
    if (std::ranges::any_of(signDays, &SignInItemData::hasCanSign)) return TaskViewPage_Type::SignIn;
    if (HasClaimable(md::REFRESH_EVERY_DAY)) return TaskViewPage_Type::Daily;
    if (HasClaimable(md::REFRESH_EVERY_WEEK)) return TaskViewPage_Type::Weekly;
    return TaskViewPage_Type::SignIn;
}

// Takes the decoded notice rather than its status and packet: the socket hands a handler only a notice that came with
// status 0 and a body that decodes.
void MainViewTaskDataProcess::OnNoticeChangeTask(const md::NoticeChangeTask& notice) {
    TaskManager::Instance().StoreTasksOf(kSystem, notice.tasklist());
    UpdateMainViewRed();
    EventDispatcher::Fire(kNoticeTaskChangeWithRepeat, notice.tasklist());
}

}  // namespace wk
