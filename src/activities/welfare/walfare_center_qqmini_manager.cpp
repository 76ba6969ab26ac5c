/*
 * Keeps the QQ mini-game centre's config rows joined to the server's task states, and derives the
 * tab list and red dots from the two. A request stores the reply by task id, rebuilds the tabs and
 * then fires an event on which the window and its panels redraw. A claim ends in the same request,
 * so the screen follows the server's state and not a local guess. The rows are loaded once by
 * `OnInit` and outlive an account; the states and tabs do not. `QQCommonPanelData` reads one row
 * and looks its task's state up in the manager on each call.
 */
#include "activities/welfare/walfare_center_qqmini_manager.h"

#include <algorithm>

#include "activities/framework/activity_task_store.h"
#include "config/tables/qq_small_games.h"
#include "config/tables/task_list.h"
#include "core/game_const.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/ordered_map.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// Every row by `ID` in table order, and their tasks in the same order.
OrderedMap<int, const Configs::QQSmallGamesItem*> m_CenterItemDic;
std::vector<int> taskIdLists;

}  // namespace

// An empty result means "no dot"; the tab and `UpdateRedTabList` test for it before they touch the
// dot manager.
std::string RedDotIdOf(QQPanelType type) {
    switch (type) {
        case QQPanelType::AddDesktopPanel: return RedDotID::WalfareCenterQQGame_AddDesktopPanel;
        case QQPanelType::AddColorPanel: return RedDotID::WalfareCenterQQGame_AddColorPanel;
        case QQPanelType::SharePanel: return RedDotID::WalfareCenterQQGame_SharePanel;
        case QQPanelType::OpenGroupPanel: return RedDotID::WalfareCenterQQGame_OpenGroupPanel;
        case QQPanelType::VipPanel: return RedDotID::WalfareCenterQQGame_VipPanel;
        default: return {};
    }
}

// Needed before the first request, which sends the task ids gathered here.
void WalfareCenterQQminiManager::OnInit() {
    InitNormalDicAndList();
    EventDispatcher::Add(kOnBackToLogIn, {&Instance(), &WalfareCenterQQminiManager::Forget});
}

/// Another account starts without the first one's task states and dots, rather than showing them until a reply.
void WalfareCenterQQminiManager::Forget() {
    taskDataDic.clear();
    m_CenterTabList.clear();
    for (const auto& [id, row] : m_CenterItemDic) RedDotManager::setRedDotCount(RedDotIdOf(QQPanelType(id)), 0);
}

// Meant to run once: a second run would overwrite the rows by `ID` but append every task id again.
void WalfareCenterQQminiManager::InitNormalDicAndList() {
    for (const auto& row : Configs::QQSmallGames()) {
        // Points into the config table, so the loop must take rows by reference and the table must
        // stay loaded.
        m_CenterItemDic[row.ID] = &row;
        taskIdLists.push_back(row.TaskID);
    }
}

// On other platforms nothing is sent and no event fires.
void WalfareCenterQQminiManager::SendToGetTaskListDataReq(bool isForceOnce) {
    if (GameConst::PlatformType != EPlatformType::QQMiniGame) return;
    FetchChannelTasks(taskIdLists, [this, isForceOnce](const md::GetTaskListDataRsp& reply) {
        // The order matters: tabs are built from the stored states, and listeners read the tabs as
        // soon as the event fires.
        UpdateListData(reply);
        UpdateCenterTabList();
        EventDispatcher::Fire(kGetQQGameInfoSuccess, isForceOnce);
    });
}

// Merges by task id, so a task absent from the reply keeps its earlier state.
void WalfareCenterQQminiManager::UpdateListData(const md::GetTaskListDataRsp& reply) {
    for (const md::TaskData& task : reply.tasklistdata()) taskDataDic[task.taskid()] = task;
}

/// A row shows while its task has a state: for good when `IsDefaultShow` (not while disabled if it is treated
/// specially), else until its reward is received.
void WalfareCenterQQminiManager::UpdateCenterTabList() {
    m_CenterTabList.clear();
    for (const auto& [id, row] : m_CenterItemDic) {
        const auto task = taskDataDic.find(row->TaskID);
        if (task == taskDataDic.end()) continue;
        const int status = task->second.rewardgetstatus();
        if (row->IsDefaultShow == 1) {
            if (row->SpecialTreatment == 1 && status == md::REWARD_STATUS_DISABLE) continue;
            m_CenterTabList.push_back(row);
        } else if (row->IsDefaultShow == 0 && status != md::REWARD_STATUS_RECEIVED) {
            m_CenterTabList.push_back(row);
        }
        // Runs for rows left out just above too: a row with `IsDefaultShow` 0 whose reward was
        // just received loses its tab and has its dot set to 0 in the same pass.
        UpdateRedTabList(id, task->second);
    }
    m_CenterTabList = SortTabList();
}

std::vector<const Configs::QQSmallGamesItem*> WalfareCenterQQminiManager::SortTabList() const {
    std::vector<const Configs::QQSmallGamesItem*> sorted = m_CenterTabList;
    // Stable, so rows A, B, C with `Sort` 2, 1, 2 come out as B, A, C.
    std::ranges::stable_sort(sorted, {}, &Configs::QQSmallGamesItem::Sort);
    return sorted;
}

void WalfareCenterQQminiManager::UpdateRedTabList(int id, const md::TaskData& task) {
    const std::string dot = RedDotIdOf(static_cast<QQPanelType>(id));
    // A row of a type without a panel has no dot to set.
    if (!dot.empty()) RedDotManager::setRedDotCount(dot, task.rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED ? 1 : 0);
}

void WalfareCenterQQminiManager::SendToGetTaskReward(int64_t taskId) {
    // Passing true makes the window go back to the share panel when the new list arrives.
    ClaimChannelTask(taskId, [this] { SendToGetTaskListDataReq(true); });
}

QQCommonPanelData::QQCommonPanelData(const Configs::QQSmallGamesItem& row)
    : panelDataCfg(&row), panelTaskCfg(Configs::TaskList().Find(row.TaskID)) {}

QQPanelType QQCommonPanelData::GetPanelType() const { return static_cast<QQPanelType>(panelDataCfg->ID); }
const std::string& QQCommonPanelData::GetTital() const { return panelDataCfg->Title; }
const std::string& QQCommonPanelData::GetDesc1() const { return panelDataCfg->Text1; }
const std::string& QQCommonPanelData::GetDesc2() const { return panelDataCfg->Text2; }
const std::string& QQCommonPanelData::GetDesc3() const { return panelDataCfg->Text3; }
const std::string& QQCommonPanelData::GetPicPath() const { return panelDataCfg->Pic; }
// A task the task table lacks still answers with the id its panel row names.
int QQCommonPanelData::GetTaskID() const { return panelTaskCfg ? panelTaskCfg->Id : panelDataCfg->TaskID; }

std::vector<PropData> QQCommonPanelData::GetTaskReward() const {
    if (!panelTaskCfg || panelTaskCfg->TaskRewards.empty()) return {};
    return PropHelper::GetPropDatasWithCfgs(panelTaskCfg->TaskRewards);
}

// Looked up afresh, so a panel made before the first reply needs no update of its own; until then
// it shows the trigger button.
int QQCommonPanelData::Status() const {
    const auto& states = WalfareCenterQQminiManager::Instance().GetTaskDataDic();
    const auto found = states.find(GetTaskID());
    return found == states.end() ? md::REWARD_STATUS_DISABLE : found->second.rewardgetstatus();  // none yet: not begun
}

std::string QQCommonPanelData::GetTriggerBtnText() const {
    // Indexed by row `ID`, so the order must match `QQPanelType`, with a blank for 0. `ID` 3 gives
    // "分享"; 0 or 6 gives an empty text, and the panel then leaves its label alone.
    constexpr const char* kLabels[] = {"", "添加桌面", "添加彩签", "分享", "添加频道", "领取"};
    const int id = panelDataCfg->ID;
    return id >= 1 && id < std::ssize(kLabels) ? kLabels[id] : "";
}

}  // namespace wk
