#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/platform/platform_types.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// One entry of a box's drop table: an item, its chance in percent and how it is named.
struct ShopBuyChipBoxViewItemData {
    float rate = 0;
    int itemId = 0;
    int itemNum = 0;
    int quality = 0;
    std::string showTextName;
};

/// A drop-table cell: the item, its name and its chance in the colour of its quality.
class ShopBuyChipBoxViewItem : public ListItem {
public:
    void SetItemData(const ShopBuyChipBoxViewItemData& data);

private:
    Child<PropItem> propItem_{this, "PropItem"};
};

/// One chest of the chest pages with its drop table, drawn once or ten times for its price or its keys. The draw rate
/// window of every draw is the same window over a template of its own.
/// Arguments: goods id, price item, unit price, key item (0 for none), and the opening tile's pity text.
class ShopBuyChipBoxView : public UIWindowBase {
public:
    /// The rows of an item's `ProbalityShow` that name a drop-table entry.
    static std::vector<ShopBuyChipBoxViewItemData> RefreshDataList(int boxItemId);

    void OnClickBuy(int count);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    Child<CostItem> costOne_{this, "Win/btnOne/CostItem"};
    Child<CostItem> costTen_{this, "Win/btnTen/CostItem"};
    CellList<ShopBuyChipBoxViewItem> loopView_{this, "Win/Scroll View", "ShopBuyChipBoxViewItem"};
    int goodsId_ = 0;
    int priceId_ = 0;
    int priceCount_ = 0;
    int keyId_ = 0;
    std::string endTip_;
    int onePriceId_ = 0;
    int onePriceCount_ = 0;
    int tenPriceId_ = 0;
    int tenPriceCount_ = 0;
};

/// The result of a chip chest draw: the chest's opening effect, then what was drawn, with a draw again for the same
/// count and one for an advert. Arguments: the rewards (a `RewardList`), the goods id and the count drawn. A new draw
/// while it is open takes its place.
class ShopChipBoxRewardView : public UIWindowBase {
public:
    void ShowWin();
    void ClearAll();
    /// Whether the next draw is paid with keys.
    bool KeyClickToDo(bool ten) const;
    void GetUserShopping();
    void OnClickAds();
    void SkipEffect();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnDestroy() override;
    void PlayOpeningEffect();
    void ShowRewards();
    void RefreshPrice();
    void ShowConfirmationDialog(bool ten, int priceNum, int goodsId, int count);
    void SendDraw(md::SHOP_BUY_TYPE buyType, int count) const;
    Task<> RefreshAdFreeCount(md::ShopPrice price);
    PlayVideoParam getVideoParam();

    Child<CostItem> costItem_{this, "Win/btnAgain/CostItem"};
    CellList<PropItem> items_{this, "Win/Scroll View", "PropItem"};
    std::map<int, Ref<Node>> effectDic_;
    int effectTimeId_ = 0;
    std::vector<md::Reward> rewards_;
    int goodsId_ = 0;
    int boughtNumber_ = 0;
    int priceId_ = 0;
    int priceNum_ = 0;
    std::optional<md::ShopGoods> shopGoodsData_;
    std::optional<PlayVideoParam> curVideoParam_;
};

}  // namespace wk
