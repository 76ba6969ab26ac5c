#pragma once

#include "config/array.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

/// Shows what a chest holds, beside the chest. Arguments: its position (`Vec3`), and a table's column of rewards.
class MainBoxRewardTipView : public UIWindowBase {
public:
    using Rewards = Configs::Array<Configs::Array<int>>;

private:
    void OnInit(const Args& args) override;
    /// The close button (`closeBtn`).
    void OnLoadComplete() override { BindClick("btnClose", &MainBoxRewardTipView::CloseSelf); }
    void OnRefresh() override;

    /// The row of reward items; it keeps the item widgets (`items`), copied from its hidden template as needed.
    Child<PropStrip> itemRoot{this, "root/hor"};
    Vec3 tipPos{0};
    Rewards rewards;
};

}  // namespace wk
