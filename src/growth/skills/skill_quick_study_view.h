#pragma once

#include <optional>
#include <vector>

#include "growth/skills/skill_ui_item.h"
#include "net/platform/platform_types.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"

namespace wk {

/// One paid upgrade of a lobby skill that the server picks among the lowest unlocked ones, and an advert that buys the
/// item it costs.
class SkillQuickStudyView : public UIWindowBase {
public:
    void RefreshAll();
    void RefreshListData();
    void RefreshListView();
    void RefreshCost();
    void RefreshAdBtn();
    Task<> OnBtnLvUpClick();
    void OnbtnAdFreeClick();
    const PlayVideoParam& getVideoParam();
    /// The next showing asks for an advert under a new id.
    void clearVideoParam() { curVideoParam.reset(); }

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    // No OnDestroy: the cost widgets and the cells (its itemsDic) are the window's widgets and end with it.

    Child<CostItem> lvUpCostItem{this, "Win/lvUpCostItem"};
    Child<CostItem> costItem{this, "Win/btnget/CostItem"};
    Child<CostItem> costItemNext{this, "Win/btnNextDayAD/CostItem"};
    /// The candidates; it keeps one cell wrapper a shown index (its itemsDic).
    CellList<SkillUIItem> mListView{this, "Win/Scroll View", "SkillUIItem"};
    std::vector<int> ids;
    int selectLv = 0;
    std::optional<md::ShopGoods> shopData;
    std::optional<PlayVideoParam> curVideoParam;
};

}  // namespace wk
