#pragma once

#include <vector>

#include "commerce/pass/lobby_month_card_manager.h"
#include "lobby/tasks/task_single_data.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// One card's row: what it grants, how long it still runs, and buy, claim or claimed. Its bG, icon,
/// ui_fx_rect101_BG, imgTitleName and textBuyGet are the template's art and text, and are never written.
class MonthCardItem : public ViewItem {
public:
    void SetCardType(int cardId, bool autoRefresh);
    void RefreshUI();
    bool HasRewardCanGet() const { return mData && mData->IsCanReceiveReward(); }
    int CardType() const { return mCardType; }
    void RefreshBuyCost(const md::ShopPrice* price);
    void OnBtnGetClick();
    void OnBtnBuyClick();
    void OnBtnSelfClick();

private:
    // Its Init. There is no OnDestroy: the cost widgets and reward cells are nodes of the row and go with it.
    void OnInit() override;

    /// Its Utils::RefreshNeedPropItemList: a cell for each reward from the propItem template, the rest hidden.
    CellList<PropItem> dayRewardProps{this, "BG/LeftObj/rectHor/rectEveryDayGet/rectEveryDayRewards"};
    Child<CostItem> buyCostItem{this, "BG/RightObj/btnBuy/costBuy"};
    Child<CostItem> buySendExtraProp{this, "BG/LeftObj/rectHor/rectBuyGet/costBuyGet"};
    int mCardType = 0;
    MonthCardItemData* mData = nullptr;
};

/// The free daily gift's row.
class MonthCardTaskItem : public ViewItem {
public:
    /// −1 stands for the daily gift's task.
    void SetTaskId(int id);
    void RefreshUI();
    bool HasRewardCanGet() const { return mData && mData->IsCanReceveiReward(); }
    void OnBtnGetClick();

private:
    // Its Init; as with a card row, its reward cells go with its node, so it needs no OnDestroy.
    void OnInit() override;

    CellList<PropItem> mRewardProps{this, "rectScrollView"};
    int taskId = 0;
    TaskPtr mData;
};

/// The month cards: the daily gift and a row a card, with claim-all. Argument: optionally `InitParams`, to show some
/// cards only.
class MonthCardView : public UIWindowBase {
public:
    using InitParams = MonthCardViewParams;

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    // No OnHide of its own: it listens until it closes, and a hidden window has nothing to stop.
    // The rows are nodes of its template and are destroyed with it; its listeners end with it too.
    void OnDestroy() override;
    void RefreshCardData();
    void OnCardDataUpdate();
    void OnTaskRewardStatusChange(int taskId);
    void RefreshAllUI();
    void OnBtnGetAllClick();
    Task<> GetAllReward();

private:
    /// Every card task, whether or not it can be claimed (the server pays what is finished), but the ruins card's,
    /// which its own window claims.
    static std::vector<int64_t> ClaimAllTaskIds();

    /// On the nodes taskRewardItem, resourceCard, privilegeCard, lifelongCard, goldRushCard and noAdCard.
    Child<MonthCardTaskItem> mTaskItem{this, "Win/rectScrollView/Viewport/Content/TaskRewardItem"};
    Child<MonthCardItem> mResourcesItem{this, "Win/rectScrollView/Viewport/Content/ResourceCard"};
    Child<MonthCardItem> mPrivilegeItem{this, "Win/rectScrollView/Viewport/Content/PrivilegeCard"};
    Child<MonthCardItem> mLifelongItem{this, "Win/rectScrollView/Viewport/Content/LifelongCard"};
    Child<MonthCardItem> mGoldRushItem{this, "Win/rectScrollView/Viewport/Content/GoldRushCard"};
    Child<MonthCardItem> mNoAdItem{this, "Win/rectScrollView/Viewport/Content/NoAdCard"};
    /// The card rows in the order they are listed.
    std::vector<MonthCardItem*> mCardItems;
    std::optional<MonthCardViewParams> initParams;
    bool needJump = false;
};

}  // namespace wk
