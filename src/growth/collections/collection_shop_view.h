#pragma once

#include "activities/black_market/black_market_stall_view.h"
#include "config/enums/item_type.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The collection shop, the black market's third stall, bought with collection coins; a price the player cannot pay
/// shows in red. The stall keeps the market's goods (`goodsDataList`) and its cells their item widgets (`propItemObj`);
/// its `BlackMarketItem` is the goods cell (CollectionShopItem).
class CollectionShopView : public BlackMarketStallView {
public:
    static constexpr int kMarket = kBlackMarketCollectionShop;
    static constexpr int kCurrency = ToInt(EItemType::CollectCoin);

private:
    int Market() const override { return kMarket; }
    bool MarksShortPrice() const override { return true; }
    bool HidesEmptyGoodsList() const override { return true; }
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshCurrency() override { RefresConsumeContent(); }
    void RefresConsumeContent();
    void OnBuySucess() override;

    Child<PropItem> propItem_{this, "win/top/diamondBox/consumeItem"};
};

}  // namespace wk
