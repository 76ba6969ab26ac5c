#pragma once

#include "activities/lottery/lucky_turntable_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Offers the draw items that a refused draw lacked, at the server's price, optionally without asking again today.
class FastBuyPropView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnShow() override;

    void initView();
    void onBuyBtn();

    std::optional<md::LuckyPriceData> info;
    LuckyTurntableDataPtr viewData;
};

}  // namespace wk
