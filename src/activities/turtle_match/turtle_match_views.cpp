#include "activities/turtle_match/turtle_match_views.h"

#include "activities/framework/activity_manager.h"
#include "activities/turtle_match/turtle_item.h"
#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "config/enums/shop_type.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/sound/sound_manager.h"
#include "core/text/language_manager.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "net/events.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"

namespace wk {
namespace {

constexpr int kFunction = ToInt(EFuncType::TurtleTouch);
constexpr int kExchangeShop = 3, kPurchaseShop = 4, kTaskType = 2;
constexpr int kRulesTitle = 2037, kRulesBody = 2038;
// The widgets costItemOne_1 and costItemTwo_2.
constexpr const char* costItemOne = "rectCosts/CostItemOne";
constexpr const char* costItemTwo = "rectCosts/CostItemTwo";
constexpr const char* kEnded = "活动已结束";
/// Above this many packs the colour window calls the game a big one.
constexpr int kBigStake = 14;

}  // namespace

// --- The main window -------------------------------------------------------------------------------------------

// The template's closeBtn gets no handler: the mask and the board panel's return button close the window.
void TurtleMatchGameMainView::OnLoadComplete() {
    WaitFor(OpenPanel(PanelModel::TurtleMatchGamePanel, {}, Get("panelContent")));
    BindClick("btnMask", &TurtleMatchGameMainView::OnClickClose);
    BindClick("topContent/btnTips", &TurtleMatchGameMainView::OnTipsBtn);
    BindClick("btnRank", &TurtleMatchGameMainView::OnClickRank);
    BindClick("btns/btnNode/btnShop", &TurtleMatchGameMainView::OnClickShop);
    BindClick("btns/btnNode/btnTask", &TurtleMatchGameMainView::OnClickTask);
    BindClick("btns/btnNode/btnChangeShop", &TurtleMatchGameMainView::OnClickChangeShop);
    BindClick("btns/btnNode/btnScoreReward", &TurtleMatchGameMainView::OnClickScoreReward);
    InitReddot();
    InitCost();
    AddEventListener();
    ReFreshTime();
}

/// Heard until the window goes, so nothing needs removing by hand.
void TurtleMatchGameMainView::AddEventListener() {
    Listen(kOnItemCountChange, &TurtleMatchGameMainView::OnItemCountChange);
    Listen(kOnActivityDataRefresh, &TurtleMatchGameMainView::OnActivityRefresh);
    Listen(kSelectTurtleLuckyColorMsg, &TurtleMatchGameMainView::OnTurtleGameStart);
    Listen(kTurtleMatchGameEndMsg, &TurtleMatchGameMainView::OnTurtleGameEnd);
    Listen(kOnShopPanelOpen, &TurtleMatchGameMainView::OnShopPanelOpen);
    Listen(kBeforeQuitGameToLogin, &TurtleMatchGameMainView::OnForceQuitGameToLogin);
}

void TurtleMatchGameMainView::InitReddot() {
    BindRedDot("btns/btnNode/btnTask/RedDotItem", kTaskDot);
    // The score-reward button that this window adds shows the dot of its claimable rewards.
    BindRedDot("btns/btnNode/btnScoreReward/RedDotItem", "turtleTouch_Reward");
}

void TurtleMatchGameMainView::InitCost() {
    for (const char* cost : {costItemOne, costItemTwo}) GetWidget<CostItem>(cost)->SetCanClick(true);
}

void TurtleMatchGameMainView::OnClickRank() { OpenIfActive(WindowModel::TurTleMatchRankView); }
void TurtleMatchGameMainView::OnClickShop() { OpenIfActive(WindowModel::TurTleMatchShopView, {kPurchaseShop}); }
void TurtleMatchGameMainView::OnClickTask() {
    OpenIfActive(WindowModel::ActivityTaskView, {kFunction, std::string(kTaskDot), kTaskType});
}

void TurtleMatchGameMainView::OnActivityRefresh(EFuncType function) {
    if (function == EFuncType::TurtleTouch) UpdateBtn();
}

/// The return to login closes the window without asking.
void TurtleMatchGameMainView::OnForceQuitGameToLogin() { CloseSelf(); }

void TurtleMatchGameMainView::OnShow() {
    SoundManager::Instance().StopBGM();
    SoundManager::Instance().PlayBGM(bgmId);
    ActivityManager::Instance().GetActivityDataReq(EFuncType::TurtleTouch);
    TurtleMatchGameMgr::Instance().ReqGetTurtleData();
    UpdateCost();
    // Otherwise the title bar would keep showing the currencies of the window opened before this one.
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::TurtleTouch);
}

/// The lobby's music and title-bar currencies come back.
void TurtleMatchGameMainView::OnDestroy() {
    SoundManager::Instance().StopBGM();
    SoundManager::Instance().PlayBGM(Main_Bgm);
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle);
}

void TurtleMatchGameMainView::OnClickClose() {
    if (closeCallback) closeCallback();
}

void TurtleMatchGameMainView::UpdateCost() {
    const auto& player = LobbyPlayerDataManager::Instance();
    GetWidget<CostItem>(costItemOne)
        ->SetItemAndText(kTurtleOrderItem, std::to_string(player.GetItemOwnNums(kTurtleOrderItem)));
    GetWidget<CostItem>(costItemTwo)
        ->SetItemAndText(kTurtlePointsItem, std::to_string(player.GetItemOwnNums(kTurtlePointsItem)));
}

void TurtleMatchGameMainView::UpdateBtn() {
    const bool exchange = ActivityManager::Instance().CheckExchangeShopIsOpen(kFunction);
    SetActive("btns/btnNode/btnChangeShop", exchange);
    SetActive(costItemTwo, exchange);
}

void TurtleMatchGameMainView::ReFreshTime() {
    ShowEverySecond(*this, "topContent/remainTimeText",
                    [] { return "剩余时间: " + ActivityManager::Instance().GetRestTimeStr(kFunction); });
}

void TurtleMatchGameMainView::OpenIfActive(WindowModel id, Args args) {
    if (IsPlaying) return;
    if (ActivityManager::Instance().CheckActivityIsOver(kFunction)) return ViewHelper::showTipView(kEnded, 1);
    UIManager::OpenWindow(id, std::move(args));
}

void TurtleMatchGameMainView::OnClickChangeShop() {
    if (IsPlaying) return;
    if (!ActivityManager::Instance().CheckExchangeShopIsOpen(kFunction)) return ViewHelper::showTipView(kEnded, 1);
    UIManager::OpenWindow(WindowModel::TurTleMatchShopView, {kExchangeShop});
}

/// No other window leads to the score rewards, so this one opens them over the board, as a panel of its own.
void TurtleMatchGameMainView::OnClickScoreReward() {
    if (IsPlaying) return;
    OpenPanel(PanelModel::TurtleMatchScoreRewardPanel, {}, {}, PanelGroup::Two);
}

void TurtleMatchGameMainView::OnTipsBtn() {
    const auto& texts = LanguageManager::Instance();
    UIManager::OpenWindow(WindowModel::CommonDescPopView, {texts.GetText(kRulesTitle), texts.GetText(kRulesBody)});
}

// --- The lucky colour ------------------------------------------------------------------------------------------

void TurtleLuckyColorSelectView::OnInit(const Args& args) {
    _turtleRefData = TurtleMatchGameMgr::Instance().ActData().Shared();
    // Opened without the stake, the title calls the game a small one.
    if (const int* packs = args.empty() ? nullptr : args.Find<int>(0)) curTryCnt = *packs;
}

void TurtleLuckyColorSelectView::OnLoadComplete() {
    InitSelectItemView();
    BindClick("content/cancelBtn", &TurtleLuckyColorSelectView::OnClickCancelBtn);
    BindClick("content/sureBtn", &TurtleLuckyColorSelectView::OnClickSureBtn);
}

void TurtleLuckyColorSelectView::OnShow() { RefreshTitle(); }

void TurtleLuckyColorSelectView::OnDestroy() {
    for (const auto& [id, item] : _selectTurtleItemDic) {
        if (item) item->Destroy();
    }
    _selectTurtleItemDic.clear();
    _turtleRefData.reset();
    curSelectIndex = -1;
}

/// Cells beyond the ten colours keep their template look.
void TurtleLuckyColorSelectView::InitSelectItemView() {
    if (!_turtleRefData || _turtleRefData->GetLuckySelectList().empty()) return;
    const auto& tiles = _turtleRefData->GetLuckySelectList();
    const Ref<Node> grid = Get("content/luckyColorGrid");
    std::size_t position = 0;
    for (std::size_t row = 0; row < grid->Children().size(); ++row) {
        const Ref<Node> line = grid->Find(Format("colorRows_{0}", row));
        if (!line) continue;  // a gap in the rows' numbering passes that row over rather than failing the window
        for (const Ref<Node>& slot : line->Children()) {
            const Ref<TurtleItem> item = GetWidget<TurtleItem>(slot->Get("TurtleItem"));
            if (position < tiles.size()) {
                const TurtleTilePtr& tile = tiles[position];
                item->SetData(tile);
                item->SetClick([this](const TurtleTilePtr& picked) { OnClickTurtleItem(picked); });
                item->SetTurtleImgScale(1);
                item->RefreshTurtleImg();
                _selectTurtleItemDic[tile->TurtleInstanceID()] = item;
            }
            ++position;
        }
    }
}

void TurtleLuckyColorSelectView::OnClickTurtleItem(const TurtleTilePtr& tile) {
    // The shared data is dropped when the window is destroyed; a click that comes after finds none.
    if (!tile || !_turtleRefData) return;
    _turtleRefData->SetCurLuckyColorID(tile->Id());
    const auto item = _selectTurtleItemDic.find(tile->TurtleInstanceID());
    if (item == _selectTurtleItemDic.end()) return;
    if (const auto previous = _selectTurtleItemDic.find(curSelectIndex); previous != _selectTurtleItemDic.end()) {
        previous->second->PlaySelectAnim(false);
    }
    curSelectIndex = tile->TurtleInstanceID();
    item->second->PlaySelectAnim(true);
}

void TurtleLuckyColorSelectView::OnClickSureBtn() {
    if (curSelectIndex == -1) return ViewHelper::showTipView("请选择一个幸运色", 1);
    EventDispatcher::Fire(kSelectTurtleLuckyColorMsg, true);
    CloseSelf();
}

void TurtleLuckyColorSelectView::OnClickCancelBtn() {
    _turtleRefData->SetCurLuckyColorID(-1);
    EventDispatcher::Fire(kSelectTurtleLuckyColorMsg, false);
    CloseSelf();
}

void TurtleLuckyColorSelectView::RefreshTitle() {
    SetText("content/titleBg/title", curTryCnt > kBigStake ? "大展身手" : "小试牛刀");
}

// --- The end of a game -----------------------------------------------------------------------------------------

void TurtleMatchGameEndPopView::OnInit(const Args& args) {
    _curScore = _maxScore = 0;
    if (args.size() < 2) return;
    const int* score = args.Find<int>(0);
    const int* best = args.Find<int>(1);
    // Scores of another type are the caller's slip: the window then shows 0 and 0 rather than failing to open.
    if (score && best) {
        _curScore = *score;
        _maxScore = *best;
    }
}

void TurtleMatchGameEndPopView::OnLoadComplete() {
    // The sure button's `consumeIcon` and `consumNum` are the template's own art and stay as it has them.
    BindClick("Win/hor/btnSure", [this] { CloseSelf(); });
    BindClick("btnMask", [this] { CloseSelf(); });
}

void TurtleMatchGameEndPopView::RefreshPanel() {
    RefreshCurScore();
    RefreshMaxScore();
}

void TurtleMatchGameEndPopView::RefreshCurScore() { SetText("Win/curScore/curScoreText", _curScore); }

void TurtleMatchGameEndPopView::RefreshMaxScore() {
    const bool record = _maxScore < _curScore;
    SetText("Win/maxScoreText", record
                                    ? Format("单局最高积分:  <size=48>{0}</size>(<color=red>新纪录</color>)", _curScore)
                                    : Format("单局最高积分:  <size=48>{0}</size>", _maxScore));
}

// --- The revive offer ------------------------------------------------------------------------------------------

void TurtleMatchGameRevivePopView::OnInit(const Args&) {
    _turtleRefData = TurtleMatchGameMgr::Instance().ActData().Shared();
}

void TurtleMatchGameRevivePopView::OnLoadComplete() {
    BindClick("Win/normalReviveBtn", &TurtleMatchGameRevivePopView::OnClickNormalReviveBtn);
    BindClick("Win/advanceReviveBtn", &TurtleMatchGameRevivePopView::OnClickAdvanceReviveBtn);
    BindClick("Win/quitBtn", &TurtleMatchGameRevivePopView::OnClickQuitBtn);
    Listen(kTurtleMatchGameEndMsg, [this] { CloseSelf(); });
}

void TurtleMatchGameRevivePopView::RefreshPanel() {
    if (!_turtleRefData) return;
    RefreshTurtlePackageNum();
    RefreshConsume();
}

void TurtleMatchGameRevivePopView::OnDestroy() { _turtleRefData.reset(); }

void TurtleMatchGameRevivePopView::RefreshTurtlePackageNum() {
    const auto& turtles = _turtleRefData->ReviveTurtlePackageList();
    if (turtles.size() < 2) return;
    SetText("Win/normalReviveContent/normalTurtlePackageNumText", "+" + std::to_string(turtles[0]));
    SetText("Win/advanceReviveContent/advanceTurtlePackageNumText", "+" + std::to_string(turtles[1]));
}

/// Each label shows what one revive costs, not what the player owns.
void TurtleMatchGameRevivePopView::RefreshConsume() {
    const auto& costs = _turtleRefData->ReviveConsumeList();
    if (!costs || costs->size() < 2) return;
    struct CostCell {
        const char* content;
        const char* icon;
        const char* label;
    };
    static constexpr CostCell kCells[] = {
        {"Win/normalReviveBtn/content", "Win/normalReviveBtn/content/normalReviveConsumeIcon",
         "Win/normalReviveBtn/content/normalReviveConsumeLabel"},
        {"Win/advanceReviveBtn/content", "Win/advanceReviveBtn/content/advanceReviveConsumeIcon",
         "Win/advanceReviveBtn/content/advanceReviveConsumeLabel"},
    };
    for (std::size_t index = 0; index < std::size(kCells); ++index) {
        SetSprite(kCells[index].icon, (*costs)[index].propIcon);
        SetText(kCells[index].label, (*costs)[index].count);
        Get<RectTransform>(kCells[index].content)->RebuildLayout();
    }
}

/// One request at a time, and one answer per offer: a second press while the first is on its way does nothing.
Task<> TurtleMatchGameRevivePopView::OnClickRevive(md::ReviveType type) {
    if (requesting_ || answered_) co_return;
    const PropData* cost = _turtleRefData->GetReviveConsumePropDataByType(type);
    const auto& turtles = _turtleRefData->ReviveTurtlePackageList();
    const std::size_t slot = type == md::ReviveTypeSenior ? 1 : 0;
    if (!cost || slot >= turtles.size()) co_return;
    const int granted = turtles[slot];
    if (!LobbyPlayerDataManager::Instance().CheckIsEnough(cost->propID, cost->count)) {
        UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView,
                              {ToInt(ShopEnum::CoinRechargeShopId::Diamond), nullptr, true});
        co_return;
    }
    requesting_ = true;
    const bool revived = co_await TurtleMatchGameMgr::Instance().ReqBattleRevive(cost->count, type);
    requesting_ = false;
    // Closed meanwhile by the end of the game, which needs no answer; the quit button waits for this one.
    if (IsDestroy()) co_return;
    Answer(revived, granted);
}

void TurtleMatchGameRevivePopView::OnClickQuitBtn() {
    // A revive on its way answers this offer itself; quitting meanwhile would answer it twice.
    if (!requesting_) Answer(false, 0);
}

void TurtleMatchGameRevivePopView::Answer(bool success, int turtles) {
    if (std::exchange(answered_, true)) return;
    // Closed before the answer: a quick game settles the revive's turtles at once and opens its next offer, which
    // must be a window of its own rather than this one on its way out.
    CloseSelf();
    EventDispatcher::Fire(kTurtleMatchGameReviveMsg, success, turtles);
}

}  // namespace wk
