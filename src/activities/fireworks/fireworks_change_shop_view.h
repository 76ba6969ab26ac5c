#pragma once

#include <vector>

#include "activities/fireworks/fireworks_shop_view.h"
#include "activities/framework/act_change_shop_item.h"

namespace wk {

/// The fireworks exchange shop: a tab for each exchange sub-activity, "福字兑换" for the newest and "鞭炮兑换" for the
/// one before, each a list of exchange rows. Argument: the kind, 3 (exchange) or 4 (the purchase look).
class FireworksChangeShopView : public TurTleMatchShopView {
public:
    // The exchange look shows no coin: its costs stand in each row, and a coin widget left unfilled would show blank.
    FireworksChangeShopView()
        : TurTleMatchShopView(
              {EFuncType::Fireworks, {0, 0}, {0, FireworksShopView::coinId}, "content/listContent/listScroll"}) {}
    void RefreshPanel() override;
    int CurIndex() const { return curIndexID; }
    int ActivityId() const { return activityId; }
    void OnTabClick(int index, bool isForce);
    void UpdateTabsView();
    void RefreshListView();
    void RefreshShopListView();
    /// The rows of the two tabs, both of the first tab's look. Each fills the row its list hands it; the row's index
    /// is the cell's own, which the exchange row does not read.
    static void CreateItemView(ActChangeShopItem& row, const md::ShopGoods& goods);
    static void CreateShopItemView(ActChangeShopItem& row, const md::ShopGoods& goods);

private:
    static constexpr int initIndexID = 0;

    void OnLoadComplete() override;
    void OnShow() override;
    void InitPropItemBar() override;

    int curIndexID = initIndexID;
    int activityId = 0;
    std::vector<md::ShopGoods> shopGoodsList;
    CellList<ActChangeShopItem> rewardChangeShopList{this, "content/taskScrollView"};
    CellList<ActChangeShopItem> rewardChangeShopList2{this, "content/shopScrollView"};
};

}  // namespace wk
