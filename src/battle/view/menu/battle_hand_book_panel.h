#pragma once

#include "ui/framework/ui_base.h"
#include "ui/widgets/monster_item.h"

namespace wk {

/// Describes the level's monsters. Its argument says whether the pause is this panel's to take and to end.
class BattleHandBookPanel : public UIPanel {
private:
    /// One row; its Init and OnDestroy are the base's, which bind the monster's cell and let it go.
    struct BattleHandBookPanelItem : ListItem {
        /// The monster's cell, without its tip, and its name with the description.
        void SetData(int monsterId);

        Child<MonsterItem> item{this, "MonsterItem"};
    };

    void OnInit(const Args& args) override { _isCanPauseGame = args.Get<bool>(0); }
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;

    /// Its template, the `itemTemplate`, is the container's first child.
    CellList<BattleHandBookPanelItem> nowItems{this, "Win/rectRoot"};
    bool _isCanPauseGame = false;
};

}  // namespace wk
