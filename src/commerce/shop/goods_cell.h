#pragma once

#include <optional>
#include <string>

#include "commerce/shop/shop_goods_base_data.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// How a goods cell shows its price at its `price` path.
enum class GoodsPriceLook {
    Cost,           ///< a cost widget with the price
    OwnedOfCost,    ///< a cost widget with what the player owns over the price
    Item,           ///< an item cell of the price's item, with the price as its count
    IconAndNumber,  ///< a label with the price, and the price item's icon at `priceIcon`
};

/// Where the parts of a goods cell sit in its template; a cell without a part leaves its path empty.
struct GoodsCellPaths {
    std::string item, name, limit, price, buy, soldOut;
    GoodsPriceLook priceLook = GoodsPriceLook::Cost;
    std::string priceIcon{};
    /// The name as the goods row's name key gives it (`GetGoodsNameWithNameKey`), as exchanges write it.
    bool nameKey = false;
};

/// What every goods cell shows: the item, its name, the limit, the price, and the sold-out mark in place of the buy
/// button. Each step skips a part that the cell does not have. The steps take a shop goods, or the plain values for
/// goods that come in a record of their own.
class GoodsCell {
protected:
    explicit GoodsCell(GoodsCellPaths paths) : paths_(std::move(paths)) {}
    ~GoodsCell() = default;

    void FillGoods(UIElement& cell, ShopGoodsBaseData& goods) const;
    void FillItem(UIElement& cell, const PropData& item) const;
    /// A goods without an item empties the item cell, which a reused row would otherwise keep.
    void FillItemOrClear(UIElement& cell, const std::optional<PropData>& item) const;
    void FillName(UIElement& cell, ShopGoodsBaseData& goods) const;
    void FillName(UIElement& cell, const std::string& name) const;
    void FillLimit(UIElement& cell, const ShopGoodsBaseData& goods) const;
    void FillLimit(UIElement& cell, const std::string& limit) const;
    /// A goods without a price item leaves the price as it was.
    void FillPrice(UIElement& cell, ShopGoodsBaseData& goods) const;
    /// The price as a count of `item`; the icon-and-number look shows no icon here, which only a shop currency gives.
    void FillPrice(UIElement& cell, int item, int price) const;
    void FillSoldOut(UIElement& cell, bool soldOut) const;

private:
    GoodsCellPaths paths_;
};

}  // namespace wk
