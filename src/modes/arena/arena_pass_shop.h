#pragma once

#include "commerce/pass/track_pass_view.h"
#include "modes/arena/arena_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The arena's pass.
class ArenaBattlePassView : public TrackPassView {
    int PassType() const override { return kArenaPassType; }
    void ShowCurrencies() override;
    void OnAllClaimed() override;
};

/// A good of a feature's shop: item, limit, price, and its buy button or why it cannot be bought.
class ArenaShopListItem : public ListItem {
public:
    void SetItemData(const std::shared_ptr<ShopGoodsBaseData>& goods, int index);

private:
    void RefreshItemNode(const PropData& item);
    void RefreshItemName();
    void RefreshLimiteNumLabel();
    void RefreshBuyState(bool soldOut);
    void RefreshSpecialLimitBuy(bool limited);
    void OnClickBuyBtn();

    std::shared_ptr<ShopGoodsBaseData> goods_;
};

/// The arena's shop, paid in arena coins.
class ArenaShopView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    Task<> ShowAsync();
    void RefreshPanel();
    void OnGetGoodsItemByIndex(ArenaShopListItem& cell, int index);
    void OnClickCloseBtn();
    void OnShopView();
    void OnShopPurchaseSuccCallback();

    std::vector<std::shared_ptr<ShopGoodsBaseData>> goodsList_;
    CellList<ArenaShopListItem> goods_{this, "win/goodsGrid"};
};

}  // namespace wk
