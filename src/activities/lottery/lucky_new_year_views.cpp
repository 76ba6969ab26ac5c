#include "activities/lottery/lucky_new_year_views.h"

#include "commerce/shop/shop_manager.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "config/tables/window_text.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/sound/sound_manager.h"
#include "core/text/text_utils.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/head_item.h"

namespace wk {
namespace {

constexpr int kRulesText = 114;
constexpr int kKoiMusic = 10020;
constexpr int kLobbyMusic = 5;

LuckyNewYearManager& Koi() { return LuckyNewYearManager::Instance(); }
/// The manager's KoiData, read at each redraw: the windows keep no copy (`data`) that could go stale.
LuckyNewYearData& Issues() { return Koi().KoiData(); }

}  // namespace

// --- The main window ---------------------------------------------------------------------------------------------

void LuckyNewYearMainView::OnLoadComplete() {
    BindClick("win/top/infoBtn", &LuckyNewYearMainView::OnInfoBtnClick);
    BindClick("win/top/currency/addCurrencyBtn", &LuckyNewYearMainView::OnAddCurrencyBtnClick);
    BindClick("win/middle/signBtn", &LuckyNewYearMainView::OnSignBtnClick);
    BindClick("win/middle/luckyDogBtn", &LuckyNewYearMainView::OnLuckyDogBtnClick);
    BindClick("win/bottom/buyBtn", &LuckyNewYearMainView::OnBuyBtnClick);
    BindClick("win/closeBtn", &LuckyNewYearMainView::OnCloseBtnClick);
    BindClick("btnMask", &LuckyNewYearMainView::OnCloseBtnClick);
    BindRedDot("win/middle/signBtn/RedDotItem", "LuckyNewYearSign");
    Listen(kOnItemChangeByNotice, &LuckyNewYearMainView::OnItemChange);
    Listen(kLobbyIconTimeEnd, &LuckyNewYearMainView::OnLobbyIconTimeEnd);
}

void LuckyNewYearMainView::OnItemChange(int item, int /*count*/) {
    if (item == ToInt(EItemType::FireCoin)) RefreshCurrency();
}

void LuckyNewYearMainView::OnLobbyIconTimeEnd(EFuncType function) {
    if (function == EFuncType::LuckyNewYear) CloseSelf();
}

void LuckyNewYearMainView::OnShow() {
    SoundManager::Instance().StopBGM();
    SoundManager::Instance().PlayBGM(kKoiMusic);
    FetchThenShow();
}

// The countdown, both item lists and the listeners end with the window.
void LuckyNewYearMainView::OnDestroy() {
    SoundManager::Instance().StopBGM();
    SoundManager::Instance().PlayBGM(kLobbyMusic);
}

Task<> LuckyNewYearMainView::FetchThenShow() {
    co_await Koi().ReqGetNewYearShopGoodsInfoAsync();
    co_await Koi().ReqGetNewYearKoiData();
    co_await Koi().ReqGetNewYearHistoryKoi();
    if (IsDestroy()) co_return;
    RefreshPanel();
    AutoPopHistory();
}

/// Once the current issue is drawn, every opening shows its winners.
void LuckyNewYearMainView::AutoPopHistory() {
    if (Issues().IsSummaryThisIssue()) UIManager::OpenWindow(WindowModel::NewYearLuckyListView);
}

void LuckyNewYearMainView::OnInfoBtnClick() {
    if (const auto* rules = Configs::WindowText().Find(kRulesText)) {
        UIManager::OpenWindow(WindowModel::CommonDescPopView, {rules->Title, rules->Des});
    }
}

void LuckyNewYearMainView::OnAddCurrencyBtnClick() {
    UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView,
                          {ToInt(ShopEnum::CoinRechargeShopId::FireCoin), nullptr, true});
}

void LuckyNewYearMainView::OnSignBtnClick() { UIManager::OpenWindow(WindowModel::LuckyNewYearSignView); }

void LuckyNewYearMainView::OnLuckyDogBtnClick() { UIManager::OpenWindow(WindowModel::NewYearLuckyListView); }

void LuckyNewYearMainView::OnCloseBtnClick() { CloseSelf(); }

void LuckyNewYearMainView::RefreshPanel() {
    if (IsDestroy()) return;
    const auto& issues = Issues();
    RefreshCurrency();
    RefreshRemainTime();
    SetText("win/top/joinPersonCntText", issues.GetJoinPersonCntStr());
    SetText("win/top/infoTipText", issues.GetIssuesInfoStr());
    RefreshBigRewardList();
    RefreshGiftRewardList();
    RefreshBuyBtnState(issues.GetIsPurchaseThisIssueGift());
    RefreshConsumeProp();
    RefreshLuckyDogBtnState();
    RefreshTotalPlayerCnt();
}

void LuckyNewYearMainView::RefreshTotalPlayerCnt() {
    SetText("win/middle/luckyDogTotalText", Format("锦鲤大奖({0}位)", Issues().TotalKoiCnt));
}

/// An empty list keeps the rewards shown before.
void LuckyNewYearMainView::RefreshBigRewardList() {
    const auto& rewards = Issues().GetBigRewardList();
    if (rewards && !rewards->empty()) bigRewardList.Show(*rewards);
}

void LuckyNewYearMainView::RefreshLuckyDogBtnState() {
    SetActive("win/middle/luckyDogBtn", Issues().IsSummaryOneIssue());
}

void LuckyNewYearMainView::RefreshCurrency() {
    SetText("win/top/currency/currencyNum",
            LobbyPlayerDataManager::Instance().GetItemOwnNums(ToInt(EItemType::FireCoin)));
}

void LuckyNewYearMainView::RefreshRemainTime() {
    if (timerID > 0) StopTimer(std::exchange(timerID, 0));
    // In full 64 bits: cut to 32, an end far ahead would read as passed.
    if (ServerManager::TimeLeft(Issues().EndTime) < 1) {
        SetText("win/top/remainTimeText", Issues().IsSummaryThisIssue() ? "大奖展示期" : "开奖中");
        return;
    }
    SetTimeText();
}

// Starts the countdown whose tick, each second, writes the time left and, once past the end, stops it and redraws.
// It runs on game time, which the lobby never scales, so it keeps pace with the server's clock.
void LuckyNewYearMainView::SetTimeText() {
    timerID = ShowCountdown(*this, "win/top/remainTimeText", [] { return Issues().EndTime; }, "剩余时间:{0}",
                            TimeUtils::GetRemainTimeStr, {.run = [this] {
                                timerID = 0;
                                RefreshPanel();
                            }});
}

void LuckyNewYearMainView::RefreshGiftRewardList() {
    const ShopGoodsPtr goods = Issues().GetShopGoods();
    if (!goods) return;
    const std::vector<PropData> contents = goods->GetAllItemData();
    if (contents.empty()) return;
    const bool bought = Issues().GetIsPurchaseThisIssueGift();
    giftRewardList.Show(contents, [bought](PropItem& item, const PropData& prop) {
        item.SetItemData(prop);
        if (const auto got = item.FindComponent("Root/gotImg")) got->SetActive(bought);
    });
}

void LuckyNewYearMainView::RefreshBuyBtnState(bool isPurchase) {
    const int64_t now = ServerManager::ServerTime();
    SetActive("win/bottom/buyBtn", !isPurchase && now < Issues().EndTime);
    SetActive("win/bottom/hadBuyTip", Issues().EndTime < now);
    SetActive("win/bottom/hadBuyBg", isPurchase && now < Issues().EndTime);
}

void LuckyNewYearMainView::RefreshConsumeProp() {
    const auto price = Issues().GetConsumeProp();
    if (!price) return;
    if (const auto prop = PropHelper::getPropDataByID(price->propID)) {  // an item with no row has no icon
        SetSprite("win/bottom/buyBtn/coinContent/coinIcon", prop->propIcon);
    }
    SetText("win/bottom/buyBtn/coinContent/coinNum", price->count);
    RectTransform::Of(*Get("win/bottom/buyBtn/coinContent")).RebuildLayout();
}

Task<> LuckyNewYearMainView::OnBuyBtnClick() {
    const auto price = Issues().GetConsumeProp();
    if (!price) co_return;
    if (!LobbyPlayerDataManager::Instance().CheckEnoughShowQuickBuyPop({price->propID, price->count})) co_return;
    const ShopGoodsPtr goods = Issues().GetShopGoods();
    if (!goods) co_return;
    ViewHelper::ShowConsumeSure({PropDataBase(price->propID, price->count)}, "获得该礼包?",
                                {this, [this, goods] { BuyAndRefresh(goods); }});
}

/// Whatever the purchase's outcome, the gift and the issue are read again.
Task<> LuckyNewYearMainView::BuyAndRefresh(ShopGoodsPtr goods) {
    co_await ShopManager::Instance().ReqUserShoppingAsync(goods->GoodsId(), 1, md::SHOP_BUY_TYPE_ITEM);
    co_await Koi().ReqGetNewYearShopGoodsInfoAsync();
    co_await Koi().ReqGetNewYearKoiData();
    RefreshPanel();
}

// --- The winners -------------------------------------------------------------------------------------------------

// The head widget is a node of the row and goes with it: no OnDestroy of its own.
void LuckyYearPlayerItem::SetItemData(const RoleBaseData& role) {
    GetWidget<HeadItem>("HeadItem")->SetDataByRoleBaseData(role);  // its headItemView, from the winner's roleData
    // A name is the player's own text: its markup must not restyle the row.
    SetText("playerName", PlainText(role.RoleInfo().rolename()));
}

// The rows and the listener end with the window, which is all its OnDestroy would do.
void NewYearLuckyListView::OnLoadComplete() {
    BindClick("btnMask", &NewYearLuckyListView::CloseSelf);
    BindClick("Content/closeBtn", &NewYearLuckyListView::CloseSelf);
    BindClick("Content/leftArr", [this] { OnClickArr(-1); });
    BindClick("Content/rightArr", [this] { OnClickArr(1); });
    CloseWhenOver(EFuncType::LuckyNewYear);  // its OnLobbyIconTimeEnd
}

void NewYearLuckyListView::OnShow() { FetchThenShow(); }

/// It opens on the current issue once that is drawn, else on the one before.
Task<> NewYearLuckyListView::FetchThenShow() {
    co_await Koi().ReqGetNewYearHistoryKoi();
    if (IsDestroy()) co_return;
    curIssueIdx = maxIssueIdx = Issues().CurIssuesID() - (Issues().IsSummaryThisIssue() ? 1 : 2);
    RefreshPanel();
}

// The manager's koi data (`data`) is read at each redraw, so the window keeps none that could go stale or null.
void NewYearLuckyListView::RefreshPanel() {
    const auto& history = Issues().LuckyDogList();
    if (curIssueIdx < 0 || curIssueIdx >= std::ssize(history)) return;
    const NewYearLuckyDogItemData& issue = history[curIssueIdx];  // its selectItemData
    RefreshArrState();
    RefreshIssueBg(issue);
    RefreshIssueTipText(issue);
    RefreshPlayerList(issue);
    RefreshLuckyBg(issue);
    RefreshLuckyText(issue);
}

void NewYearLuckyListView::RefreshArrState() {
    SetActive("Content/leftArr", curIssueIdx > 0);
    SetActive("Content/rightArr", curIssueIdx < maxIssueIdx);
}

void NewYearLuckyListView::RefreshIssueBg(const NewYearLuckyDogItemData& issue) {
    const bool current = issue.IssueID() == Issues().CurIssuesID();
    SetActive("Content/thisIssuesBg", current);
    SetActive("Content/pastIssuesBg", !current);
}

void NewYearLuckyListView::RefreshIssueTipText(const NewYearLuckyDogItemData& issue) {
    SetText("Content/issuesTipText", Format("第{0}期(共{1}期)", issue.IssueID(), Issues().TotalIssues()));
}

void NewYearLuckyListView::RefreshPlayerList(const NewYearLuckyDogItemData& issue) {
    const bool anyWinner = !issue.LuckyPlayerList().empty();
    SetActive("Content/luckyDogListContent/noLuckyDogContent", !anyWinner);
    playerItemViewList.SetActive(anyWinner);
    if (anyWinner) playerItemViewList.Show(issue.LuckyPlayerList());
}

void NewYearLuckyListView::RefreshLuckyBg(const NewYearLuckyDogItemData& issue) {
    SetActive("Content/luckyBg", issue.IsSelfWinThisIssue());
}

void NewYearLuckyListView::RefreshLuckyText(const NewYearLuckyDogItemData& issue) {
    SetText("Content/closeBtn/closetext", issue.IsSelfWinThisIssue() ? "下次继续" : "下次一定");
}

void NewYearLuckyListView::OnClickArr(int offset) {
    if (Issues().LuckyDogList().empty()) return;
    const int target = curIssueIdx + offset;
    if (target < 0 || target > maxIssueIdx) return;
    curIssueIdx = target;
    RefreshPanel();
}

// --- The sign-in -------------------------------------------------------------------------------------------------

// The reward widgets (rewardItemViewList) are nodes of the row and go with it: no OnDestroy of its own.
void LuckyNewYearSignItem::OnInit() { BindClick("receiveBtn", &LuckyNewYearSignItem::OnReceiveBtnClick); }

void LuckyNewYearSignItem::OnReceiveBtnClick() {
    if (data && data->IsCanSignNormal()) Koi().ReqTakeUserActivitySignReward(data->getDay());
}

void LuckyNewYearSignItem::SetItemData(const std::shared_ptr<SignInItemData>& day, int /*index*/) {
    data = day;
    if (!data) return;
    RefreshDayTitle(day->getDay());
    RefreshRewardList(day->getRewardList());
    RefreshReceiveBtnState();
}

/// A day without rewards shows none: a reused row must not keep another day's.
void LuckyNewYearSignItem::RefreshRewardList(const std::vector<PropData>& rewardList) {
    rewardItemViewList.Show(rewardList);
}

void LuckyNewYearSignItem::RefreshDayTitle(int day) { SetText("signIdxText", Format("第{0}天", day)); }

void LuckyNewYearSignItem::RefreshReceiveBtnState() {
    SetActive("receiveBtn", data->IsCanSignNormal());
    SetActive("noGetBtn", data->IsNotGetSignNormal());
    SetActive("hadRecieveBg", data->IsAlreadySignNormal());
}

// The countdown and both listeners end with the window, which is all its OnDestroy would do.
void LuckyNewYearSignView::OnLoadComplete() {
    BindClick("btnMask", &LuckyNewYearSignView::CloseSelf);
    BindClick("content/closeBtn", &LuckyNewYearSignView::CloseSelf);
    Listen(kOnTakeNewYearSignRewardMsg, &LuckyNewYearSignView::RefreshPanel);
    Listen(kLobbyIconTimeEnd, &LuckyNewYearSignView::OnLobbyIconTimeEnd);
}

void LuckyNewYearSignView::OnLobbyIconTimeEnd(EFuncType function) {
    if (function == EFuncType::LuckyNewYear) CloseSelf();
}

void LuckyNewYearSignView::OnShow() { FetchThenShow(); }

Task<> LuckyNewYearSignView::FetchThenShow() {
    co_await Koi().ReqGetUserActivitySignListAsync();
    if (!IsDestroy()) RefreshPanel();
}

// The manager's SignData is read at each redraw, so the view keeps no data of its own that could go stale or null.
void LuckyNewYearSignView::RefreshPanel() {
    if (IsDestroy()) return;
    RefreshRemainTime();
    RefreshSignList();
}

/// The sign-in counts down to the end of the draw, which ends the activity.
void LuckyNewYearSignView::RefreshRemainTime() {
    if (timerID > 0) StopTimer(std::exchange(timerID, 0));
    const auto* play = Koi().LuckyMainPlayActInfo();
    if (!play) return;
    // In full 64 bits: cut to 32, an end far ahead would read as passed and hide the countdown.
    const bool running = ServerManager::TimeLeft(play->EndTime()) > 0;
    SetActive("content/topContent/remainTimeText", running);
    if (running) SetTimeText();
}

/// Each redraw starts the list from its first row, where the days that can be taken stand.
void LuckyNewYearSignView::RefreshSignList() {
    // The list fills each row it shows from its day, as a cell provider (`OnGetItemByIndex`) would.
    signList.Show(Koi().SignData().GetSignInItemDataList());
    signList.ScrollTo(0);
}

/// Starts the each-second label and keeps its timer's id; each tick is the shared countdown's, which writes the text
/// and, once the end has passed, runs the close below.
void LuckyNewYearSignView::SetTimeText() {
    timerID = ShowCountdown(
        *this, "content/topContent/remainTimeText", [] { return Koi().LuckyMainPlayActInfo()->EndTime(); },
        "剩余时间:{0}", TimeUtils::GetRemainTimeStr,
        {.run =
             [this] {
                 timerID = 0;
                 SetActive("content/topContent/remainTimeText", false);
                 CloseSelf();
             }},
        /*unscaled=*/true);
}

}  // namespace wk
