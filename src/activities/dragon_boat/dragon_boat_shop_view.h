#pragma once

#include "commerce/shop/goods_cell.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"
#include "lobby/timed_events/event_window.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

class DragonBoatShopGoodsData;

/// A goods of the festival exchange: what it gives, its price and limit, and the wish to hear when it can be had.
class DragonBoatShopItem : public ListItem, protected GoodsCell {
public:
    DragonBoatShopItem();
    void SetItemData(const ShopGoodsPtr& record, int index);
    void RefreshItemNode(const PropData* sold);
    /// The goods' first price: the shared price fill takes it from the goods, and shows nothing without one.
    void RefreshCurrencyContentAsync(ShopGoodsBaseData& goods) { FillPrice(*this, goods); }
    void RefreshBuyState(bool isSoldOut) { FillSoldOut(*this, isSoldOut); }
    void RefreshIsRemindToggle(bool isOn);
    void RefreshIsCanExchange(bool canExchange);
    void RefreshLimiteNumLabel(const std::string& text);
    Task<> OnClickBuyBtn();
    void OnExchangeToggleValueChange(bool isOn);

protected:
    void OnInit() override;

private:
    std::shared_ptr<DragonBoatShopGoodsData> goodsData;
};

/// The festival exchange: its goods, the festival's countdown and the player's festival currency.
class DragonBoatShopView : public EventWindow {
public:
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> RefreshPanelAsync();
    void RefreshGoodsList();
    void RefreshTimeLabel(int64_t endTime);
    void SetActTimeText();
    void RefreshRemainNum();
    void RefreshActDes(const std::string& text);
    /// Listens for the end of the shop icon's time itself, so it is handed no function.
    void OnIconTimeEnd();
    void OnShopView() { CloseSelf(); }
    void OnShopPurchaseSuccCallback() { RefreshPanelAsync(); }
    void OnOvernightCallback() { RefreshPanelAsync(); }
    void OnClickCloseBtn() { CloseSelf(); }

private:
    /// A cell for each goods of the shop (its OnGetGoodsItemByIndex), reused as the list scrolls.
    CellList<DragonBoatShopItem> goodsList{this, "content/bottom/goodsList"};
    int64_t actEndTime = 0;
    int actTimerId = 0;
};

}  // namespace wk
