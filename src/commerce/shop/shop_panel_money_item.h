#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commerce/shop/shop_goods_advert.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "net/platform/platform_types.h"
#include "ui/framework/ui_element.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

namespace Configs {
struct ShopConfigItem;
}

/// The shared goods row of the shop: items, price, badges and limits of one goods, and its purchase for every kind of
/// price. A host may set `inWin`, `showLimit`, `jumpToQuickShop` and `goodsTimeOverCB` before `SetData`.
class ShopPanelMoneyItem : public ListItem {
public:
    void SetItemData(const md::ShopGoods& goods) { SetData(goods); }
    virtual void SetData(const md::ShopGoods& goods);
    virtual void OnBtnBuyClick();
    /// Buys `num` units; money goods always buy one.
    void BuyWithNum(int num);
    void SetIsJumpToQuickShop(bool jump) { jumpToQuickShop = jump; }
    void SetItemPosAndSize(const std::vector<ShopPackAdjustTool::Vector>& posList,
                           const std::vector<ShopPackAdjustTool::Vector>& sizeList);
    const std::optional<md::ShopGoods>& Data() const { return data; }
    /// Lets the row report its advert button's next showing again.
    void ClearTrackAdShow() { advert.ClearTrackAdShow(); }

    bool showLimit = true;
    /// The window that hosts the row, by its name, such as "ShopBuyEnergyView".
    std::string inWin;
    /// From how many items the item list scrolls. The rows' item strips lay every item out in view and never scroll,
    /// so nothing reads it.
    int canScrollLimit = 2;
    bool jumpToQuickShop = false;
    /// Runs, in place of a new request for the shop's goods, when a sold-out countdown ends.
    std::function<void()> goodsTimeOverCB;
    int nowPropCount = 0;

    /// A tap on the row itself: a money goods is bought as from its buy button.
    virtual void OnbtnPreviewClick();
    virtual void OnbtnFreeClick();
    virtual void OnbtnAdFreeClick();
    /// Asks before goods 401001 turns diamonds into gold coins, unless the player ticked not to be asked.
    virtual void CheckOpenComfirmTips(Action onBuy);
    void AddTimer();
    /// The row's advert, made on first use.
    PlayVideoParam getVideoParam() { return advert.getVideoParam(data ? &*data : nullptr); }
    void bindRedDot(int goodsId);
    /// Starts the sold-out countdown, whose helper owns the tick each second, so it takes no timer id.
    void RefreshTime();

protected:
    void OnInit() override;
    void OnDestroy() override;
    /// The kind that the free button buys with: the row sends Item, as the server accepts for a price of nothing.
    virtual md::SHOP_BUY_TYPE FreeBuyType() const { return md::SHOP_BUY_TYPE_ITEM; }
    /// Whether a purchase for diamonds asks first: only the gold coins of goods 401001 do.
    virtual bool AsksBeforeSpendingDiamonds() const;
    /// The badge of a money price, from the `Discount` of its recharge row: tenths of the price.
    virtual std::string MoneyDiscountText(float discount) const;
    /// Whether a sold-out goods keeps the control of its price beside the sold-out mark.
    virtual bool KeepsPriceWhenSoldOut() const { return false; }
    /// The sold-out mark, or the countdown until the goods is on sale again.
    virtual void ShowSoldOut();

    /// The goods shown; its id (`goodsId`) is read from here, and counts once `cfg` has been found for it.
    std::optional<md::ShopGoods> data;
    md::ShopPrice price;
    int priceCount = 0;
    const Configs::ShopConfigItem* cfg = nullptr;

private:
    /// False when the goods cannot be shown: the row is then hidden.
    bool ShowPriceControl();
    bool ShowBadges();
    void ShowLimit();
    void ShowItems();
    void CloseHostWindow() const;

    Child<CostItem> costItem{this, "hor/btnBuy/costBuy"};
    /// Its first cell is the hidden template, propitemTemplate; the cells made from it are its propItems
    /// (rewardItemViewList).
    Child<PropStrip> rectScroll{this, "rectScroll"};
    std::vector<PropDataBase> propItemDataList;
    int timerId = 0;
    std::string redId;
    ShopGoodsAdvert advert;  // its alreadyTrackAdShow and curVideoParam
};

}  // namespace wk
