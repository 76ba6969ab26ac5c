#pragma once

#include "activities/lottery/lucky_turntable_data.h"
#include "ui/framework/ui_base.h"

namespace wk {

class CostItem;
class Toggle;

/// Offers the draw items that a refused draw lacked, at the server's price, optionally without asking again today.
class FastBuyPropView : public UIWindowBase {
public:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    void initViewVar();
    void initView();
    void addEvent();
    void onBuyBtn();

    Ref<Node> textTitle;
    Ref<Toggle> toggle;
    Ref<Node> buyBtn;
    Ref<Node> btnMask;
    Ref<Node> item_0;
    Ref<Node> item_1;
    std::optional<md::LuckyPriceData> info;
    Ref<CostItem> costItem1;
    Ref<CostItem> costItem2;
    LuckyTurntableDataPtr viewData;
};

}  // namespace wk
