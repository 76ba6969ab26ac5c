#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commerce/draws/recruit_probability_view.h"
#include "commerce/shop/shop_goods_advert.h"
#include "net/platform/platform_types.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// One chest of the chest pages: the draw-rate window with the chest's picture beside its name. Its OnClickBuy and
/// RefreshDataList are the base's, whose list stands for RefreshList and OnGetItemByRowColumn.
class ShopBuyChipBoxView : public RecruitProbabilityView {
public:
    /// The base's, then the picture (RefreshUI).
    void OnRefresh() override;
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

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnDestroy() override;
    /// The glow of a result that is rare for its kind of item.
    void CheckItemShowEffect(PropItem& cell);
    void ShowConfirmationDialog(bool ten, int priceNum, int goodsId, int count);
    Task<> RefreshAdFreeCount(md::ShopPrice price);
    /// Made on first use and kept; the advert button's first showing makes it afresh (clearVideoParam).
    PlayVideoParam getVideoParam() { return advert_.getVideoParam(shopGoodsData_ ? &*shopGoodsData_ : nullptr); }

private:
    void PlayOpeningEffect();
    void ShowRewards();
    void RefreshPrice();
    void SendDraw(md::SHOP_BUY_TYPE buyType, int count) const;

    Child<CostItem> costItem_{this, "Win/btnAgain/CostItem"};
    /// The result cells, copies of its itemTemplate "PropItem" under the list's itemRoot.
    CellList<PropItem> items_{this, "Win/Scroll View", "PropItem"};
    std::map<int, Ref<Node>> effectDic;
    int effectTimeId = 0;
    std::vector<md::Reward> rewards_;
    int goodsId_ = 0;
    int boughtNumber_ = 0;
    int priceId_ = 0;
    int priceNum_ = 0;
    std::optional<md::ShopGoods> shopGoodsData_;
    ShopGoodsAdvert advert_;  // its alreadyTrackAdShow and curVideoParam
};

}  // namespace wk
