#include "activities/lottery/smash_gold_eggs_shop_view.h"

#include "activities/lottery/smash_gold_eggs_manager.h"
#include "commerce/shop/shop_events.h"
#include "core/app_events.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/activity_task_manager.h"

namespace wk {

// The listeners and the rows end with the window, which is all its OnDestroy would do.
void SmashGoldEggsShopView::OnLoadComplete() {
    BindClick("content/btnClose", [this] { CloseSelf(); });
    BindClick("btnMask", [this] { CloseSelf(); });
    Listen(kOnShopPucharseReqSucc, &SmashGoldEggsShopView::Refresh);
    Listen(kOnOvernight, &SmashGoldEggsShopView::Refresh);
    Listen(kOnGetShopGoodsListRsp, &SmashGoldEggsShopView::Refresh);
    Listen(kOnActivityTaskRefresh, [this](EFuncType function) {
        if (function == EFuncType::SmashingGoldenEggs) Refresh();
    });
    // A purchase changes the limits: the goods are fetched again.
    Listen(kOnUserShoppingRsp, [](int) { SmashGoldEggsManager::Instance().GetActivityListAllReq(); });
    Listen(kOnShopPanelOpen, [this] { CloseSelf(); });
    taskListView.Clear();
}

void SmashGoldEggsShopView::OnShow() { SmashGoldEggsManager::Instance().GetActivityListAllReq(); }

/// An empty goods list leaves the rows as they were.
void SmashGoldEggsShopView::Refresh() {
    SmashGoldEggsManager::ChangeCostCurrency(EFuncType::SmashingGoldenEggs);
    const auto& goods = SmashGoldEggsManager::Instance().ShopGoodsList();  // the manager's shopGoodsList
    if (goods.empty()) return;
    taskListView.Show(goods, [](ActTaskItem& row, const md::ShopGoods& good) {
        row.needShowLimitInTitle = true;
        row.SetData(good);
    });
}

}  // namespace wk
