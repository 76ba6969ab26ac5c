#pragma once

#include "commerce/shop/shop_panel_money_item.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "ui/framework/cell_list.h"

// The recharge page of the shop tab: a grid of goods tiles for each currency.

namespace wk {

/// A goods tile of the recharge page. Unlike the goods row it shows the amount in large, takes free goods as free,
/// and asks before any diamond purchase. Its price area (buyInfo) is the buy button. Its item strip shows the currency
/// it gives, as the tiles have no picture of each pack to stand there instead.
class ShopMoneyItem : public ShopPanelMoneyItem {
public:
    void SetData(const md::ShopGoods& goods) override;

private:
    // The tile itself is no button (no btnPreview), so an item price of nothing is offered on the free button rather
    // than left bare.
    md::SHOP_BUY_TYPE FreeBuyType() const override { return md::SHOP_BUY_TYPE_FREE; }
    bool AsksBeforeSpendingDiamonds() const override { return true; }
};

/// The tiles of one currency's shop index, kept current by the shop's replies and the paid orders.
class CoinRechargeShopItem : public ListItem {
public:
    /// Whether the section shows: the store holds the index's goods.
    bool RefreshAll() { return RefreshMoneyItems(); }
    bool RefreshMoneyItems();
    int Id() const { return id; }

    void OnInit() override;
    /// Whether a refill that finds no goods hides the section.
    virtual bool HidesWhenEmpty() const { return true; }
    virtual void OnBuyed(int goodsId);
    void GetShopGoodsListReq(int goodsId) const;

    void OnPurchaseSuccessHandle(const md::NoticePurchaseSuccess& notice) const;
    void GetShopGoodsListReqByRechargeId(int rechargeId) const;

protected:
    /// A section serves one currency's shop index for its whole life, so the id comes with the class, not with `Init`.
    explicit CoinRechargeShopItem(int shopIndex) : id(shopIndex) {}

private:
    CellList<ShopMoneyItem> shopMoneyItems{this, "RechargeShopItem/Content/grid"};
    int id;
};

class CoinShopItem : public CoinRechargeShopItem {
public:
    CoinShopItem() : CoinRechargeShopItem(ToInt(ShopEnum::CoinRechargeShopId::GoldCoin)) {}
};

/// Diamonds are asked for again after each purchase, for the bonuses that a purchase ends.
class DiamondShopItem : public CoinRechargeShopItem {
public:
    DiamondShopItem() : CoinRechargeShopItem(ToInt(ShopEnum::CoinRechargeShopId::Diamond)) {}

    void OnBuyed(int goodsId) override;
};

/// Fire coins refresh after every paid order. Each currency is a section of its own, so the shop indexes 511 to 513
/// need no list (moneyPageIds) nor tables of grids of their own (rectsDic, moneyItemsDic, moneyItemsRootDic,
/// moneyItemTemplateDic).
class FireCoinShopItem : public CoinRechargeShopItem {
public:
    FireCoinShopItem() : CoinRechargeShopItem(ToInt(ShopEnum::CoinRechargeShopId::FireCoin)) {}

private:
    void OnInit() override;
    /// The panel alone decides whether the fire coins show: an empty page leaves the section as it stands.
    bool HidesWhenEmpty() const override { return false; }
};

}  // namespace wk
