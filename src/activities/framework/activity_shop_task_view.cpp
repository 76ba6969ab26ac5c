#include "activities/framework/activity_shop_task_view.h"

#include "activities/fishing/fishing_shop_view.h"
#include "activities/framework/activity_coins.h"
#include "activities/framework/sys_activity_item_info.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/task_list.h"
#include "core/log/log.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/activity_task_manager.h"
#include "lobby/tasks/task_manager.h"
#include "ui/framework/countdown.h"

namespace wk {

void ActivityShopTaskView::OnInit(const Args& args) {
    if (const auto* type = args.empty() ? nullptr : args.Find<Kind>(0)) {
        curSelectActType = *type;
    } else if (const int* number = args.empty() ? nullptr : args.Find<int>(0)) {
        curSelectActType = static_cast<Kind>(*number);
    } else {
        Log::LogError("ActivityShopTaskView: the first argument is not a part's kind");
    }
}

/// Both bars are made; only the shop shows them.
void ActivityShopTaskView::OnLoadComplete() {
    BindClick("btnMask", &ActivityShopTaskView::CloseSelf);
    BindClick("Win/btnClose", &ActivityShopTaskView::CloseSelf);
    // Each row is as wide as the list, so a plain column shows them as the across-then-down layout would
    // (HorizontalThenVertical): one to a line.
    taskScrollView.Clear();
    goldItem = GetWidget<PropItemBar>("Win/PropItemBar");
    diamondItem = GetWidget<PropItemBar>("Win/PropItemBar2");
    // Both bars are the window's widgets: their OnDestroy, which ends their item-count listening, runs as it goes.
    ShowShopCurrencyBars(*this, goldItem, diamondItem, curSelectActType == Kind::PurchaseShop);
}

/// The part's title background. The two coin slots stay hidden in every part, as no part of these activities has
/// currencies in a coinShowDic: these templates leave the slots out and nothing here hides them (RefreshCoins).
void ActivityShopTaskView::RefreshTitleAndCoin() {
    for (const Ref<Node>& title : Get("Win/rectTitleBgs")->Children())
        title->SetActive(title->Name() == std::to_string(static_cast<int>(curSelectActType)));
}

/// Its AddEventListener; hiding ends them (RemoveEventListener).
void ActivityShopTaskView::OnShow() {
    Listen(kOnActivityListRefersh, [this](EFuncType function) {
        if (function == source_.function) RefreshAll();
    });
    Listen(kOnActivityTaskRefresh, [this](EFuncType function) {
        if (function == source_.function) RefreshListView(false);
    });
    Listen(kOnNoticeTaskDataChange, [this](EFuncType function) {
        if (function == source_.function) RefreshListView(false);
    });
    Listen(kOnGetShopGoodsListRsp, &ActivityShopTaskView::RefreshAll);
    Listen(kOnUserShoppingRsp, [this](int) { RefreshListView(false); });
    Listen(kOnShopPanelOpen, &ActivityShopTaskView::CloseSelf);
    RefreshTitleAndCoin();
    source_.reload();
}

void ActivityShopTaskView::RefreshAll() {
    activityData = source_.part(curSelectActType);
    RefreshDesc();
    RefreshListView(true);
    if (restTimerId > 0) StopTimer(restTimerId);
    // Each firing is its RefreshRestTime.
    restTimerId = ShowEverySecond(*this, "Win/textTime", [this] { return RestTimeText(); });
}

void ActivityShopTaskView::RefreshListView(bool showTop) {
    if (IsDestroy() || !activityData) return;
    if (curSelectActType == Kind::NormalTask) {
        taskDatas =
            TaskManager::Instance().TaskInfo().GetTaskListWithGroupByActivityId(activityData->ActivityID(), true);
        // Each row as its ItemListViewUpdateFunc fills it: a task with its claim, or a goods with its limit.
        taskScrollView.Show(taskDatas, [this](ActTaskItem& row, const TaskPtr& task) {
            row.needShowLimitInTitle = true;
            row.SetData(*task);
            row.SetOnBtnGetClick(Own<>([this, task] { Claim(task); }));
        });
    } else {
        goodsDatas = LobbyShopManager::Instance()
                         .GetAllGoodsByShopIndex(activityData->GetShopIndex(), true)
                         .value_or(std::vector<md::ShopGoods>{});
        FishingShopView::SortGoods(goodsDatas);
        taskScrollView.Show(goodsDatas, [](ActTaskItem& row, const md::ShopGoods& goods) {
            row.needShowLimitInTitle = true;
            row.SetData(goods);
        });
    }
    if (showTop && taskScrollView.Count() > 0) taskScrollView.ScrollTo(0);
}

/// A repeating task waits for the activity's tasks again before the list is redrawn.
Task<> ActivityShopTaskView::Claim(TaskPtr task) {
    const int64_t id = task->TaskId();
    const bool taken = co_await TaskManager::Instance().ReqGetTaskRewardAsync(task->TaskType(), id);
    const auto* row = Configs::TaskList().Find(static_cast<int>(id));
    if (IsDestroy() || !taken || !row) co_return;
    if (row->CycleListId != 0) {
        if (!activityData) co_return;
        co_await TaskManager::Instance().ReqGetActivityTaskData({activityData->ActivityID()});
    }
    RefreshListView(false);
}

void ActivityShopTaskView::RefreshDesc() {
    SetText("Win/textDesc", "");
    SetText("Win/textTime", "");
    if (!activityData) return;
    if (const std::string desc = activityData->GetActivityDesc(); !desc.empty())
        SetText("Win/textDesc", "活动内容: " + desc);
    RefreshRestTime();
}

void ActivityShopTaskView::RefreshRestTime() { SetText("Win/textTime", RestTimeText()); }

std::string ActivityShopTaskView::RestTimeText() const {
    return activityData ? activityData->GetActivityEndTime() : "";
}

}  // namespace wk
