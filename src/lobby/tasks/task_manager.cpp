/*
 * Sends the task requests and writes what comes back into one store, which the pages then query.
 * Claims pass two gates before anything is sent: no read of the system's tasks may be under way,
 * and the task must not be held in claims. Where a reply brings records to store, they are stored
 * before the event fires, so listeners find the new state. The static requests that need shared
 * state reach it through Instance().
 */
#include "lobby/tasks/task_manager.h"

#include <algorithm>

#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "net/session/socket_manager.h"
#include "proto/activity/ctl_activity.pb.h"
#include "ui/view_helper.h"

namespace wk {

namespace {

// The factory picks the object's class from the record's system type, and the record then fills
// it. The object is not entered in the store.
TaskPtr MakeTask(const md::TaskData& record) {
    TaskPtr task = TaskSingleDataFactory::GetTaskSingleDataByType(record.tasksystemtype());
    task->UpdateWithTaskInfo(record);
    return task;
}

}  // namespace

Tasks MakeTasks(const TaskRecords& records) {
    Tasks tasks;
    for (const md::TaskData& record : records) tasks.push_back(MakeTask(record));
    return tasks;
}

// The store's queries (GetTaskListByType, GetTaskDataWithID and the rest) and its UpdateSingleTaskDataWithSrvMsg are
// called through TaskInfo(), so the manager forwards none of them.
void TaskManager::OnInit() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>({this, &TaskManager::OnNoticeChangeTask});
    EventDispatcher::Add(kOnBackToLogIn, {this, &TaskManager::Forget});
}

// The chest data is emptied before the red dots are updated, so they are worked out from no
// chests. systemReads_ is left alone: a read still on its way lowers its count on return, and from
// a cleared entry that would give -1, which is not erased and would keep the system's claims
// refused.
void TaskManager::Forget() {
    m_taskInfo = {};
    adCounts.clear();
    DailyAndWeekExtraData = {};
    DailyAndWeekExtraData.UpdateExtraRedDot();
}

bool TaskManager::StoreTasksOf(md::TASK_SYSTEM_TYPE system, const TaskRecords& records) {
    bool any = false;
    for (const md::TaskData& record : records) {
        if (record.tasksystemtype() != system) continue;
        m_taskInfo.UpdateSingleTaskDataWithSrvMsg(record);
        any = true;
    }
    return any;
}

// Takes the decoded notice rather than its status and packet: the socket hands a handler only a notice that came with
// status 0 and decoded.
void TaskManager::OnNoticeChangeTask(const md::NoticeChangeTask& notice) {
    // An empty notice neither stores nor fires. Otherwise the event carries the whole list, though
    // only the activity tasks in it are stored here.
    if (notice.tasklist().empty()) return;
    StoreTasksOf(md::TASK_SYSTEM_TYPE_ACTIVITY, notice.tasklist());
    EventDispatcher::Fire(kNoticeTaskChangeWithRepeat, notice.tasklist());
}

Task<bool> TaskManager::ReqGetTaskSystemList(md::TASK_SYSTEM_TYPE system) {
    md::GetUserTaskBySystem request;
    request.set_systemid(system);
    // A count rather than a flag, because reads of one system may overlap: with two under way, the
    // first reply lowers it from 2 to 1 and claims stay barred until the second. It is lowered on
    // failure too, and nothing is awaited between that and storing the reply, so no claim slips in
    // on the old tasks.
    ++systemReads_[system];
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_USER_TASK_BY_SYSTEM>(request);
    if (--systemReads_[system] == 0) systemReads_.erase(system);
    if (reply) m_taskInfo.UpdateTaskListWithSrvMsg(*reply);
    co_return static_cast<bool>(reply);
}

Task<bool> TaskManager::ReqGetActivityTaskData(std::vector<int> activityIds) {
    // The hold is a local of the coroutine, so it lasts through the wait and until the reply is
    // stored.
    const auto hold = pendingActivityTasks_.Take(activityIds);
    if (!hold) co_return false;
    md::GetActivityTask request;
    request.mutable_activityid()->Assign(activityIds.begin(), activityIds.end());
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_TASK>(request);
    if (reply) m_taskInfo.UpdateTaskListWithActivity(*reply);
    co_return static_cast<bool>(reply);
}

Task<bool> TaskManager::ReqGetTaskRewardAsync(md::TASK_SYSTEM_TYPE system, int64_t taskId) {
    if (IsReading(system)) co_return false;
    const auto hold = claims.Take(taskId);
    if (!hold) co_return false;
    md::GetTaskReward request;
    request.set_taskid(taskId);
    request.set_tasksystemtype(system);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_TASK_REWARD>(request);
    if (!reply) co_return false;
    ViewHelper::showCommonRewardView(reply->rewardlist());
    // A reply without the task's record keeps the stored one: an empty record would be stored as a task of id 0.
    if (reply->has_data()) {
        m_taskInfo.UpdateSingleTaskDataWithSrvMsg(reply->data());
        // The same record goes to the chests' data, which is kept apart from the store.
        DailyAndWeekExtraData.StoreChest(reply->data());
    }
    EventDispatcher::Fire(kReceiveTaskRewardSucc);
    co_return true;
}

// A refusal gives the same empty reply as a failure, so callers need a single test.
Task<Reply<md::GetTaskRewardListRsp>> TaskManager::ClaimAndShow(md::TASK_SYSTEM_TYPE system, TaskIds taskIds) {
    if (Instance().IsReading(system)) co_return Reply<md::GetTaskRewardListRsp>();
    const auto hold = Instance().claims.Take(std::move(taskIds));
    if (!hold) co_return Reply<md::GetTaskRewardListRsp>();
    md::GetTaskRewardList request;
    // The ids come from the hold, not from taskIds, which has been moved from. With a claim of 7
    // on its way, asking for 7 and 8 sends 8 alone.
    request.mutable_taskidlist()->Assign(hold.Keys().begin(), hold.Keys().end());
    request.set_tasksystemtype(system);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_TASK_REWARD_LIST>(request);
    if (reply) ViewHelper::showCommonRewardView(reply->rewardlist());
    co_return reply;
}

// An id the store does not know counts as not claimable, and an empty list gives false.
bool TaskManager::CanClaimAny(const TaskIds& taskIds) const {
    return std::ranges::any_of(taskIds, [this](int64_t taskId) {
        const TaskPtr task = m_taskInfo.GetTaskDataWithID(taskId);
        return task && task->IsCanReceveiReward() && !claims.IsHeld(taskId);
    });
}

Task<bool> TaskManager::ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE system, TaskIds taskIds) {
    if (taskIds.empty()) co_return false;
    const auto reply = co_await ClaimAndShow(system, std::move(taskIds));
    if (!reply) co_return false;
    // The whole batch is stored before the single event, so a listener does not see it half
    // applied.
    for (const md::TaskData& record : reply->data()) m_taskInfo.UpdateSingleTaskDataWithSrvMsg(record);
    EventDispatcher::Fire(kReceiveTaskRewardSucc);
    co_return true;
}

Task<bool> TaskManager::ReqGetAdTaskRewardAsync(md::TASK_SYSTEM_TYPE system, int64_t taskId, int adId) {
    if (Instance().IsReading(system)) co_return false;
    const auto hold = Instance().claims.Take(taskId);
    if (!hold) co_return false;
    md::GetAdTaskReward request;
    request.set_taskid(taskId);
    request.set_tasksystemtype(system);
    request.set_adid(adId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_AD_TASK_REWARD>(request);
    // A refused or lost skip leaves the tasks and the day's advert count unsure (a lost one may have counted): they
    // are read again as after a skip, or the next advert offered would be refused for a spent count.
    if (reply || reply.status != kStatusCleared) EventDispatcher::Fire(kShowAdChangeTaskState);
    // Nothing is stored here, and the result tells of the reply alone: the event may have fired
    // although this is false.
    co_return static_cast<bool>(reply);
}

Task<std::optional<md::AdvertiseUnit>> TaskManager::ReqGetAdCountByIdAsync(int adId) {
    md::GetAdViewedCount request;
    request.set_id(adId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_AD_VIEWED_COUNT>(request);
    if (!reply) co_return std::nullopt;
    // A reply that lacks the advert is treated as a failure, and a count kept earlier stays as it
    // was.
    const auto unit = std::ranges::find(reply->ads(), adId, &md::AdvertiseUnit::id);
    if (unit == reply->ads().end()) co_return std::nullopt;
    Instance().adCounts[adId] = {*unit, TimeUtils::GetEndOfDay()};
    co_return *unit;
}

bool TaskManager::IsAdSpent(int adId) {
    const auto read = Instance().adCounts.find(adId);
    // A count that was never read does not bar the advert.
    if (read == Instance().adCounts.end()) return false;
    // A count read before midnight says nothing of the new day's views.
    if (ports::ServerTime() >= read->second.until) return false;
    // With a limit of 5, four views leave one and give false; the fifth gives true.
    return read->second.unit.viewcount() >= read->second.unit.dailylimit();
}

void TaskManager::CountAdView(int adId) {
    // Without a count read earlier there is nothing to raise, and no entry is made.
    const auto read = Instance().adCounts.find(adId);
    if (read != Instance().adCounts.end()) read->second.unit.set_viewcount(read->second.unit.viewcount() + 1);
}

Task<TaskPtr> TaskManager::ReqGetOneTaskDataByTaskIDWithNoStoreAsync(int taskId) {
    md::GetOneTaskData request;
    request.set_taskid(taskId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ONE_TASK_DATA>(request);
    // Null stands both for a failed request and for a reply without the task.
    co_return reply && reply->has_taskdata() ? MakeTask(reply->taskdata()) : nullptr;
}

Task<Tasks> TaskManager::ReqGetTaskDataListByTaskIDsWithNoStoreAsync(std::vector<int> taskIds) {
    const auto reply = co_await ReqGetTaskDataListInfo(std::move(taskIds));
    co_return reply ? MakeTasks(reply->tasklistdata()) : Tasks();
}

Task<Reply<md::GetTaskListDataRsp>> TaskManager::ReqGetTaskDataListInfo(std::vector<int> taskIds) {
    // Not a coroutine itself: it passes on the socket's task, so the empty case has to wrap its
    // reply in a finished one.
    if (taskIds.empty()) return FromResult(Reply<md::GetTaskListDataRsp>());
    md::GetTaskListData request;
    request.mutable_tasklistid()->Assign(taskIds.begin(), taskIds.end());
    return SocketManager::SendPbMsgTask<md::CMD_GET_TASK_LIST_DATA>(request);
}

}  // namespace wk
