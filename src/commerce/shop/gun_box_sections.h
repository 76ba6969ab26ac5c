#pragma once

#include <optional>
#include <vector>

#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/ui_element.h"
#include "ui/widgets/cost_item.h"

namespace wk {

/// Shows a chest's preview weapons on the cells below `rewards`, one a cell, each opening its weapon's details.
void RefreshShowRewardListItem(UIElement& owner, const Ref<Node>& rewards, const std::vector<int>& showItemIds);

/// A small weapon chest: an ordinary goods of the weapon chest shop, drawn for free on a server timer, with tickets,
/// or for its price. Every draw ends in the chest-opening view.
class GunSmallBoxItem : public ListItem {
public:
    void SetData(int goodsId);
    void RefreshAll();

    void OnBtnFreeClick();
    void OnBtnBuyClick();
    void OnBtnBuyTenClick();
    /// The opening view's draw again, with the count that it priced.
    void ReDraw(int count);

private:
    void OnInit() override;
    void RefreshBtnsCost();
    void RefreshDesc();
    void RefreshResetText();
    void RefreshFreetimeText();
    void SetTimeText();
    void RegistGuideNode();
    void UseCostGetUserShoppingReq();
    void SendDraw(md::SHOP_BUY_TYPE buyType, int count);
    void OnDrawReply(const md::UserShoppingRsp& reply);
    void OnShopping(int goodsId);
    void OnGoodsList(int shopIndex);
    void OnItemChange(int itemId, int count);

    Child<CostItem> costItemOne_{this, "btnsNode/hor/btnBuy/costBuy"};
    Child<CostItem> costItemTen_{this, "btnsNode/hor/btnBuyTen/costBuy"};
    std::optional<md::ShopGoods> data_;
    int freeNum_ = 0;
    int replacePropId_ = 0;
    int replacePropNum_ = 0;
    int goodsId_ = 0;
    int timerID_ = 0;
    /// The count of the last request, read by its reply.
    int boughtNum_ = 1;
};

/// The weapon chest block of the box page: the rotating chests and the two small chests at its foot.
class GunBoxShopItem : public ListItem {
public:
    /// The turntable id is not used: every chest is refreshed.
    void RefreshAll(int turntableId = 0, Action onDone = {});

    /// The turntables of the rotating chests, in table order.
    const std::vector<int>& TurnTableIds() const { return turnTableIds_; }

private:
    void OnInit() override;
    void RefreshData();

    int pageId_ = 0;
    std::vector<int> goodIds_;
    std::vector<int> turnTableIds_;
    Ref<GunSmallBoxItem> gunSmallBoxItem1_;
    Ref<GunSmallBoxItem> gunSmallBoxItem2_;
};

}  // namespace wk
