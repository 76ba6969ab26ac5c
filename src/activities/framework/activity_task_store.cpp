/*
 * Keeps tasks stored by activity in step with the server and sends the claims that change them. A
 * holder's claim reply and a server notice both end in ReplaceStoredTask, then
 * OnStoredTasksChanged, then an event, so listeners read records that are already updated.
 * ClaimChannelTask and FetchChannelTasks serve features that keep their tasks elsewhere and get
 * results through callbacks.
 */
#include "activities/framework/activity_task_store.h"

#include "activities/framework/activity_enum.h"
#include "lobby/tasks/activity_task_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {

bool ReplaceStoredTask(ActivityTasks& stored, const md::TaskData& task) {
    bool replaced = false;
    for (auto& [activityId, tasks] : stored) {
        // The search goes on after a match, since one task id can sit under several activities:
        // with task 7 under activities 3 and 5, both copies are overwritten.
        if (md::TaskData* found = FindValue(tasks, task.taskid())) {
            *found = task;
            replaced = true;
        }
    }
    return replaced;
}

void ClaimChannelTask(int64_t taskId, std::function<void()> then) {
    md::GetTaskReward request;
    request.set_taskid(taskId);
    request.set_tasksystemtype(md::TASK_SYSTEM_TYPE_CHANNEL);
    // A claim tapped again before its reply came would be refused as taken, so none goes while one is on its way.
    TaskManager::Instance().claims.Send<md::CMD_GET_TASK_REWARD>(
        taskId, request, [then](const Reply<md::GetTaskRewardRsp>& reply) {
            // A claim's answer names its task; an empty body claimed nothing, so nothing is fetched again.
            if (!reply || reply->ByteSizeLong() == 0) return;
            ViewHelper::showCommonRewardView(reply->rewardlist());
            if (then) then();
        });
}

void FetchChannelTasks(const std::vector<int>& taskIds, std::function<void(const md::GetTaskListDataRsp&)> store,
                       std::function<void(bool)> done) {
    md::GetTaskListData request;
    for (const int id : taskIds) request.add_tasklistid(id);
    SocketManager::SendPbMsg<md::CMD_GET_TASK_LIST_DATA>(request,
                                                         [store, done](const Reply<md::GetTaskListDataRsp>& reply) {
                                                             // A failed reply skips `store`, so what the caller
                                                             // holds stays, but `done` still runs, with false.
                                                             if (reply) store(*reply);
                                                             if (done) done(static_cast<bool>(reply));
                                                         });
}

void ActivityTaskHolder::ListenToTaskNotices() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>({this, &ActivityTaskHolder::OnNoticeChangeTask});
}

void ActivityTaskHolder::GetTaskRewardReq(int taskId, md::TASK_SYSTEM_TYPE system) {
    md::GetTaskReward request;
    request.set_taskid(taskId);
    request.set_tasksystemtype(system);
    // Claims from here and from ClaimChannelTask go through the same `claims`, each handed over
    // with its task id.
    TaskManager::Instance().claims.Send<md::CMD_GET_TASK_REWARD>(taskId, request,
                                                                 {this, &ActivityTaskHolder::OnGetTaskRewardRsp});
}

void ActivityTaskHolder::OnGetTaskRewardRsp(const Reply<md::GetTaskRewardRsp>& reply) {
    if (!reply) return;
    // A claim without rewards opens no reward window, yet the steps below still run.
    if (!reply->rewardlist().empty()) ViewHelper::showCommonRewardView(reply->rewardlist());
    // Matched by the record's own id, so a reply that carries no record leaves the stored task as it was.
    ReplaceStoredTask(actTaskDic, reply->data());
    // The order matters: the hook runs on replaced records, and the event goes last because its
    // listeners, such as ActivityView, redraw from the store.
    OnTaskRewarded(*reply);
    OnStoredTasksChanged();
    EventDispatcher::Fire(kOnTaskRewardStatusChange, static_cast<int>(reply->taskid()));
}

void ActivityTaskHolder::OnNoticeChangeTask(const md::NoticeChangeTask& notice) {
    if (notice.tasklist().empty() || actTaskDic.empty()) return;
    bool replaced = false;
    // `|=` does not short-circuit, so every record of the notice is applied even after one has
    // matched; `||` would stop at the first.
    for (const md::TaskData& task : notice.tasklist()) replaced |= ReplaceStoredTask(actTaskDic, task);
    if (!replaced) return;
    OnStoredTasksChanged();
    // Listeners filter by this function: ActivityView ignores any but Activity.
    EventDispatcher::Fire(kOnNoticeTaskDataChange, TaskFunction());
}

}  // namespace wk
