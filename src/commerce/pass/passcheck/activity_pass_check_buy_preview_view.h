#pragma once

#include <string>

#include "config/tables/activity_battle_pass.h"
#include "lobby/player/func_type.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// Lists every reward of a paid activity track, level by level, and sells the track for items or for money.
/// Arguments: the track's pass id, and optionally the opener's function.
class ActivityPassCheckBuyPreviewView : public UIWindowBase {
public:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    // No OnDestroy of its own: the reward cells and the price widget are nodes of the window and go with it.
    void RefreshTexts();
    void RefreshPrice();
    void ListViewUpdateFunc(int index, PropItem& cell) const;
    void OnBtnBuyClick();
    void OnPurchaseSuccessHandle(const md::NoticePurchaseSuccess& notice);
    static void Unlock(int passId, std::string name);

private:
    /// A reward cell for each level (its itemsDic); it hears the purchase from load to close (AddEventListener).
    CellList<PropItem> mListView{this, "Win/Scroll View"};
    Child<CostItem> costItem{this, "Win/btnBuy/CostItem"};
    int passId = 2;
    EFuncType funcType = EFuncType::PassCheck;
    const Configs::ActivityBattlePassItem* cfg = nullptr;
    int priceId = 0;
    int priceNum = 0;
    int rechargeId = 0;
};

}  // namespace wk
