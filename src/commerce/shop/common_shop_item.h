#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "commerce/shop/shop_panel_money_item.h"
#include "ui/framework/cell_list.h"

// The pack page of the shop tab: a section for each pack kind, with a row for each goods.

namespace wk {

/// The goods card of a pack section and of the collection's offers. Unlike the goods row, sold-out goods keep their
/// price and a tap on them says so, the advert and free buttons carry a dot, free goods are taken as free, a money
/// discount reads as a percent, and goods 401001 is sold for diamonds alone. The bonus badge shows only with a
/// bonus, and spare item cells are hidden: left as they were, they would show another goods' items.
class CommonShopGoodsItem : public ShopPanelMoneyItem {
public:
    void SetData(const md::ShopGoods& goods) override;
    void OnBtnBuyClick() override;
    void CheckOpenComfirmTips(Action onBuy) override;
    /// A pack card buys from a tap on the card, whatever its price.
    void OnbtnPreviewClick() override;
    /// A sold-out card keeps its free and advert buttons, and a tap on them says so as the buy button's does.
    void OnbtnFreeClick() override;
    void OnbtnAdFreeClick() override;

protected:
    md::SHOP_BUY_TYPE FreeBuyType() const override { return md::SHOP_BUY_TYPE_FREE; }
    std::string MoneyDiscountText(float discount) const override;
    bool KeepsPriceWhenSoldOut() const override { return true; }
    void ShowSoldOut() override;

private:
    /// Tells the player, and is true, when the goods have no purchase left.
    bool SaysSoldOut() const;
};

/// A pick slot of a choose-your-own pack: the candidate chosen so far, or an empty mark. A tap opens the picker.
class ShopEmptySelectBaseItem : public ListItem {
public:
    using Picks = std::map<int, PropDataBase>;
    using SaveCallBack = std::function<void(const Picks&)>;

    void SetShopGoodsData(const md::ShopGoods& goods) { shopGoodsData = goods; }
    void SetSaveCallBack(SaveCallBack callback) { saveCallBack = std::move(callback); }
    virtual void SetData(const std::optional<PropDataBase>& pick, int slot, const Picks& picks);
    void OnBtnSelect();

protected:
    // Its Init, which takes the row's picks through SetData instead. No OnDestroy: its cell is a node of the slot.
    void OnInit() override;

    int emptyIndex = 0;
    std::optional<md::ShopGoods> shopGoodsData;
    SaveCallBack saveCallBack;
    Picks selectItems;
};

/// A choose-your-own pack's card: one slot a choice, and a purchase that sends the picks.
class ShopSelectItem : public CommonShopGoodsItem {
public:
    void SetData(const md::ShopGoods& goods) override;
    void OnBtnBuyClick() override;
    void UpdateShopEmptySelectBaseItems(const ShopEmptySelectBaseItem::Picks& picks);
    void UpdateBaseItems();

private:
    void OnBought(const ReplyOf<md::CMD_USER_SHOPPING>& reply);

    /// One row of slots, in place of four fixed layouts of them (shopSelectItemTrsDic).
    CellList<ShopEmptySelectBaseItem> shopEmptySelectItemList{this, "selectSlots"};
    /// The slots hold the buttons, item cells and picks, so there is no buttonList, propItemList or selectedDataDic.
    /// Nor is there an OnDestroy of its own: the slots are nodes of the card and go with it.
    ShopEmptySelectBaseItem::Picks selectRewardItems;
    int needSelectNum = 0;
};

/// The goods of one pack kind, one card a goods, with the time until they refresh.
class CommonShopItem : public ListItem {
public:
    /// Whether the section shows: the store holds goods of the kind.
    bool RefreshAll(int packKind);

    // Its Init. There is no OnDestroy: the cards are nodes of its lists and its timer ends with it.
    void OnInit() override;
    void UpdateShop();
    /// Sizes the section to its goods: the time's row and a line of `horNum` cards per three goods.
    void AdjustmentContent();
    void RefreshListView();
    void RefreshSelectListView();
    void InitTimer();
    void OnTick();
    /// The whole section's page.
    void GetAllShopGoodsListReq() const;
    void GetShopGoodsListReq(int goodsId) const;
    void GetShopGoodsListReqByRechargeId(int rechargeId) const;
    void OnReplacePurchase(int rechargeId) const;

private:
    /// Goods cards per line.
    static constexpr int horNum = 3;

    /// Rows under itemContent, each made when first needed (CreateItemView).
    CellList<CommonShopGoodsItem> itemList{this, "PackBox/Content"};
    CellList<ShopSelectItem> itemSelectList{this, "PackBox/SelectContent"};
    std::optional<ShopPackBaseData> _data;
    int shopPackType = 0;
    int timerID = 0;
    int64_t arriveTime = 0;
    /// The refresh time already asked for, so that a late tick asks once and a refresh time of 0 only once.
    std::optional<int64_t> requestedFor;
};

/// A cell of the pack page around the section of one pack kind. Its section is a node of it, so it has no OnDestroy.
class PackShopCell : public ListItem {
public:
    /// The shop tab lays its list out again before it measures the sections, so the cell need not rebuild its own.
    bool RefreshAll() { return commonShopItem->RefreshAll(packKind); }

protected:
    explicit PackShopCell(ShopEnum::ShopPackType kind) : packKind(ToInt(kind)) {}

private:
    /// On the node that the activity gift cell calls rectCommonShopItem.
    Child<CommonShopItem> commonShopItem{this, "CommonShopItem"};
    int packKind;
};

class DailyShopItem : public PackShopCell {
public:
    DailyShopItem() : PackShopCell(ShopEnum::ShopPackType::Daily) {}
};
class WeekShopItem : public PackShopCell {
public:
    WeekShopItem() : PackShopCell(ShopEnum::ShopPackType::Week) {}
};
class MonthShopItem : public PackShopCell {
public:
    MonthShopItem() : PackShopCell(ShopEnum::ShopPackType::Month) {}
};
class ZhiZunShopItem : public PackShopCell {
public:
    ZhiZunShopItem() : PackShopCell(ShopEnum::ShopPackType::SelectGift) {}
};
class ActivityGiftShopItem : public PackShopCell {
public:
    ActivityGiftShopItem() : PackShopCell(ShopEnum::ShopPackType::ActivityGift) {}
};

}  // namespace wk
