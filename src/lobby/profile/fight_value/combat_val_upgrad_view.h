#pragma once

#include "engine/ui/toggle.h"
#include "lobby/profile/fight_value/combat_val_manager.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A way of growing stronger: its bar and its button, or why it is locked.
class CombatValUpgradItem : public ListItem {
public:
    void SetItemData(const CombatValUpgradItemData& itemData);
};

/// Where to grow stronger after a defeat. Arguments: whether it popped up by itself, which it then offers to stop
/// doing.
class CombatValUpgradView : public UIWindowBase {
private:
    void OnInit(const Args& args) override { isAutoPop = args.GetOr(0, false); }
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnHide() override;
    /// New statistics: the ways are built again (itemDataList) and the rows bound to them (itemViewList).
    void RefreshUI() { OnRefresh(); }

    /// Its rows are copies of the template's (combatValUpgradItem), bound as they are shown (initItemsData).
    CellList<CombatValUpgradItem> upgradeItem{this, "content/Scroll View"};
    /// Offered only to a guide that popped up by itself: on when closed, it stops it popping up until the next login.
    Child<Toggle> toggle{this, "content/Toggle"};
    bool isAutoPop = false;
};

/// The screens to go to for one way. Arguments: its `CombatValUpgradItemData`.
class CombatValGotoView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    CellList<> targets_{this, "win/rankscroll"};
    /// The places of the way shown (nowData).
    std::vector<int> jumpIds_;
};

}  // namespace wk
