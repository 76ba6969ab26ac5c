#include "commerce/recharge/daily_recharge_act_view.h"

#include <algorithm>

#include "activities/framework/activity_enum.h"
#include "activities/framework/sys_activity_item_info.h"
#include "commerce/recharge/daily_recharge_act_mgr.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "commerce/window_layers.h"
#include "config/tables/recharge_activity.h"
#include "config/tables/shop_config.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/util/time_utils.h"
#include "engine/ui/text.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/task_manager.h"
#include "net/events.h"
#include "net/platform/purchase_manager.h"
#include "ui/framework/countdown.h"
#include "ui/widgets/cost_item.h"

namespace wk {
namespace {

using ActivityEnum::ISpecialActivityType;

constexpr const char* kTaskStrip = "win/DailyRechargeTaskItem";
constexpr const char* kStripBar = "win/DailyRechargeTaskItem/PropScroll/Viewport/propContent/progress/progressbar";
// The count's box has no "Floor" and the rows' buy buttons no "ImageTTBg": both are only looked up, never driven.
constexpr const char* kCountBox = "win/CountBox";
constexpr const char* kPurchaseAll = "win/PurchaseAllBtn";
/// How far above the window's order its panel is drawn.
constexpr int kWinAbove = 10;
/// How far above the window's order the purchase-all button's glow is drawn.
constexpr int kEffectAbove = 15;

DailyRechargeActMgr& Manager() { return DailyRechargeActMgr::Instance(); }

int AmountOf(const md::ShopPrice& price) { return price.discountnum() >= 1 ? price.discountnum() : price.num(); }

bool IsPack(const md::ShopGoods& goods) {
    const auto* row = Configs::ShopConfig().Find(goods.goodsid());
    return row && !row->PackShopList.empty();
}

/// Sold out only at none left: a negative count has no limit.
bool IsSoldOut(const md::ShopGoods& goods) { return goods.canbuyitemcount() == 0; }

/// Pays for money through the channel, or takes a free goods; other prices are not sold here. The payment flow takes
/// the recharge row alone: the row names the goods, and its replacement item's own count is what that path charges.
void Buy(const md::ShopGoods& goods, const md::ShopPrice& price) {
    if (price.buytype() == md::SHOP_BUY_TYPE_RECHARGE) {
        PurchaseManager::PayHandleFlow({.goodsId = price.itemid(), .goodsQuantity = 1, .checkCoinStone = true});
    } else if (price.buytype() == md::SHOP_BUY_TYPE_FREE) {
        LobbyShopManager::Instance().GetUserShoppingReq(goods.goodsid(), md::SHOP_BUY_TYPE_FREE, 1);
    }
}

/// A money price, its struck-through full price sized from the label's own type.
void SetPriceText(UIElement& owner, const std::string& path, int rechargeId) {
    const Ref<Text> label = owner.Get<Text>(path);
    label->SetText(LobbyShopManager::Instance().GetRechargePriceStr(rechargeId, label->FontSize()));
}

}  // namespace

// A tab.

void DailyRechargeActTabItem::OnInit() {
    BindClick("", [this] {
        if (clickCallBack) clickCallBack(actInfo);
    });
}

void DailyRechargeActTabItem::SetItemData(SysActivityItemInfo* activity, int /*index*/) {
    const Ref<Node> marker = Get("RedDotItem");
    if (actInfo && actInfo != activity)
        RedDotManager::unBindObj(DailyRechargeActMgr::FreeGoodsRedDotId(actInfo->ActivityID()), marker);
    actInfo = activity;
    if (!activity) return;
    RedDotManager::bindObj(DailyRechargeActMgr::FreeGoodsRedDotId(activity->ActivityID()), marker);
    SetText("title", activity->GetPageName());
}

// A goods row.

void DailyRechargeActGoodsItem::OnInit() {
    BindClick("hor/btnFree", &DailyRechargeActGoodsItem::OnBtnBuyClick);
    BindClick("hor/btnBuy", &DailyRechargeActGoodsItem::OnBtnBuyClick);
}

void DailyRechargeActGoodsItem::SetItemData(const md::ShopGoods& goods, int /*index*/) {
    goodsData = goods;
    price = goods.pricelist().empty() ? md::ShopPrice{} : goods.pricelist(0);
    priceCount = AmountOf(price);
    const int left = goods.canbuyitemcount();
    SetActive("limiteText", left >= 1);
    if (left >= 1) SetText("limiteText", Format("限购{0}次", left));
    RefreshRewards();
    RefreshButtons();
}

void DailyRechargeActGoodsItem::RefreshRewards() {
    std::vector<PropData> rewards;
    if (auto own = PropHelper::getPropDataByID(goodsData.itemid(), goodsData.itemcount())) rewards.push_back(*own);
    for (PropData& extra : PropHelper::getPropDataByRewardList(goodsData.extraitemreward())) rewards.push_back(extra);
    rewardItemViewList.Show(rewards, [](PropItem& item, const PropData& reward) {
        item.SetData(reward.propID, reward.count, reward.propName);
    });
}

void DailyRechargeActGoodsItem::RefreshButtons() {
    for (const char* node : {"hor/btnFree", "hor/btnBuy", "hor/hadBuyImg", "lockMask"}) SetActive(node, false);
    if (IsSoldOut(goodsData)) {
        SetActive("hor/hadBuyImg", true);
        SetActive("lockMask", true);
        return;
    }
    const auto cost = GetWidget<CostItem>("hor/btnBuy/costBuy");  // the row's costItem
    switch (price.buytype()) {
        case md::SHOP_BUY_TYPE_ITEM:
            SetActive("hor/btnBuy", true);
            if (priceCount < 1) {
                SetActive("hor/btnFree", true);
                break;
            }
            cost->SetItemAndText(price.itemid(), priceCount, "", false);
            SetActive("hor/btnBuy/costBuy", true);
            SetActive("hor/btnBuy/textPrice", false);
            break;
        case md::SHOP_BUY_TYPE_RECHARGE:
            SetActive("hor/btnBuy", true);
            SetActive("hor/btnBuy/textPrice", true);
            SetActive("hor/btnBuy/costBuy", false);
            if (!Configs::RechargeActivity().Find(price.itemid())) {
                SetActive("", false);
                break;
            }
            SetPriceText(*this, "hor/btnBuy/textPrice", price.itemid());
            break;
        case md::SHOP_BUY_TYPE_FREE: SetActive("hor/btnFree", true); break;
        default: break;
    }
}

void DailyRechargeActGoodsItem::OnBtnBuyClick() {
    if (goodsData.goodsid() == 0 || IsSoldOut(goodsData)) return;
    Buy(goodsData, price);
}

// A step of the progress task.

void DailyTaskPropItem::OnInit() {
    BindClick("takeImg", &DailyTaskPropItem::ClickTake);
    Listen(kReceiveTaskRewardSucc, &DailyTaskPropItem::refreshAllInfo);
}

void DailyTaskPropItem::refreshAllInfo() {
    // Only the claim of the last step asks again, and once.
    if (std::exchange(refetchOnClaim, false)) Manager().ReqGetDailyRechargeActivityInfoAsync();
}

void DailyTaskPropItem::SetItemData(const TaskPtr& task, int /*index*/) {
    rewardList = task;
    if (!task) return;
    const auto rewards = task->GetRewardList();
    // The cell's item (its itemView) stands on the child "item" under the title, so that the title and the claim
    // button lay out around it; a task without rewards keeps what the cell showed.
    const auto itemView = GetWidget<PropItem>("item");
    if (!rewards.empty()) itemView->SetItemData(rewards.front());
    SetActive("takeImg", task->IsCanReceveiReward());
    SetText("Root/textTitle", task->GetTaskDesc());
}

void DailyTaskPropItem::ClickTake() {
    // A cell given no task (a gap in the list) has nothing to claim.
    if (!rewardList) return;
    // The activity's last task as it stands at the tap, which the cell's lastData would hold.
    const TaskPtr last = Manager().GetLastTaskData();
    if (last && last->TaskId() == rewardList->TaskId()) {
        Log::LogInfo("最后一个任务领取奖励重新拉取数据");
        refetchOnClaim = true;
    }
    TaskManager::Instance().ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE_ACTIVITY, {rewardList->TaskId()});
}

// The window.

void DailyRechargeActView::OnLoadComplete() {
    BindClick("mask", &DailyRechargeActView::CloseSelf);
    LiftCanvasAboveWindow(*this, "win", kWinAbove);
    SetActive(kPurchaseAll, false);
    BindClick(kPurchaseAll, &DailyRechargeActView::OnPurchaseAllBtnClick);
    // The three refetches (`OnBuyed`, `OnOvernight`, `OnPurchaseSuccessHandle`) each ask for the activity again.
    Listen(kOnUserShoppingRsp, &DailyRechargeActView::RequestAgain);
    Listen(kOnOvernight, &DailyRechargeActView::RequestAgain);
    Listen(kOnPurchaseSuccess, [this](const md::NoticePurchaseSuccess& notice) {
        if (notice.goodsid() > 0) RequestAgain();
    });
    Listen(kOnBuyItemReplacePurchase, &DailyRechargeActView::OnReplacePurchase);
    Listen(kOnShopPanelOpen, &DailyRechargeActView::CloseSelf);
    Listen(kOnActivityListRefersh, &DailyRechargeActView::OnActInfoRefresh);
    Listen(kReceiveTaskRewardSucc, &DailyRechargeActView::RefreshTaskItem);
}

void DailyRechargeActView::OnShow() {
    RequestAgain();
    RefreshPanel();
    LiftEffectsSoon(*this, {std::string(kPurchaseAll) + "/bg/effectBuy"}, kEffectAbove);
}

void DailyRechargeActView::RequestAgain() { Manager().ReqGetDailyRechargeActivityInfoAsync(); }

void DailyRechargeActView::OnReplacePurchase() { RequestAgain(); }

void DailyRechargeActView::OnActInfoRefresh() {
    const auto tabs = Manager().GetAllTabActInfo();
    if (!curSelectActInfo && !tabs.empty()) curSelectActInfo = tabs.front();
    RefreshPanel();
    RefreshTaskItem();
}

void DailyRechargeActView::RefreshPanel() {
    if (IsDestroy() || !curSelectActInfo) return;
    RefreshTabItemView();
    RefreshGoodsItemView();
    RefreshRemainTimeText();
    RefreshPurchaseAllBtn();
}

void DailyRechargeActView::OnClickTabItem(SysActivityItemInfo* activity) {
    // A tab filled with no activity selects nothing.
    if (!activity || activity->ActivityID() == curSelectActInfo->ActivityID()) return;
    curSelectActInfo = activity;
    RefreshPanel();
}

void DailyRechargeActView::RefreshTabItemView() {
    const std::vector<SysActivityItemInfo*> tabs = Manager().GetAllTabActInfo();
    tabItemViewList.Show(tabs, [this](DailyRechargeActTabItem& tab, SysActivityItemInfo* activity) {
        tab.clickCallBack = [this](SysActivityItemInfo* clicked) { OnClickTabItem(clicked); };
        tab.SetItemData(activity, tab.Index());
        tab.SetActive("rectSelect", activity->ActivityID() == curSelectActInfo->ActivityID());
    });
}

std::vector<md::ShopGoods> DailyRechargeActView::GetGoodsList() const {
    std::vector<md::ShopGoods> goods;
    const auto all = LobbyShopManager::Instance().GetAllGoodsByShopIndex(curSelectActInfo->GetShopIndex(), false);
    if (!all) return goods;
    std::ranges::copy_if(*all, std::back_inserter(goods), [](const md::ShopGoods& entry) { return !IsPack(entry); });
    return goods;
}

std::optional<md::ShopGoods> DailyRechargeActView::GetCanAutoPurchaseData() const {
    if (!curSelectActInfo) return std::nullopt;
    const auto all = LobbyShopManager::Instance().GetAllGoodsByShopIndex(curSelectActInfo->GetShopIndex(), false);
    if (!all) return std::nullopt;
    const auto pack = std::ranges::find_if(*all, IsPack);
    if (pack == all->end()) return std::nullopt;
    return *pack;
}

void DailyRechargeActView::RefreshGoodsItemView() {
    shownGoods = GetGoodsList();
    goodsItemViewList.Show(shownGoods, [](DailyRechargeActGoodsItem& row, const md::ShopGoods& goods) {
        row.SetItemData(goods, row.Index());
    });
}

void DailyRechargeActView::RefreshRemainTimeText() {
    StopCountdown();
    if (shownGoods.empty() || shownGoods.front().refreshtime() <= 0) return;
    refreshTime = shownGoods.front().refreshtime();
    DoRefreshTimeText();
}

void DailyRechargeActView::StopCountdown() {
    if (timerId > 0) StopTimer(timerId);
    timerId = 0;
}

void DailyRechargeActView::DoRefreshTimeText() {
    constexpr const char* kPattern = "{0}后刷新";
    const auto askAgain = [this] {
        timerId = 0;
        // A server that still reports the passed time is asked once, not on every reply.
        if (refreshTimeAsked == refreshTime) return;
        refreshTimeAsked = refreshTime;
        RequestAgain();
    };
    // The last tick before the end shows "0时0分"; a time already past keeps the text that was there.
    timerId = ShowCountdown(*this, "win/remainTimeText", refreshTime, kPattern, TimeUtils::FormatSecondToDDHHMM,
                            {.run = askAgain}, /*unscaled=*/true);
}

void DailyRechargeActView::RefreshPurchaseAllBtn() {
    const auto pack = GetCanAutoPurchaseData();
    if (!pack || pack->pricelist().empty()) {
        SetActive(kPurchaseAll, false);
        return;
    }
    const md::ShopPrice& first = pack->pricelist(0);
    const std::string button = kPurchaseAll;
    if (first.buytype() == md::SHOP_BUY_TYPE_RECHARGE) {
        const bool known = Configs::RechargeActivity().Find(first.itemid()) != nullptr;
        SetActive(button, known);
        SetActive(button + "/textPrice", true);
        SetActive(button + "/costBuy", false);
        if (known) SetPriceText(*this, button + "/textPrice", first.itemid());
    } else if (first.buytype() == md::SHOP_BUY_TYPE_ITEM) {
        SetActive(button, true);
        if (AmountOf(first) >= 1) {
            // The window's costItem.
            GetWidget<CostItem>(button + "/costBuy")->SetItemAndText(first.itemid(), AmountOf(first), "", false);
            SetActive(button + "/costBuy", true);
            SetActive(button + "/textPrice", false);
        }
    }
}

void DailyRechargeActView::OnPurchaseAllBtnClick() {
    const auto pack = GetCanAutoPurchaseData();
    if (pack && !pack->pricelist().empty()) Buy(*pack, pack->pricelist(0));
}

void DailyRechargeActView::RefreshTaskItem() {
    const SysActivityItemInfo* record =
        Manager().GetDailyRechargeActivityInfoByType(ISpecialActivityType::ProgressTask);
    const Tasks tasks = record && record->IsEffective()
                            ? TaskManager::Instance().TaskInfo().GetTaskListByActivityId(record->ActivityID())
                            : Tasks{};
    SetActive(kTaskStrip, !tasks.empty());
    SetActive(kCountBox, !tasks.empty());
    if (tasks.empty()) return;
    RefreshTaskList(tasks);
    if (const TaskPtr last = Manager().GetLastTaskData())
        SetText(kCountBox + std::string("/totalTurnText"), std::to_string(last->CurProgress()));
}

void DailyRechargeActView::RefreshTaskList(const Tasks& tasks) {
    taskItemViewList.Show(tasks,
                          [](DailyTaskPropItem& cell, const TaskPtr& task) { cell.SetItemData(task, cell.Index()); });
    // The first step not yet taken comes into view; the last one when all are.
    const auto target = std::ranges::find_if(
        tasks, [](const TaskPtr& task) { return task && task->RewardGetStatus() != md::REWARD_STATUS_RECEIVED; });
    // The list scrolls itself, without a scrollNevi of its own.
    taskItemViewList.ScrollTo(target == tasks.end() ? static_cast<int>(tasks.size()) - 1
                                                    : static_cast<int>(target - tasks.begin()));
    if (const TaskPtr last = Manager().GetLastTaskData())
        SetFill(kStripBar, last->CurProgress(), last->TotalProgress());
}

}  // namespace wk
