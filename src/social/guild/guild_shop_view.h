#pragma once

#include "commerce/shop/shop_goods_base_data.h"
#include "config/enums/shop_type.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// A goods cell of the guild's shops: the item sold, and a buy button that opens the count window for the goods.
class GuildGoodsCell : public ListItem {
protected:
    explicit GuildGoodsCell(const char* buyButton) : buyButton_(buyButton) {}
    void OnInit() override;
    /// Opens the count window for the goods shown.
    void OnClickBuyBtn();

    ShopGoodsPtr goodsData;
    Child<PropItem> propItemView{this, "PropItem"};

private:
    const char* buyButton_;
};

/// A goods of the guild shop; it can be bought only from the guild level that its row names.
class GuildShopListItem : public GuildGoodsCell {
public:
    GuildShopListItem() : GuildGoodsCell("btnContent/buyBtn") {}
    void SetItemData(const ShopGoodsPtr& data, int index);

private:
    void RefreshItemNode(const std::optional<PropData>& item);
    void RefreshItemName(const std::string& name);
    void RefreshLimiteNumLabel(const std::string& limit, bool isSuffice);
    void RefreshCurrencyContentAsync(CurrencyData* price);
    void RefreshBuyState(bool isSoldOut, bool isSuffice);
    void RefreshByConditionDesc(bool isSuffice, const std::string& desc);
};

/// The guild shop, paid in guild coins, which the title bar shows.
class GuildShopView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> RefreshPanel();

    static constexpr int kShopType = ToInt(ShopEnum::ShopType::GuildShop);
    CellList<GuildShopListItem> goodsList{this, "content/goodsList"};
};

}  // namespace wk
