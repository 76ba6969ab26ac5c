#pragma once

#include "activities/boardgame/maze_activity_main_view.h"
#include "commerce/shop/goods_cell.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "commerce/shop/shop_manager.h"
#include "lobby/tasks/task_single_data.h"

namespace wk {

// The rows' SetItemData take no row index: each cell knows its own, and neither row reads it.

/// A maze task: its description, progress, rewards and claim.
class MazeDiceTaskListItem : public ListItem {
public:
    void SetItemData(const TaskPtr& task);

protected:
    void OnInit() override;

private:
    void RefreshRewardStatu();
    void RefreshProgressText(const std::string& text);
    void OnClickReceiveBtn();
    void OnClickGotoBtn();
    /// No member: the dot is recounted also when the row has gone meanwhile.
    static Task<> Claim(TaskPtr task);

    TaskPtr taskData;
};

/// A goods of the maze's gift page: its items, limit and price, bought one at a time.
class MazeGiftListItem : public ListItem, protected GoodsCell {
public:
    MazeGiftListItem();
    void SetItemData(const ShopGoodsPtr& goods);

protected:
    void OnInit() override;

private:
    /// Takes the goods rather than their price, which the shared cell reads; the icon shows as its load ends, so
    /// nothing here waits.
    void RefreshCurrencyContentAsync(ShopGoodsBaseData& goods) { FillPrice(*this, goods); }
    void RefreshBuyState(bool soldOut) { FillSoldOut(*this, soldOut); }
    void OnClickBuyBtn();

    ShopGoodsPtr goodsData;
};

/// The maze's tasks, asked for again each time the tab is shown.
class MazeDiceTaskPanel : public MazeActivityBasePanel {
protected:
    void OnInit() override;
    void onShow() override { RefreshPanel(); }

private:
    Task<> RefreshPanel();
    void RefreshTaskList();
    void ReceiveRewardCallBack();
    void OnClickInfoBtn();

    CellList<MazeDiceTaskListItem> listScroll{this, "content/listScroll"};
};

/// The goods of the maze's shop page, asked for again each time the tab is shown and after each purchase.
class MazeGiftPanel : public MazeActivityBasePanel {
protected:
    void OnInit() override;
    void onShow() override { RefreshPanelAsync(); }

private:
    Task<> RefreshPanelAsync();
    void RefreshGoodsList();
    void OnShopPurchaseSuccCallback();
    void OnClickInfoBtn();

    ShopData::GoodsList goodsArr;
    CellList<MazeGiftListItem> listScroll{this, "content/listScroll"};
};

}  // namespace wk
