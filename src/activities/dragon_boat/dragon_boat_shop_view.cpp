#include "activities/dragon_boat/dragon_boat_shop_view.h"

#include "activities/dragon_boat/dragon_boat_activity_manager.h"
#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_manager.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/util/time_utils.h"
#include "engine/ui/toggle.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

DragonBoatActivityManager& Festival() { return DragonBoatActivityManager::Instance(); }

}  // namespace

// The item cell is cleared for a goods without an item, and the limit is the festival's own text.
DragonBoatShopItem::DragonBoatShopItem()
    : GoodsCell(
          // The price (currencyPropItem) is an item cell of its own.
          {.price = "currencyItemNode", .buy = "buyBtn", .soldOut = "soldOutBg", .priceLook = GoodsPriceLook::Item}) {}

// Its item and price cells are nodes of the row and go with it, so the row has no OnDestroy of its own.
void DragonBoatShopItem::OnInit() {
    Get<Toggle>("exchangeToggle")->SetIsOnWithoutNotify(false);
    BindClick("buyBtn", &DragonBoatShopItem::OnClickBuyBtn);
    BindToggle("exchangeToggle", &DragonBoatShopItem::OnExchangeToggleValueChange);
}

void DragonBoatShopItem::SetItemData(const ShopGoodsPtr& record, int /*index*/) {
    goodsData = std::dynamic_pointer_cast<DragonBoatShopGoodsData>(record);
    if (!goodsData) return;
    RefreshItemNode(goodsData->GetItemData() ? &*goodsData->GetItemData() : nullptr);
    RefreshLimiteNumLabel(goodsData->GetLimiteStr());
    RefreshCurrencyContentAsync(*goodsData);
    RefreshBuyState(goodsData->IsSoldOut());
    RefreshIsRemindToggle(goodsData->IsSetExchangeTipRemind());
    RefreshIsCanExchange(goodsData->IsShowRedDot());
}

// The goods' own item cell (its propItem) on "itemNode".
void DragonBoatShopItem::RefreshItemNode(const PropData* sold) {
    GetWidget<PropItem>("itemNode")->SetData(sold ? sold->propID : 0, sold ? sold->count : 0);
}

void DragonBoatShopItem::RefreshIsRemindToggle(bool isOn) { Get<Toggle>("exchangeToggle")->SetIsOnWithoutNotify(isOn); }

void DragonBoatShopItem::RefreshIsCanExchange(bool canExchange) { SetActive("buyBtn/RedDotItem", canExchange); }

void DragonBoatShopItem::RefreshLimiteNumLabel(const std::string& text) { SetText("limiteText", text); }

/// The server judges the balance; the dot is worked out again either way.
Task<> DragonBoatShopItem::OnClickBuyBtn() {
    if (!goodsData) co_return;
    const auto goods = goodsData;
    co_await ShopManager::Instance().ReqUserShoppingAsync(goods->GoodsId(), 1, md::SHOP_BUY_TYPE_ITEM);
    co_await Festival().UpdateDragonBoatShopRedDotAsync();
}

void DragonBoatShopItem::OnExchangeToggleValueChange(bool isOn) {
    if (!goodsData) return;
    goodsData->SetExchangeTipRemindStorage(isOn);
    Festival().UpdateDragonBoatShopRedDotAsync();
    RefreshIsCanExchange(goodsData->IsShowRedDot());
}

// The listeners and the countdown end with the window, which is all its OnDestroy would do.
void DragonBoatShopView::OnLoadComplete() {
    BindClick("content/bottom/closeBtn", &DragonBoatShopView::OnClickCloseBtn);
    BindClick("bgMask", &DragonBoatShopView::CloseSelf);
    OnIconTimeEnd();
    Listen(kOnShopPucharseReqSucc, &DragonBoatShopView::OnShopPurchaseSuccCallback);
    Listen(kOnOvernight, &DragonBoatShopView::OnOvernightCallback);
    Listen(kOnShopPanelOpen, &DragonBoatShopView::OnShopView);
}

void DragonBoatShopView::OnShow() { RefreshPanelAsync(); }

/// Nothing changes while the festival's record has not come. The goods (goodsArr) and the record (actInfo) are read
/// from the shop and the manager at each refresh, not kept here.
Task<> DragonBoatShopView::RefreshPanelAsync() {
    if (!co_await ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync({kDragonBoatShopType})) co_return;
    if (IsDestroy()) co_return;  // closed while the goods were on their way
    const SysActivityItemInfo* festival = Festival().GetDragonBoatActInfo();
    if (!festival) co_return;
    RefreshGoodsList();
    RefreshTimeLabel(festival->EndTime());
    RefreshRemainNum();
    RefreshActDes(festival->GetActivityDesc());
}

void DragonBoatShopView::RefreshActDes(const std::string& text) { SetText("content/top/actdesLabel", text); }

void DragonBoatShopView::RefreshGoodsList() {
    const auto* goods = ShopManager::Instance().GetShopGoodsListByType(kDragonBoatShopType);
    goodsList.Show(goods ? *goods : ShopData::GoodsList{});
    if (goodsList.Count() > 0) goodsList.ScrollTo(0);
}

void DragonBoatShopView::RefreshTimeLabel(int64_t endTime) {
    if (actTimerId > 0) StopTimer(std::exchange(actTimerId, 0));
    actEndTime = endTime;
    SetActive("content/bottom/timeBg/timeLabel", actEndTime > 0);
    if (actEndTime >= 1) SetActTimeText();
}

/// Starts the countdown that writes the label each second, so it takes no timer id. Past the end the label keeps its
/// last text.
void DragonBoatShopView::SetActTimeText() {
    actTimerId = ShowCountdown(*this, "content/bottom/timeBg/timeLabel", actEndTime, "剩余时间： {0}",
                               TimeUtils::FormatSecondToHHMMSS);
}

void DragonBoatShopView::RefreshRemainNum() {
    SetText("content/bottom/remainNum",
            std::to_string(LobbyPlayerDataManager::Instance().GetItemOwnNums(kDragonBoatZongzi)));
}

/// The window closes once the shop's lobby icon runs out of time.
void DragonBoatShopView::OnIconTimeEnd() { CloseWhenOver(EFuncType::DragonBoatShop); }

}  // namespace wk
