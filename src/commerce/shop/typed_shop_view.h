#pragma once

#include <memory>
#include <vector>

#include "commerce/shop/goods_cell.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A good of a feature's shop: item, limit, price, and its buy button or why it cannot be bought.
class ArenaShopListItem : public ListItem, protected GoodsCell {
public:
    ArenaShopListItem();
    void SetItemData(const std::shared_ptr<ShopGoodsBaseData>& goods, int index);
    void RefreshItemNode(const PropData& item);
    void RefreshItemName();
    void RefreshLimiteNumLabel();
    void RefreshBuyState(bool soldOut);
    void RefreshSpecialLimitBuy(bool limited);
    void OnClickBuyBtn();

private:
    /// The good shown.
    std::shared_ptr<ShopGoodsBaseData> goodsData;
};

/// A feature's exchange shop: the goods of one typed shop in a grid of goods cells, the title bar showing the
/// feature's currencies while it is open and the lobby's again once it closes.
class TypedShopView : public UIWindowBase {
protected:
    /// The typed shop whose goods are sold here.
    virtual int ShopType() const = 0;
    /// Switches the title bar to the currencies the goods are priced in.
    virtual void ShowCurrencies() = 0;
    /// Whether every purchase reply of the game fetches the goods again (the quantity picker's purchases too).
    virtual bool RefetchOnShoppingReply() const { return true; }
    /// Whether a redraw leaves the goods where the player scrolled them.
    virtual bool KeepsListPlace() const { return false; }

public:
    void OnLoadComplete() override;
    void OnShow() override { FetchAndRefresh(); }
    void OnDestroy() override;

    Task<> FetchAndRefresh();
    void RefreshPanel();
    void RefreshGoodsList();
    void OnGetGoodsItemByIndex(ArenaShopListItem& cell, int index);
    void OnClickCloseBtn() { CloseSelf(); }
    void OnShopView() { CloseSelf(); }
    void OnShopPurchaseSuccCallback() { RefreshPanel(); }
    void OnOvernightCallback() { RefreshPanel(); }

protected:
    std::vector<std::shared_ptr<ShopGoodsBaseData>> goodsData;
    CellList<ArenaShopListItem> goodsList{this, "content/listContent/listScroll"};
};

}  // namespace wk
