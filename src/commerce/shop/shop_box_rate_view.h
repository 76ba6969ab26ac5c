#pragma once

#include <vector>

#include "core/item/prop_data.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The chance of every item that a box can give, grouped by quality and S weapons, from the drop tables alone.
/// Pity is left out, as the row headline says. Argument: the box's item id.
class ShopBoxRateView : public UIWindowBase {
public:
    struct ShopBoxRatePropItemData {
        ShopBoxRatePropItemData(int itemId, float rate);

        int itemId = 0;
        /// A fraction of 1.
        float rate = 0;
        PropData propData;
        bool isSWeapon = false;
    };
    struct ShopBoxRateScrollItemData {
        int quality = 0;
        bool isSWeaponItem = false;
        std::vector<ShopBoxRatePropItemData> propItemDatas;
    };

    /// One cell: the item and its chance.
    class ShopBoxRatePropItem : public ListItem {
    public:
        /// Its SetData, under the name the lists fill their cells by.
        void SetItemData(const ShopBoxRatePropItemData& data);

    private:
        Child<PropItem> propItem_{this, "PropItem"};  // on its rectPropItem
    };

    /// One row: a quality's headline, its combined chance and its items.
    class ShopBoxRateScrollItem : public ListItem {
    public:
        /// Its SetData, under the name the lists fill their rows by.
        void SetItemData(const ShopBoxRateScrollItemData& data);

        void SetTitleImg(int quality);

    private:
        CellList<ShopBoxRatePropItem> propItems{this, "rectPropsContent"};
    };

    /// The rows of a box, S weapons first, then by quality from the highest. Static, so it is told the box, and the
    /// rows can be worked out without a view.
    static std::vector<ShopBoxRateScrollItemData> GetScrollItemDatas(int boxItemId);
    /// "33.33%": a fraction of 1 as a percent with at most two decimals.
    static std::string RateText(float rate);

    void RefreshAll();
    // Its OnHide and OnDestroy are the base steps: the rows are nodes of its list and go with it.
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshTitle();
    void RefreshScrollView();

private:
    CellList<ShopBoxRateScrollItem> scrollItems{this, "Win/Scroll View", "ShopBoxRateScrollItem"};  // in rectScrollView
    int boxItemId_ = 0;
};

}  // namespace wk
