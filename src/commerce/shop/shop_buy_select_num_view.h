#pragma once

#include <optional>

#include "commerce/shop/shop_enum.h"
#include "commerce/shop/shop_panel_money_item.h"
#include "engine/base/enum.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Chooses how many of one goods to buy for items. Arguments: the goods (or its id as text), and a `SelectNumType`.
class ShopBuySelectNumView : public UIWindowBase {
public:
    /// The largest count: the purchases left and, with `checkCanBuy`, what the player can pay.
    int GetMaxNum(bool checkCanBuy) const;
    int NowNum() const { return nowNum; }

    // Its OnHide and OnDestroy are the base steps, and its AddEventListener and RemoveEventListener would be empty.
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnBtnMaskClick();
    void OnBtnDelClick();
    void OnBtnDelTenClick();
    void OnBtnAddClick();
    void OnBtnAddTenClick();
    void OnBtnMaxClick();
    void FixNowNum();

private:
    void Change(int delta);
    int UnitPrice() const;

    Child<ShopPanelMoneyItem> item{this, "Win/ShopPanelMoneyItem"};
    std::optional<md::ShopGoods> data;
    int nowNum = 1;
    SelectNumType selectNumType = SelectNumType::Normal;
};

}  // namespace wk
