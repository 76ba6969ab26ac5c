#pragma once

#include "base/home_base/home_base_cells.h"
#include "base/home_base/reject_battle_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The shield block on the map: its time left and the way to turn it on or off.
/// The panel makes it on its root element, whose resources it shares: OnInit is its Init. Its listener and its timer
/// end with it, so it has no destroy step of its own.
class RejectBattleContentView : public UIResBase {
public:
    void UpdateView();

private:
    void OnInit() override;
    void StartTimerID();

    int timerId_ = -1;
};

/// One shield card of the card pop. Its item widget is a child of the cell and goes with it.
class HomeBaseUseRejecBattlePropItem : public HomeBaseCardItem {
public:
    void SetItemData(const ShieldCardPtr& card, Delegate<int, bool> onClick) {
        ShowCard(card->GetPropID(), card->GetName(), card->GetCurCount(), card->GetIsSelect(), std::move(onClick));
    }
};

/// Turns the shield on with one of the player's cards, or buys one.
/// It reads the shield data from the manager at each step and keeps no reference; its listeners and timer end with
/// it, so it has no destroy step of its own.
class HomeBaseUseRejecBattlePropPop : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnItemClick(int itemId, bool forced);
    void UpdateBtns();
    void OnGetInfo();
    void OnBuy();
    void OnUse();

    CellList<HomeBaseUseRejecBattlePropItem> cards_{this, "Win/list", "HomeBaseUseRejecBattlePropItem"};
    int selected_ = -1;
};

}  // namespace wk
