#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "commerce/shop/lobby_shop_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// A choose-your-own pack of the activity: its fixed item, up to four slots each filled with one choice, and its
/// purchase for items with every slot filled.
class GiftBagSelectItem : public ListItem {
public:
    static constexpr int kSlots = 4;

    void SetItemData(const md::ShopGoods& goods);
    /// Opens the chooser of a slot; the chosen reward fills it.
    void OnSelectSlot(int emptyIndex);
    void SetSlotChoice(int slot, int itemId, int count);
    /// The choices in slot order, as the server reads them.
    ShopSelections SelectedItems() const;
    void OnBtnBuyClick();
    const std::map<int, md::SelectedItem>& Choices() const { return selectedDataDic; }

private:
    void OnInit() override;
    void ShowSlots();
    void OnBought(const ReplyOf<md::CMD_USER_SHOPPING>& reply);

    std::optional<md::ShopGoods> data;
    std::array<Ref<PropItem>, kSlots> chosenItems;
    Child<PropItem> mainItem{this, "rewardList/Viewport/propContent/PropItem"};
    Child<CostItem> costItem{this, "rectBuy/buyBtn/costBuy"};
    /// Slot index and its choice; kept only for the good the cell shows.
    std::map<int, md::SelectedItem> selectedDataDic;
    int needSelectNum = 0;
    int slotCount = 0;
};

/// The goods of the choose-your-own activity's shop page, with the time the activity has left. Argument: the
/// function id of the activity.
class GiftBagSelectActivityView : public UIWindowBase {
public:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshList();
    std::string LeftTimeText() const;

private:
    /// Built on its first fill and refilled in place after, so no isInitView flag is kept.
    CellList<GiftBagSelectItem> goodsList{this, "win/giftScroll", "GiftBagSelectItem"};
    ShopGoodsList shopGoodsList;
    int funcId = 0;
    int shopIdex = 0;
    int actId = 0;
};

}  // namespace wk
