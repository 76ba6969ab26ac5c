#include "activities/welfare/walfare_manager.h"

#include <algorithm>

#include "activities/framework/activity_task_store.h"
#include "config/tables/task_list.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/events.h"
#include "net/platform/platform_manager.h"
#include "net/session/socket_manager.h"
#include "proto/task/ctl_task.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// The welfare centre's four tasks, asked for in one list.
constexpr int kListedTasks[] = {kDesktopTask, kSideBarTask, kSideBarTask2, kDesktopTask2};
/// The tasks of the desktop and share gift windows, which keep their records in the same store but are asked for in
/// a list of their own.
constexpr int kGiftTasks[] = {kDesktopGiftTask, kShareGiftTask};

bool Claimable(const md::TaskData& task) {
    return task.rewardgetstatus() != md::REWARD_STATUS_RECEIVED && task.taskstatus() == md::TASK_STATUS_FINISH;
}

Task<bool> Claim(int taskId) {
    md::GetTaskReward request;
    request.set_taskid(taskId);
    request.set_tasksystemtype(md::TASK_SYSTEM_TYPE_CHANNEL);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_TASK_REWARD>(request);
    // An empty body granted nothing, so no reward window opens on an empty list.
    if (!reply || reply->ByteSizeLong() == 0) co_return false;
    UIManager::OpenWindow(WindowModel::CommonRewardView, {reply->rewardlist()});
    co_return true;
}

/// The task's record and its dot; none when the reply carries no task.
Task<std::optional<md::GetOneTaskDataRsp>> Fetch(int taskId, const char* dot) {
    md::GetOneTaskData request;
    request.set_taskid(taskId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ONE_TASK_DATA>(request);
    if (!reply || !reply->has_taskdata()) co_return std::nullopt;
    RedDotManager::setRedDotCount(dot, Claimable(reply->taskdata()) ? 1 : 0);
    co_return *reply;
}

bool NotReceived(const md::GetOneTaskDataRsp& reply) {
    return reply.taskdata().rewardgetstatus() != md::REWARD_STATUS_RECEIVED;
}

}  // namespace

const Configs::Array<Configs::Array<int32_t>>& WalfareCenterTTItemData::getTaskRewards() const {
    return cfg->TaskRewards;
}

// "LoginSuccess" gets no handler: the lobby's battle tab asks for every task once it shows, so a login needs nothing
// of its own here.
void WalfareManager::Init() {
    EventDispatcher::Add(kOnBackToLogIn, {this, &WalfareManager::Forget});
    EventDispatcher::Add(kTTGameEnterForegroundForDesktop,
                         {this, [this] { OnReturnFromHost(md::CHANNEL_REWARD_TYPE_DESKTOP); }});
    EventDispatcher::Add(kTTGameEnterForegroundForSidebar,
                         {this, [this] { OnReturnFromHost(md::CHANNEL_REWARD_TYPE_ONE_SIDE); }});
    EventDispatcher::Add(kGameShare, {this, [this] { OnReturnFromHost(md::CHANNEL_REWARD_SHARE); }});
    TTtaskIDList.assign(std::begin(kListedTasks), std::end(kListedTasks));
    GiftTaskIDList.assign(std::begin(kGiftTasks), std::end(kGiftTasks));
    for (const std::vector<int>* ids : {&TTtaskIDList, &GiftTaskIDList}) {
        for (const int id : *ids) {
            if (const auto* row = Configs::TaskList().Find(id))
                TTtaskDataDic[id] = std::make_unique<WalfareCenterTTItemData>(*row);
        }
    }
}

WalfareCenterTTItemData* WalfareManager::GetTTItemData(int64_t taskId) const {
    const auto found = TTtaskDataDic.find(taskId);
    return found == TTtaskDataDic.end() ? nullptr : found->second.get();
}

void WalfareManager::GetTTTaskListDataReq(std::function<void(bool)> callback) {
    FetchStoredTasks(TTtaskIDList, std::move(callback));
}

void WalfareManager::GetGiftTaskListDataReq(std::function<void(bool)> callback) {
    FetchStoredTasks(GiftTaskIDList, std::move(callback));
}

void WalfareManager::FetchStoredTasks(const std::vector<int>& ids, std::function<void(bool)> callback) {
    if (!PlatformManager::IsFuliAloneIn()) return;
    FetchChannelTasks(
        ids,
        [this](const md::GetTaskListDataRsp& reply) {
            for (const md::TaskData& task : reply.tasklistdata()) {
                if (auto* record = GetTTItemData(task.taskid())) record->updateWithInfo(task);
            }
            EventDispatcher::Fire(kGetWalfareCenterTTInfoSuccee);
            UpdateTTRedDot();
        },
        std::move(callback));
}

// Kept across a login, the last account's claimable rewards and dots would show for the next one.
void WalfareManager::Forget() {
    for (auto& [id, item] : TTtaskDataDic) item->Forget();
    IsSetCommonUseShow = IsGetFirstPop = false;
    UpdateTTRedDot();
    for (const char* dot :
         {RedDotID::WalfareMainView_FirstPop, RedDotID::mainView_isFirstPop, RedDotID::WalfareMainView_Normal})
        RedDotManager::setRedDotCount(dot, 0);
}

void WalfareManager::UpdateTTRedDot() {
    const auto lit = [this](int64_t first, int64_t second) {
        const auto* a = GetTTItemData(first);
        const auto* b = GetTTItemData(second);
        return (a && a->HasRedDot()) || (b && b->HasRedDot()) ? 1 : 0;
    };
    RedDotManager::setRedDotCount(RedDotID::mainView_WalfareCenterTT1, lit(kDesktopTask, kDesktopTask2));
    RedDotManager::setRedDotCount(RedDotID::mainView_WalfareCenterTT2, lit(kSideBarTask, kSideBarTask2));
}

void WalfareManager::GetTTTaskReward(int64_t taskId) {
    const bool gift = std::ranges::find(GiftTaskIDList, taskId) != GiftTaskIDList.end();
    ClaimChannelTask(taskId, [this, gift] { gift ? GetGiftTaskListDataReq() : GetTTTaskListDataReq(); });
}

Task<> WalfareManager::SendToGetFirstPopData() {
    if (!PlatformManager::IsSupportAddToTab()) co_return;
    const char* dot =
        PlatformManager::IsWalfareCenterIn() ? RedDotID::WalfareMainView_FirstPop : RedDotID::mainView_isFirstPop;
    const auto reply = co_await Fetch(PlatformManager::GetPlatformTaskId(), dot);
    if (!reply) co_return;
    // The battle tab's OnRequetFristPopData: a host that runs the game alone has the gift's own icon.
    if (PlatformManager::IsAloneIn()) {
        LobbyIconListManager::Instance().setIsEffective(EFuncType::FirstPop, NotReceived(*reply));
    } else if (PlatformManager::IsWalfareCenterIn()) {
        IsGetFirstPop = NotReceived(*reply);
        RefreshWalfareCenterIcon();
    }
    EventDispatcher::Fire(kRefreshFirstPopData, *reply);
}

Task<> WalfareManager::SendToSetCommonUseData() {
    const int taskId = PlatformManager::GetPlatformSetNoramlAPPTaskId();
    if (!PlatformManager::IsSupportToSetCommonUse() || taskId == 0) co_return;
    const auto reply = co_await Fetch(taskId, RedDotID::WalfareMainView_Normal);
    if (!reply) co_return;
    // The battle tab's OnRequetSetCommonUseData.
    IsSetCommonUseShow = NotReceived(*reply);
    RefreshWalfareCenterIcon();
    EventDispatcher::Fire(kRefreshSetCommonUseData, *reply);
}

/// The centre stands while one of its two rewards is still to be received.
void WalfareManager::RefreshWalfareCenterIcon() const {
    LobbyIconListManager::Instance().setIsEffective(EFuncType::WalfareCenter, IsGetFirstPop || IsSetCommonUseShow);
}

// The windows offer the claim until the task is read again, and a second claim meanwhile would be refused as
// received, so the task is held until that read.
Task<> WalfareManager::ClaimThenRead(int taskId, Task<> (WalfareManager::*read)()) {
    const auto hold = TaskManager::Instance().claims.Take(taskId);
    if (hold && co_await Claim(taskId)) co_await (this->*read)();
}

Task<> WalfareManager::SendToGetFirstPopReward() {
    return ClaimThenRead(PlatformManager::GetPlatformTaskId(), &WalfareManager::SendToGetFirstPopData);
}

Task<> WalfareManager::SendToSetCommonUseReward() {
    return ClaimThenRead(PlatformManager::GetPlatformSetNoramlAPPTaskId(), &WalfareManager::SendToSetCommonUseData);
}

Task<> WalfareManager::SendToReportFirstPopTask() {
    if (!PlatformManager::IsSupportAddToTab()) co_return;
    if (co_await ReportChannelTask(md::CHANNEL_REWARD_TYPE_DESKTOP)) co_await SendToGetFirstPopData();
}

Task<> WalfareManager::SendToReportSetCommonUseTask() {
    if (!PlatformManager::IsSupportToSetCommonUse()) co_return;
    if (co_await ReportChannelTask(md::CHANNEL_REWARD_TYPE_SET_COMMON_USE)) co_await SendToSetCommonUseData();
}

Task<bool> WalfareManager::ReportChannelTask(md::CHANNEL_REWARD_TYPE deed) {
    md::ReportChannelTask request;
    request.set_channelrewardtype(deed);
    co_return static_cast<bool>(co_await SocketManager::SendPbMsgTask<md::CMD_REPORT_CHANNEL_TASK>(request));
}

/// Where the host has the centre of its own, coming back from the host's desktop shortcut, sidebar or share tells the
/// server of the deed and shows the tasks as the server now has them. The game hears of these deeds only through
/// these events: without the report the deed would be lost and its channel task could never be finished.
void WalfareManager::OnReturnFromHost(md::CHANNEL_REWARD_TYPE deed) {
    if (!PlatformManager::IsFuliAloneIn()) return;
    [](WalfareManager& self, md::CHANNEL_REWARD_TYPE done) -> Task<> {
        if (!co_await self.ReportChannelTask(done)) co_return;
        self.GetTTTaskListDataReq();
        self.GetGiftTaskListDataReq();
    }(*this, deed);
}

}  // namespace wk
