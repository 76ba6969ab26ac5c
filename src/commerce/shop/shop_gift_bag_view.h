#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "commerce/shop/shop_panel_money_item.h"
#include "engine/ui/scroll_rect.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

// The gift-bag page of the classic shop tab: day, week, month and choose-your-own packs, and the pack dialog.

namespace wk {

/// A goods row dressed as a pack. A pack of a gift group is bought through the pack dialog.
class ShopGiftBagMoneyItem : public ShopPanelMoneyItem {
public:
    void SetData(const md::ShopGoods& goods) override;
    void OnBtnBuyClick() override;
    void SetRecommendataionActive(bool active) { SetActive("imgRecommendation", active); }
    bool IsPack() const { return isPack; }

protected:
    void OnInit() override;
    /// Badges off, the recommendation and the group's plate on, for goods of a gift group.
    void DressAsPack(int plate);

    bool isPack = false;
};

/// A choose-your-own pack: a fixed item and up to two slots, each filled with one of its candidates before buying. It
/// builds on the pack cell, whose dressing as a pack it shares, and buys in its own way.
class ShopGiftBagSelfSelectItem : public ShopGiftBagMoneyItem {
public:
    static constexpr int kSlots = 2;

    void SetData(const md::ShopGoods& goods) override;
    void OnBtnBuyClick() override;
    void OnEmptySlot(int slot);
    void UpdateSinglePropItem(int itemId, int count);
    /// The picks in slot order, each asked for once.
    ShopSelections SelectedItems() const;
    void ResetAllStatus();
    void UpdateEmptyButtonList();

private:
    void OnInit() override;
    void OnBought(const ReplyOf<md::CMD_USER_SHOPPING>& reply);

    /// The chosen items' cells, which propItem1 and propItem2 would name.
    std::array<Ref<PropItem>, kSlots> propItemList;
    /// Slot index and pick, in the order the slots were first filled. The picks sent (its selectedItems) are built
    /// from it by SelectedItems at each purchase, so they are not kept; nor is the unused selectedDataList.
    std::vector<std::pair<int, md::SelectedItem>> selectedDataDic;
    int emptyIndex = 0;
    int needSelectNum = 0;
};

/// One gift group: its title, the time until it resets and a grid of its packs.
class ShopPackOverAllItem : public ListItem {
public:
    static constexpr int horNum = 3;
    static constexpr float kFirstRowHeight = 550;
    static constexpr float kRowHeight = 620;

    /// The card's height: the title bar, the first row, and each further row of `horNum` packs.
    static float CardHeight(float titleHeight, int goodsCount);
    /// `index` is the card's place in the list, which the group already tells.
    void SetItemData(const ShopPackBaseData& group, int index);
    void OnDestroy() override;
    void UpdateTaskList();
    // The grids make their cells and lay out rows and columns themselves, so these fill the cell they are handed.
    static void OnGetItemByIndex2(ShopGiftBagMoneyItem& cell, const md::ShopGoods& goods);
    static void OnGetSelfSelectGiftItemByIndex2(ShopGiftBagSelfSelectItem& cell, const md::ShopGoods& goods);
    void InitTimer();
    void AdjustmentContent();

private:
    void OnTick();

    /// Both lists start on their first fill, with no flag such as isInitScroll2; "PackBox" is their packBox. Each
    /// gives its cells (OnGetItemByIndex) from the goods groups.
    CellList<ShopGiftBagMoneyItem> rankScroll{this, "PackBox/rankScroll"};
    CellList<ShopGiftBagSelfSelectItem> giftScroll{this, "PackBox/giftScroll"};
    std::optional<ShopPackBaseData> _data;
    int timerID = 0;
    int64_t nowTime = 0;
    int64_t arriveTime = 0;
};

/// The gift groups of pages 20101 to 20104 in one list, with a tab for each that follows the scroll.
class ShopGiftBagView : public UIWindowBase {
public:
    static constexpr int kTabs = 4;
    using TabStarts = std::array<float, kTabs>;

    /// Where each tab's group begins in the list (0 top, 1 bottom), from the goods count of each group; -1 counts
    /// when there are no groups at all.
    static TabStarts CaculateTabStarts(const std::array<int, kTabs>& counts);
    /// The tab whose group is in view at the normalised position y, when any.
    static std::optional<int> TabAt(const TabStarts& starts, float y);

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    // No OnDestroy of its own: the group cards are nodes of the list, and the listeners end with the window.
    void OnShow() override;
    void UpdateTaskList();
    void RefreshBtnsStatus();
    void InitScroll();
    void UpdateScroll(float y);
    void OnScrollValueChanged(Vec2 position);
    /// By the tab's number: its button and its group's start follow from it, as they stand at the tap.
    void OnFuncBtnsClick(int tab);
    /// By the tab's number, whose button holds its own highlight.
    void UpdateBtnSelect(int tab);

private:
    // The template has no second list: an itemScrollView (itemsRoot, itemTemplate, items) would be bound and never
    // filled, so it is left out.
    Child<ScrollRect> scrollRect{this, "Win/rankScroll"};
    /// Starts on its first fill, with no isInitScroll flag.
    CellList<ShopPackOverAllItem> rankScroll{this, "Win/rankScroll"};
    std::vector<ShopPackBaseData> packList;
    /// button1Start, button2Start, button3Start and button4Start.
    TabStarts buttonStarts{};
};

/// Buys one gift pack, shown as its pack card. Argument: the goods.
class ShopBuyPackView : public UIWindowBase {
public:
    // Its OnShow, OnHide and OnDestroy are the base steps alone.
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void InitData();
    void InitBut();

private:
    Child<ShopGiftBagMoneyItem> item{this, "Win/ShopGiftBagMoneyItem"};
    std::optional<md::ShopGoods> _data;
};

}  // namespace wk
