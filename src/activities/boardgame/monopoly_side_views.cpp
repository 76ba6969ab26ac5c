#include "activities/boardgame/monopoly_side_views.h"

#include "activities/framework/activity_coins.h"
#include "activities/framework/activity_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/tables/activity.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/log/log.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/task_manager.h"
#include "modes/leaderboard/leader_board_base_panel.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

using Type = ActivityEnum::ISpecialActivityType;

MonopolyManager& Manager() { return MonopolyManager::Instance(); }

/// The goods of a part's page, in the shop's order.
std::vector<md::ShopGoods> GoodsOf(Type type) {
    const auto* part = Manager().GetMonopolyActivityInfoByType(type);
    if (!part) return {};
    return LobbyShopManager::Instance().GetAllGoodsByShopIndex(part->GetShopIndex(), true).value_or(ShopGoodsList{});
}

/// "Normal" or "Special", from the goods' first parameter.
std::string KindOf(const md::ShopGoods& goods) {
    const auto* row = Configs::ShopConfig().FindIf([&](const auto& each) { return each.GoodsId == goods.goodsid(); });
    return row && !row->SpecialParams.empty() && !row->SpecialParams[0].empty() ? row->SpecialParams[0][0] : "Normal";
}

}  // namespace

void MonopolyListView::OnLoadComplete() {
    BindClick("content/btnClose", &MonopolyListView::CloseSelf);
    BindClick("btnMask", &MonopolyListView::CloseSelf);
    Listen(kOnShopPanelOpen, &MonopolyListView::CloseSelf);
    Listen(kOnActivityListRefersh, [this](EFuncType function) {
        if (function == EFuncType::Monopoly) Refresh();
    });
    Listen(kReceiveTaskRewardSucc, &MonopolyListView::Refresh);
    // A purchase changes the limits: the parts are fetched again.
    Listen(kOnUserShoppingRsp, [](int) { Manager().ReqGetMonopolyActivityInfoAsync(); });
}

void MonopolyListView::OnShow() {
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Monopoly);
    Refresh();
    Manager().ReqGetMonopolyActivityInfoAsync();
}

/// Opened straight from the lobby, the window gives the coin bar back; over the board game's window it leaves it.
void MonopolyListView::OnDestroy() {
    if (!UIManager::IsOpen(WindowModel::MonopolyActivityMainView))
        EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle);
}

MonopolyShopView::MonopolyShopView()
    : ActivityShopTaskView({.function = EFuncType::Monopoly,
                            .part = [](Kind kind) { return Manager().GetMonopolyActivityInfoByType(kind); },
                            .reload = [] { Manager().ReqGetMonopolyActivityInfoAsync(); }}) {}

/// A step of zero fills nothing rather than dividing by it.
void MonopolyScoreItemView::SetItemData(const TaskPtr& task, int /*index*/) {
    taskData = task;
    if (!task) return;
    const TaskPtr& last = taskLastData;
    SetText("textTitle", task->GetTaskDesc());
    GetWidget<PropStrip>("rewardList")->Show(task->GetRewardList());
    int most = task->TotalProgress();
    int value = task->CurProgress();
    if (last) {
        most -= last->TotalProgress();
        value = std::max(value - last->TotalProgress(), 0);
    }
    SetText("progressBarContent/progressText", Format("{0}/{1}", value, most));
    SetFill("progressBarContent/progressBg/progressBar", most > 0 ? static_cast<double>(value) / most : 0);
    const bool current = task->IsTaskOnProcess() && task->m_CurProcessTaskId == task->TaskId();
    SetActive("selectBtn", current);
    SetActive("receivedBtn", !current && task->IsTaskComplete());
}

void MonopolyScoreView::OnInit(const Args& args) { curActId = args.GetInt(0); }

void MonopolyScoreView::OnLoadComplete() {
    BindClick("maskBg", &MonopolyScoreView::CloseSelf);
    BindClick("bg/CloseBtn", &MonopolyScoreView::CloseSelf);
    Listen(kOnShopPanelOpen, &MonopolyScoreView::CloseSelf);
}

/// The row before the current one leads the list.
void MonopolyScoreView::OnShow() {
    SetText("bg/score_text", Format("当前积分:{0}", Manager().GetMonopolyScoreNum()));
    SplitTask();
    RefreshTaskList();
}

void MonopolyScoreView::RefreshTaskList() {
    if (taskArr.empty()) {
        listScroll.Show(0, [](MonopolyScoreItemView&, int) {});
        listScroll_loop.Show(0, [](MonopolyScoreItemView&, int) {});
        return;
    }
    checkTask();
    listScroll.Show(static_cast<int>(taskArr.size()),
                    [this](MonopolyScoreItemView& row, int index) { OnGetTaskItemByIndex(row, index); });
    listScroll.ScrollTo(std::max(curTaskIndex - 2, 0));
    RefreshLoopTask();
}

/// Only the first loop task shows.
void MonopolyScoreView::RefreshLoopTask() {
    listScroll_loop.Show(std::min<int>(static_cast<int>(taskLoopArr.size()), 1),
                         [this](MonopolyScoreItemView& row, int index) { OnGetTaskLoopItemByIndex(row, index); });
}

void MonopolyScoreView::OnGetTaskItemByIndex(MonopolyScoreItemView& row, int index) {
    if (index < 0 || index >= std::ssize(taskArr) || !taskArr[index]) return;
    row.SetItemLastData(nullptr);
    if (index >= 1) row.SetItemLastData(taskArr[index - 1]);
    row.SetItemData(taskArr[index], index);
}

void MonopolyScoreView::OnGetTaskLoopItemByIndex(MonopolyScoreItemView& row, int index) {
    if (index < 0 || index >= std::ssize(taskLoopArr) || !taskLoopArr[index]) return;
    row.SetItemLastData(nullptr);
    row.SetItemData(taskLoopArr[index], index);
}

void MonopolyScoreView::SplitTask() {
    taskArr = TaskManager::Instance().TaskInfo().GetTaskListByActivityId(curActId);
    taskLoopArr.clear();
    for (const TaskPtr& task : taskArr) {
        if (task->GetActiveIsLoop()) taskLoopArr.push_back(task);
    }
    std::erase_if(taskArr, [](const TaskPtr& task) { return task->GetActiveIsLoop(); });
}

/// The first milestone in progress is the current one, marked on the shared task record; else the first loop task.
void MonopolyScoreView::checkTask() {
    curTaskIndex = 0;
    TaskPtr current;
    for (const TaskPtr& task : taskArr) {
        ++curTaskIndex;
        if (task->IsTaskOnProcess()) {
            current = task;
            break;
        }
    }
    if (!current) {
        const auto loop = std::ranges::find_if(taskLoopArr, &TaskSingleData::IsTaskOnProcess);
        if (loop != taskLoopArr.end()) current = *loop;
    }
    curTaskData = current;
    curTaskId = current ? current->TaskId() : 0;
    if (current) current->m_CurProcessTaskId = curTaskId;
}

/// The goods cells are found once: a cell takes its goods' name when it shows them.
void MonopolyExchangeThreeItem::OnInit() {
    for (int k = 1; k <= ExchangeData::kGoods; ++k)
        items.push_back(GetWidget<MonopolyExchangeOneItem>(Format("ContainThreeItem/cell{0}", k)));
}

void MonopolyExchangeThreeItem::SetItemData(const ExchangeData& row) {
    const bool title = row.itemType == ScoreExchangeRow::ItemType::UnlockTitle;
    SetActive("TitleItem", title);
    SetActive("ContainThreeItem", !title);
    if (title) return SetText("TitleItem/textTitle", Format("积分累计{0}分解锁", row.needScore));
    for (int k = 0; k < std::ssize(items); ++k) {
        const auto& cell = items[k];
        const bool shown = k < std::ssize(row.datas);
        cell->SetActive(shown);
        if (!shown) continue;
        cell->SetData(row.datas[k]);
        cell->SetText("textTimeLimit", cell->GetLimitStr(row.datas[k]));
        cell->SetUnlocked(row.isUnlock);
    }
}

/// Without its activity row the window has nothing to sell.
void MonopolyExchangeView::OnInit(const Args& args) {
    curActId = args.GetInt(0);
    if (!Configs::Activity().Find(curActId)) {
        Log::LogError("配置错误!");
        CloseSelf();
    }
}

void MonopolyExchangeView::OnLoadComplete() {
    MonopolyListView::OnLoadComplete();
    for (const char* each : {"Normal", "Special"}) {
        BindClick(Format("content/tabs/btn{0}", each), [this, each] {
            curSelectShopTab = each;
            Refresh();
        });
    }
    Listen(kOnItemCountChange, [this](int, int) { Refresh(); });
}

std::vector<md::ShopGoods> MonopolyExchangeView::TabGoods(const std::string& tab) const {
    std::vector<md::ShopGoods> shown;
    for (const md::ShopGoods& goods : GoodsOf(Type::ExchangeShop)) {
        if (KindOf(goods) == tab) shown.push_back(goods);
    }
    return shown;
}

void MonopolyExchangeView::Refresh() {
    const bool hasNormal = !TabGoods("Normal").empty();
    const bool hasSpecial = !TabGoods("Special").empty();
    if (!hasNormal && hasSpecial) curSelectShopTab = "Special";
    SetActive("content/tabs", hasNormal && hasSpecial);
    for (const char* each : {"Normal", "Special"}) {
        SetBtnSelectState(Format("content/tabs/btn{0}", each), curSelectShopTab == each);
    }
    SetText("content/coins/textCoin", LobbyPlayerDataManager::Instance().GetItemOwnNums(coinShowArry.front()));
    SetText("content/coins/textAllScore", Format("累计积分:{0}", Manager().GetMonopolyScoreNum()));
    const auto* part = Manager().GetMonopolyActivityInfoById(curActId);
    SetText("content/textTime", part ? part->GetActivityEndTime() : "");
    RefreshListView();
}

void MonopolyExchangeView::SetBtnSelectState(const std::string& button, bool selected) {
    SetActive(button + "/selectBg", selected);
}

void MonopolyExchangeView::RefreshListView() {
    UpdateMyDatas();
    rows_.Show(goodsDatas);
}

void MonopolyExchangeView::UpdateMyDatas() {
    goodsDatas = BuildRows(TabGoods(curSelectShopTab), Manager().GetMonopolyScoreNum());
}

void MonopolyScoreRankView::OnLoadComplete() {
    ActivityRankView::OnLoadComplete();
    Listen(kOnShopPanelOpen, &MonopolyScoreRankView::CloseSelf);
}

/// Each show empties the boards' rows before asking for them again.
void MonopolyScoreRankView::OnShow() {
    Manager().ClearRankData();
    ActivityRankView::OnShow();
}

std::vector<ActivityRankTab> MonopolyScoreRankView::tabNameData() const { return {{"总积分", "总积分排行", "总积分"}}; }

std::vector<int> MonopolyScoreRankView::RankIds() const {
    return ActivityManager::Instance().GetRankIdList(ToInt(EFuncType::Monopoly));
}

void MonopolyScoreRankView::RequestRanks() const {
    if (RankIds().empty()) return Log::LogInfo("大富翁排行无数据");
    ActivityRankView::RequestRanks();
}

void MonopolyScoreRankView::OnClickRewardPreviewBtn() {
    UIManager::OpenWindow(WindowModel::MonopolyRankRewardView,
                          {Manager().GetRankRewardList().value_or(std::vector<MazeRankRewardData>{})});
}

}  // namespace wk
