#pragma once

#include "commerce/shop/goods_cell.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "social/guild/guild_shop_view.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A goods of the war shop; goods that wait on the backpack mode's level show the level instead of a price. Its
/// OnDestroy is the base's: the goods and the item widget go with the cell.
class GuildPVPShopListItem : public GuildGoodsCell, protected GoodsCell {
public:
    GuildPVPShopListItem();
    void SetItemData(const ShopGoodsPtr& data, int index);
};

/// The war shop, paid in war coins, whose count it shows itself. Goods that the backpack mode's level opens wait on
/// the bag's record, which the shop asks for on each show.
class GuildPVPShopView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> RefreshPanel();
    void ShowGoods();
    void ShowCurrency();

    static constexpr int kShopType = ToInt(ShopEnum::ShopType::GuildPVPShop);
    static constexpr int kCurrency = ToInt(EItemType::GuildPVPCoin);
    CellList<GuildPVPShopListItem> goodsList{this, "goodsList"};
};

}  // namespace wk
