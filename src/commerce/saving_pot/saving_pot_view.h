#pragma once

#include <optional>

#include "proto/system/ctl_system.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {

/// The piggy bank: how full the server says it is, what opening it grants and costs, and opening it once it is full.
class SavingPotView : public UIWindowBase {
public:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void RefreshBtnSavingPot();
    void onRequetSavingPotData(const md::GetPiggyBankDataRsp* bank);
    void onbtnGet();
    void onRequestSavingPotReward(const md::TakePiggyBankRewardRsp* reward);
    void OnBtnInfo();

private:
    Child<CostItem> costItem_{this, "boxContent/btnGet/CostItem"};
    Child<PropItem> propItem_{this, "boxContent/PropItem"};
    Child<PropItemBar> goldBrickItem_{this, "boxContent/PropItemBar"};  // on its propItemBar (InitPropItemBar)
    std::optional<md::GetPiggyBankDataRsp> curData_;
};

}  // namespace wk
