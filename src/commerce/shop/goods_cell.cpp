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
    cell.GetWidget<PropItem>(paths_.item)->SetData(item.propID, item.count);
}

void GoodsCell::FillPrice(UIElement& cell, ShopGoodsBaseData& goods) const {
    const CurrencyData* price = goods.GetCurrencyData();
    if (!price || price->GetCurrencyPropId() == 0) return;
    cell.GetWidget<CostItem>(paths_.price)
        ->SetItemAndText(price->GetCurrencyPropId(), price->CurrentPrice(), "", false);
}

void GoodsCell::FillSoldOut(UIElement& cell, bool soldOut) const {
    cell.SetActive(paths_.buy, !soldOut);
    cell.SetActive(paths_.soldOut, soldOut);
}

}  // namespace wk
