#pragma once

#include <string>

#include "net/platform/platform_types.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"

namespace wk {

/// The treasure draw: one or five draws by item or key, one by advert, the guarantee counter and the big reward.
class CollectTreasurePanel : public UIPanel {
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    void UpdateView();
    void UpdateData();
    void UpdateCost();
    void UpdateDesc();
    void UpdatebBtnShowCost();
    void UpdateBtns();
    Task<> RefreshAdFreeCount(int adId);
    void UpdateBigReward();
    void Draw(int count);
    void OnBtnAddFree();
    void OnBtnBigReward() const;
    void OnBtnInfo() const;
    int PricePerDraw() const;

    Child<CostItem> costItem_{this, "Win/rectCost/CostItem"};
    Child<CostItem> costItem1_{this, "Win/btnNode/btnOne/CostItem"};
    Child<CostItem> costItem2_{this, "Win/btnNode/btnTen/CostItem"};
    md::ShopGoods data;
    bool hasData = false;
    /// The key item, taken from the goods at each refresh. Each panel keeps its own: one shared across openings would
    /// show the last opening's key before this one's goods have come.
    int itemId = 0;
    int lastReqAdid = 0;
    PlayVideoParam curVideoParam;
};

}  // namespace wk
