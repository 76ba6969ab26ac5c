/*
 * Keeps the maze activity's state between server replies and the window that draws it. A refresh
 * asks for the activity record first; the board and task requests follow because they take their
 * map id and activity id from it. Replies are written into per-tab data objects, from which the
 * red dots are recounted and which the panels read through pointers. Overnight, icon-expiry and
 * task-change events start new requests, and a return to login discards everything.
 */
#include "activities/boardgame/maze_activity_manager.h"

#include "core/app_events.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/tasks/task_manager.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using MazeActivityEnum::MazeActivityPanelType;

constexpr EFuncType kFunction = EFuncType::MazeActivity;

}  // namespace

void MazeActivityManager::Init() {
    initData();
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &MazeActivityManager::OnIconTimeEnd});
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHANGE_TASK>({this, &MazeActivityManager::OnNoticeChangeTask});
    EventDispatcher::Add(kOnOvernight, {this, [this] { ReqGetMazeActivityInfo(); }});
    EventDispatcher::Add(kOnBackToLogIn, {this, &MazeActivityManager::Forget});
}

// The tab list holds bare pointers into the map, so both are emptied together. Pointers obtained
// earlier from `GetPanelList` or `GetPanelData` are dead after this call.
void MazeActivityManager::initData() {
    panelDataDic.clear();
    panelDataDic[MazeActivityPanelType::PlayDice] = std::make_unique<MazePlayDicePanelData>();
    panelDataDic[MazeActivityPanelType::DiceTask] = std::make_unique<MazeDiceTaskPanelData>();
    panelDataDic[MazeActivityPanelType::Rank] = std::make_unique<MazeRankPanelData>();
    panelDataDic[MazeActivityPanelType::Gift] = std::make_unique<MazeGiftPanelData>();
    panelList.clear();
    m_mazeActivityInfo.reset();
}

/// The next login may be another account: nothing of this one may show or count for it.
void MazeActivityManager::Forget() {
    initData();
    // A roll cut off by the logout would otherwise leave the window's tabs and return button
    // locked.
    isPlayAnim = false;
    LobbyIconListManager::Instance().setIsEffective(kFunction, false);
    RedDotManager::setRedDotCount(RedDotID::MazeDice_ExtraReward, 0);
    RedDotManager::setRedDotCount(RedDotID::MazeDice_Task, 0);
}

// A task only so that it can wait on the activity reply: every caller starts it and none waits for it.
Task<> MazeActivityManager::ReqGetMazeActivityInfo() {
    if (!co_await ReqGetMazeActivityInfoAsync()) co_return;
    // Neither request is awaited, so the board and the tasks load side by side and may finish in
    // either order.
    ReqGetMonopolyInfo();
    ReqMazeTaskInfoAsync();
}

/// A failure keeps the record and hides the icon.
Task<bool> MazeActivityManager::ReqGetMazeActivityInfoAsync() {
    md::GetActivityList request;
    request.set_functionid(ToInt(kFunction));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_LIST>(request);
    bool listed = false;
    // An empty list counts as a failure, just like no reply. Of a filled one, the first
    // sub-activity of the first entry is used.
    if (reply && !reply->activitylist().empty() && !reply->activitylist(0).subsysactivities().empty()) {
        // The record is allocated once and then refilled in place, until `initData` drops it.
        if (!m_mazeActivityInfo) m_mazeActivityInfo = std::make_unique<SysActivityItemInfo>();
        m_mazeActivityInfo->initWithMsg(reply->activitylist(0).subsysactivities(0));
        listed = true;
    }
    auto& icons = LobbyIconListManager::Instance();
    if (listed) icons.setEndTime(kFunction, m_mazeActivityInfo->EndTime());
    // A listed activity whose function is still locked hides the icon but returns true, so its
    // board and tasks are still requested.
    icons.setIsEffective(kFunction, listed && FuncUnlockManager::Instance().IsUnlock(kFunction).open);
    co_return listed;
}

Task<bool> MazeActivityManager::ReqGetMonopolyInfo() {
    if (!m_mazeActivityInfo) co_return false;
    const int mapId = m_mazeActivityInfo->GetIntParam();
    md::GetMonopolyInfo request;
    request.set_mapid(mapId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_MONOPOLY_INFO>(request);
    if (!reply) co_return false;
    // The tab's data is looked up after the wait, since `initData` may have replaced the object
    // meanwhile.
    PlayDiceData().UpdateInfoWithSrvMsg(&*reply, mapId);
    UpdateMazeRollExtraReawardRedPoint();
    co_return true;
}

// The task's bool tells only whether the roll was granted; the dice themselves arrive through
// `kRollDiceReqSucc`.
Task<bool> MazeActivityManager::ReqRollMonopolyDiceAsync(int mapId, int count) {
    md::RollMonopolyDice request;
    request.set_mapid(mapId);
    request.set_count(count);
    return RequestDiceRoll(request);
}

// `index` is the reward's lap count. While {3, 10} is pending, another claim of {3, 10} returns
// false unsent, but {3, 20} goes out.
Task<bool> MazeActivityManager::ReqTakeMonopolyExtraRewardAsync(int mapId, int index) {
    // The reward stays offered until the answer, and a second take of it would be refused as taken.
    const auto taking = lapRewardTakes_.Take({mapId, index});
    if (!taking) co_return false;
    md::TakeMonopolyExtraReward request;
    request.set_mapid(mapId);
    request.set_progress(index);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_TAKE_MONOPOLY_EXTRA_REWARD>(request);
    if (!reply) co_return false;
    ViewHelper::showCommonRewardView(reply->rewardlist());
    co_return true;
}

void MazeActivityManager::ReqMazeRankInfo() {
    if (!m_mazeActivityInfo) return;
    const int activityId = m_mazeActivityInfo->ActivityID();
    // The rank tab needs this id to pick its prize bands, so it is stored before the leaderboard
    // is requested.
    PanelData<MazeRankPanelData>(MazeActivityPanelType::Rank).UpdateActId(activityId);
    LeaderBoardManager::Instance().GetLeaderBoardData(md::LB_TYPE_RANK_ACTIVITY, activityId, 1,
                                                      md::LB_REGION_TYPE_UNKNOWN, "", md::LB_TIME_RANGE_UNKNOWN);
}

Task<> MazeActivityManager::ReqMazeTaskInfoAsync() {
    if (!m_mazeActivityInfo) co_return;
    co_await TaskManager::Instance().ReqGetActivityTaskData({m_mazeActivityInfo->ActivityID()});
    // Recounted whatever the request's outcome; the callee checks the record again, as a logout
    // during the wait clears it.
    UpdateMazeTaskRedPoint();
}

void MazeActivityManager::UpdateMazeRollExtraReawardRedPoint() {
    // The comparison makes the count 1 or 0: three claimable lap rewards give 1, whereas three
    // claimable tasks give 3 on the task dot.
    RedDotManager::setRedDotCount(RedDotID::MazeDice_ExtraReward, PlayDiceData().GetCanReceiveExrewardCount() > 0);
}

void MazeActivityManager::UpdateMazeTaskRedPoint() {
    if (!m_mazeActivityInfo) return;
    RedDotManager::setRedDotCount(
        RedDotID::MazeDice_Task,
        TaskManager::Instance().TaskInfo().GetCanReceiveRewardTaskCountByActId(m_mazeActivityInfo->ActivityID()));
}

void MazeActivityManager::OnIconTimeEnd(EFuncType function) {
    if (function == kFunction) ReqGetMazeActivityInfo();
}

/// Only notices of common tasks carry the maze's. The session hands the notice over parsed: a failed status or a body
/// that does not parse never comes here.
void MazeActivityManager::OnNoticeChangeTask(const md::NoticeChangeTask& notice) {
    for (const md::TaskData& task : notice.tasklist()) {
        if (task.tasksystemtype() != md::TASK_SYSTEM_TYPE_COMMON) continue;
        ReqMazeTaskInfoAsync();
        // One request reloads the activity's tasks, so a notice with five common tasks still sends
        // one.
        return;
    }
}

/// Values without a tab are skipped, so the strip has no hole.
const std::vector<MazeBasePanelData*>& MazeActivityManager::GetPanelList() {
    // Rebuilt at each call, so a reference kept from before changes too. Values 1, 9, 3 give the
    // dice and rank tabs.
    panelList.clear();
    const auto* tabs = m_mazeActivityInfo ? m_mazeActivityInfo->GetIntArrayParam() : nullptr;
    if (!tabs) return panelList;
    for (const int value : *tabs) {
        if (auto* data = GetPanelData(static_cast<MazeActivityPanelType>(value))) panelList.push_back(data);
    }
    return panelList;
}

void MazeActivityManager::setPanelIsSelected(MazeActivityPanelType type) {
    // Only tabs in the last built list are touched, so `GetPanelList` has to run first.
    for (MazeBasePanelData* data : panelList) data->SetIsSelected(data->GetPanelType() == type);
}

// Null for a type without data, such as `None`; `PanelData` dereferences the result and so needs
// one of the four types made in `initData`.
MazeBasePanelData* MazeActivityManager::GetPanelData(MazeActivityPanelType type) const {
    const auto found = panelDataDic.find(type);
    return found == panelDataDic.end() ? nullptr : found->second.get();
}

}  // namespace wk
