#include "activities/lottery/smash_gold_eggs_task_view.h"

#include <exception>

#include "activities/framework/activity_coins.h"
#include "activities/lottery/smash_gold_eggs_manager.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/activity_task_manager.h"
#include "lobby/tasks/task_manager.h"
#include "ui/framework/countdown.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr EFuncType funId = EFuncType::SmashingGoldenEggs;
/// The red dot of the activity's tasks.
constexpr const char* redId = kSmashGoldEggsTaskDot;

}  // namespace

void SmashGoldEggsTaskView::OnInit(const Args& args) {
    try {
        curSelectActID = args.Get<int>(0);
    } catch (const std::exception& error) {
        Log::LogError("{0}", error.what());
    }
    if (args.size() > 1) {
        const auto* data = args.Find<LuckyTurntableDataPtr>(1);
        viewData = data ? *data : nullptr;
    }
}

// The rows and the listeners end with the window, which is all its OnDestroy would do.
void SmashGoldEggsTaskView::OnLoadComplete() {
    BindClick("btnMask", [this] { CloseSelf(); });
    BindClick("Win/btnClose", [this] { CloseSelf(); });
    // Hiding the menu hides its item template "Item" with it.
    SetActive("Win/menueScrollView", false);
    taskListView.Clear();
    Listen(kOnActivityTaskRefresh, [this](EFuncType function) {
        if (hearing && function == funId) Redraw(true);
    });
    Listen(kOnNoticeTaskDataChange, [this](EFuncType function) {
        if (hearing && function == funId) Redraw(true);
    });
    Listen(kReceiveTaskRewardSucc, [this] {
        if (!hearing) return;
        ActivityTaskManager::Instance().GetActivityTaskReq(funId, redId);
        Redraw(true);
    });
    if (viewData) {
        // The shared countdown writes what GetRemainTime would, and closes on the tick at which IsOverTime holds.
        ShowCountdown(*this, "Win/textTime", [data = viewData] { return data->GetEndTime(); }, "剩余时间:{0}",
                      TimeUtils::FormatSecondToDDHHMMSS, {.run = [this] { CloseSelf(); }, .atZero = true});
    }
}

void SmashGoldEggsTaskView::OnShow() {
    ActivityTaskManager::Instance().GetActivityTaskReq(funId, redId);
    ShowTitle();
    ShowCurrencies();
}

void SmashGoldEggsTaskView::OnHide() { hearing = false; }

void SmashGoldEggsTaskView::ShowTitle() {
    for (const Ref<Node>& title : Get("Win/rectTitleBgs")->Children())
        title->SetActive(title->Name() == std::to_string(curSelectActID));
}

/// Only a task activity with currencies of its own shows them.
// The two coin displays (coinPropItem, coinPropItem2) and the currencies of each task activity (coinShowDic).
void SmashGoldEggsTaskView::ShowCurrencies() { ShowTaskActivityCoins(*this, curSelectActID); }

/// Any row's claim button claims every finished task of the activity.
void SmashGoldEggsTaskView::Redraw(bool toTop) {
    taskDatas = ActivityTaskManager::Instance().GetNowShowTaskItem(funId);
    ShowClaimAllTasks(
        taskListView, taskDatas,
        [activity = curSelectActID] { ActivityTaskManager::Instance().ReceiveTaskReward(activity); }, toTop);
}

}  // namespace wk
