#include "activities/boardgame/monopoly_side_views.h"

#include "activities/framework/activity_coins.h"
#include "activities/framework/activity_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/activity.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/log/log.h"
#include "engine/base/error.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/task_manager.h"
#include "modes/leaderboard/leader_board_base_panel.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

using Type = ActivityEnum::ISpecialActivityType;

MonopolyManager& Manager() { return MonopolyManager::Instance(); }

}  // namespace

MonopolyShopView::MonopolyShopView()
    : ActivityShopTaskView({.function = EFuncType::Monopoly,
                            .part = [](Kind kind) { return Manager().GetMonopolyActivityInfoByType(kind); },
                            .reload = [] { Manager().ReqGetMonopolyActivityInfoAsync(); }}) {}

/// A step of zero fills nothing rather than dividing by it.
void MonopolyScoreItemView::SetItemData(const TaskPtr& task, int /*index*/) {
    taskData = task;
    if (!task) return;
    const TaskPtr& last = taskLastData;
    SetText("textTitle", task->GetTaskDesc());
    // Its RefreshRewardList: the strip's cells under propContent are its itemViewList. An empty list clears the strip,
    // so that a reused row shows no other milestone's rewards.
    GetWidget<PropStrip>("rewardList")->Show(task->GetRewardList());
    int most = task->TotalProgress();
    int value = task->CurProgress();
    if (last) {
        most -= last->TotalProgress();
        value = std::max(value - last->TotalProgress(), 0);
    }
    SetText("progressBarContent/progressText", Format("{0}/{1}", value, most));
    SetFill("progressBarContent/progressBg/progressBar", most > 0 ? static_cast<double>(value) / most : 0);
    // Its RefreshRewardStatu.
    const bool current = task->IsTaskOnProcess() && task->m_CurProcessTaskId == task->TaskId();
    SetActive("selectBtn", current);
    SetActive("receivedBtn", !current && task->IsTaskComplete());
}

/// An id that is not a number is logged and read as 0, which has no tasks.
void MonopolyScoreView::OnInit(const Args& args) {
    try {
        curActId = args.Get<int>(0);
    } catch (const Error& error) {
        Log::LogError("{0}", error.what());
        curActId = 0;
    }
}

/// Its AddEvent; the window's end is its RemoveEvent.
void MonopolyScoreView::OnLoadComplete() {
    BindClick("maskBg", &MonopolyScoreView::CloseSelf);
    BindClick("bg/CloseBtn", &MonopolyScoreView::CloseSelf);
    // The shop panel closes the board window under this one; left open, the score would float over the shop.
    Listen(kOnShopPanelOpen, &MonopolyScoreView::CloseSelf);
}

void MonopolyScoreView::OnShow() { RefreshPanel(); }

/// The row before the current one leads the list.
void MonopolyScoreView::RefreshPanel() {
    SetText("bg/score_text", Format("当前积分:{0}", Manager().GetMonopolyScoreNum()));
    SplitTask();
    RefreshTaskList();
}

void MonopolyScoreView::RefreshTaskList() {
    if (taskArr.empty()) {
        listScroll.Show(0, [](MonopolyScoreItemView&, int) {});
        listScroll_loop.Show(0, [](MonopolyScoreItemView&, int) {});
        return;
    }
    checkTask();
    listScroll.Show(static_cast<int>(taskArr.size()),
                    [this](MonopolyScoreItemView& row, int index) { OnGetTaskItemByIndex(row, index); });
    listScroll.ScrollTo(std::max(curTaskIndex - 2, 0));
    RefreshLoopTask();
}

/// Only the first loop task shows.
void MonopolyScoreView::RefreshLoopTask() {
    listScroll_loop.Show(std::min<int>(static_cast<int>(taskLoopArr.size()), 1),
                         [this](MonopolyScoreItemView& row, int index) { OnGetTaskLoopItemByIndex(row, index); });
}

void MonopolyScoreView::OnGetTaskItemByIndex(MonopolyScoreItemView& row, int index) {
    if (index < 0 || index >= std::ssize(taskArr) || !taskArr[index]) return;
    row.SetItemLastData(nullptr);
    if (index >= 1) row.SetItemLastData(taskArr[index - 1]);
    row.SetItemData(taskArr[index], index);
}

void MonopolyScoreView::OnGetTaskLoopItemByIndex(MonopolyScoreItemView& row, int index) {
    if (index < 0 || index >= std::ssize(taskLoopArr) || !taskLoopArr[index]) return;
    row.SetItemLastData(nullptr);
    row.SetItemData(taskLoopArr[index], index);
}

void MonopolyScoreView::SplitTask() {
    taskArr = TaskManager::Instance().TaskInfo().GetTaskListByActivityId(curActId);
    taskLoopArr.clear();
    for (const TaskPtr& task : taskArr) {
        if (task->GetActiveIsLoop()) taskLoopArr.push_back(task);
    }
    std::erase_if(taskArr, [](const TaskPtr& task) { return task->GetActiveIsLoop(); });
}

/// The first milestone in progress is the current one, marked on the shared task record; else the first loop task.
void MonopolyScoreView::checkTask() {
    curTaskIndex = 0;
    TaskPtr current;
    for (const TaskPtr& task : taskArr) {
        ++curTaskIndex;
        if (task->IsTaskOnProcess()) {
            current = task;
            break;
        }
    }
    if (!current) {
        const auto loop = std::ranges::find_if(taskLoopArr, &TaskSingleData::IsTaskOnProcess);
        if (loop != taskLoopArr.end()) current = *loop;
    }
    curTaskData = current;
    curTaskId = current ? current->TaskId() : 0;
    if (current) current->m_CurProcessTaskId = curTaskId;
}

// Its textAllScore, its coin slots (imgCoinBg with coinPropItem, to imgCoinBg3 with coinPropItem3) and its list
// taskScrollView are the shared exchange template's "Win/textScore", "Win/Coins/coin1" to "coin3" and "Win/scroll".
int MonopolyExchangeView::NowScore() const { return Manager().GetMonopolyScoreNum(); }

std::string MonopolyExchangeView::RestTimeText() const {
    const SysActivityItemInfo* part = Manager().GetMonopolyActivityInfoById(curActId);
    return part ? part->GetActivityEndTime() : "";
}

void MonopolyScoreRankView::OnLoadComplete() {
    ActivityRankView::OnLoadComplete();
    // The shop panel closes the board window under this one; left open, the rank would float over the shop.
    Listen(kOnShopPanelOpen, &MonopolyScoreRankView::CloseSelf);
}

/// Each show empties the boards' rows before asking for them again.
void MonopolyScoreRankView::OnShow() {
    Manager().ClearRankData();
    ActivityRankView::OnShow();
}

std::vector<ActivityRankTab> MonopolyScoreRankView::tabNameData() const { return {{"总积分", "总积分排行", "总积分"}}; }

std::vector<int> MonopolyScoreRankView::RankIds() const {
    return ActivityManager::Instance().GetRankIdList(ToInt(EFuncType::Monopoly));
}

void MonopolyScoreRankView::RequestRanks() const {
    if (RankIds().empty()) return Log::LogInfo("大富翁排行无数据");
    ActivityRankView::RequestRanks();
}

void MonopolyScoreRankView::OnClickRewardPreviewBtn() {
    // Before a band of the total board is found the list opens empty.
    UIManager::OpenWindow(WindowModel::MonopolyRankRewardView,
                          {Manager().GetRankRewardList().value_or(std::vector<MazeRankRewardData>{})});
}

}  // namespace wk
