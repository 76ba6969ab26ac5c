#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "activities/framework/act_task_item.h"
#include "lobby/player/func_type.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The tasks of one activity type of a function, claimed together, with the time to the next daily refresh.
/// Arguments: the function, the red-dot id, the activity type.
class ActivityTaskView : public UIWindowBase {
public:
    /// The function shown when the arguments name none.
    explicit ActivityTaskView(EFuncType fallback = EFuncType::SmashingGoldenEggs) : funId(fallback) {}
    void RefreshListView(bool showTop);
    void RefreshCoins();
    void RefreshRestTime();
    void ReceiveTaskRewardSucc();
    void OnActivityTaskRefresh(EFuncType function);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    void OnRestTimeTick();

    int curSelectActID = 0;
    std::string redId;
    EFuncType funId;
    int type = 0;
    int timerID = 0;
    int64_t nowTime = 0;
    int64_t arriveTime = 0;
    std::vector<md::TaskData> taskDatas;
    /// A row for each list position, kept and reused (its taskItemsDic, filled as ItemListViewUpdateFunc does).
    CellList<ActTaskItem> taskListView{this, "Win/taskScrollView"};
};

/// What tells one activity's shop window from another's: its function, and the two coins shown by the exchange
/// look (kind 3) and by the purchase look (kind 4), 0 for none.
struct ActivityShopLook {
    /// The activity's function (its funcType).
    EFuncType function;
    std::array<int, 2> exchangeCoins;
    std::array<int, 2> purchaseCoins;
    /// The list of goods rows; a window with rows of its own names a list it never fills.
    const char* goodsList = "content/taskScrollView";
};

/// The turtle match's shops: kind 3 exchanges the game's points and tokens, kind 4 sells orders. Argument: the kind.
/// Other activities' shops of the same shape give their own look and currency bars.
class TurTleMatchShopView : public UIWindowBase {
public:
    TurTleMatchShopView();
    explicit TurTleMatchShopView(ActivityShopLook look) : look(look) {}
    /// Shows the goods of the sub-activity of the window's kind.
    virtual void RefreshPanel();

protected:
    /// The currency bars of the purchase look.
    virtual void InitPropItemBar();
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    int ShopKind() const { return type; }

public:
    void RefreshCoins();
    /// Written once a show: no timer keeps it running.
    void RefreshRestTime();
    void RefreshListView();

private:
    void ShowCoin(int slot, int itemId);

    ActivityShopLook look;
    int activityId = 0;
    int type = 0;
    std::vector<md::ShopGoods> shopGoodsList;
    /// Copies of its first row (itemPrefab); each cell keeps its row (`taskItemsDic`).
    CellList<ActTaskItem> taskListView{this, look.goodsList};
};

}  // namespace wk
