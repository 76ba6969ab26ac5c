#pragma once

#include <map>
#include <optional>
#include <vector>

#include "activities/lottery/lucky_turntable_data.h"

#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/ui_element.h"
#include "ui/widgets/cost_item.h"

namespace wk::Configs {
struct ShopConfigItem;
struct ShopPageItem;
struct TurntableItem;
}  // namespace wk::Configs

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

    // Its Init. There is no OnDestroy: its listeners end with the cell.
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

private:
    Child<CostItem> costItemOne_{this, "btnsNode/hor/btnBuy/costBuy"};
    Child<CostItem> costItemTen_{this, "btnsNode/hor/btnBuyTen/costBuy"};
    std::optional<md::ShopGoods> data_;
    int freeNum = 0;
    int replacePropId_ = 0;
    int replacePropNum_ = 0;
    int goodsId_ = 0;
    int timerID_ = 0;
    /// The count of the last request, read by its reply.
    int boughtNum = 1;
};

/// A rotating weapon chest: a turntable whose goods the server rotates. Free once a day, then with tickets or for the
/// price of one draw; a minor and a major pity count, a daily limit, the time to the next rotation and the weapons
/// it may give. Every draw ends in the chest-opening view.
class GunBoxItem : public ListItem {
public:
    void SetData(const md::ShopGoods& goods, LuckyTurntableDataPtr data);
    /// Redraws from the turntable's data as the lottery service holds it now.
    void RefreshAll();

    void OnBtnFreeClick();
    void OnBtnBuyClick();
    void OnBtnBuyTenClick();
    int TurntableId() const { return turntableId; }

    // Its Init; as with a small chest, its listeners end with the card, so it needs no OnDestroy.
    void OnInit() override;
    void RefreshImages();
    void RefreshBtns();
    void RefreshCost();
    void RefreshDesc();
    void RefreshBaodi();
    void RefreshTime();
    void SetTimeText();
    void RefreshResetText();
    void OnTurntableChanged(int turntableId);
    void OnItemChange(int itemId, int count);
    /// Draws left today, never below 0.
    int DrawsLeftToday() const;
    void DoBuy(int count);
    void SendBuyReq(int count);
    void OnDrawReply(bool ok);

private:
    std::optional<md::ShopGoods> data;
    LuckyTurntableDataPtr turntableData;
    int turntableId = 0;
    const Configs::ShopConfigItem* shopCfg = nullptr;
    const Configs::TurntableItem* turntableCfg = nullptr;
    Child<CostItem> costItemOne{this, "box/btnsNode/hor/btnBuy/costBuy"};
    Child<CostItem> costItemTen{this, "box/btnsNode/hor/btnBuyTen/costBuy"};
    int timerID = 0;
    int replacePropId = 0;
    int replacePropNum = 0;
    bool isInit = false;
    /// The button of the last draw: 10 for the ten-draw, else 1; read by its reply.
    int clickBtnNum = 1;
};

/// The weapon chest block of the box page: the rotating chests and the two small chests at its foot.
class GunBoxShopItem : public ListItem {
public:
    /// The turntable id is not used: every chest is refreshed.
    void RefreshAll(int turntableId = 0, Action onDone = {});

    /// The turntables of the rotating chests, in table order.
    const std::vector<int>& TurnTableIds() const { return turnTableIds; }

    const std::map<int, Ref<GunBoxItem>>& GunBoxItems() const { return gunBoxItemsDic; }

    void OnInit() override;
    void RefreshData();
    /// The card of one rotating chest, made at its place in the grid the first time it has data and goods.
    void RefreshBoxItems(int turntableId, int index);

private:
    /// The box page's rows, in table order.
    std::vector<const Configs::ShopPageItem*> shopPageList;
    int pageId_ = 0;
    std::vector<int> goodIds;
    std::vector<int> turnTableIds;
    /// The small chests and the cards are its widgets, and end with it: there is no OnDestroy to end them.
    Ref<GunSmallBoxItem> gunSmallBoxItem1;
    Ref<GunSmallBoxItem> gunSmallBoxItem2;
    std::map<int, Ref<GunBoxItem>> gunBoxItemsDic;
};

}  // namespace wk
