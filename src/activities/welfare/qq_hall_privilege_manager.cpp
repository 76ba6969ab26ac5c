/*
 * Runs the game hall's three gift pages and holds the claim and status helpers that the level
 * privileges share. Loading takes two steps: the activity list tells which activity stands behind
 * a page, then the tasks are asked for page by page with that activity's id. A task reply fills
 * its page, sets the dots and the lobby icon and fires an event with the page's type. Pages are
 * made when first needed and live in the manager's data, which Init replaces. Replies check for
 * that data again, since it can be gone by the time they arrive.
 */
#include "activities/welfare/qq_hall_privilege_manager.h"

#include <algorithm>

#include "config/tables/activity.h"
#include "core/game_const.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using PanelType = QQHallPrivilegePanelType;
using TaskStatus = QQHallPrivilegeTaskStatus;

// Copies the tasks out of the reply into the plain vector that the pages take.
std::vector<md::TaskData> TasksOf(const google::protobuf::RepeatedPtrField<md::TaskData>& list) {
    return {list.begin(), list.end()};
}

}  // namespace

// The callback runs on success alone; after a failed claim the caller hears nothing from here. It
// is captured by value because the reply comes after this function has returned.
void ClaimGameHallTask(int64_t taskId, Delegate<const md::GetTaskRewardRsp&> then) {
    md::GetTaskReward request;
    request.set_taskid(taskId);
    TaskManager::Instance().claims.Send<md::CMD_GET_TASK_REWARD>(taskId, request,
                                                                 [then](const Reply<md::GetTaskRewardRsp>& reply) {
                                                                     if (reply) then(*reply);
                                                                 });
}

QQHallPrivilegeTaskStatus TaskStatusOf(const md::TaskData& task) {
    switch (task.rewardgetstatus()) {
        case md::REWARD_STATUS_UNCLAIMED: return TaskStatus::CanGetReward;
        case md::REWARD_STATUS_RECEIVED: return TaskStatus::AlreadyGet;
        // Any other status, also one added to the protocol later, counts as in progress, so it
        // gives no claim button and no dot.
        default: return TaskStatus::OnProgress;
    }
}

void QQHallPrivilegeTaskDataCell::updateWithInfo(const md::TaskData* task) {
    if (task) UpdateRecord(*task, TaskStatusOf(*task));
}

/// An id without an `Activity` row keeps the page's description and order.
void QQHallPrivilegePanelBaseData::UpdateWithActivityData(const md::SysActivityItem& item) {
    // Set before the row is looked up, because the task request needs this id even when the table
    // has no row for it.
    activityID = item.activityid();
    cfg = Configs::Activity().Find(activityID);
    if (!cfg) return;
    descTip = cfg->TipsText;
    sortIndex = cfg->Sequence;
}

void QQHallPrivilegePanelBaseData::UpdateRedDot() const {
    // Writes 0 as well as 1, so a dot goes out once its gift is claimed.
    RedDotManager::setRedDotCount(GetRedPointId(), HasRedDot() ? 1 : 0);
}

void QQHallPrivilegeGiftPanelData::UpdateWithInfo(const std::vector<md::TaskData>& tasks) {
    // A gift page holds a single task and takes the first of the list. An empty list keeps the
    // task it had.
    if (!tasks.empty()) taskData->updateWithInfo(&tasks.front());
}

std::string QQHallPrivilegeNewPanelData::GetRedPointId() const { return RedDotID::QQHallPrivilege_New; }
std::string QQHallPrivilegeDayPanelData::GetRedPointId() const { return RedDotID::QQHallPrivilege_Day; }
std::string QQHallPrivilegeTaskPanelData::GetRedPointId() const { return RedDotID::QQHallPrivilege_Task; }

// Merges the reply into the cells by task id. With cells 5 and 7 and a reply of 7 and 9, cell 5
// stays as it was, 7 is updated in place and 9 is added. Pointers to existing cells therefore stay
// valid through an update.
void QQHallPrivilegeTaskPanelData::UpdateWithInfo(const std::vector<md::TaskData>& tasks) {
    if (tasks.empty()) return;
    for (const md::TaskData& task : tasks) {
        // The lookup adds an empty slot for an unknown id, and the check below fills it. dataDic
        // owns the cell, while dataList just orders it for display.
        auto& cell = dataDic[static_cast<int>(task.taskid())];
        if (!cell) {
            cell = std::make_unique<QQHallPrivilegeTaskDataCell>();
            dataList.push_back(cell.get());
        }
        cell->updateWithInfo(&task);
    }
    // Sorted after the whole batch, since an update may have moved a cell to another group.
    SortList();
}

/// Claimable first, then those in progress, then the claimed; by id within each.
void QQHallPrivilegeTaskPanelData::SortList() {
    const auto rank = [](TaskStatus status) {
        return status == TaskStatus::CanGetReward ? 0 : status == TaskStatus::OnProgress ? 1 : 2;
    };
    // Compares the pair of group and id. Task 3 claimed, task 8 claimable and task 5 in progress
    // come out as 8, 5, 3. An id has one cell, so there are no ties and an unstable sort still
    // gives a fixed order.
    std::ranges::sort(dataList, {}, [&](const QQHallPrivilegeTaskDataCell* cell) {
        return std::pair(rank(cell->GetTaskStatus()), cell->GetTaskID());
    });
}

bool QQHallPrivilegeTaskPanelData::HasRedDot() const {
    return std::ranges::any_of(dataList, &QQHallPrivilegeTaskDataCell::HasCanGetReward);
}

std::vector<int64_t> QQHallPrivilegeTaskPanelData::GetCanGetRewardTaskID() const {
    std::vector<int64_t> ids;
    for (const auto* cell : dataList) {
        if (cell->HasCanGetReward()) ids.push_back(cell->GetTaskID());
    }
    return ids;
}

void QQHallPrivilegeTaskPanelData::GetTaskRewardList() const {
    // Hands over the claimable ids as one batch, so the page is asked for once after the claim and
    // not once per task.
    QQHallPrivilegeManager::Instance().GetTaskRewardList(GetCanGetRewardTaskID());
}

// Ties the server's activity ids to the pages. An activity that is not listed here is passed over
// when the list is read.
QQHallPrivilegeData::QQHallPrivilegeData()
    : activityIDAndPanelDic{{1301, PanelType::New}, {1302, PanelType::Day}, {1303, PanelType::Task}} {}

void QQHallPrivilegeData::UpdateWithInfo(const google::protobuf::RepeatedPtrField<md::SysActivityItem>& items) {
    if (items.empty()) return;
    for (const md::SysActivityItem& item : items) UpdateWithActivityDatas(item);
    // Sorting waits until the whole list is read, because the order numbers come from the
    // activities' rows. Pages with equal numbers keep the order in which they were made.
    std::ranges::stable_sort(panelList, {}, &QQHallPrivilegePanelBaseData::GetSortIndex);
}

void QQHallPrivilegeData::UpdateWithActivityDatas(const md::SysActivityItem& item) {
    TryUpdateWithActivityData(item);
    // A page's activity may stand at the top or one step below it. Deeper nesting is not searched.
    for (const md::SysActivityItem& sub : item.subsysactivities()) TryUpdateWithActivityData(sub);
}

void QQHallPrivilegeData::TryUpdateWithActivityData(const md::SysActivityItem& item) {
    const auto page = activityIDAndPanelDic.find(item.activityid());
    if (page != activityIDAndPanelDic.end()) GetPanelData(page->second).UpdateWithActivityData(item);
}

// Makes the page on first request and returns the same one afterwards. A new page goes to the end
// of panelList and reaches its sorted place with the next activity list. The reference holds until
// the data is replaced.
QQHallPrivilegePanelBaseData& QQHallPrivilegeData::GetPanelData(QQHallPrivilegePanelType type) {
    auto& panel = panelDataDic[type];
    if (!panel) {
        switch (type) {
            case PanelType::New: panel = std::make_unique<QQHallPrivilegeNewPanelData>(); break;
            case PanelType::Day: panel = std::make_unique<QQHallPrivilegeDayPanelData>(); break;
            // Only the three pages are asked for; a reference must come back, so any other kind is a growth page.
            default: panel = std::make_unique<QQHallPrivilegeTaskPanelData>(); break;
        }
        panelList.push_back(panel.get());
    }
    return *panel;
}

void QQHallPrivilegeData::SetPanelIsSelected(QQHallPrivilegePanelType type) {
    for (auto* panel : panelList) panel->SetIsSelected(panel->GetPanelType() == type);
}

bool QQHallPrivilegeData::IsEffective() const {
    return FuncUnlockManager::Instance().IsUnlock(EFuncType::QQHallPrivileg).open;
}

void QQHallPrivilegeData::UpdateRedDot() const {
    for (const auto& [type, panel] : panelDataDic) panel->UpdateRedDot();
}

QQHallPrivilegeManager::QQHallPrivilegeManager() {
    EventDispatcher::Add(kOnBackToLogIn, {this, &QQHallPrivilegeManager::Forget});
}

// Kept across a login, the last account's gifts and dots would show for the next one.
void QQHallPrivilegeManager::Forget() {
    // The dots are cleared by name before Init drops the pages. Afterwards there would be no page
    // left through which to put them out.
    for (const char* dot :
         {RedDotID::QQHallPrivilege_New, RedDotID::QQHallPrivilege_Day, RedDotID::QQHallPrivilege_Task})
        RedDotManager::setRedDotCount(dot, 0);
    Init();
}

/// Made afresh on every call, so that a new start on the game hall starts with no pages.
void QQHallPrivilegeManager::Init() {
    // Dropped before the platform check, so that off the game hall the manager ends up without
    // data and the other calls do nothing.
    data.reset();
    if (IsOpen()) data.emplace();  // its initData
}

bool QQHallPrivilegeManager::IsOpen() { return GameConst::PlatformType == EPlatformType::QQGame; }

void QQHallPrivilegeManager::UpdateIconEffective() const {
    // Without data the icon keeps whatever state it has.
    if (!data) return;
    LobbyIconListManager::Instance().setIsEffective(EFuncType::QQHallPrivileg, IsOpen() && data->IsEffective());
}

void QQHallPrivilegeManager::GetAllActivityData() {
    // The unlock state is asked of the data, so the data check must stand before it.
    if (!IsOpen() || !data || !data->IsEffective()) return;
    md::GetActivityList request;
    request.set_functionid(ToInt(EFuncType::QQHallPrivileg));
    SocketManager::SendPbMsg<md::CMD_GET_ACTIVITY_LIST>(request, [this](const Reply<md::GetActivityListRsp>& reply) {
        // Data exists only on the game hall, where alone these are asked; a reply without it is dropped.
        if (!reply || !data) return;
        data->UpdateWithInfo(reply->activitylist());
        // Has to wait for the list to be applied, because the page requests read the activity ids
        // it brings.
        GetAllInfo();
    });
}

// Sends three independent requests. Their replies may come in any order, and a page's event does
// not mean that the others are ready.
void QQHallPrivilegeManager::GetAllInfo() {
    GetNewInfo();
    GetDayInfo();
    GetTaskInfo();
}

void QQHallPrivilegeManager::GetNewInfo() { GetPageInfo(PanelType::New); }
void QQHallPrivilegeManager::GetDayInfo() { GetPageInfo(PanelType::Day); }
void QQHallPrivilegeManager::GetTaskInfo() { GetPageInfo(PanelType::Task); }

void QQHallPrivilegeManager::GetPageInfo(QQHallPrivilegePanelType type) {
    // GetPanelData makes the page if the activity list did not name it, so asking for a page can
    // also add it to the list.
    if (data) GetActivityTask(data->GetPanelData(type).GetActivityID(), type);  // off the game hall there are no pages
}

void QQHallPrivilegeManager::GetActivityTask(int activityId, QQHallPrivilegePanelType type) {
    md::GetActivityTask request;
    request.add_activityid(activityId);
    // Id and type are captured by value: the id finds the entry in the reply's map, and the type
    // tells which page gets the tasks.
    SocketManager::SendPbMsg<md::CMD_GET_ACTIVITY_TASK>(
        request, [this, activityId, type](const Reply<md::GetActivityTaskRsp>& reply) {
            if (!reply || !data) return;  // as for the list: no data off the game hall
            const auto* entry = MapFind(reply->activitytaskmap(), activityId);
            // A reply without this activity leaves page and dots alone and fires no event.
            if (!entry) return;
            ParseTaskData(TasksOf(entry->value().tasklist()), type);
            // Dots and icon are set before the event, so that listeners find them matching the new
            // tasks.
            data->UpdateRedDot();
            UpdateIconEffective();
            EventDispatcher::Fire(kGetQQHallPrivilegeInfoSuccess, type);
        });
}

void QQHallPrivilegeManager::ParseTaskData(const std::vector<md::TaskData>& tasks, QQHallPrivilegePanelType type) {
    // Off the game hall, or after a return to login, there is no page to hand the tasks to.
    if (data && !tasks.empty()) data->GetPanelData(type).UpdateWithInfo(tasks);
}

// Claims a single gift, shows the rewards and asks again for that gift's page alone. The task page
// has no branch here; its claims go through the overload that takes a list.
void QQHallPrivilegeManager::GetTaskRewardList(int64_t taskId, QQHallPrivilegePanelType type) {
    ClaimGameHallTask(taskId, {this, [this, type](const md::GetTaskRewardRsp& reply) {
                                   ViewHelper::showCommonRewardView(reply.rewardlist());
                                   if (type == PanelType::Day) GetDayInfo();
                                   if (type == PanelType::New) GetNewInfo();
                               }});
}

// The ids are taken by value because the coroutine pauses at the claim and a reference to the
// caller's list could end meanwhile. When the claim reports false, the page is not asked for
// again.
Task<> QQHallPrivilegeManager::GetTaskRewardList(TaskIds taskIds) {
    if (!co_await TaskManager::ClaimAndShow(md::TASK_SYSTEM_TYPE_CHANNEL, std::move(taskIds))) co_return;
    GetTaskInfo();
}

void QQHallPrivilegeManager::UpdateRedDotDatas() const {
    if (data) data->UpdateRedDot();  // off the game hall there are no pages, and no dots
}

}  // namespace wk
