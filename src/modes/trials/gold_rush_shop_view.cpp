#include "modes/trials/gold_rush_shop_view.h"

#include "activities/fishing/fishing_activity_manager.h"
#include "activities/framework/activity_coins.h"
#include "activities/framework/activity_enum.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "core/item/item_events.h"
#include "engine/base/ordered_map.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/activity_task_manager.h"
#include "ui/framework/countdown.h"

namespace wk {
namespace {

constexpr int kGoldBrickJump = 35;
/// The menu lists the fishing activity's page of this entrance.
constexpr int kMenuPage = 10;
constexpr CoinSlot kCoinSlots[] = {{"Win/coinPropItem", "Win/imgCoinBg"}, {"Win/coinPropItem2", "Win/imgCoinBg2"}};

}  // namespace

// No destroy step of its own: the bar, the menu items and the shop cells are nodes of the window and go with it, and
// its listeners end as it hides.
void GoldRushShopView::OnLoadComplete() {
    BindClick("btnMask", &GoldRushShopView::CloseSelf);
    BindClick("Win/btnClose", &GoldRushShopView::CloseSelf);
    // The menu is built but never shown.
    SetActive("Win/menueScrollView", false);
    taskItemsDic.Clear();
    goldBrickItem->SetItem(ToInt(EItemType::FireCoin));
    goldBrickItem->SetJumpHandle(kGoldBrickJump);
}

void GoldRushShopView::OnShow() {
    Listen(kOnGetShopGoodsListRsp, &GoldRushShopView::RefreshAll);
    Listen(kOnUserShoppingRsp, [this](int) {
        RefreshCoins();
        RefreshGoods(false);
    });
    Listen(kOnItemCountChange, [this](int, int) { RefreshCoins(); });
    Listen(kOnActivityTaskRefresh, [this](EFuncType) { RefreshGoods(false); });
    Listen(kOnNoticeTaskDataChange, [this](EFuncType) { RefreshGoods(false); });
    // Goods cells of a task kind redraw their claim state; a second pass for a cycle's last task would draw the same.
    Listen(kOnTaskRewardStatusChange, [this](int) { RefreshGoods(false); });
    Listen(kOnShopPanelOpen, &GoldRushShopView::CloseSelf);
    LobbyShopManager::Instance().GetShopGoodsListReq({shopIndex});
}

void GoldRushShopView::RefreshAll() {
    RefreshMenu();
    RefreshGoods(true);
    // The counters are put out here too: left to the template, they would show counts of no activity.
    RefreshCoins();
    StopTimer(std::exchange(restTimerId, 0));
    restTimerId = ShowEverySecond(*this, "Win/textTime", [this] { return RestTimeText(); });
}

void GoldRushShopView::RefreshMenu() {
    const FishingActivityManager& fishing = FishingActivityManager::Instance();
    actIdList.clear();
    for (const int id : ValueOr(fishing.actPageDic, kMenuPage)) {
        if (fishing.actData && FindValue(*fishing.actData, id)) actIdList.push_back(id);
    }
    menueItemsList.Show(actIdList, [this](ActMenueItem& item, int id) {
        item.onClick = Own<int>(&GoldRushShopView::OnMenuClick);
        item.SetData(id, curSelectActID);
    });
}

void GoldRushShopView::OnMenuClick(int activityId) {
    if (activityId == curSelectActID) return;
    ActTaskItem::alreadyTrackAdShowGoodsID.reset();
    curSelectActID = activityId;
    for (const auto& item : menueItemsList.Cells()) {
        if (item->ItemId() > 0) item->RefreshUI(curSelectActID);
    }
    RefreshGoods(true);
}

void GoldRushShopView::RefreshGoods(bool toTop) {
    goodsDatas = LobbyShopManager::Instance().GetAllGoodsByShopIndex(shopIndex, true).value_or(ShopGoodsList{});
    taskItemsDic.Show(goodsDatas, [](ActTaskItem& cell, const md::ShopGoods& goods) { cell.SetData(goods); });
    if (toTop && !goodsDatas.empty()) taskItemsDic.ScrollTo(0);
}

// The counters read "0" when none are left, as the other activity windows' do.
void GoldRushShopView::RefreshCoins() { ShowActivityCoins(*this, kCoinSlots, coinShowDic, curSelectActID); }

std::string GoldRushShopView::RestTimeText() const {
    const FishingActivityManager& fishing = FishingActivityManager::Instance();
    const bool listed = fishing.actData && FindValue(*fishing.actData, curSelectActID);
    return listed ? "剩余时间: " + fishing.GetRestTimeStr(curSelectActID) : std::string();
}

}  // namespace wk
