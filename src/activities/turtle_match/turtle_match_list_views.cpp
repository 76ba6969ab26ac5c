#include "activities/turtle_match/turtle_match_list_views.h"

#include <exception>

#include "activities/framework/activity_coins.h"
#include "activities/framework/activity_enum.h"
#include "activities/framework/activity_manager.h"
#include "activities/framework/activity_shop_manager.h"
#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "core/app_events.h"
#include "core/item/item_events.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/activity_task_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "ui/widgets/prop_item.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {
namespace {

constexpr EFuncType kTurtle = EFuncType::TurtleTouch;
constexpr int kExchangeShop = 3, kPurchaseShop = 4;
constexpr int kFireCoinJump = 39;
constexpr const char* kShopCoins[] = {"content/rectCost/coinPropItem", "content/rectCost/coinPropItem2"};
constexpr const char* kShopCoinBgs[] = {"content/rectCost/imgCoinBg", "content/rectCost/imgCoinBg2"};

int Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

}  // namespace

// --- Tasks -----------------------------------------------------------------------------------------------------

void ActivityTaskView::OnInit(const Args& args) {
    // The function comes as an EFuncType, or as its number from the windows and jumps that pass plain numbers.
    if (const auto* function = args.empty() ? nullptr : args.Find<EFuncType>(0)) {
        funId = *function;
    } else {
        try {
            funId = static_cast<EFuncType>(args.Get<int>(0));
        } catch (const std::exception& error) {
            Log::LogError("{0}", error.what());
        }
    }
    if (const auto* dot = args.size() > 1 ? args.Find<std::string>(1) : nullptr) redId = *dot;
    if (const int* kind = args.size() > 2 ? args.Find<int>(2) : nullptr) type = *kind;
}

// The rows, the countdown and the listeners end with the window, which is all its OnDestroy would do. The template's
// rectTitleBgs, titleBg/textTitle (textTitle), textDesc and PropItemBar (propItemBar) keep what it gives them.
void ActivityTaskView::OnLoadComplete() {
    BindClick("btnMask", [this] { CloseSelf(); });
    BindClick("Win/btnClose", [this] { CloseSelf(); });
    SetActive("Win/menueScrollView", false);  // no menu rows (menueItemsList)
    // Each row is as wide as the list, so a plain column shows them as the across-then-down layout would
    // (HorizontalThenVertical): one to a line.
    taskListView.Clear();
    // Heard until the window goes: a window is hidden only on its way to being destroyed.
    Listen(kOnActivityTaskRefresh, &ActivityTaskView::OnActivityTaskRefresh);
    Listen(kOnNoticeTaskDataChange, &ActivityTaskView::OnActivityTaskRefresh);
    Listen(kReceiveTaskRewardSucc, &ActivityTaskView::ReceiveTaskRewardSucc);
}

void ActivityTaskView::OnActivityTaskRefresh(EFuncType function) {
    if (function == funId) RefreshListView(true);
}

// The golden eggs' tasks and the fireworks window built on this one redraw at once as well; the others wait for the
// tasks that the request brings.
void ActivityTaskView::ReceiveTaskRewardSucc() {
    ActivityTaskManager::Instance().GetActivityTaskReq(funId);
    if (funId == EFuncType::SmashingGoldenEggs || funId == EFuncType::Fireworks) RefreshListView(true);
}

void ActivityTaskView::OnShow() {
    ActivityTaskManager::Instance().GetActivityTaskReq(funId);
    RefreshCoins();
    RefreshRestTime();
}

/// Any row's claim claims every finished task of the list. With `showTop` it is the window's RefreshAll.
void ActivityTaskView::RefreshListView(bool showTop) {
    const auto& tasks = ActivityTaskManager::Instance();
    curSelectActID = tasks.GetActivityIdByType(funId, type);
    taskDatas = tasks.GetShowTaskList(funId, type);
    // The manager finds the sub-activity (curSelectActID) from the function and the type itself.
    ShowClaimAllTasks(
        taskListView, taskDatas,
        [function = funId, kind = type] { ActivityTaskManager::Instance().ReceiveTaskRewards(function, kind); },
        showTop);
}

/// Also its RefreshTitleAndCoin.
void ActivityTaskView::RefreshCoins() { ShowTaskActivityCoins(*this, curSelectActID); }

void ActivityTaskView::RefreshRestTime() {
    arriveTime = TimeUtils::GetEndOfDay();
    // A window shown again keeps one countdown, not one more a show.
    if (timerID != 0) StopTimer(timerID);
    timerID = StartTimer(0, [this] { OnRestTimeTick(); }, true, 1.0f);
}

/// Once a tick has reached or passed the end of the day, the countdown runs to the next one: a tick that skips the
/// very second must not leave it at zero. The tick that passes it shows zero rather than a negative time.
void ActivityTaskView::OnRestTimeTick() {
    if (nowTime >= arriveTime) arriveTime = TimeUtils::GetEndOfDay();
    nowTime = ServerManager::ServerTime();
    SetText("Win/textTime",
            "刷新时间: " + TimeUtils::FormatSecondToDDHHMMSS(std::max<int64_t>(0, arriveTime - nowTime)));
}

// --- Shop ------------------------------------------------------------------------------------------------------

TurTleMatchShopView::TurTleMatchShopView()
    : look{kTurtle, {kTurtlePointsItem, kTurtleTokenItem}, {0, kTurtleOrderItem}} {}

void TurTleMatchShopView::OnInit(const Args& args) {
    if (const int* kind = args.empty() ? nullptr : args.Find<int>(0)) type = *kind;
}

// Its listeners end with the window, which is all its OnHide and OnDestroy would do.
void TurTleMatchShopView::OnLoadComplete() {
    if (type == kPurchaseShop) InitPropItemBar();
    // Its InitCompAndRegistEvent.
    BindClick("content/btnClose", [this] { CloseSelf(); });
    BindClick("btnMask", [this] { CloseSelf(); });
    Listen(kOnShopPucharseReqSucc, &TurTleMatchShopView::RefreshPanel);
    Listen(kOnOvernight, &TurTleMatchShopView::RefreshPanel);
    Listen(kOnGetShopGoodsListRsp, &TurTleMatchShopView::RefreshPanel);
    Listen(kOnActivityShopRefresh, [this](EFuncType function) {
        if (function == look.function) RefreshPanel();
    });
    // A purchase changes the limits: the goods are fetched again.
    Listen(kOnUserShoppingRsp, [this](int) { ActivityShopManager::Instance().GetActivityListAllReq(look.function); });
    Listen(kOnItemCountChange, [this](int, int) { RefreshCoins(); });
    // The shop panel closes the match window under this one; left open, this shop would float over it.
    Listen(kOnShopPanelOpen, [this] { CloseSelf(); });
    // Each goods row is as wide as the list, so a plain column shows them as the across-then-down layout would
    // (HorizontalThenVertical): one to a line.
    taskListView.Clear();
}

/// Shows the propItemBar and its currency bar.
void TurTleMatchShopView::InitPropItemBar() {
    SetActive("content/PropItemBar", true);
    const Ref<PropItemBar> bar = GetWidget<PropItemBar>("content/PropItemBar");  // its goldBrickItem
    bar->SetJumpHandle(kFireCoinJump);
    bar->SetItem(ToInt(EItemType::FireCoin), Owned(ToInt(EItemType::FireCoin)));
}

void TurTleMatchShopView::OnShow() {
    ActivityShopManager::Instance().GetActivityListAllReq(look.function);
    if (type == kExchangeShop || type == kPurchaseShop) {
        SetActive("content/exchangeShopBg", type == kExchangeShop);
        SetActive("content/shopBg", type == kPurchaseShop);
    }
    RefreshCoins();
    RefreshRestTime();
}

void TurTleMatchShopView::RefreshRestTime() {
    SetText("content/textTime", ActivityManager::Instance().GetRestTimeStr(ToInt(look.function), type));
}

/// An empty goods list leaves the rows as they were.
void TurTleMatchShopView::RefreshPanel() {
    activityId = ActivityShopManager::Instance().GetActivityIdByType(look.function, type);
    if (activityId < 1) return;
    shopGoodsList = ActivityShopManager::Instance().GetShopGoodsListByActId(activityId);
    if (shopGoodsList.empty()) return;
    RefreshListView();
}

/// Each row as its ItemListViewUpdateFunc fills it: the goods, with its limit after the name. The row buys. The
/// template's other list ("content/listContent/listScroll", its goodsList) is never filled, so it is not bound.
void TurTleMatchShopView::RefreshListView() {
    taskListView.Show(shopGoodsList, [](ActTaskItem& row, const md::ShopGoods& goods) {
        row.needShowLimitInTitle = true;
        row.SetData(goods);
    });
}

void TurTleMatchShopView::ShowCoin(int slot, int itemId) {
    SetActive(kShopCoins[slot], itemId != 0);
    SetActive(kShopCoinBgs[slot], itemId != 0);
    if (itemId != 0) GetWidget<PropItem>(kShopCoins[slot])->SetData(itemId, Owned(itemId));
}

void TurTleMatchShopView::RefreshCoins() {
    if (type != kExchangeShop && type != kPurchaseShop) return;
    // Its coinShowList, each slot with its coinId.
    const auto& coins = type == kExchangeShop ? look.exchangeCoins : look.purchaseCoins;
    for (int slot = 0; slot < std::ssize(coins); ++slot) ShowCoin(slot, coins[slot]);
}

}  // namespace wk
