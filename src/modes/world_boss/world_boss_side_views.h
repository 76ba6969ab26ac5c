#pragma once

#include <memory>
#include <vector>

#include "activities/framework/act_task_item.h"
#include "modes/arena/arena_pass_shop.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

class ShopGoodsBaseData;

/// The world boss's exchange shop: the goods of its typed shop, priced in its coins.
class WorldBossShopView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnShow() override { FetchAndRefresh(); }
    void OnDestroy() override;

    Task<> FetchAndRefresh();
    void RefreshPanel();

    std::vector<std::shared_ptr<ShopGoodsBaseData>> goods_;
    CellList<ArenaShopListItem> goodsList{this, "content/listContent/listScroll"};
};

/// The world boss's daily tasks, claimed all at once.
class WorldBossTaskView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnShow() override;

    void RefreshAll();
    void RefreshList(bool toTop);
    void RefreshDesc();

    std::vector<md::TaskData> taskDatas;
    bool refreshedAll = false;
    CellList<ActTaskItem> taskListView{this, "Win/taskScrollView"};
};

}  // namespace wk
