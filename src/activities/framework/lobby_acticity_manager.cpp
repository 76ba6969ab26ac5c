/*
 * Holds the lobby's activities, their tasks and the red dots that follow from them. Init groups
 * the table's rows by page; a list reply then fills actData, tells the windows, and asks for the
 * tasks and goods of the main page's running activities. The task reply fills actTaskDic, from
 * which the dots are worked out before the refresh event fires. Forget drops the account's data
 * but keeps the pages, which come from the tables.
 */
#include "activities/framework/lobby_acticity_manager.h"

#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/activity.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/tasks/activity_task_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Kind = ActivityEnum::IActivityRowKind;

constexpr const char* kActivityDot = "mainView_activity";

const Configs::ActivityItem* RowOf(int activityId) { return Configs::Activity().Find(activityId); }

bool IsKind(int activityId, Kind kind) {
    const auto* row = RowOf(activityId);
    return row && row->ActivityType == kind;
}

bool Unlocked(EFuncType function) { return FuncUnlockManager::Instance().IsUnlock(function).open; }

}  // namespace

void LobbyActicityManager::Init() {
    ListenToTaskNotices();
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyActicityManager::Forget});
    // The day's tasks turn at midnight, and a page open across it would offer yesterday's claims.
    EventDispatcher::Add(kOnOvernight, {this, &LobbyActicityManager::GetActivityListReq});
    // Cleared first, so a second Init would not list each activity twice on its page.
    actPageDic.clear();
    for (const auto& row : Configs::Activity()) {
        actPageDic[row.EntranceType].push_back(row.ID);
        // Only logged: the row stays on its page. The check reads the shop's pages as they stand
        // at this moment.
        if (row.ActivityType == Kind::ShopActivity && !LobbyShopManager::Instance().pageGoodsDic.contains(row.ShopIdex))
            Log::LogError("活动表Activity中ShopIndex配置错误:{0}", row.ID);
    }
}

/// Kept, the next account would be shown this one's activity tasks, and their dots would stay lit.
void LobbyActicityManager::Forget() {
    actTaskDic.clear();
    actData.clear();
    // The exchange empties litDots_ before the loop, which then runs over the names it held.
    for (const std::string& dot : std::exchange(litDots_, {})) RedDotManager::setRedDotCount(dot, 0);
}

void LobbyActicityManager::GetActivityListReq() {
    md::GetActivityList request;
    request.set_functionid(ToInt(EFuncType::Activity));
    SocketManager::SendPbMsg<md::CMD_GET_ACTIVITY_LIST>(request, {this, &LobbyActicityManager::OnGetActivityListRsp});
}

void LobbyActicityManager::OnGetActivityListRsp(const Reply<md::GetActivityListRsp>& reply) {
    if (!reply) return;
    // Cleared only once a good reply is in: a failed one keeps the old list, while a good one
    // drops activities it no longer names.
    actData.clear();
    ReadActivityToDic(reply->activitylist());
    EventDispatcher::Fire(kOnActivityListRefersh, EFuncType::Activity);
    updateActivtyEffective();
}

void LobbyActicityManager::ReadActivityToDic(const google::protobuf::RepeatedPtrField<md::SysActivityItem>& items) {
    for (const md::SysActivityItem& item : items) {
        actData[item.activityid()] = item;
        // Nested activities go into the same flat map: activity 1 holding 2, which holds 3, gives
        // three entries, so FindActivity finds each by id alone.
        ReadActivityToDic(item.subsysactivities());
    }
}

void LobbyActicityManager::updateActivtyEffective() {
    std::vector<int> taskIds;
    std::vector<int> shopPages;
    bool live = false;
    for (const int id : PageIds(kMainPage)) {
        const md::SysActivityItem* item = FindActivity(id);
        if (!item || item->enableendtime() - ServerManager::ServerTime() <= 0) continue;
        live = true;
        if (IsKind(id, Kind::TaskActivity)) taskIds.push_back(id);
        // IsKind is false for an id without a row, so RowOf cannot be null here.
        if (IsKind(id, Kind::ShopActivity)) shopPages.push_back(RowOf(id)->ShopIdex);
    }
    GetActivityTaskReq(taskIds);
    if (!shopPages.empty()) LobbyShopManager::Instance().GetShopGoodsListReq(shopPages);

    // The Activity and SelfSelectEvent icons need both a running activity and their own unlock;
    // the Task icon needs its unlock alone.
    LobbyIconListManager& icons = LobbyIconListManager::Instance();
    icons.setIsEffective(EFuncType::Activity, live && Unlocked(EFuncType::Activity));
    icons.setIsEffective(EFuncType::TimeActivity, false);
    icons.setIsEffective(EFuncType::Task, Unlocked(EFuncType::Task));
    icons.setIsEffective(EFuncType::SelfSelectEvent, live && Unlocked(EFuncType::SelfSelectEvent));
}

void LobbyActicityManager::GetActivityTaskReq(const std::vector<int>& activityIds) {
    md::GetActivityTask request;
    for (const int id : activityIds) request.add_activityid(id);
    SocketManager::SendPbMsg<md::CMD_GET_ACTIVITY_TASK>(request, {this, &LobbyActicityManager::OnGetActivityTaskRsp});
}

void LobbyActicityManager::OnGetActivityTaskRsp(const Reply<md::GetActivityTaskRsp>& reply) {
    if (!reply) return;
    for (const auto& entry : reply->activitytaskmap()) {
        TasksById& tasks = actTaskDic[entry.key()];
        // Unlike ReplaceStoredTask, this adds tasks not yet stored; one already stored is
        // overwritten under its id.
        for (const md::TaskData& task : entry.value().tasklist()) tasks[task.taskid()] = task;
    }
    updateRedDotDatas();
    EventDispatcher::Fire(kOnActivityTaskRefresh, EFuncType::Activity);
}

void LobbyActicityManager::OnTaskRewarded(const md::GetTaskRewardRsp& reply) {
    // The holder's own copy is already replaced by now; this passes the same record to the general
    // task data.
    TaskManager::Instance().TaskInfo().UpdateSingleTaskDataWithSrvMsg(reply.data());
}

void LobbyActicityManager::updateRedDotDatas() {
    for (const auto& [id, tasks] : actTaskDic) {
        const std::string dot = getRedDotIDByActivityID(id);
        if (dot.empty()) continue;
        // One finished but unclaimed task is enough, and the dot's count is 1 or 0, not the number
        // of such tasks.
        const bool claimable = std::ranges::any_of(
            tasks, [](const auto& entry) { return entry.second.rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED; });
        RedDotManager::setRedDotCount(dot, claimable ? 1 : 0);
        // Remembered even at count 0, so Forget resets each dot set here.
        litDots_.insert(dot);
    }
}

std::string LobbyActicityManager::getRedDotIDByActivityID(int activityId) {
    const auto* row = RowOf(activityId);
    // Activities of other pages, or without a row, get an empty name, which updateRedDotDatas
    // skips.
    if (!row || row->EntranceType != kMainPage) return "";
    // Activity 3 with ShopIdex 12 gives activityView_12; with ShopIdex 0 it gives activityView_3.
    const std::string dot = Format("activityView_{0}", row->ShopIdex > 0 ? row->ShopIdex : activityId);
    // Asking for the name also hangs the dot under the main view's, so this is done before its
    // count is set.
    RedDotManager::registerWithChild(kActivityDot, dot);
    return dot;
}

const std::vector<int>& LobbyActicityManager::PageIds(int page) const {
    // The result is a reference, so an unknown page needs an empty list that outlives the call.
    static const std::vector<int> kNone;
    const auto* ids = FindValue(actPageDic, page);
    return ids ? *ids : kNone;
}

const md::SysActivityItem* LobbyActicityManager::FindActivity(int activityId) const {
    return FindValue(actData, activityId);
}

const LobbyActicityManager::TasksById* LobbyActicityManager::FindTasks(int activityId) const {
    return FindValue(actTaskDic, activityId);
}

}  // namespace wk
