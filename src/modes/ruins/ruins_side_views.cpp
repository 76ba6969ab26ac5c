#include "modes/ruins/ruins_side_views.h"

#include "lobby/tasks/task_manager.h"
#include "modes/leaderboard/leader_board_manager.h"

namespace wk {
namespace {

constexpr auto kRuinTasks = md::TASK_SYSTEM_TYPE_RUIN;
constexpr auto kBoard = md::LB_TYPE_RANK_RUIN_INSTANCE;

}  // namespace

void RuinsRewardItem::OnInit() {
    BindClick("rectBtns/btnGet", [this] { OnClickBtnGetReward(); });
}

void RuinsRewardItem::SetItemData(const TaskPtr& task, int /*index*/) {
    taskData = task;
    if (!task) return;
    RefreshTaskDesc(task->GetTaskDesc());
    RefreshReward();
    RefreshRewardStatus();
}

// The strip fills and keeps its own item cells (ListViewUpdateFunc, itemsDic).
void RuinsRewardItem::RefreshReward() {
    rewardList = taskData->GetRewardList();
    rewardsListView->Show(rewardList);
}

void RuinsRewardItem::RefreshTaskDesc(const std::string& text) { SetText("textTitle", text); }

void RuinsRewardItem::RefreshRewardStatus() {
    const bool claimable = taskData->IsCanReceveiReward();
    const bool claimed = taskData->IsHaveReceivedReward();
    SetActive("rectBtns/btnGet", claimable);
    SetActive("rectBtns/rectFinished", claimed);
    SetActive("rectBtns/rectNoFinish", !claimable && !claimed);
}

Task<> RuinsRewardItem::OnClickBtnGetReward() {
    if (!taskData) co_return;
    TaskManager& tasks = TaskManager::Instance();
    // One press takes every claimable task of the row's system, not only this one.
    const md::TASK_SYSTEM_TYPE system = taskData->TaskType();
    co_await tasks.ReqGetTaskRewardListAsync(system, tasks.TaskInfo().GetCanReceiveTaskIDlist(system));
}

// No destroy step of its own: its listener and rows end with it, and the tasks are the task manager's.
void RuinsRewardView::OnLoadComplete() {
    BindClick("btnMask", &RuinsRewardView::CloseSelf);
    Listen(kReceiveTaskRewardSucc, &RuinsRewardView::ReceiveRewardCallBack);
}

void RuinsRewardView::ReceiveRewardCallBack() {
    if (!IsDestroy()) RefreshTaskList();
}

Task<> RuinsRewardView::RefreshPanel() {
    co_await TaskManager::Instance().ReqGetTaskSystemList(kRuinTasks);
    if (!IsDestroy()) RefreshTaskList();
}

// The list fills each row as it is shown (InitList, OnGetTaskItemByIndex).
void RuinsRewardView::RefreshTaskList() {
    taskArr = TaskManager::Instance().TaskInfo().GetTopTaskListByType(kRuinTasks, 0);
    rewardScrollView.Show(taskArr);
    if (!taskArr.empty()) rewardScrollView.ScrollTo(0);
}

void RuinsRankView::OnLoadComplete() {
    BindClick("Bot/btnReturn", &RuinsRankView::CloseSelf);
    ruinsRankPanel->Init(LeaderBoardManager::Instance().getPanelData(kBoard));
}

void RuinsRankView::OnDestroy() { LeaderBoardManager::Instance().getPanelData(kBoard).clearData(); }

}  // namespace wk
