#pragma once

#include <vector>

#include "commerce/shop/common_shop_item.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A slot inside the picker: a tap makes it the current slot, its delete button empties it.
class ShopEmptySelectItem : public ShopEmptySelectBaseItem {
public:
    void SetData(const std::optional<PropDataBase>& pick, int slot, const Picks& picks) override;
    void SetSelectImg(int currentSlot);
    void SetOnClickCallBack(Delegate<int> callback) { selectCallBack = std::move(callback); }
    void SetOnDeleteCallBack(Delegate<int> callback) { deleteCallBack = std::move(callback); }
    /// The description of the chosen item.
    void ClickPopItem();
    void OnBtnSelect();
    void OnBtnDelete();

private:
    // Its Init. There is no OnDestroy: its item cell is a node of the slot and goes with it.
    void OnInit() override;

    Delegate<int> selectCallBack;
    Delegate<int> deleteCallBack;
};

/// Picks one candidate for each slot of a choose-your-own pack. Arguments: the goods, the picks so far, the action
/// that takes the saved picks, and the slot to begin with. Closing without saving keeps the row's picks.
class GiftPackItemSelectView : public UIWindowBase {
    /// A candidate of the current slot. There is no OnDestroy: its item cell is a widget of its node and goes with it.
    class RewardSelectItem : public ListItem {
    public:
        /// A tap hands over the candidate's id and count; `onClick` is what its SetClickCallBack would store, and the
        /// candidate's position is not needed, as the cell hands over the id.
        void SetData(int id, int count, Delegate<int, int> onClick);
        /// The picked highlight, rectSelectImg.
        void SetPicked(bool picked) { SetActive("selectImg", picked); }
        int ItemId() const { return itemId; }

    private:
        int itemId = 0;
    };

public:
    // Its OnHide is the base step alone, and so is its OnDestroy: the slot widgets are nodes of the window.
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void UpdateTop();
    void UpdateBottom();
    void HighlightPickOf(int slot);
    void OnClickItem(int itemId, int count);
    void OnClickShopEmptySelectItem(int slot);
    void OnClickShopSlotDelete(int slot);
    void RefreshSureBtn();
    void OnSureBtn();

private:
    /// One slot a child of itemTopContent, in child order.
    CellList<ShopEmptySelectItem> shopEmptySelectItems{this, "Win/Top/topContent"};
    CellList<RewardSelectItem> items{this, "Win/Bottom/Scroll"};  // the candidates, under itemContent
    md::ShopGoods shopGoodsData;
    ShopEmptySelectBaseItem::Picks selectedItemsDic;
    ShopEmptySelectBaseItem::SaveCallBack saveCallBack;
    int curSelectIndex = 0;
    int needSelectNum = 0;
};

}  // namespace wk
