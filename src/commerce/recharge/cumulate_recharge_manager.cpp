#include "commerce/recharge/cumulate_recharge_manager.h"

#include <algorithm>

#include "config/tables/task_list.h"
#include "core/app_events.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Status = CumulateRechargeTaskStatus;

Status StatusOf(const md::TaskData& info) {
    if (info.rewardgetstatus() == md::REWARD_STATUS_RECEIVED) return Status::AlreadyGet;
    if (info.rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED) return Status::CanGetReward;
    if (info.taskstatus() == md::TASK_STATUS_PROGRESS_END) return Status::NoComplete;
    return info.isrealopen() ? Status::OnProgress : Status::Lock;
}

/// The activities whose dots are counted; the tabs above them and the icon add theirs up. The days' progress rewards
/// have none.
constexpr int kDottedLeaves[] = {CumulateRechargeManager::kAmountSubTab, CumulateRechargeManager::kDaysSubTab,
                                 CumulateRechargeManager::kAmountProgress, CumulateRechargeManager::kDailyTab};

std::string RedDotOf(int activityId) { return RedDotID::CumulateRecharge_ + std::to_string(activityId); }

/// The display groups, in the order they are shown; every other status comes after them.
constexpr Status kShownFirst[] = {Status::CanGetReward, Status::OnProgress, Status::Lock};

int GroupOf(Status status) {
    const auto* found = std::ranges::find(kShownFirst, status);
    return static_cast<int>(found - std::begin(kShownFirst));
}

/// Claimable tasks first, then those in progress, then the locked ones, then the rest; each group keeps its order.
void SortTaskListHandle(std::vector<CumulateRechargeTaskData*>& tasks) {
    std::ranges::stable_sort(tasks, {},
                             [](const CumulateRechargeTaskData* task) { return GroupOf(task->GetTaskStatus()); });
}

}  // namespace

// A task.

void CumulateRechargeTaskData::updateWithInfo(const md::TaskData& info) { UpdateRecord(info, StatusOf(info)); }

int CumulateRechargeTaskData::GetTaskSystem() const { return Row() ? Row()->TaskSystem : 0; }

// An activity.

void CumulateRechargeActivityPanelData::updateWithInfo(const md::SysActivityItem& info) {
    actId_ = info.activityid();
    endTime_ = info.enableendtime();
    panelName = info.pagename();
}

void CumulateRechargeActivityPanelData::updateWithActivityTaskData(const md::ActivityTaskData& data) {
    // An empty list keeps the tasks already known.
    if (data.tasklist().empty()) return;
    taskIDList_.clear();
    for (const md::TaskData& task : data.tasklist()) taskIDList_.push_back(static_cast<int32_t>(task.taskid()));
}

std::vector<CumulateRechargeTaskData*> CumulateRechargeActivityPanelData::GetTaskList() const {
    std::vector<CumulateRechargeTaskData*> tasks;
    for (const int id : taskIDList_) {
        if (CumulateRechargeTaskData* task = CumulateRechargeManager::Instance().GetTaskData(id)) tasks.push_back(task);
    }
    SortTaskListHandle(tasks);
    return tasks;
}

// In full 64 bits: cut to 32, an end time far ahead would wrap to a past one and end the activity early.
int64_t CumulateRechargeActivityPanelData::getLeftTime() const { return ServerManager::TimeLeft(endTime_); }

std::string CumulateRechargeActivityPanelData::getLeftTimeStr() const {
    return "活动剩余时间：" + TimeUtils::FormatSecondToDDHHMMSS(getLeftTime());
}

std::string CumulateRechargeActivityPanelData::GetRedDotID() const { return RedDotOf(actId_); }

bool CumulateRechargeActivityPanelData::HasTaskRedDot() const {
    return std::ranges::any_of(GetTaskList(), &CumulateRechargeTaskData::HasCanGetReward);
}

// The manager.

void CumulateRechargeManager::Init() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>({this, &CumulateRechargeManager::OnNoticeChangeTask});
    EventDispatcher::Add(kCumulateRechargeTaskUpdate, {this, &CumulateRechargeManager::updateRedDotDatas});
    // Kept, the next account would see this one's tree and dots until its own list came.
    EventDispatcher::Add(kOnBackToLogIn, {this, &CumulateRechargeManager::Forget});
    // The daily tab's tasks start again at midnight: kept, yesterday's claims would still be offered.
    EventDispatcher::Add(kOnOvernight, {this, [this] { GetActivityList(); }});
    // No handler (`onIconTimeEnd`) for an icon's countdown: an ended activity's icon stays until the next list.
    // Nor is there an `initData` step: the first list reply fills everything.
}

void CumulateRechargeManager::Forget() {
    allActivityDic.clear();
    allTaskDataDic.clear();
    allActivityIDs.clear();
    // By id rather than through the panels, which are gone, and whether or not a list ever came.
    for (const int leaf : kDottedLeaves) RedDotManager::setRedDotCount(RedDotOf(leaf), 0);
    UpdateIconEffective();
}

void CumulateRechargeManager::GetActivityList(Callback callback) {
    md::GetActivityList request;
    request.set_functionid(ToInt(EFuncType::CumulateRecharge));
    SocketManager::SendPbMsg<md::CMD_GET_ACTIVITY_LIST>(
        request, {this, [this, callback](const ReplyOf<md::CMD_GET_ACTIVITY_LIST>& reply) {
                      if (!reply) {
                          if (callback) callback(false);
                          return;
                      }
                      HandleActivityItemsInfo(reply->activitylist());
                      GetActivityTask(allActivityIDs);
                      allActivityIDs.clear();
                      UpdateIconEffective();
                      if (callback) callback(true);
                  }});
}

void CumulateRechargeManager::GetActivityTask(const std::vector<int>& activityIds, Callback callback) {
    md::GetActivityTask request;
    for (const int id : activityIds) request.add_activityid(id);
    SocketManager::SendPbMsg<md::CMD_GET_ACTIVITY_TASK>(
        request, {this, [this, callback](const ReplyOf<md::CMD_GET_ACTIVITY_TASK>& reply) {
                      if (reply) {
                          HandleTaskItemsInfo(reply->activitytaskmap());
                          EventDispatcher::Fire(kCumulateRechargeTaskUpdate);
                      }
                      if (callback) callback(static_cast<bool>(reply));
                  }});
}

void CumulateRechargeManager::GetTaskReward(int taskId, int taskSystem, Callback callback) {
    md::GetTaskReward request;
    request.set_taskid(taskId);
    request.set_tasksystemtype(static_cast<md::TASK_SYSTEM_TYPE>(taskSystem));
    // A claim tapped again before its reply came was refused as taken, so none goes while one is on its way.
    const bool sent = claims.Send<md::CMD_GET_TASK_REWARD>(
        taskId, request, {this, [this, callback](const ReplyOf<md::CMD_GET_TASK_REWARD>& reply) {
                              // An empty body claimed nothing: no task record to store, no refetch, no event.
                              if (!reply || reply->ByteSizeLong() == 0) {
                                  if (callback) callback(false);
                                  return;
                              }
                              if (!reply->rewardlist().empty()) ViewHelper::showCommonRewardView(reply->rewardlist());
                              // The whole tree is fetched again: a claim may open the next task.
                              GetActivityList();
                              UpdateTaskData(reply->data());
                              EventDispatcher::Fire(kCumulateRechargeTaskUpdate);
                              if (callback) callback(true);
                          }});
    if (!sent && callback) callback(false);
}

CumulateRechargeActivityPanelData* CumulateRechargeManager::GetPanelData(int activityId) {
    const auto found = allActivityDic.find(activityId);
    return found == allActivityDic.end() ? nullptr : &found->second;
}

std::string CumulateRechargeManager::GetPanelName(int activityId) {
    const auto* panel = GetPanelData(activityId);
    return panel ? panel->GetName() : "";
}

std::string CumulateRechargeManager::GetPanelRedDotID(int activityId) {
    const auto* panel = GetPanelData(activityId);
    return panel ? panel->GetRedDotID() : "";
}

bool CumulateRechargeManager::PanelHasRedDot(int activityId) {
    const auto* panel = GetPanelData(activityId);
    return panel && panel->HasTaskRedDot();
}

bool CumulateRechargeManager::panelIsEffective(int activityId) {
    const auto* panel = GetPanelData(activityId);
    return panel && panel->isEffective();
}

CumulateRechargeTaskData* CumulateRechargeManager::GetTaskData(int taskId) {
    const auto found = allTaskDataDic.find(taskId);
    return found == allTaskDataDic.end() ? nullptr : &found->second;
}

void CumulateRechargeManager::UpdateIconEffective() {
    // The icon keeps no end time of its own: it follows the activity list's replies.
    LobbyIconListManager::Instance().setIsEffective(EFuncType::CumulateRecharge, isEffective());
}

void CumulateRechargeManager::UpdateTaskData(const md::TaskData& info) {
    allTaskDataDic[static_cast<int32_t>(info.taskid())].updateWithInfo(info);
}

void CumulateRechargeManager::HandleActivityItemsInfo(
    const google::protobuf::RepeatedPtrField<md::SysActivityItem>& items) {
    // Parents before their children, depth first.
    for (const md::SysActivityItem& item : items) {
        allActivityDic[item.activityid()].updateWithInfo(item);
        allActivityIDs.push_back(item.activityid());
        HandleActivityItemsInfo(item.subsysactivities());
    }
}

void CumulateRechargeManager::HandleTaskItemsInfo(
    const google::protobuf::RepeatedPtrField<md::Int32ActivityTaskDataEntry>& tasks) {
    for (const auto& entry : tasks) {
        const md::ActivityTaskData& data = entry.value();
        if (auto* panel = GetPanelData(data.activityid())) panel->updateWithActivityTaskData(data);
        for (const md::TaskData& task : data.tasklist()) UpdateTaskData(task);
    }
}

void CumulateRechargeManager::updateRedDotDatas() {
    const std::string root = RedDotID::mainView_CumulateRecharge;
    const std::string total = GetPanelRedDotID(kTotalTab);
    RedDotManager::registerWithChild(root, total);
    RedDotManager::registerWithChild(root, GetPanelRedDotID(kDailyTab));
    for (const int child : {kAmountSubTab, kDaysSubTab, kAmountProgress})
        RedDotManager::registerWithChild(total, GetPanelRedDotID(child));
    // Each leaf counts once however many of its tasks can be claimed. The days' progress rewards have no dot.
    for (const int leaf : kDottedLeaves)
        RedDotManager::setRedDotCount(GetPanelRedDotID(leaf), PanelHasRedDot(leaf) ? 1 : 0);
}

void CumulateRechargeManager::OnNoticeChangeTask(const md::NoticeChangeTask& notice) {
    if (notice.tasklist().empty()) return;
    for (const md::TaskData& task : notice.tasklist()) UpdateTaskData(task);
    EventDispatcher::Fire(kCumulateRechargeTaskUpdate);
}

}  // namespace wk
