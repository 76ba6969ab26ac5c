#pragma once

#include <string>
#include <vector>

#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// One entry of a draw's drop table: an item, its chance in percent and how it is named.
struct ShopBuyChipBoxViewItemData {
    float rate = 0;
    int itemId = 0;
    int itemNum = 0;
    int quality = 0;
    std::string showTextName;
};

/// A drop-table cell: the item, its name and its chance in the colour of its quality. Its Init and OnDestroy are the
/// base's; the item widget is a child.
class ShopBuyChipBoxViewItem : public ListItem {
public:
    void SetData(const ShopBuyChipBoxViewItemData& record);
    void SetItemData(const ShopBuyChipBoxViewItemData& record) { SetData(record); }

private:
    Child<PropItem> propItem{this, "PropItem"};
    ShopBuyChipBoxViewItemData data;
};

/// The draw-rate window that every draw of the shop opens: what one draw of a goods can give with each entry's chance,
/// and a one-draw and a ten-draw button of its own, paid with the draw's tickets while they last, else its price.
/// Arguments: goods id, price item, unit price, ticket item (0 for none), and the tip under the goods' name.
class RecruitProbabilityView : public UIWindowBase {
public:
    /// The entries of an item's `ProbalityShow` that name a drop-table description.
    static std::vector<ShopBuyChipBoxViewItemData> RefreshDataList(int boxItemId);

    void OnClickBuy(int count);

protected:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    /// The show step (OnShow) of the header and both costs, also run on a re-open with other arguments.
    void OnRefresh() override;
    /// The goods' name, the tip, both costs and the rates.
    void RefreshHeader();
    void OnDestroy() override;

    int goodsId = 0;

private:
    Child<CostItem> costOne{this, "Win/btnOne/CostItem"};
    Child<CostItem> costTen{this, "Win/btnTen/CostItem"};
    CellList<ShopBuyChipBoxViewItem> loopView{this, "Win/Scroll View", "ShopBuyChipBoxViewItem"};
    int priceId = 0;
    int priceCount = 0;
    int keyId = 0;
    std::string endTip;
    int onePriceId = 0;
    int OnePriceCount = 0;
    int tenPriceId = 0;
    int TenPriceCount = 0;
    std::vector<ShopBuyChipBoxViewItemData> dataList;
};

}  // namespace wk
