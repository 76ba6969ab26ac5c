#include "commerce/shop/goods_cell.h"

#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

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

void GoodsCell::FillName(UIElement& cell, ShopGoodsBaseData& goods) const {
    if (!paths_.name.empty())
        cell.SetText(paths_.name, paths_.nameKey ? goods.GetGoodsNameWithNameKey() : goods.GetGoodsName());
}

void GoodsCell::FillLimit(UIElement& cell, const ShopGoodsBaseData& goods) const {
    if (!paths_.limit.empty()) cell.SetText(paths_.limit, goods.GetGoodsLimiteStr());
}

void GoodsCell::FillPrice(UIElement& cell, ShopGoodsBaseData& goods) const {
    const CurrencyData* price = goods.GetCurrencyData();
    if (!price || paths_.price.empty()) return;
    const int item = price->GetCurrencyPropId();
    switch (paths_.priceLook) {
        case GoodsPriceLook::IconAndNumber:
            cell.SetText(paths_.price, price->CurrentPrice());
            if (const std::string icon = price->GetCurrencyICON(); !icon.empty())
                cell.SetSprite(paths_.priceIcon, icon);
            return;
        case GoodsPriceLook::OwnedOfCost:
            cell.GetWidget<CostItem>(paths_.price)->RefreshCost(item, price->CurrentPrice());
            return;
        case GoodsPriceLook::Item:
            if (item != 0) cell.GetWidget<PropItem>(paths_.price)->SetData(item, price->CurrentPrice());
            return;
        case GoodsPriceLook::Cost:
            if (item != 0)
                cell.GetWidget<CostItem>(paths_.price)->SetItemAndText(item, price->CurrentPrice(), "", false);
            return;
    }
}

void GoodsCell::FillSoldOut(UIElement& cell, bool soldOut) const {
    if (!paths_.buy.empty()) cell.SetActive(paths_.buy, !soldOut);
    if (!paths_.soldOut.empty()) cell.SetActive(paths_.soldOut, soldOut);
}

}  // namespace wk
