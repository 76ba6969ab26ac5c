#pragma once

#include <string>

#include "commerce/shop/shop_goods_base_data.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// Where the parts of a goods cell sit in its template.
struct GoodsCellPaths {
    std::string item, name, limit, price, buy, soldOut;
};

/// What every goods cell shows: the item, its name, the limit, the price, and the sold-out mark in place of the buy
/// button.
class GoodsCell {
protected:
    explicit GoodsCell(GoodsCellPaths paths) : paths_(std::move(paths)) {}
    ~GoodsCell() = default;

    void FillGoods(UIElement& cell, ShopGoodsBaseData& goods) const;
    void FillItem(UIElement& cell, const PropData& item) const;
    void FillName(UIElement& cell, ShopGoodsBaseData& goods) const { cell.SetText(paths_.name, goods.GetGoodsName()); }
    void FillLimit(UIElement& cell, const ShopGoodsBaseData& goods) const {
        cell.SetText(paths_.limit, goods.GetGoodsLimiteStr());
    }
    /// A goods without a price item leaves the price as it was.
    void FillPrice(UIElement& cell, ShopGoodsBaseData& goods) const;
    void FillSoldOut(UIElement& cell, bool soldOut) const;

private:
    GoodsCellPaths paths_;
};

}  // namespace wk
