#pragma once

#include <optional>
#include <vector>

#include "commerce/draws/draw_page_view.h"
#include "commerce/draws/gun_draw_view.h"
#include "net/platform/platform_types.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"

namespace wk {

/// The hero and mercenary recruit draws: a tab a page, the page's featured hero or mercenary, one or ten draws for
/// tickets or the page's currency, and a free draw for a watched video. The draw is the shop's purchase; the shop
/// shows what it gave. Argument: a page to show.
class RecruitView : public DrawPageView {
public:
    static constexpr int kTenDraws = 10;
    /// What the featured unit is: the first value of a page's `UpID`.
    enum FeaturedKind { kNone = 0, kHero = 1, kMercenary = 2 };

    void UpdateView();

    void OnTabClick(int page);
    void OnbtnInfoClick();
    void OnOneBtn();
    void OnTenBtn();
    void OnbtnAddFreeClick();
    void OnWatchedAd(VideoAdResult result);
    void OnRoleInfoClick();

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

    std::vector<const Configs::GachaItem*> StoredPages() const override;
    void UpdateRoleInfo();
    void UpdateCosts();
    void RefreshList();
    void Buy(int count, md::SHOP_BUY_TYPE buyType) const;

private:
    /// Its cells are the tab items by page, the recruitViewSelectItems.
    CellList<RecruitViewSelectItem> tabListScroll{this, "Win/tabListScroll", "commonTab"};
    Child<CostItem> costItem1{this, "Win/Buttons/btnOne/rectCostItem1"};
    Child<CostItem> costItem2{this, "Win/Buttons/btnTen/rectCostItem2"};
    Child<CostItem> costItem{this, "Win/rectCost/rectCostItem"};

    int type = kNone;
    int roleId = 0;
};

}  // namespace wk
