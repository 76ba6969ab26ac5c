/*
 * Keeps the state of the invite-code activity: the player's code and invitees, two tiers of tasks,
 * the visible tabs, the icon and the red dot. Init sorts the task table into the tiers and must
 * run before tasks are requested. TryGetInviteCodeData then handles a pending invite link and asks
 * for the data, whose reply settles the tabs before both tiers are requested. Task replies and
 * change notices update the records in place, then recompute the red dot.
 */
#include "activities/lottery/invite_code_activity_manager.h"

#include <algorithm>

#include "config/tables/task_list.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kBeInviteTier = 1, kInviteForTier = 2;
constexpr int kUntabledTarget = 10;
/// Detail, be-invited and invite-for: the be-invited tab is the middle one while it is there.
constexpr size_t kAllTabs = 3;
// An index into tabList that holds only while the list has all kAllTabs entries; once the tab is
// erased, the invite-for tab sits here.
constexpr size_t kBeInviteTab = 1;

// The first match wins when a key is repeated. A key present with no text gives an empty string,
// while nullopt means the key is absent.
std::optional<std::string> QueryValue(const LinkQuery& query, std::string_view key) {
    const auto found = std::ranges::find(query, key, &std::pair<std::string, std::string>::first);
    if (found == query.end()) return std::nullopt;
    return found->second;
}

}  // namespace

// --- Records -----------------------------------------------------------------------------------------------------

void InviteCodeActivityPlayerItemData::updateWithInfo(const md::RoleBaseInfo& info) {
    // An entry without role info leaves the level and server group as they were too.
    if (!info.has_roleinfo()) return;
    roleInfo = info.roleinfo();
    curLevel = info.currentbattlelevel();
    serverGroupId = info.servergroupid();
}

std::string InviteCodeActivityPlayerItemData::GetServerStr() const { return Format("Vorsa{0}服", serverGroupId); }
std::string InviteCodeActivityPlayerItemData::GetGameLevelStr() const { return Format("通关第{0}关", curLevel); }

void InviteCodeActivityDetailPanelData::updateWithInfo(const md::GetInviteCodeDataRsp& reply) {
    info = reply;
    // The status and the code are refreshed ahead of the early return below, so a player with no
    // invitees gets them as well.
    UpdateBtnStatus(reply);
    inviteCode = reply.invitecode();
    // A binding is never undone: a reply without invitees leaves the count, rows and tasks already listed.
    if (reply.acceptplayerlist().empty()) return;
    inviteForTaskIsAble = true;
    curInviteCount = reply.acceptplayerlist_size();
    for (const auto& entry : reply.acceptplayerlist()) {
        // A new uid yields an empty pointer here, and the record made for it is shared by map and
        // list. If A and B are listed and a reply names A, B and C, only C is appended, and the
        // rows of A and B change in place.
        auto& player = inviteDic[entry.roleinfo().uid()];
        if (!player) inviteList.push_back(player = std::make_shared<InviteCodeActivityPlayerItemData>());
        player->updateWithInfo(entry);
    }
}

void InviteCodeActivityDetailPanelData::UpdateBtnStatus(const md::GetInviteCodeDataRsp& reply) {
    beInviteTaskIsAble = !reply.acceptcodemap().empty();
    // A player who is not new can invite whether or not a code was bound; the binding only tells
    // the two new-player states apart.
    if (!reply.isnewplayer()) {
        btnStatus = InviteCodeActivityStatus::CanInvite;
    } else {
        btnStatus =
            beInviteTaskIsAble ? InviteCodeActivityStatus::AlreadyBeInvite : InviteCodeActivityStatus::CanBeInvite;
    }
}

std::string InviteCodeActivityDetailPanelData::GetTitleTip() const {
    return Format("邀请列表({0}/{1})", curInviteCount, maxInviteCount);
}

std::optional<std::string> InviteCodeActivityDetailPanelData::GetBeBindInviteCode() const {
    // Unbound and not yet answered by the server look the same to the caller.
    if (!info || info->acceptcodemap().empty()) return std::nullopt;
    return info->acceptcodemap(0).key();
}

bool InviteCodeActivityDetailPanelData::BeInviteTaskShuldHide() const {
    // Until the first reply there is nothing to judge by, so the tab stays. A player who is no
    // longer new but did bind a code keeps it, since the tasks of that tab still apply.
    return info && !info->isnewplayer() && info->acceptcodemap().empty();
}

void InviteCodeActivityTaskData::updateWithInfo(const md::TaskData& task) {
    switch (task.rewardgetstatus()) {
        case md::REWARD_STATUS_UNCLAIMED: return UpdateRecord(task, InviteCodeActivityTaskStatus::CanGetReward);
        case md::REWARD_STATUS_RECEIVED: return UpdateRecord(task, InviteCodeActivityTaskStatus::AlreadyGet);
        // A status other than the two above counts as in progress, so it never offers a claim.
        default: return UpdateRecord(task, InviteCodeActivityTaskStatus::OnProgress);
    }
}

int InviteCodeActivityTaskData::TargetProgress() const {
    if (!Row()) return kUntabledTarget;
    // A row without a target, or with 0, counts as one: the bar's share of a target of 0 would divide by zero.
    return std::max(Row()->NumberOfTask.ValueOr(0, 1), 1);
}

// Merges by task id: known tasks are updated in place, new ones are appended in the reply's order,
// and tasks the reply omits stay listed.
void InviteCodeActivityTaskTierData::updateWithInfo(const google::protobuf::RepeatedPtrField<md::TaskData>& tasks) {
    for (const md::TaskData& task : tasks) {
        auto& record = taskDic[static_cast<int>(task.taskid())];
        if (!record) taskList.push_back(record = std::make_shared<InviteCodeActivityTaskData>(GetPanelType()));
        record->updateWithInfo(task);
    }
}

void InviteCodeActivityTaskTierData::UpdateSingleTask(const md::TaskData& task) {
    // A change for a task not yet listed is dropped rather than added; rows are created only by
    // updateWithInfo.
    if (const auto found = taskDic.find(static_cast<int>(task.taskid())); found != taskDic.end()) {
        found->second->updateWithInfo(task);
    }
}

std::vector<int64_t> InviteCodeActivityTaskTierData::GetCanGetRewardTaskIDList() const {
    std::vector<int64_t> ids;
    for (const auto& task : taskList) {
        if (task->HasCanGetReward()) ids.push_back(task->GetTaskID());
    }
    return ids;
}

bool InviteCodeActivityTaskTierData::GetHasRedDot() const {
    return std::ranges::any_of(taskList, &InviteCodeActivityTaskData::HasCanGetReward);
}

// Both containers must be emptied together. A record left in the map alone would be found again by
// updateWithInfo and so never return to the list.
void InviteCodeActivityTaskTierData::Clear() {
    taskList.clear();
    taskDic.clear();
}

// --- The manager -------------------------------------------------------------------------------------------------

void InviteCodeActivityManager::Init() {
    for (const auto& row : Configs::TaskList()) {
        if (row.TaskSystem != md::TASK_SYSTEM_TYPE_INVITE_CODE) continue;
        // A row of this system with another IntParam joins neither list and is never requested.
        // The lists are appended to, so a second Init would double the ids.
        if (row.IntParam == kBeInviteTier) taskIDList1.push_back(row.Id);
        if (row.IntParam == kInviteForTier) taskIDList2.push_back(row.Id);
    }
    BuildTabs();
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>({this, &InviteCodeActivityManager::OnNoticeChangeTask});
    // Covers a link opened while the game is already running; the link it was launched with is
    // handled by TryGetInviteCodeData.
    EventDispatcher::Add(kGameEnterForeground, {this, &InviteCodeActivityManager::TryParsePlatformQuery});
    EventDispatcher::Add(kOnBackToLogIn, {this, &InviteCodeActivityManager::Forget});
}

// The order matters, as kBeInviteTab relies on the be-invited panel being in the middle. The
// entries point at the manager's own members, so panels are reset in place and never replaced by
// other objects.
void InviteCodeActivityManager::BuildTabs() { tabList = {&detailPanelData, &beInvitePanelData, &inviteForPanelData}; }

/// Another account sees its own code and invitees, and the be-invited tab again if it is new.
void InviteCodeActivityManager::Forget() {
    // The task id lists are kept, because they come from the table and not from the account.
    detailPanelData = {};
    beInvitePanelData.Clear();
    inviteForPanelData.Clear();
    BuildTabs();
    isOpen = false;
    UpdateIconEffective();
    RedDotManager::setRedDotCount(RedDotID::mainView_InviteCodeActivity, 0);
}

void InviteCodeActivityManager::TryGetInviteCodeData() {
    // The exchange returns the old flag, so only the first call reads the link; later calls just
    // refresh the data.
    if (!std::exchange(lanchIsParseParam, true)) TryParsePlatformQuery();
    GetInviteCodeData();
}

void InviteCodeActivityManager::TryParsePlatformQuery() {
    const LinkQuery* query = PlatformManager::GetQuery();
    if (!query) return;
    const auto code = QueryValue(*query, "inviteCode");
    if (!code) return;
    // A link without its inviter binds by the code alone.
    const std::string inviter = QueryValue(*query, "formUID").value_or("");
    // Clearing the query before sending stops the next return to the foreground from submitting
    // the same code again. The player's own link is used up here too, though it is not sent. Both
    // values are copies and outlast the query.
    PlatformManager::SetQuery({});
    if (inviter == LobbyPlayerDataManager::Instance().Uid()) return;
    AcceptInviteCode(*code, inviter);
}

void InviteCodeActivityManager::GetInviteCodeData(Done callback) {
    SocketManager::SendPbMsg<md::CMD_GET_INVITE_CODE_DATA>(
        {}, {this, [this, callback](const Reply<md::GetInviteCodeDataRsp>& reply) {
                 // A failed request leaves the open flag, the panels and the icon as they were.
                 if (!reply) return callback(false);
                 isOpen = reply->isopen();
                 if (isOpen) {
                     detailPanelData.updateWithInfo(*reply);
                     // The size check guards repeated replies. After the first erase the list is
                     // detail and invite-for, and erasing index 1 again would remove invite-for.
                     if (detailPanelData.BeInviteTaskShuldHide() && tabList.size() >= kAllTabs) {
                         tabList.erase(tabList.begin() + kBeInviteTab);
                     }
                     // Must follow the erase above, because GetBeInviteTask decides by the number
                     // of tabs whether to ask.
                     GetBeInviteTask();
                     GetInviteForTask();
                 }
                 UpdateIconEffective();
                 // Listeners are told even when the activity is closed. The tasks are still on
                 // their way at this point and announce themselves with their own events.
                 EventDispatcher::Fire(kGetInviteCodeDataSuccess);
                 callback(true);
             }});
}

void InviteCodeActivityManager::AcceptInviteCode(const std::string& code, const std::string& inviterUid,
                                                 Done callback) {
    md::AcceptInviteCode request;
    request.set_code(code);
    request.set_inviteruid(inviterUid);
    SocketManager::SendPbMsg<md::CMD_ACCEPT_INVITE_CODE>(
        request, {this, [this, callback](const Reply<md::AcceptInviteCodeRsp>& reply) {
                      if (!reply) return callback(false);
                      // The new binding shows up through a fresh data reply, which also brings the
                      // button status and the tasks. The callback below runs before that reply
                      // arrives.
                      GetInviteCodeData();
                      ViewHelper::showTipView("受邀成功", 1.0f);
                      callback(true);
                  }});
}

void InviteCodeActivityManager::RequestTier(InviteCodeActivityTaskTierData& tier, const std::vector<int>& ids,
                                            const Event<>& done, Done callback) {
    md::GetTaskListData request;
    for (const int id : ids) request.add_tasklistid(id);
    // The handler holds tier and done by reference, so both must outlive the reply; the tiers
    // passed in are members of the manager. The red dot is updated before the event, so listeners
    // see matching state.
    SocketManager::SendPbMsg<md::CMD_GET_TASK_LIST_DATA>(
        request, {this, [this, &tier, &done, callback](const Reply<md::GetTaskListDataRsp>& reply) {
                      if (!reply) return callback(false);
                      tier.updateWithInfo(reply->tasklistdata());
                      UpdateRedDotDatas();
                      EventDispatcher::Fire(done);
                      callback(true);
                  }});
}

// A player whose be-invited tab is hidden (not new, bound to no code) has no invitee tasks to ask for.
void InviteCodeActivityManager::GetBeInviteTask(Done callback) {
    if (tabList.size() < kAllTabs) return;
    RequestTier(beInvitePanelData, taskIDList1, kGetBeInviteTaskSuccess, std::move(callback));
}

void InviteCodeActivityManager::GetInviteForTask(Done callback) {
    RequestTier(inviteForPanelData, taskIDList2, kGetInviteForTaskSuccess, std::move(callback));
}

void InviteCodeActivityManager::GetTaskReward(const std::vector<int64_t>& taskIds, Done callback) {
    // A claim sent again before its answer would find its tasks taken: only the tasks not on their way go.
    const auto hold = TaskManager::Instance().claims.Take(taskIds);
    // Nothing is sent when no task is left to claim.
    if (!hold) return;
    md::GetTaskRewardList request;
    for (const int64_t id : hold.Keys()) request.add_taskidlist(id);
    request.set_tasksystemtype(md::TASK_SYSTEM_TYPE_INVITE_CODE);
    // The first id stands for the whole claim when choosing which tier to reload, so the ids
    // passed in should belong to one tier.
    const int64_t first = taskIds.front();
    // The handler captures hold, which keeps it alive until the reply has been dealt with.
    SocketManager::SendPbMsg<md::CMD_GET_TASK_REWARD_LIST>(
        request, {this, [this, first, callback, hold](const Reply<md::GetTaskRewardListRsp>& reply) {
                      if (!reply) return callback(false);
                      ViewHelper::showCommonRewardView(reply->rewardlist());
                      // Reloading the tier brings the claimed tasks' new status, and RequestTier
                      // then recomputes the red dot.
                      if (std::ranges::count(taskIDList1, first)) {
                          GetBeInviteTask();
                      } else if (std::ranges::count(taskIDList2, first)) {
                          GetInviteForTask();
                      }
                      callback(true);
                  }});
}

std::optional<std::vector<int64_t>> InviteCodeActivityManager::GetCanGetRewardTaskIDListByPanelType(
    InviteCodeActivityPanelType type) const {
    if (type == InviteCodeActivityPanelType::BeInvitePanel) return beInvitePanelData.GetCanGetRewardTaskIDList();
    if (type == InviteCodeActivityPanelType::InviteForPanel) return inviteForPanelData.GetCanGetRewardTaskIDList();
    // A panel without tasks gives nullopt, as distinct from an empty list, which means a task
    // panel with nothing to claim.
    return std::nullopt;
}

void InviteCodeActivityManager::SetTabSelect(InviteCodeActivityPanelType type) {
    // The other tabs are deselected in the same pass. Asking for a tab that has been removed
    // leaves none selected.
    for (auto* tab : tabList) tab->SetIsSelect(tab->GetPanelType() == type);
}

void InviteCodeActivityManager::UpdateIconEffective() const {
    LobbyIconListManager::Instance().setIsEffective(EFuncType::InviteCodeActivity, isOpen);
}

void InviteCodeActivityManager::UpdateRedDotDatas() const {
    // Only tabs still in the list are asked, so a hidden be-invited tab cannot light the dot. The
    // count is 1 however many rewards wait.
    const bool lit = std::ranges::any_of(tabList, &InviteCodeActivityPanelBaseData::GetHasRedDot);
    RedDotManager::setRedDotCount(RedDotID::mainView_InviteCodeActivity, lit ? 1 : 0);
}

void InviteCodeActivityManager::OnNoticeChangeTask(const md::NoticeChangeTask& notice) {
    for (const md::TaskData& task : notice.tasklist()) {
        // Ids found in neither tier are passed over.
        if (std::ranges::count(taskIDList1, task.taskid())) {
            beInvitePanelData.UpdateSingleTask(task);
        } else if (std::ranges::count(taskIDList2, task.taskid())) {
            inviteForPanelData.UpdateSingleTask(task);
        }
    }
    UpdateRedDotDatas();
}

}  // namespace wk
