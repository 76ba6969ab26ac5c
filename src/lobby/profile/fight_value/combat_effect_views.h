#pragma once

#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A line of the breakdown. Its Init and OnDestroy are the base's: the texts and the bar are reached by path.
class CombatEffectItem : public ListItem {
public:
    /// The list's index, which no line's look depends on, is not taken.
    void SetItemData(const CombatEffectItemData& line);
};

/// Where a loadout's attack and fight value come from, as last reported. Arguments: the page (optional).
class CombatEffectDetailView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    /// The lists bind their lines as they are shown (initList1, initList2, OnGetItemByIndex1, OnGetItemByIndex2).
    CellList<CombatEffectItem> basePropScrollView{this, "Win/basePropContent/basePropScrollView"};
    CellList<CombatEffectItem> combatEffectScrollView{this, "Win/combatEffectContent/combatEffectScrollView"};
    int pageID = 1;
};

/// Counts a change of the fight value up, and closes itself. Arguments: the new total; the change.
class CombatEffectChangeTipView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnShow() override;
    /// Hidden, it stops counting and will not close itself later.
    void OnHide() override;

    int curVal = 0;
    int changeVal = 0;
};

}  // namespace wk
