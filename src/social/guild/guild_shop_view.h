#pragma once

#include "commerce/shop/goods_cell.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "config/enums/shop_type.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// A goods cell of the guild's shops: the item sold, and a buy button that opens the count window for the goods.
class GuildGoodsCell : public ListItem {
protected:
    GuildGoodsCell(const char* buyButton, const char* itemNode) : propItemView(this, itemNode), buyButton_(buyButton) {}
    void OnInit() override;
    /// Opens the count window for the goods shown.
    void OnClickBuyBtn();

    ShopGoodsPtr goodsData;
    /// The sold item's widget (the guild shop row's propItem).
    Child<PropItem> propItemView;

private:
    const char* buyButton_;
};

/// A goods of the guild shop; it can be bought only from the guild level that its row names. Its OnDestroy is the
/// base's: the goods and the item widget go with the cell.
class GuildShopListItem : public GuildGoodsCell, protected GoodsCell {
public:
    GuildShopListItem();
    void SetItemData(const ShopGoodsPtr& data, int index);
    using GuildGoodsCell::OnClickBuyBtn;

    void RefreshItemNode(const PropData& item) { FillItem(*this, item); }
    void RefreshItemName(const std::string& name) { FillName(*this, name); }
    void RefreshLimiteNumLabel(const std::string& limit, bool isSuffice);
    /// Nothing to await: the price shows at once, and the icon's load sets it when it comes.
    void RefreshCurrencyContentAsync(const CurrencyData* price);
    void RefreshBuyState(bool isSoldOut, bool isSuffice);
    void RefreshByConditionDesc(bool isSuffice, const std::string& desc);
};

/// The guild shop, paid in guild coins, which the title bar shows.
class GuildShopView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> RefreshPanel();

    static constexpr int kShopType = ToInt(ShopEnum::ShopType::GuildShop);
    /// Keeps the goods it last showed (`goodsArr`) for its cells, and lets them go with the window.
    CellList<GuildShopListItem> goodsList{this, "content/goodsList"};
};

}  // namespace wk
