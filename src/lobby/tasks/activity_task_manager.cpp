#include "lobby/tasks/activity_task_manager.h"

#include <optional>
#include <set>

#include "config/tables/activity.h"
#include "config/tables/task_list.h"
#include "core/app_events.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

/// Whether one of the function's activities lists the task.
bool IsTaskOfFunction(EFuncType function, int taskId) {
    return std::ranges::any_of(Configs::Activity(), [&](const auto& row) {
        return row.FunctionId == ToInt(function) && std::ranges::count(row.TaskList, taskId) > 0;
    });
}

using Records = ActivityTaskManager::Records;
using RecordsById = OrderedMap<int, md::TaskData>;
/// Task ids by group, from the first step on.
using Chains = std::map<int, std::vector<int>>;

int IdOf(const md::TaskData& record) { return static_cast<int>(record.taskid()); }
bool IsClaimable(const md::TaskData& record) { return record.rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED; }

/// 0 for a task that stands alone or has no row.
int GroupOf(int taskId) {
    const auto* row = Configs::TaskList().Find(taskId);
    return row ? std::max(row->GroupId, 0) : 0;
}

bool IsOfType(int activityId, int type) {
    const auto* row = Configs::Activity().Find(activityId);
    return row && row->SpecificType == type;
}

void Store(RecordsById& tasks, const TaskRecords& records) {
    for (const md::TaskData& record : records) tasks[IdOf(record)] = record;
}

/// Follows `PreId` from the step that has none, as far as the links go.
std::vector<int> Link(const std::vector<int>& steps) {
    std::vector<int> chain;
    while (chain.size() < steps.size()) {
        const int last = chain.empty() ? 0 : chain.back();
        const auto next = std::ranges::find(steps, last, [](int id) { return Configs::TaskList().At(id).PreId; });
        if (next == steps.end()) break;
        chain.push_back(*next);
    }
    return chain;
}

/// The chains of the activities of an entrance type, or of all.
Chains ChainsOf(std::optional<int> entranceType) {
    Chains chains;
    for (const auto& activity : Configs::Activity()) {
        if (entranceType && activity.EntranceType != *entranceType) continue;
        for (const int id : activity.TaskList) {
            if (const int group = GroupOf(id)) chains[group].push_back(id);
        }
        for (auto& [group, steps] : chains) steps = Link(steps);
    }
    return chains;
}

// Neither chain builder takes the function: the chains are built from the activity rows alone. Their maps
// (actTaskGroupDic, actTaskDataGroupDic) are rebuilt by every page query and read by nothing else, so they are locals.
/// The chains of one entrance type's activities, for the page of a single task activity.
Chains GetGroupActivityData(int entranceType) { return ChainsOf(entranceType); }
/// The chains of every activity, for the linked pages.
Chains GetGroupActivityTaskData() { return ChainsOf(std::nullopt); }

/// The first step that is held and not yet claimed; failing that, with `orLast`, the chain's last.
const md::TaskData* CurrentStep(const std::vector<int>& chain, const RecordsById& tasks, bool orLast) {
    for (const int id : chain) {
        const md::TaskData* step = FindValue(tasks, id);
        if (step && (step->rewardgetstatus() != md::REWARD_STATUS_RECEIVED || (orLast && id == chain.back())))
            return step;
    }
    return nullptr;
}

/// Walks the tasks in order: of each chain its current step where the chain is first met goes to `steps`, and each task
/// that stands alone to `singles`, which may be `steps`.
void Collect(const RecordsById& tasks, Chains& chains, bool orLast, Records& steps, Records& singles) {
    std::set<int> seenGroups;
    for (const auto& [id, record] : tasks) {
        if (const int group = GroupOf(id); group == 0) {
            singles.push_back(record);
        } else if (seenGroups.insert(group).second) {
            if (const auto* step = CurrentStep(chains[group], tasks, orLast)) steps.push_back(*step);
        }
    }
}

Records Sorted(Records records) {
    std::ranges::stable_sort(records, {},
                             [](const md::TaskData& record) { return ClaimRank(record.rewardgetstatus()); });
    return records;
}

Task<Reply<md::GetActivityListAllRsp>> Fetch(EFuncType function) {
    md::GetActivityListAll request;
    request.set_functionid(ToInt(function));
    request.set_datatype(md::ActivityDataTypeTask);
    return SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_LIST_ALL>(request);
}

}  // namespace

void ActivityTaskManager::Init() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>({this, &ActivityTaskManager::OnNoticeChangeTask});
    EventDispatcher::Add(kOnBackToLogIn, {this, &ActivityTaskManager::Forget});
    EventDispatcher::Add(kOnOvernight, {this, &ActivityTaskManager::AskAgain});
}

// The day's tasks turn at midnight: a window open across it would offer yesterday's claims, which are refused.
void ActivityTaskManager::AskAgain() {
    // Copies, since the replies change what is held.
    const auto single = held_.singleDots;
    std::vector<EFuncType> linked;
    for (const auto& [function, links] : held_.activityLinkDataDic) linked.push_back(function);
    for (const auto& [function, redId] : single) GetActivityTaskReq(function, redId);
    for (const EFuncType function : linked) GetActivityTaskReq(function);
}

// Kept, the next account would be shown, and could claim, this one's activity tasks.
void ActivityTaskManager::Forget() {
    held_ = {};
    for (const std::string& dot : std::exchange(litDots_, {})) RedDotManager::setRedDotCount(dot, 0);
}

void ActivityTaskManager::SetRedDot(const std::string& redId, const RecordsById& tasks) const {
    if (tasks.empty()) return;
    litDots_.insert(redId);
    RedDotManager::setRedDotCount(
        redId, std::ranges::any_of(tasks, [](const auto& task) { return IsClaimable(task.second); }));
}

void ActivityTaskManager::ReqTaskData(EFuncType function, std::string redId) {
    if (FuncUnlockManager::Instance().IsUnlock(function)) GetActivityTaskReq(function, std::move(redId));
}

Task<> ActivityTaskManager::GetActivityTaskReq(EFuncType function, std::string redId) {
    held_.singleDots[function] = redId;
    const auto reply = co_await Fetch(function);
    if (!reply || !reply->has_taskdata()) co_return;
    Store(held_.actTaskDic, reply->taskdata().tasklist());
    held_.taskActicityData = reply->taskactivitydata();
    UpdateActivityTaskRedInfo(function, redId);
    EventDispatcher::Fire(kOnActivityTaskRefresh, function);
}

Records ActivityTaskManager::GetNowShowTaskItem(EFuncType function) const {
    const auto* entrance = Configs::Activity().FindIf(
        [function](const auto& row) { return row.FunctionId == ToInt(function) && row.EntranceType >= 1; });
    Chains actTaskGroupDic = GetGroupActivityData(entrance ? entrance->EntranceType : 0);
    Records shown;
    Collect(held_.actTaskDic, actTaskGroupDic, false, shown, shown);
    // This page leaves out a task that has no row, and the tasks of other functions' activities, which share the store.
    std::erase_if(shown, [function](const md::TaskData& record) {
        return !Configs::TaskList().Contains(IdOf(record)) || !IsTaskOfFunction(function, IdOf(record));
    });
    return Sorted(std::move(shown));
}

void ActivityTaskManager::ReceiveTaskReward(int activityId) const {
    TaskIds ids;
    if (const auto* activity = Configs::Activity().Find(activityId)) {
        std::ranges::copy_if(activity->TaskList, std::back_inserter(ids),
                             [this](int id) { return IsClaimable(ValueOr(held_.actTaskDic, id)); });
    }
    ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE_ACTIVITY, std::move(ids));
}

// Takes no activity id: the one store of the single path holds every activity's tasks, which the dot counts alike.
void ActivityTaskManager::UpdateActivityTaskRedInfo(const std::string& redId) const {
    SetRedDot(redId, held_.actTaskDic);
}

// Over the function's own tasks, as its page lists them: one of another function's activities would light a dot
// whose page has nothing to claim.
void ActivityTaskManager::UpdateActivityTaskRedInfo(EFuncType function, const std::string& redId) const {
    RecordsById own;
    for (const auto& activity : Configs::Activity()) {
        if (activity.FunctionId != ToInt(function)) continue;
        for (const int id : activity.TaskList) {
            if (const md::TaskData* record = FindValue(held_.actTaskDic, id)) own[id] = *record;
        }
    }
    SetRedDot(redId, own);
}

void ActivityTaskManager::ReqTaskData(EFuncType function) {
    if (FuncUnlockManager::Instance().IsUnlock(function)) GetActivityTaskReq(function);
}

Task<> ActivityTaskManager::GetActivityTaskReq(EFuncType function) {
    const auto reply = co_await Fetch(function);
    // An empty body changes no link, so it refreshes no page and no dot.
    if (!reply || reply->ByteSizeLong() == 0) co_return;
    for (const auto& entry : reply->subactivitylinkdata())
        held_.activityLinkDataDic[function][entry.key()] = entry.value();
    UpdateAllInfo(function);
    UpdateActivityTaskRedInfo(function);
}

/// Every link the function holds, old and new, with a refresh for each activity that has tasks. This, UpdateTaskData
/// and the chain builders (GetGroupActivityData, GetGroupActivityTaskData) are steps of the fetches and page lists
/// here, which no other feature takes, so they are not public.
void ActivityTaskManager::UpdateAllInfo(EFuncType function) {
    // Its UpdateAllData over the function's links. A copy, since listeners run in between.
    for (const auto& [id, link] : ValueOr(held_.activityLinkDataDic, function)) {
        if (link.tasklist().empty()) continue;
        UpdateTaskData(function, link.activityitem().activityid(), link.tasklist());
        EventDispatcher::Fire(kOnActivityTaskRefresh, function);
    }
}

void ActivityTaskManager::UpdateTaskData(EFuncType function, int activityId, const TaskRecords& records) {
    std::vector<int>& activities = held_.funTaskDic[function];
    if (std::ranges::count(activities, activityId) == 0) activities.push_back(activityId);
    Store(held_.actIdToTaskDataDic[activityId], records);
}

const RecordsById* ActivityTaskManager::TasksOfPage(EFuncType function, int type) const {
    const auto* links = FindValue(held_.activityLinkDataDic, function);
    if (!links) return nullptr;
    int page = 0;
    for (const auto& [id, link] : *links) {
        if (IsOfType(id, type) && !link.tasklist().empty()) page = link.activityitem().activityid();
    }
    return page != 0 ? FindValue(held_.actIdToTaskDataDic, page) : nullptr;
}

Records ActivityTaskManager::GetShowTaskList(EFuncType function, int type) const {
    // The selected activity's tasks are looked up afresh by each query, so no field keeps the last one shown.
    const RecordsById* actTaskDataDic = TasksOfPage(function, type);
    if (!actTaskDataDic) return {};
    Chains actTaskDataGroupDic = GetGroupActivityTaskData();
    Records shown, singles;
    Collect(*actTaskDataDic, actTaskDataGroupDic, true, shown, singles);
    shown.insert(shown.end(), singles.begin(), singles.end());
    return Sorted(std::move(shown));
}

int ActivityTaskManager::GetActivityIdByType(EFuncType function, int type) const {
    for (const int id : ValueOr(held_.funTaskDic, function)) {
        if (IsOfType(id, type)) return id;
    }
    return 0;
}

// The function and page name the activity, so callers need not pass its id as well.
void ActivityTaskManager::ReceiveTaskRewards(EFuncType function, int type) const {
    TaskIds ids;
    for (const md::TaskData& record : GetShowTaskList(function, type)) {
        if (IsClaimable(record)) ids.push_back(record.taskid());
    }
    ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE_ACTIVITY, std::move(ids));
}

void ActivityTaskManager::UpdateActivityTaskRedInfo(EFuncType function) const {
    const RecordsById* tasks = FindValue(held_.actIdToTaskDataDic, GetActivityIdByType(function, kTaskPage));
    if (!tasks) return;
    if (function == EFuncType::Fireworks) SetRedDot(RedDotID::FireworksTask, *tasks);
    if (function == EFuncType::TurtleTouch) SetRedDot("TurtleTouchTask", *tasks);
}

Task<bool> ActivityTaskManager::ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE system, TaskIds taskIds) {
    if (!co_await TaskManager::ClaimAndShow(system, std::move(taskIds))) co_return false;
    EventDispatcher::Fire(kReceiveTaskRewardSucc);
    co_return true;
}

// Takes the decoded notice rather than its status and packet: the socket hands a handler only a notice that came with
// status 0 and decoded.
void ActivityTaskManager::OnNoticeChangeTask(const md::NoticeChangeTask& notice) {
    if (notice.tasklist().empty() || held_.actTaskDic.empty()) return;
    for (const md::TaskData& record : notice.tasklist()) {
        if (md::TaskData* known = FindValue(held_.actTaskDic, IdOf(record))) *known = record;
    }
    if (const auto* row = Configs::TaskList().Find(IdOf(*notice.tasklist().rbegin()))) {
        EventDispatcher::Fire(kOnNoticeTaskDataChange, static_cast<EFuncType>(row->FunctionID));
    }
}

}  // namespace wk
