#pragma once

#include <memory>
#include <vector>

#include "activities/framework/act_task_item.h"
#include "commerce/pass/track_pass_view.h"
#include "commerce/shop/typed_shop_view.h"
#include "lobby/player/func_type.h"
#include "modes/backpack/backpack_manager.h"
#include "modes/leaderboard/activity_board_page.h"
#include "proto/task/ctl_task.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The backpack mode's daily tasks, claimed all at once, with the time left until they reset.
class BackpackSynTaskView : public UIWindowBase {
public:
    void OnActivityTaskRefresh(EFuncType function);
    void ReceiveTaskRewardSucc();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

    Task<> LoadTasks();
    void RefreshTitleAndCoin();
    void RefreshCoins();
    void RefreshAll();
    void RefreshListView(bool toTop);
    void StartRestTime();

    int curSelectActID = 0;
    int restTimerId = 0;
    bool listening = false;
    std::vector<md::TaskData> taskDatas;
    CellList<ActTaskItem> taskItemsDic{this, "Win/taskScrollView"};
};

/// The backpack mode's exchange shop, priced in the mode's currencies.
class BackpackShopView : public TypedShopView {
    int ShopType() const override;
    void ShowCurrencies() override;
    bool KeepsListPlace() const override { return true; }
};

/// The backpack mode's pass: a level for each run, a free track and two paid ones. The base draws the paid tracks
/// (`gearData1`, `gearData2`) and their prices (`costLv1`, `costLv2`). Like every pass window it also shows the bar to
/// the next level and the time to the pass's reset, which this pass has as the others do.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class BackpackBattlePassView : public TrackPassView {
    int PassType() const override;
    void OnPassFetched() override;
    void ShowCurrencies() override;
    void OnAllClaimed() override;
    void RefreshOwn() override;
    bool HasPassData() const override { return backpackBattlePassData; }
    bool KeepsListPlace() const override { return true; }

    /// The mode's pass, from the mode's manager once the opening fetch has answered.
    const BackpackBattlePassData* backpackBattlePassData = nullptr;
};

/// The backpack mode's board: podium, the places after it and the player's own row.
class BackpackRankView : public UIWindowBase {
private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    /// The shared board reads the `rankInfo` (`getTop3Data`, `getLeftListData`, `getMineData`) into its podium
    /// (`topItemViewList` on the `topItemGoList`), places and `mineItemView`, and redraws on each reply
    /// (`RefreshPanel`).
    Child<ActivityBoardPage> board_{this, "LeaderBoardBasePanel"};
};

}  // namespace wk
