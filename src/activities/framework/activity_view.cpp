#include "activities/framework/activity_view.h"

#include "activities/framework/lobby_acticity_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/activity.h"
#include "config/tables/task_list.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/util/time_utils.h"
#include "lobby/tasks/activity_task_manager.h"
#include "net/login/server_manager.h"

namespace wk {
namespace {

using Kind = ActivityEnum::IActivityRowKind;

LobbyActicityManager& Activities() { return LobbyActicityManager::Instance(); }

bool IsKind(const Configs::ActivityItem* row, Kind kind) { return row && row->ActivityType == kind; }

/// The goods of a shop activity's page, as the lobby's shop holds them.
std::vector<md::ShopGoods> GoodsOf(const Configs::ActivityItem& row) {
    return LobbyShopManager::Instance().GetAllGoodsByShopIndex(row.ShopIdex, false).value_or(ShopGoodsList{});
}

}  // namespace

void ActivityView::OnInit(const Args& args) {
    if (args.empty()) return;
    if (const int* page = args.Find<int>(0)) {
        actPageId = *page;
    } else {
        Log::LogError("ActivityView: the page argument is not a number");
    }
}

void ActivityView::OnLoadComplete() {
    BindClick("btnMask", &ActivityView::CloseSelf);
    BindClick("Win/btnClose", &ActivityView::CloseSelf);
}

// A listener added here ends as the window hides (its OnHide); the tabs and rows go with the window (its OnDestroy).
void ActivityView::OnShow() {
    Listen(kOnActivityListRefersh, [this](EFuncType function) { OnActivityEvent(function, true); });
    Listen(kOnActivityTaskRefresh, [this](EFuncType function) { OnActivityEvent(function, false); });
    Listen(kOnNoticeTaskDataChange, [this](EFuncType function) { OnActivityEvent(function, false); });
    Listen(kOnGetShopGoodsListRsp, &ActivityView::RedrawAll);
    Listen(kOnUserShoppingRsp, [this](int) { RefreshList(false); });
    Listen(kOnTaskRewardStatusChange, &ActivityView::OnTaskRewardStatusChange);
    if (const auto* page = Configs::Activity().Find(actPageId)) SetText("Win/titleBg/textTitle", page->PageName);
    Activities().GetActivityListReq();
}

void ActivityView::OnActivityEvent(EFuncType function, bool wholePage) {
    if (function != EFuncType::Activity) return;
    if (wholePage) {
        RefreshPage(true);
    } else {
        RefreshList(false);
    }
}

std::vector<int> ActivityView::ListedIds() const {
    std::vector<int> ids;
    for (const int id : Activities().PageIds(actPageId)) {
        if (Activities().FindActivity(id)) ids.push_back(id);
    }
    return ids;
}

void ActivityView::Select(int activityId) {
    curSelectActID = activityId;
    curSelectActCfg = Configs::Activity().Find(activityId);
}

void ActivityView::RefreshPage(bool reset) {
    actIdList = ListedIds();
    if (reset && !actIdList.empty()) Select(actIdList.front());
    std::vector<int> taskIds;
    std::vector<int> shopPages;
    for (const int id : actIdList) {
        const auto* row = Configs::Activity().Find(id);
        if (IsKind(row, Kind::TaskActivity)) taskIds.push_back(id);
        if (IsKind(row, Kind::ShopActivity)) shopPages.push_back(row->ShopIdex);
    }
    Activities().GetActivityTaskReq(taskIds);
    if (!reset) return;
    // The goods' reply redraws the page; without goods to ask for, it is drawn now.
    if (shopPages.empty()) {
        RedrawAll();
    } else {
        LobbyShopManager::Instance().GetShopGoodsListReq(shopPages);
    }
}

void ActivityView::RedrawAll() {
    RefreshTabs();
    RefreshDesc();
    RefreshList(true);
}

void ActivityView::RefreshTabs() {
    actIdList = ListedIds();
    menueItemsList.Show(actIdList, [this](ActMenueItem& tab, int id) {
        // The action a tab's Init takes; the cells are bound by the list, so it is handed over with each fill.
        tab.onClick = {this, &ActivityView::OnMenuClick};
        tab.SetData(id, curSelectActID);
    });
}

void ActivityView::OnMenuClick(int activityId) {
    if (activityId == curSelectActID) return;
    ActTaskItem::alreadyTrackAdShowGoodsID.reset();
    Select(activityId);
    if (activityId > 0) {
        for (const Ref<ActMenueItem>& tab : menueItemsList.Cells()) tab->RefreshUI(activityId);
    }
    RefreshDesc();
    RefreshList(true);
}

void ActivityView::RefreshDesc() {
    std::string desc = "活动内容: ";
    std::string time = "活动时间: ";
    if (!actIdList.empty() && curSelectActCfg) desc += curSelectActCfg->TipsText;
    if (const md::SysActivityItem* item = Activities().FindActivity(curSelectActID)) {
        const int64_t end = item->enableendtime();
        time = end == 0 ? time + "永久"
                        : "剩余时间： " + TimeUtils::FormatSecondToDDHHMMSS(end - ServerManager::ServerTime());
    }
    SetText("Win/textDesc", desc);
    SetText("Win/textTime", time);
}

void ActivityView::RefreshList(bool toTop) {
    if (!curSelectActCfg) {
        // A chosen activity without a row has nothing to list, and the rows of the one before must not stay.
        taskListView.Clear();
        return;
    }
    // Show sets the count and redraws the cells in view at once (the list's UpdateData).
    if (IsKind(curSelectActCfg, Kind::TaskActivity)) {
        std::vector<md::TaskData> tasks;
        if (const auto* stored = Activities().FindTasks(curSelectActID)) {
            for (const auto& [id, task] : *stored) tasks.push_back(task);
        }
        taskListView.Show(tasks, [](ActTaskItem& row, const md::TaskData& task) { row.SetData(task); });
    } else {
        taskListView.Show(GoodsOf(*curSelectActCfg),
                          [](ActTaskItem& row, const md::ShopGoods& goods) { row.SetData(goods); });
    }
    if (toTop && taskListView.Count() > 0) taskListView.ScrollTo(0);
}

void ActivityView::OnTaskRewardStatusChange(int taskId) {
    RefreshList(false);
    // A task that ends its chain needs no second redraw: nothing has changed since the first.
    const auto* row = Configs::TaskList().Find(taskId);
    if (row && row->CycleListId != 0) RefreshPage(false);
}

}  // namespace wk
