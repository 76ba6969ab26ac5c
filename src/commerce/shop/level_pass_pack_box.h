#pragma once

#include <string>

#include "commerce/limit_packs/limit_pack_manager.h"
#include "engine/ui/input.h"
#include "ui/framework/cell_list.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_strip.h"

// The level shop of the shop tab: the limited packs of one function, in a sideways list that snaps to its cards.

namespace wk {

/// One pack: its name, contents, discount and price; a tap buys it.
class ShopLevelPassPack : public ListItem {
public:
    void SetItemData(int id, int index);
    /// Takes the pack it shows, read once by SetItemData.
    void UpdateRewardListView(const LimitPackDataCell& pack);
    void SetBgImg(const std::string& path);
    void SetIconImg(const std::string& path);
    void UpdatePrice();
    void onBuyBtn();

private:
    // Its Init. There is no OnDestroy: the reward strip and price widget are nodes of the card.
    void OnInit() override;

    /// Reuses its cells (itemViewList, copies of the propItem template under itemListContent), in place of
    /// clearItemViewList and createListItem.
    Child<PropStrip> listScroll{this, "buyBtn/itemContent/ListScroll"};
    Child<CostItem> costItem1{this, "buyBtn/costBuy"};  // over rectCostItem
    int packId = 0;
    int nowIndex = 0;
    int priceId = 0;
    int priceNum = 0;
    int priceKind = 0;
};

class LevelPassPackBox : public ViewItem {
public:
    /// Whether the section shows: the function has packs on offer. Also its UpdateView.
    bool RefreshItemList();
    /// The card a fling comes to rest on, from the card nearest the middle, the list's speed and how far right of
    /// its resting place that card lies. A slow release keeps the nearest; a fast one goes on to the next card in the
    /// direction of the fling, once the nearest has passed its resting place that way.
    static int NearTarget(int nearest, float speed, float offset);
    void InitItemList();
    void OnDragEng(const PointerEvent& event);
    void OnMoveToNear();

private:
    // Its Init; its nodes are found by path when used, so there is no initViewVar step. Its OnDestroy does nothing, so
    // it has none.
    void OnInit() override { InitItemList(); }

    /// Also its itemScrList, giving each card (OnGetItemByIndex) from the packs shown (dataList); the first card is the
    /// template (shopLevelPassPackBox).
    CellList<ShopLevelPassPack> itemScrollView{this, "itemScrollView"};
};

}  // namespace wk
