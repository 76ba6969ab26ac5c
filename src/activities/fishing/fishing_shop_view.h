#pragma once

#include <map>
#include <optional>
#include <vector>

#include "activities/framework/act_task_item.h"
#include "activities/framework/activity_view.h"
#include "config/enums/item_type.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "proto/task/ctl_task.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk::Configs {
struct ActivityItem;
}  // namespace wk::Configs

namespace wk {

class CostItem;

/// One part of the fishing activity: its tasks to claim, or its goods to buy, with its currencies and time left.
class FishingShopView : public UIWindowBase {
public:
    /// The currencies shown beside each part.
    static inline const std::map<int, std::vector<int>> coinShowDic{
        {1002, {ToInt(EItemType::FishingLure)}},
        {1003, {ToInt(EItemType::FishingGetBossCertify), ToInt(EItemType::FishingScore)}},
        {1004, {ToInt(EItemType::FishingLure)}}};
    static constexpr int kGoldBrickPart = 1004;

    int CurSelectActID() const { return curSelectActID; }
    const std::vector<int>& ActIdList() const { return actIdList; }
    /// Purchases left first, then by the goods' `SortId`.
    static void SortGoods(std::vector<md::ShopGoods>& goods);

    void OnActivityListRefersh(bool refreshAll);
    const std::vector<int>& RefreshEnbaleActivis();
    void RefreshAll();
    void RefreshMenues();
    void OnMenuClick(int actId);
    void RefreshDesc();
    /// Also the timer's tick, which hands in no timer id: nothing here needs one.
    void RefreshRestTime();
    void RefreshListView(bool showTop);
    /// Draws one row of the list: a task to claim or a goods to buy. The list hands each cell its row widget and its
    /// record, so there is no index to look either up by.
    static void ItemListViewUpdateFunc(ActTaskItem& row, const md::TaskData& task);
    static void ItemListViewUpdateFunc(ActTaskItem& row, const md::ShopGoods& goods);
    void RefreshTitleAndCoin();
    void RefreshCoins();
    /// The gold-brick bar of the part that sells for it.
    void InitPropItemBar();
    void OnTaskRewardStatusChange(int taskId);

protected:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    int curSelectActID = 0;
    const Configs::ActivityItem* curSelectActCfg = nullptr;

private:
    void AddEventListener();
    void OnActivityTaskRefresh(EFuncType function);
    void OnGetShopGoodList() { RefreshAll(); }
    void OnBuyed(int shopId);
    void OnShopPanelOpen() { CloseSelf(); }
    void OnItemCountChange(int itemId, int count);
    std::string RestTimeText() const;
    bool IsTaskPart() const;

    std::vector<int> actIdList;
    std::vector<md::TaskData> taskDatas;
    std::optional<std::vector<md::ShopGoods>> goodsDatas;
    int restTimerId = 0;
    /// Its rows and tabs end with the window, which ClearItemDic does by hand. Each cell keeps its row widget (the
    /// `taskItemsDic` of rows) and its tab (the `menueItemsList`).
    CellList<ActTaskItem> taskScrollView{this, "Win/taskScrollView", "TaskItem"};
    CellList<ActMenueItem> menueScrollView{this, "Win/menueScrollView", "Item"};
};

/// How many of one goods to buy, within its limit and what the player can pay.
class FishinShopNumSelectView : public UIWindowBase {
public:
    int NowNum() const { return nowNum; }
    int CanChangeMaxNum() const { return canChangeMaxNum; }
    /// Redraws the amount, its cost and the limit from the shop's current copy of the goods.
    void RefreshAll() { RefreshChange(); }

private:
    static constexpr int kMaxAmount = 10000;

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    void AddEventListener();
    void RefreshChange();
    void SetNum(int num);
    void OnMinBtn();
    void OnMaxBtn();
    void OnDecBtn();
    void OnAddBtn();
    void OnChangeSliderValue(float value);
    void OnChangeBtn();
    /// Back to one unit, drawn with the goods' new limit.
    void OnBuyed(int shopId);

    std::optional<md::ShopGoods> data;
    int itemCostNum = 0;
    int itemCostNumId = 0;
    int nowNum = 1;
    int canChangeMaxNum = 0;
    int curLimitMax = 0;
    CellList<PropItem> nowProps{this, "Win/top/Scroll View/Viewport/Content", "PropItem"};
};

}  // namespace wk
