#pragma once

#include <map>
#include <vector>

#include "activities/framework/act_menue_item.h"
#include "activities/framework/act_task_item.h"
#include "config/enums/item_type.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {

/// The trial shop: the goods of its page as shop cells, the gold-brick bar, and the currencies of a menu activity.
class GoldRushShopView : public UIWindowBase {
public:
    static constexpr int shopIndex = 2401;

private:
    /// The currencies that each menu activity shows beside the goods.
    static inline const std::map<int, std::vector<int>> coinShowDic{
        {1003, {ToInt(EItemType::FishingGetBossCertify), ToInt(EItemType::FishingScore)}},
        {1002, {ToInt(EItemType::FishingLure)}},
        {1004, {ToInt(EItemType::FishingLure)}}};

    void OnLoadComplete() override;
    void OnShow() override;

    void RefreshAll();
    void RefreshMenu();
    void OnMenuClick(int activityId);
    void RefreshGoods(bool toTop);
    void RefreshCoins();
    std::string RestTimeText() const;

    /// Its activity row (curSelectActCfg) is looked up when it is needed.
    int curSelectActID = 0;
    std::vector<int> actIdList;
    std::vector<md::ShopGoods> goodsDatas;
    int restTimerId = 0;
    Child<PropItemBar> goldBrickItem{this, "Win/PropItemBar"};
    CellList<ActMenueItem> menueItemsList{this, "Win/menueScrollView", "Item"};
    CellList<ActTaskItem> taskItemsDic{this, "Win/taskScrollView"};
};

}  // namespace wk
