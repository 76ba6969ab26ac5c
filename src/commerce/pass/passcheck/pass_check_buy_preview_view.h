#pragma once

#include "config/tables/battle_pass.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// Lists every reward of a paid normal track, level by level, and sells the track for items.
/// Argument: the track's gear id.
class PassCheckBuyPreviewView : public UIWindowBase {
public:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    // No OnDestroy of its own: the reward cells and the price widget are nodes of the window and go with it.
    void ListViewUpdateFunc(int index, PropItem& cell) const;
    void OnBtnBuyClick();
    static void Unlock(int gearId, std::string name);

private:
    CellList<PropItem> mListView{this, "Win/Scroll View"};  // a reward cell for each level (its itemsDic)
    Child<CostItem> costItem{this, "Win/btnBuy/CostItem"};
    /// Gear 2 is the energy pass's first paid track.
    int passId = 2;
    const Configs::BattlePassItem* cfg = nullptr;
    int priceId = 0;
    int priceNum = 0;
};

}  // namespace wk
