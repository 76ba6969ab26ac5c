/*
 * Writes one goods into the nodes of a shop row, where the paths given at construction decide
 * which parts are filled and how the price is drawn. FillGoods runs the steps in turn, and a step
 * that takes a goods reads its values and mostly hands them to the overload for plain values. The
 * paths are the only state, so a part that a step skips keeps what the row showed before.
 */
#include "commerce/shop/goods_cell.h"

#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

// A goods without item data leaves the item cell untouched here; FillItemOrClear is the step that
// resets it.
void GoodsCell::FillGoods(UIElement& cell, ShopGoodsBaseData& goods) const {
    if (const auto& item = goods.GetItemData()) FillItem(cell, *item);
    FillName(cell, goods);
    FillLimit(cell, goods);
    FillPrice(cell, goods);
    FillSoldOut(cell, goods.IsSoldOut());
}

void GoodsCell::FillItem(UIElement& cell, const PropData& item) const {
    if (!paths_.item.empty()) cell.GetWidget<PropItem>(paths_.item)->SetData(item.propID, item.count);
}

// A part that a row has not is left out by an empty path; a path given that its template lacks is a fault of the
// template, and throws as every look-up of a missing node does rather than leaving the row half filled unseen.
void GoodsCell::FillItemOrClear(UIElement& cell, const std::optional<PropData>& item) const {
    if (!paths_.item.empty())
        cell.GetWidget<PropItem>(paths_.item)->SetData(item ? item->propID : 0, item ? item->count : 0);
}

void GoodsCell::FillName(UIElement& cell, ShopGoodsBaseData& goods) const {
    FillName(cell, paths_.nameKey ? goods.GetGoodsNameWithNameKey() : goods.GetGoodsName());
}

void GoodsCell::FillName(UIElement& cell, const std::string& name) const {
    if (!paths_.name.empty()) cell.SetText(paths_.name, name);
}

void GoodsCell::FillLimit(UIElement& cell, const ShopGoodsBaseData& goods) const {
    FillLimit(cell, goods.GetGoodsLimiteStr());
}

void GoodsCell::FillLimit(UIElement& cell, const std::string& limit) const {
    if (!paths_.limit.empty()) cell.SetText(paths_.limit, limit);
}

void GoodsCell::FillPrice(UIElement& cell, ShopGoodsBaseData& goods) const {
    const CurrencyData* price = goods.GetCurrencyData();
    if (!price || paths_.price.empty()) return;
    // The other looks need only the item id and the number, so they share the plain overload; the
    // icon comes from the currency data, which that overload does not get.
    if (paths_.priceLook != GoodsPriceLook::IconAndNumber)
        return FillPrice(cell, price->GetCurrencyPropId(), price->CurrentPrice());
    cell.SetText(paths_.price, price->CurrentPrice());
    // priceIcon is not tested for being empty, so a cell with this look must give it along with
    // price.
    if (const std::string icon = price->GetCurrencyICON(); !icon.empty()) cell.SetSprite(paths_.priceIcon, icon);
}

void GoodsCell::FillPrice(UIElement& cell, int item, int price) const {
    if (paths_.price.empty()) return;
    switch (paths_.priceLook) {
        case GoodsPriceLook::IconAndNumber: cell.SetText(paths_.price, price); return;
        case GoodsPriceLook::OwnedOfCost: cell.GetWidget<CostItem>(paths_.price)->RefreshCost(item, price); return;
        case GoodsPriceLook::Item:
            // Id 0 leaves the widget as it was, while OwnedOfCost passes 0 on.
            if (item != 0) cell.GetWidget<PropItem>(paths_.price)->SetData(item, price);
            return;
        case GoodsPriceLook::Cost:
            if (item != 0) cell.GetWidget<CostItem>(paths_.price)->SetItemAndText(item, price, "", false);
            return;
    }
}

void GoodsCell::FillSoldOut(UIElement& cell, bool soldOut) const {
    // Both nodes are set on each fill, so a reused row changes back when its next goods is still
    // on sale.
    if (!paths_.buy.empty()) cell.SetActive(paths_.buy, !soldOut);
    if (!paths_.soldOut.empty()) cell.SetActive(paths_.soldOut, soldOut);
}

}  // namespace wk
