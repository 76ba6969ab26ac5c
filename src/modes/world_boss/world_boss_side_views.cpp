#include "modes/world_boss/world_boss_side_views.h"

#include "commerce/shop/shop_enum.h"
#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_manager.h"
#include "config/tables/activity.h"
#include "core/app_events.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/activity_task_manager.h"
#include "lobby/tasks/task_manager.h"
#include "modes/world_boss/world_boss_manager.h"

namespace wk {
namespace {

constexpr int kShopType = ToInt(ShopEnum::ShopType::WorldBossShop);
/// The activity whose tasks one press claims.
constexpr int kTaskActivity = 1401;

WorldBossManager& Manager() { return WorldBossManager::Instance(); }

}  // namespace

void WorldBossShopView::OnLoadComplete() {
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    BindClick("content/Bot/btnReturn", &WorldBossShopView::CloseSelf);
    Listen(kOnShopPucharseReqSucc, &WorldBossShopView::RefreshPanel);
    Listen(kOnUserShoppingRsp, [this](int) { FetchAndRefresh(); });
    Listen(kOnOvernight, &WorldBossShopView::RefreshPanel);
    Listen(kOnShopPanelOpen, &WorldBossShopView::CloseSelf);
}

void WorldBossShopView::OnDestroy() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle); }

Task<> WorldBossShopView::FetchAndRefresh() {
    co_await ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync({kShopType});
    RefreshPanel();
}

void WorldBossShopView::RefreshPanel() {
    const auto* goods = ShopManager::Instance().GetShopGoodsListByType(kShopType);
    if (IsDestroy() || !goods) return;
    Manager().ChangeCostCurrency();
    goods_.assign(goods->begin(), goods->end());
    goodsList.Show(goods_, [](ArenaShopListItem& cell, const std::shared_ptr<ShopGoodsBaseData>& each) {
        cell.SetItemData(each, cell.Index());
    });
    if (!goods_.empty()) goodsList.ScrollTo(0);
}

void WorldBossTaskView::OnLoadComplete() {
    BindClick("btnMask", &WorldBossTaskView::CloseSelf);
    BindClick("Win/btnClose", &WorldBossTaskView::CloseSelf);
    SetActive("Win/menueScrollView", false);
    taskListView.Clear();
}

void WorldBossTaskView::OnShow() {
    // Heard from show to hide only.
    const auto onTasks = [this](EFuncType function) {
        if (function != EFuncType::WorldBoss) return;
        if (!std::exchange(refreshedAll, true)) return RefreshAll();
        RefreshList(false);
    };
    Listen(kOnActivityTaskRefresh, onTasks);
    Listen(kOnNoticeTaskDataChange, onTasks);
    Listen(kOnOvernight, &WorldBossTaskView::RefreshAll);
    Listen(kOnShopPanelOpen, &WorldBossTaskView::CloseSelf);
    Listen(kReceiveTaskRewardSucc, [] { Manager().GetActivityTaskReq(); });
    Manager().GetActivityTaskReq();
}

void WorldBossTaskView::RefreshAll() {
    refreshedAll = true;
    RefreshDesc();
    RefreshList(true);
}

void WorldBossTaskView::RefreshDesc() {
    const int activity = ActivityTaskManager::Instance().taskActicityData().activityid();
    const auto* row = Configs::Activity().Find(activity);
    SetText("Win/textDesc", row && !row->TipsText.empty() ? "活动内容: " + row->TipsText : std::string());
}

void WorldBossTaskView::RefreshList(bool toTop) {
    taskDatas = Manager().GetNowShowTaskItem();
    taskListView.Show(taskDatas, [](ActTaskItem& row, const md::TaskData& task) {
        row.SetData(task);
        row.SetOnBtnGetClick([] { WorldBossManager::Instance().ReceiveTaskReward(kTaskActivity); });
    });
    if (toTop && !taskDatas.empty()) taskListView.ScrollTo(0);
}

}  // namespace wk
