#pragma once

#include <vector>

#include "commerce/shop/shop_panel_money_item.h"
#include "net/session/reply.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

// The small windows that sell the goods of one shop page in goods rows.

namespace wk {

/// Buys what is missing without leaving the screen. Arguments: the shop page (501 when left out), the goods ids to
/// show in order (all of the page when left out), and whether a shortage inside opens another of these windows.
class ShopQuickBuyPopView : public UIWindowBase {
public:
    // Its OnHide and OnDestroy are the base steps: its listeners end with the show and its rows with the window.
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    /// Shows the goods the store already holds while the fresh list is on its way, rather than an empty window.
    void OnRefresh() override { RefreshAll(); }
    /// Draws the rows; a failure is logged and leaves them as they were.
    void RefreshAll();
    void RefreshMoneyItems();
    /// The store already holds the goods as bought.
    void OnBuyed(int shopId);
    void OnPurchaseResult(bool paid);
    void OnPurchaseSuccess(const md::NoticePurchaseSuccess& notice);
    void OnJumpToShop();

private:
    /// Copies of its first row, the rowTemplate, under the list (its root), which hides while the page has no goods.
    CellList<ShopPanelMoneyItem> moneyItems{this, "Win/Scroll"};
    int pageId = 501;
    std::vector<int> onlyShowIds;
    bool jumpToQuickShop = false;
};

/// Offers the fire coins of page 511 when a purchase for money runs short, and closes once a payment went through.
class ShopRechargePopView : public UIWindowBase {
public:
    // There is no OnDestroy of its own: its listeners end when it hides, and the list destroys its rows with it.
    void OnLoadComplete() override;
    void OnShow() override;
    /// Shows the goods the store already holds while the fresh list is on its way, rather than an empty window.
    void OnRefresh() override { RefreshAll(); }
    /// Draws the rows; a failure is logged and leaves them as they were.
    void RefreshAll();
    void RefreshMoneyItems();
    void OnPurchaseResult(bool success);

private:
    CellList<ShopPanelMoneyItem> moneyItems{this, "Win/Scroll"};
    int pageId = 511;
};

/// The energy goods of page 802. Argument: an action that runs whenever the window is hidden.
class ShopBuyEnergyView : public UIWindowBase {
public:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void requestRefreshShopList();
    void onGetShopGoodsList(const Reply<md::GetShopGoodsListRsp>& reply);
    /// A tile's offer has run out: the list is asked for again.
    void onGoodTimerOver();
    void refreshGoosItems(const md::GetShopGoodsListRsp& reply);
    void OnUserShoppingRsp(int goodsId);

private:
    /// Copies of its first tile (itemObj) under its content (itemParent); the list destroys its tiles with the window,
    /// so there is no OnDestroy of its own.
    CellList<ShopPanelMoneyItem> shopItems{this, "Win/Scroll"};
    Action noPayHandle;
};

}  // namespace wk
