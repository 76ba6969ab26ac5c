#pragma once

#include <memory>
#include <vector>

#include "activities/framework/act_task_item.h"
#include "commerce/pass/track_pass_view.h"
#include "commerce/shop/typed_shop_view.h"
#include "modes/world_boss/world_boss_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The world boss's exchange shop, priced in its coins. The base lists the goods (goodsList) and buys one, or asks how
/// many for goods sold many times (IsManyTimes).
class WorldBossShopView : public TypedShopView {
    int ShopType() const override;
    void ShowCurrencies() override;
};

/// The world boss's daily tasks, claimed all at once.
class WorldBossTaskView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnShow() override;

    void RefreshAll();
    void RefreshList(bool toTop);
    void RefreshDesc();
    void OnTaskRewardStatusChange(int taskId);

    /// A menu of task pages that this window does not use: hidden at load.
    static constexpr char menueScrollView[] = "Win/menueScrollView";
    static constexpr char menueItemsRoot[] = "Win/menueScrollView/Viewport/Content";

    std::vector<md::TaskData> taskDatas;
    bool refreshedAll = false;
    /// Keeps a row a cell, so no map of them is kept (taskItemsDic). The title, time and currency widgets
    /// (rectTitleBgs, textTitle, textTime, imgCoinBg, coinPropItem and their twins) stay as the template draws them.
    /// Its rows fill the list's width, so the template's list lays them out one to a line, as `HorizontalThenVertical`
    /// does with rows that wide.
    CellList<ActTaskItem> taskListView{this, "Win/taskScrollView"};
};

/// The world boss's pass, with its reset once every level is reached and the reset's points are gathered. The base
/// draws the levels (GetAllPassLevelData), the paid tracks (gearData1, gearData2, IsUnlocked) with their prices
/// (costLv1, costLv2) and the progress (GetCurProgress, GetNeedProgress, GetPassProgressPercent).
class WorldBossBattlePassView : public TrackPassView {
    int PassType() const override { return WorldBossBattlePassData::kPassType; }
    void OnLoadComplete() override;
    void OnPassFetched() override;
    void OnDestroy() override;
    void ShowCurrencies() override;
    void OnAllClaimed() override;
    void RefreshOwn() override;
    bool HasPassData() const override { return worldBossBattlePassData; }
    void OnReset();

    /// The manager's view of the pass, taken once the opening fetch has answered and let go on destroy.
    const WorldBossBattlePassData* worldBossBattlePassData = nullptr;
};

}  // namespace wk
