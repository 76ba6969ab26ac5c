#include "activities/boardgame/maze_list_panels.h"

#include "activities/boardgame/maze_activity_manager.h"
#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

constexpr int kTaskInfoText = 2006;
constexpr int kGiftInfoText = 2008;

MazeActivityManager& Manager() { return MazeActivityManager::Instance(); }

}  // namespace

// --- Tasks -----------------------------------------------------------------------------------------------------

// The rows have no OnDestroy of their own: the task or goods they hold, and the goods row's item widgets (its
// ClearItemViewList), go with the cell.
void MazeDiceTaskListItem::OnInit() {
    BindClick("rightContent/receiveBtn", &MazeDiceTaskListItem::OnClickReceiveBtn);
    BindClick("rightContent/gotoBtn", &MazeDiceTaskListItem::OnClickGotoBtn);
}

// The go-to button only marks a task in progress.
void MazeDiceTaskListItem::OnClickGotoBtn() {}

void MazeDiceTaskListItem::SetItemData(const TaskPtr& task) {
    taskData = task;
    if (!task) return;
    SetText("bg_1/taskDesc", task->GetTaskDesc());  // its RefreshTaskDesc
    // Its RefreshRewardList. An empty list clears the strip, so that a reused row shows no other task's rewards
    // (HideAllPropItem, createListItem: the strip's cells under propContent are its itemViewList).
    GetWidget<PropStrip>("rewardList")->Show(task->GetRewardList());
    RefreshProgressText(task->GetProgressText());
    // Its RefreshProgressBar. A task without a total would divide by zero.
    SetFill("rightContent/progressBarContent/progressBg/progressBar",
            task->TotalProgress() > 0 ? static_cast<float>(task->CurProgress()) / task->TotalProgress() : 0);
    RefreshRewardStatu();
}

void MazeDiceTaskListItem::RefreshProgressText(const std::string& text) {
    SetText("rightContent/progressBarContent/progressText", text);
}

void MazeDiceTaskListItem::RefreshRewardStatu() {
    const bool claimable = taskData->IsCanReceveiReward();
    const bool claimed = taskData->IsHaveReceivedReward();
    SetActive("rightContent/receiveBtn", claimable);
    SetActive("rightContent/alreadyGetBtn", claimed);
    SetActive("rightContent/gotoBtn", !claimable && !claimed);
}

void MazeDiceTaskListItem::OnClickReceiveBtn() {
    if (taskData) Claim(taskData);
}

/// The red dot is recounted after every attempt.
Task<> MazeDiceTaskListItem::Claim(TaskPtr task) {
    co_await TaskManager::Instance().ReqGetTaskRewardAsync(task->TaskType(), task->TaskId());
    Manager().UpdateMazeTaskRedPoint();
}

// Neither panel has an OnDestroy of its own: the listener ends with the panel, and the record (actInfo) is the
// manager's.
void MazeDiceTaskPanel::OnInit() {
    BindClick("content/titleContent/btnInfo", &MazeDiceTaskPanel::OnClickInfoBtn);
    Listen(kReceiveTaskRewardSucc, &MazeDiceTaskPanel::ReceiveRewardCallBack);
}

void MazeDiceTaskPanel::OnClickInfoBtn() { ShowInfo(kTaskInfoText); }

/// Any feature's claim redraws from the tasks held, without a request.
void MazeDiceTaskPanel::ReceiveRewardCallBack() { RefreshTaskList(); }

/// A failed request still redraws the tasks already held.
Task<> MazeDiceTaskPanel::RefreshPanel() {
    actInfo = Manager().GetMazeActivityInfo();
    if (!actInfo) co_return;
    co_await TaskManager::Instance().ReqGetActivityTaskData({actInfo->ActivityID()});
    if (IsDestroy()) co_return;
    // Read again: an activity list that came meanwhile replaces the record the pointer named.
    actInfo = Manager().GetMazeActivityInfo();
    if (!actInfo) co_return;
    RefreshTaskList();
    // The window hands every panel its tab's data before it shows; the test only keeps a bare panel from failing.
    RefreshTitleText(panelData ? panelData->GetPanelName() : "");
    RefreshTimeLabel(actInfo->EndTime());
}

void MazeDiceTaskPanel::RefreshTaskList() {
    if (!actInfo) return;  // a claim elsewhere may come before the tab has first shown
    // Its taskArr; the list makes each row from it (OnGetTaskItemByIndex).
    listScroll.Show(TaskManager::Instance().TaskInfo().GetTaskListByActivityId(actInfo->ActivityID(), true));
    listScroll.ScrollTo(0);
}

// --- Gifts -----------------------------------------------------------------------------------------------------

// The gift's items stand in a strip of their own.
MazeGiftListItem::MazeGiftListItem()
    : GoodsCell({.name = "bg_1/GoodsName",
                 .limit = "limiteText",
                 .price = "buyBtn/content/currencyNum",
                 .buy = "buyBtn",
                 .soldOut = "soldOutBg",
                 .priceLook = GoodsPriceLook::IconAndNumber,
                 .priceIcon = "buyBtn/content/currencyIcon",
                 .nameKey = true}) {}

void MazeGiftListItem::OnInit() { BindClick("buyBtn", &MazeGiftListItem::OnClickBuyBtn); }

void MazeGiftListItem::SetItemData(const ShopGoodsPtr& goods) {
    goodsData = goods;
    if (!goods) return;
    // Its RefreshRewardList: the strip's cells are the row's itemViewList, which it reuses and frees with the row (its
    // ClearItemViewList).
    GetWidget<PropStrip>("rewardList")->Show(goods->GetAllItemData());
    FillName(*this, *goods);   // its RefreshItemName
    FillLimit(*this, *goods);  // its RefreshLimiteNumLabel
    RefreshCurrencyContentAsync(*goods);
    RefreshBuyState(goods->IsSoldOut());
}

/// A shortage offers the quick purchase, or says so, and sends nothing.
void MazeGiftListItem::OnClickBuyBtn() {
    const CurrencyData* price = goodsData ? goodsData->GetCurrencyData() : nullptr;
    if (!price || !price->PropData()) return;
    if (!LobbyPlayerDataManager::Instance().CheckEnoughShowQuickBuyPop(
            {price->PropData()->propID, price->CurrentPrice()}))
        return;
    ShopManager::Instance().ReqUserShoppingAsync(goodsData->GoodsId(), 1, md::SHOP_BUY_TYPE_ITEM);
}

void MazeGiftPanel::OnInit() {
    BindClick("content/titleContent/btnInfo", &MazeGiftPanel::OnClickInfoBtn);
    Listen(kOnShopPucharseReqSucc, &MazeGiftPanel::OnShopPurchaseSuccCallback);
}

void MazeGiftPanel::OnClickInfoBtn() { ShowInfo(kGiftInfoText); }

/// Whatever was bought, and in whichever shop, the page is asked for again.
void MazeGiftPanel::OnShopPurchaseSuccCallback() { RefreshPanelAsync(); }

/// A failed request redraws nothing.
Task<> MazeGiftPanel::RefreshPanelAsync() {
    actInfo = Manager().GetMazeActivityInfo();
    if (!actInfo) co_return;
    const bool fetched = co_await ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync({actInfo->GetShopIndex()});
    if (!fetched || IsDestroy()) co_return;
    actInfo = Manager().GetMazeActivityInfo();  // read again, as for the tasks
    if (!actInfo) co_return;
    RefreshGoodsList();
    RefreshTitleText(panelData ? panelData->GetPanelName() : "");  // as for the tasks
    RefreshTimeLabel(actInfo->EndTime());
}

void MazeGiftPanel::RefreshGoodsList() {
    const auto* goods = ShopManager::Instance().GetShopGoodsListByType(actInfo->GetShopIndex());
    goodsArr = goods ? *goods : ShopData::GoodsList{};
    listScroll.Show(goodsArr);  // each row from goodsArr (OnGetGoodsItemByIndex)
    listScroll.ScrollTo(0);
}

}  // namespace wk
