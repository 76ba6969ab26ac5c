#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "lobby/tasks/task_single_data.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

class SysActivityItemInfo;

/// A tab of the daily recharge: one purchase shop, with its free-goods dot.
class DailyRechargeActTabItem : public ListItem {
public:
    void SetItemData(SysActivityItemInfo* activity, int index);
    std::function<void(SysActivityItemInfo*)> clickCallBack;

private:
    void OnInit() override;

    SysActivityItemInfo* actInfo = nullptr;
};

/// A goods of the selected tab: its rewards, what is left of its limit, and its price or the free take.
class DailyRechargeActGoodsItem : public ListItem {
public:
    void SetItemData(const md::ShopGoods& goods, int index);
    void OnBtnBuyClick();

private:
    void OnInit() override;
    void RefreshRewards();
    void RefreshButtons();

    md::ShopGoods goodsData;
    md::ShopPrice price;
    int priceCount = 0;
    CellList<PropItem> rewardItemViewList{this, "PropScroll/Viewport/propContent", "PropItem"};
};

/// A step of the progress task: its first reward, its goal, and its claim once reached.
class DailyTaskPropItem : public ListItem {
public:
    void SetItemData(const TaskPtr& task, int index);
    void ClickTake();
    void refreshAllInfo();

private:
    void OnInit() override;

    TaskPtr rewardList;
    /// The claim of the last step asks for the activity again, which may open the next round.
    bool refetchOnClaim = false;
};

/// The daily recharge window: a tab per purchase shop over its goods, the time to their refresh, the tab's pack
/// bought at once, and the progress task's steps.
class DailyRechargeActView : public UIWindowBase {
public:
    // Its OnInit and OnHide are the base steps alone, and it has no OnDestroy: the cells are nodes of its lists, and
    // its countdown and listeners end with it.
    void OnLoadComplete() override;
    void OnShow() override;
    void OnActInfoRefresh();
    void RefreshPanel();
    void OnClickTabItem(SysActivityItemInfo* activity);
    void RefreshTabItemView();
    std::vector<md::ShopGoods> GetGoodsList() const;
    std::optional<md::ShopGoods> GetCanAutoPurchaseData() const;
    void RefreshGoodsItemView();
    void RefreshRemainTimeText();
    void DoRefreshTimeText();
    void StopCountdown();
    void RefreshPurchaseAllBtn();
    void OnPurchaseAllBtnClick();
    void RefreshTaskItem();
    void RefreshTaskList(const Tasks& tasks);
    void RequestAgain();
    void OnReplacePurchase();

private:
    CellList<DailyRechargeActTabItem> tabItemViewList{this, "win/tabScroll/Viewport/tabContent",
                                                      "DailyRechargeActTabItem"};
    CellList<DailyRechargeActGoodsItem> goodsItemViewList{this, "win/goodsList/Viewport/goodsContent",
                                                          "DailyRechargeActGoodsItem"};
    /// The task strip's steps; the strip (taskItem) is part of the window.
    CellList<DailyTaskPropItem> taskItemViewList{this, "win/DailyRechargeTaskItem/PropScroll/Viewport/propContent",
                                                 "DailyTaskPropItem"};
    SysActivityItemInfo* curSelectActInfo = nullptr;
    std::vector<md::ShopGoods> shownGoods;
    int64_t refreshTime = 0;
    /// The refresh time already asked about: a server still reporting it is not asked again.
    int64_t refreshTimeAsked = 0;
    int timerId = 0;
};

}  // namespace wk
