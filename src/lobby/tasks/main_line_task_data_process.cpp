#include "lobby/tasks/main_line_task_data_process.h"

#include <algorithm>

#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/session/socket_manager.h"

namespace wk {

void MainLineTaskDataProcess::OnInit() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>(OnNoticeChangeTask);
    // The next account must not see this one's main-line reward as waiting before its own task comes.
    EventDispatcher::Add(kOnBackToLogIn, [] { RedDotManager::setRedDotCount(RedDotID::mainView_TaskMainLine, 0); });
}

// Awaited rather than sent with a reply callback: a refused or unreadable reply ends it the same way, and a caller
// may wait for the new task.
Task<> MainLineTaskDataProcess::GetNoobGuideTaskFunc() {
    md::GetNoobGuideTask request;
    request.set_tasksystem(md::TASK_SYSTEM_TYPE_NOOB_GUIDE);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_NOOB_GUIDE_TASK>(request);
    if (!reply) co_return;
    const auto task = std::make_shared<TaskSingleData>(reply->taskdata());
    EventDispatcher::Fire(kGetNoobGuideTaskSucc, task);
    RedDotManager::setRedDotCount(RedDotID::mainView_TaskMainLine, task->IsCanReceveiReward());
}

void MainLineTaskDataProcess::TriggerSpecialEventByReward(const TaskSingleData& task) {
    if (task.TaskType() == md::TASK_SYSTEM_TYPE_NOOB_GUIDE) GetNoobGuideTaskFunc();
}

void MainLineTaskDataProcess::TriggerSpecialEventByChange(const TaskRecords& records) {
    const auto mainLine = [](const md::TaskData& record) {
        return record.tasksystemtype() == md::TASK_SYSTEM_TYPE_NOOB_GUIDE;
    };
    if (std::ranges::any_of(records, mainLine)) GetNoobGuideTaskFunc();
}

// Takes the decoded notice rather than its status and packet: the socket hands a handler only a notice that came with
// status 0 and a body that decodes.
void MainLineTaskDataProcess::OnNoticeChangeTask(const md::NoticeChangeTask& notice) {
    TaskManager::Instance().StoreTasksOf(md::TASK_SYSTEM_TYPE_NOOB_GUIDE, notice.tasklist());
    TriggerSpecialEventByChange(notice.tasklist());
    EventDispatcher::Fire(kNoticeTaskChangeWithRepeat, notice.tasklist());
    Log::LogInfo("任务改变通知");
}

}  // namespace wk
