#include "activities/fishing/fishing_shop_view.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "activities/fishing/fishing_activity_manager.h"
#include "activities/framework/activity_coins.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "config/tables/activity.h"
#include "config/tables/shop_config.h"
#include "config/tables/task_list.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/log/log.h"
#include "engine/ui/slider.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/activity_task_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/countdown.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {
namespace {

using ActivityEnum::TaskActivity;
constexpr EFuncType kFunction = FishingActivityManager::kFunction;
/// Where the gold-brick bar's add button leads.
constexpr int kGoldBrickSource = 35;
constexpr CoinSlot kCoins[] = {{"Win/imgCoinBg/coinPropItem", "Win/imgCoinBg"},
                               {"Win/imgCoinBg2/coinPropItem2", "Win/imgCoinBg2"}};

FishingActivityManager& Manager() { return FishingActivityManager::Instance(); }
int Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

int SortIdOf(const md::ShopGoods& goods) {
    const auto* row = Configs::ShopConfig().Find(goods.goodsid());
    return row ? row->SortId : 0;
}

}  // namespace

// Goods without a limit (a negative count) are buyable too, so a sold-out good goes after every other one. A goods
// without a shop row sorts as SortId 0: leaving it equal to every other goods would give no order to sort by.
void FishingShopView::SortGoods(std::vector<md::ShopGoods>& goods) {
    std::ranges::stable_sort(
        goods, {}, [](const md::ShopGoods& each) { return std::pair(each.canbuyitemcount() == 0, SortIdOf(each)); });
}

void FishingShopView::OnInit(const Args& args) {
    if (const int* id = args.empty() ? nullptr : args.Find<int>(0)) {
        curSelectActID = *id;
    } else {
        // Arguments are typed, so a wrong one throws nothing whose message could be logged; this says what was wrong.
        Log::LogError("FishingShopView: the first argument is not an activity id");
    }
}

void FishingShopView::OnLoadComplete() {
    BindClick("btnMask", &FishingShopView::CloseSelf);
    BindClick("Win/btnClose", &FishingShopView::CloseSelf);
    SetActive("Win/menueScrollView", false);
    // Each row is as wide as the list, so a plain column shows them as the across-then-down layout would
    // (HorizontalThenVertical): one to a line.
    taskScrollView.Clear();
    if (curSelectActID == kGoldBrickPart) InitPropItemBar();
}

void FishingShopView::InitPropItemBar() {
    // The bar's root (propItemBar) is reached by its path.
    SetActive("Win/PropItemBar", true);
    // A widget of the window: its OnDestroy, which ends its item-count listening, runs as the window goes.
    const Ref<PropItemBar> goldBrickItem = GetWidget<PropItemBar>("Win/PropItemBar");
    goldBrickItem->SetJumpHandle(kGoldBrickSource);
    goldBrickItem->SetItem(ToInt(EItemType::FireCoin));
}

void FishingShopView::OnShow() {
    AddEventListener();
    RefreshTitleAndCoin();
    Manager().GetActivityListReq();
}

/// Listeners of a show end when the window hides (its RemoveEventListener).
void FishingShopView::AddEventListener() {
    Listen(kOnActivityListRefersh, [this](EFuncType function) {
        if (function == kFunction) OnActivityListRefersh(true);
    });
    Listen(kOnActivityTaskRefresh, &FishingShopView::OnActivityTaskRefresh);
    Listen(kOnNoticeTaskDataChange, &FishingShopView::OnActivityTaskRefresh);
    Listen(kOnGetShopGoodsListRsp, &FishingShopView::OnGetShopGoodList);
    Listen(kOnUserShoppingRsp, &FishingShopView::OnBuyed);
    Listen(kOnTaskRewardStatusChange, &FishingShopView::OnTaskRewardStatusChange);
    Listen(kOnShopPanelOpen, &FishingShopView::OnShopPanelOpen);
    Listen(kOnItemCountChange, &FishingShopView::OnItemCountChange);
}

void FishingShopView::OnActivityTaskRefresh(EFuncType function) {
    if (function == kFunction) RefreshListView(false);
}

void FishingShopView::OnBuyed(int /*shopId*/) {
    RefreshCoins();
    RefreshListView(false);
}

void FishingShopView::OnItemCountChange(int /*itemId*/, int /*count*/) { RefreshCoins(); }

/// The listed parts of the fishing entrance, in page order; their end time is not looked at.
const std::vector<int>& FishingShopView::RefreshEnbaleActivis() {
    actIdList.clear();
    for (const int id : ValueOr(Manager().actPageDic, FishingActivityManager::kEntranceType)) {
        if (Manager().actData && Manager().actData->contains(id)) actIdList.push_back(id);
    }
    return actIdList;
}

void FishingShopView::OnActivityListRefersh(bool refreshAll) {
    RefreshEnbaleActivis();
    if (!actIdList.empty() && refreshAll) {
        if (curSelectActID == 0) curSelectActID = actIdList.front();
        curSelectActCfg = Configs::Activity().Find(curSelectActID);
    }
    std::vector<int> tasks, pages;
    for (const int id : actIdList) {
        const auto& row = Configs::Activity().At(id);
        if (row.ActivityType == ActivityEnum::TaskActivity) tasks.push_back(id);
        if (row.ActivityType == ActivityEnum::ShopActivity) pages.push_back(row.ShopIdex);
    }
    Manager().GetActivityTaskReq(tasks);
    if (refreshAll && !pages.empty()) LobbyShopManager::Instance().GetShopGoodsListReq(pages);
}

void FishingShopView::RefreshAll() {
    RefreshMenues();
    RefreshDesc();
    RefreshListView(true);
    if (restTimerId > 0) StopTimer(restTimerId);
    // The timer's tick is RefreshRestTime: the same text, written each second.
    restTimerId = ShowEverySecond(*this, "Win/textTime", [this] { return RestTimeText(); });
}

bool FishingShopView::IsTaskPart() const { return curSelectActCfg && curSelectActCfg->ActivityType == TaskActivity; }

void FishingShopView::RefreshListView(bool showTop) {
    if (!curSelectActCfg) return;
    if (IsTaskPart()) {
        taskDatas = Manager().GetNowShowTaskItem(curSelectActID);
        taskScrollView.Show(taskDatas,
                            [](ActTaskItem& row, const md::TaskData& task) { ItemListViewUpdateFunc(row, task); });
    } else {
        goodsDatas = LobbyShopManager::Instance().GetAllGoodsByShopIndex(curSelectActCfg->ShopIdex, true);
        if (goodsDatas) SortGoods(*goodsDatas);
        taskScrollView.Show(goodsDatas.value_or(std::vector<md::ShopGoods>{}),
                            [](ActTaskItem& row, const md::ShopGoods& goods) { ItemListViewUpdateFunc(row, goods); });
    }
    if (showTop && taskScrollView.Count() > 0) taskScrollView.ScrollTo(0);
}

void FishingShopView::ItemListViewUpdateFunc(ActTaskItem& row, const md::TaskData& task) {
    row.needShowLimitInTitle = true;
    row.SetData(task);
    row.SetOnBtnGetClick([id = task.taskid(), system = task.tasksystemtype()] {
        FishingActivityManager::Instance().GetTaskRewardReq(static_cast<int>(id), system);
    });
}

void FishingShopView::ItemListViewUpdateFunc(ActTaskItem& row, const md::ShopGoods& goods) {
    row.needShowLimitInTitle = true;
    row.SetData(goods);
}

/// A repeating task brings its next one from the server; any other is drawn again from what is held.
void FishingShopView::OnTaskRewardStatusChange(int taskId) {
    RefreshListView(false);
    const auto* row = Configs::TaskList().Find(taskId);
    if (!row) return;
    if (row->CycleListId != 0) {
        OnActivityListRefersh(false);
    } else {
        RefreshListView(false);
    }
}

void FishingShopView::RefreshTitleAndCoin() {
    for (const Ref<Node>& title : Get("Win/rectTitleBgs")->Children())
        title->SetActive(title->Name() == std::to_string(curSelectActID));
    RefreshCoins();
}

void FishingShopView::RefreshCoins() { ShowActivityCoins(*this, kCoins, coinShowDic, curSelectActID); }

void FishingShopView::RefreshDesc() {
    SetText("Win/textDesc", "");
    SetText("Win/textTime", "");
    if (actIdList.empty() || !curSelectActCfg) return;
    if (!curSelectActCfg->TipsText.empty()) SetText("Win/textDesc", "活动内容: " + curSelectActCfg->TipsText);
    RefreshRestTime();
}

void FishingShopView::RefreshRestTime() { SetText("Win/textTime", RestTimeText()); }

std::string FishingShopView::RestTimeText() const {
    const bool listed = Manager().actData && Manager().actData->contains(curSelectActID);
    return listed ? "剩余时间: " + Manager().GetRestTimeStr(curSelectActID) : "";
}

/// The strip stays hidden: the window shows the part it was opened with. Its tabs follow the listed parts all the same.
void FishingShopView::RefreshMenues() {
    RefreshEnbaleActivis();
    const int selected = curSelectActID;
    menueScrollView.Show(actIdList, [this, selected](ActMenueItem& tab, int id) {
        tab.onClick = Own<int>(&FishingShopView::OnMenuClick);
        tab.SetData(id, selected);
    });
}

void FishingShopView::OnMenuClick(int actId) {
    if (actId == curSelectActID) return;
    ActTaskItem::alreadyTrackAdShowGoodsID.reset();
    curSelectActID = actId;
    curSelectActCfg = Configs::Activity().Find(actId);
    for (const auto& tab : menueScrollView.Cells()) tab->RefreshUI(actId);
    RefreshDesc();
    RefreshListView(true);
}

// --- The amount window -------------------------------------------------------------------------------------

void FishinShopNumSelectView::OnInit(const Args& args) {
    const auto* goods = args.empty() ? nullptr : args.Find<md::ShopGoods>(0);
    // A goods without a price is not kept either: its confirm could only send a purchase with nothing to pay.
    if (!goods || goods->pricelist().empty()) {
        // As for the shop window: the line says what was wrong, there being no exception to take a message from.
        Log::LogError("FishinShopNumSelectView: the first argument is not a goods with a price");
        return;
    }
    data = *goods;
    itemCostNum = goods->pricelist(0).num();
    itemCostNumId = goods->pricelist(0).itemid();
}

void FishinShopNumSelectView::OnLoadComplete() {
    BindClick("btnMask", &FishinShopNumSelectView::CloseSelf);
    BindClick("Win/bottom/btnMin", &FishinShopNumSelectView::OnMinBtn);
    BindClick("Win/bottom/btnMax", &FishinShopNumSelectView::OnMaxBtn);
    BindClick("Win/bottom/btnDec", &FishinShopNumSelectView::OnDecBtn);
    BindClick("Win/bottom/btnAdd", &FishinShopNumSelectView::OnAddBtn);
    BindClick("Win/bottom/btnChange", &FishinShopNumSelectView::OnChangeBtn);
    Get<Slider>("Win/bottom/Slider")->onValueChanged.Add(Own<float>(&FishinShopNumSelectView::OnChangeSliderValue));
    AddEventListener();
}

/// Heard until the window goes (its RemoveEventListener is the window's end).
void FishinShopNumSelectView::AddEventListener() { Listen(kOnUserShoppingRsp, &FishinShopNumSelectView::OnBuyed); }

void FishinShopNumSelectView::OnBuyed(int /*shopId*/) {
    nowNum = 1;
    RefreshChange();
}

void FishinShopNumSelectView::OnShow() { RefreshChange(); }

// The listener and the cost widget (costItem) are the window's, and end with it.
void FishinShopNumSelectView::OnDestroy() { nowNum = 1; }

void FishinShopNumSelectView::SetNum(int num) {
    nowNum = num;
    RefreshChange();
}

void FishinShopNumSelectView::OnChangeSliderValue(float value) {
    SetNum(std::max(1, static_cast<int>(canChangeMaxNum * value)));
}

/// The amount is bounded by the purchases left and by what the currency pays for.
void FishinShopNumSelectView::RefreshChange() {
    if (!data) return;  // opened without a goods, there is no amount to bound
    if (const auto page = LobbyShopManager::Instance().GetAllGoodsByShopIndex(data->shopidx(), true)) {
        const auto same = std::ranges::find(*page, data->goodsid(), &md::ShopGoods::goodsid);
        if (same != page->end()) data = *same;
    }
    curLimitMax = data->canbuyitemcount();
    const int own = Owned(itemCostNumId);
    const int spendable = LobbyPlayerDataManager::Instance().GetItemSpendable(itemCostNumId);
    canChangeMaxNum = std::min(curLimitMax, itemCostNum > 0 ? spendable / itemCostNum : 0);
    // The total is of the goods' price as it stands now; the amount's bounds keep the price of the opening.
    const md::ShopPrice& price = data->pricelist().empty() ? md::ShopPrice::default_instance() : data->pricelist(0);
    const Ref<CostItem> costItem = GetWidget<CostItem>("Win/bottom/CostItem");
    costItem->SetItemAndText(price.itemid(), Format("{0}/{1}", int64_t{price.num()} * nowNum, own));
    std::vector<std::pair<int, int64_t>> contents{{data->itemid(), int64_t{data->itemcount()} * nowNum}};
    for (const md::Reward& extra : data->extraitemreward())
        contents.emplace_back(extra.itemid(), extra.quantity() * nowNum);
    // The contents' cells, made from the template (RefreshNeedPropItemList).
    nowProps.Show(contents, [](PropItem& item, const std::pair<int, int64_t>& entry) {
        item.SetData(entry.first, static_cast<int>(entry.second));
    });
    Get<Slider>("Win/bottom/Slider")->SetValueWithoutNotify(canChangeMaxNum > 0 ? float(nowNum) / canChangeMaxNum : 0);
    SetText("Win/bottom/limitText",
            Format("限购: {0}/{1}", data->limititemamount() - data->canbuyitemcount(), data->limititemamount()));
}

void FishinShopNumSelectView::OnMinBtn() {
    if (nowNum != 1) SetNum(1);
}

void FishinShopNumSelectView::OnMaxBtn() {
    if (nowNum != canChangeMaxNum) SetNum(canChangeMaxNum > 0 ? canChangeMaxNum : nowNum);
}

void FishinShopNumSelectView::OnDecBtn() {
    if (nowNum != 1) SetNum(nowNum - 1);
}

void FishinShopNumSelectView::OnAddBtn() {
    if (nowNum < kMaxAmount && nowNum < canChangeMaxNum) SetNum(nowNum + 1);
}

/// A shortage shows the player's usual way to more.
void FishinShopNumSelectView::OnChangeBtn() {
    if (!data) return;  // nothing to buy in a window opened without its goods
    const int goodsId = data->goodsid(), amount = nowNum;
    // The whole amount is checked, not one unit: tapped again before the last purchase's answer, the amount still
    // shown was bounded by what that purchase has since taken, and one unit's price would pass and be refused.
    const auto total = static_cast<int>(std::min<int64_t>(int64_t{itemCostNum} * amount, INT_MAX));
    if (!LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(itemCostNumId, total, {},
                                                                  {this, [this] { CloseSelf(); }}))
        return;
    LobbyShopManager::Instance().GetUserShoppingReq(goodsId, md::SHOP_BUY_TYPE_ITEM, amount, std::nullopt,
                                                    {this, [](const ReplyOf<md::CMD_USER_SHOPPING>& reply) {
                                                         if (reply)
                                                             EventDispatcher::Fire(kOnUserShoppingRsp, reply->shopid());
                                                     }});
}

}  // namespace wk
