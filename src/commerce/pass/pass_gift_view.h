#pragma once

#include <vector>

#include "config/tables/pass_gift.h"
#include "proto/system/ctl_system.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The pending pass gifts: one row a gift with its time left, the choice of one reward, and the purchase.
class PassGiftView : public UIWindowBase {
public:
    struct ChipDataItem {
        int itemId = 0;
        int count = 0;
    };

    void OnLoadComplete() override;
    // Its OnHide is the base step alone.
    void OnShow() override;
    // The price widget is a node of the window and goes with it.
    void OnDestroy() override;
    void initPassList();
    void initChipList();
    void refreshViewData();
    void onRequetPassGiftData(const md::GetBattleGiftDataRsp* reply);
    void changePassSelect(int index);
    void refreshChipList(const Configs::PassGiftItem& row);
    void refreshChipListRender();
    void refreshPassList();
    void refrehsSelectGift();
    /// The gift's price: the first of its costs.
    void refresBtnGet(const Configs::Array<Configs::Array<int32_t>>& costs);
    void refreshSelectProp();
    void updatePassTime(int timerId);
    void chooseChip(int index);
    void showBoxChip();
    void on_btnSelect();
    void on_propItemClick();
    void clearSelectChip();
    void on_btnChipConfirm();
    void on_btnGet();
    void onRequetBuyPassGift(const md::BuyBattleGiftRsp* reply);
    const md::BattleGift* getSelectGift() const;
    const ChipDataItem* getSelectChip() const;

private:
    /// The chooser has this many slots; further choices are not shown.
    static constexpr int kChipSlots = 6;

    Child<CostItem> costItem{this, "Win/boxContent/btnGet/CostItem"};
    Child<PropItem> propItem{this, "Win/boxContent/PropItem"};
    /// The gift rows (PassGiftView::PassRenderItem, its passItemList; each row its own button, btnItem): copies of the
    /// first (passItemObj) under its content (passItemParent).
    CellList<ListItem> passItems{this, "Win/svPassList"};
    int passSelectIndex = -1;
    std::vector<md::BattleGift> passListData;
    /// Seconds left of each row's gift; −999 for a gift without an end.
    std::vector<int64_t> remainSecond;
    int chipSelectIndex = -1;
    std::vector<ChipDataItem> chipListData;
};

/// Lets the lobby's pop-up queue offer the pass gifts still to buy.
void RegisterPassGiftPop();

}  // namespace wk
