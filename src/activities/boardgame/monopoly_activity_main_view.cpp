/*
 * Runs the Monopoly activity's main window: the play panel sits inside it, with buttons to the
 * task, shop, exchange and rank windows around it and a short ranking on display. Ranking data
 * comes in two steps: showing the window draws what is already held and sends a request, and the
 * leaderboard event then copies the new rows and redraws. The game-state event keeps `gameState`
 * current, and `IsPlaying` answers from it.
 */
#include "activities/boardgame/monopoly_activity_main_view.h"

#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/util/screen_adaptation.h"
#include "engine/text/plain_text.h"
#include "engine/ui/rect_transform.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/head_item.h"

namespace wk {
namespace {

using Type = ActivityEnum::ISpecialActivityType;

constexpr int kRulesTitle = 55002;
constexpr int kRulesText = 55003;
constexpr int kActivityMusic = 10022;
/// The windows that the end of the play closes with this one.
constexpr WindowModel kClosedAtEnd[] = {WindowModel::MonopolyShopView, WindowModel::MonopolyScoreView,
                                        WindowModel::MonopolyScoreRankView, WindowModel::MonopolyRankRewardView};

MonopolyManager& Manager() { return MonopolyManager::Instance(); }
const SysActivityItemInfo* Game() { return Manager().GetMonopolyActivityInfoByType(Type::GamePlay); }

}  // namespace

// A row without info hides the whole cell and leaves its old contents, so the first call must also
// turn the node back on when a cell is filled again. The own-rank label is switched off here,
// which is why `UpdateSelfRank` has to come after this call.
void MonopolyRankHeadItem::SetItemData(const LeaderBoardItemData& row, int) {
    SetActive(GetNode(), !row.isNoInfo());
    if (row.isNoInfo()) return;
    const int rank = row.getIndex();
    SetText("rankText", Format("{0}", rank));
    SetText("nameText", PlainText(row.getName()));
    GetWidget<HeadItem>("HeadItem")->SetDataByRoleInfo(row.getRoleInfo());  // the avatar (`headItemView`)
    RefreshTagBg(rank, row.GetTopBgUrl());
    SetActive("selfRankText", false);
}

// The tag and the number appear for ranks 1 to 3 only: rank 2 shows both, while rank 4 or an
// unranked 0 hides both. An empty picture path leaves the tag's present sprite in place.
void MonopolyRankHeadItem::RefreshTagBg(int rank, const std::string& picture) {
    const bool podium = rank >= 1 && rank <= 3;
    SetActive("rangTag", podium);
    SetActive("rankText", podium);
    if (podium && !picture.empty()) SetSprite("rangTag", picture);
}

// Swaps the podium marks for the worded rank: 0 reads as not on the board, 5 as "第5名".
void MonopolyRankHeadItem::UpdateSelfRank(int rank) {
    SetActive("rangTag", false);
    SetActive("rankText", false);
    SetActive("selfRankText", true);
    SetText("selfRankText", rank == 0 ? std::string("未上榜") : Format("第{0}名", rank));
}

MonopolyActivityMainView::MonopolyActivityMainView()
    : ActivityHubView({.function = EFuncType::Monopoly,
                       .music = kActivityMusic,
                       .timeText = "remainTimeLabel",
                       .closedAtEnd = kClosedAtEnd}) {}

void MonopolyActivityMainView::OnLoadComplete() {
    Utils::AdaptRectByScreenRate(*Get<RectTransform>("imgBg"));
    OpenPanel(PanelModel::MonopolyPlayPanel, {}, Get("panelContent"));
    InitAndRegistComp();
    // Its AddEventListener; the window's end is its RemoveEventListener.
    Listen(kOnShopPanelOpen, &MonopolyActivityMainView::CloseSelf);
    Listen(kGetLeaderBoardDataSuccess, &MonopolyActivityMainView::OnReqRankInfoSucc);
    Listen(kMonopolyGameStateChange, &MonopolyActivityMainView::OnGameStateChange);
}

void MonopolyActivityMainView::OnGameStateChange(MonoPolyEnum::MonopolyGameState /*before*/,
                                                 MonoPolyEnum::MonopolyGameState now) {
    gameState = now;
}

void MonopolyActivityMainView::InitAndRegistComp() {
    // These taps go through `WhenIdle`; only the rules button further down is bound directly.
    BindClick("Bot/btnReturn", [this] { WhenIdle([this] { OnClickReturnBtn(); }); });
    BindClick("btns/btnNode/btnTask", [this] { WhenIdle([this] { OnTaskClick(); }); });
    BindClick("btns/btnNode/btnShop", [this] { WhenIdle([this] { OnShopClick(); }); });
    BindClick("btns/btnNode/btnChangeShop", [this] { WhenIdle([this] { OnChangeShopClick(); }); });
    BindClick("btns_left/btnNode/btnRank", [this] { WhenIdle([this] { OnClickRank(); }); });
    BindClick("btnTips", &MonopolyActivityMainView::OnClickBtnTips);
    shopEedDotItem = Get("btns/btnNode/btnShop/RedDotItem");
    BindRedDot("btns/btnNode/btnTask/RedDotItem", RedDotID::MonopolyTaskRed);  // its taskRedDotItem
    BindRedDot(shopEedDotItem, RedDotID::MonopolyShopRed);
}

// The first draw does not wait for the request; its answer redraws through `OnReqRankInfoSucc`.
void MonopolyActivityMainView::ShowState() {
    RefreshPanel();
    Manager().ReqTop3RankData();
}

void MonopolyActivityMainView::OnDestroy() {
    dataList.clear();
    ActivityHubView::OnDestroy();
}

const SysActivityItemInfo* MonopolyActivityMainView::GamePart() const { return Game(); }

// Any state other than `Idle` counts as playing, so a state added to the enum does too.
bool MonopolyActivityMainView::IsPlaying() const { return gameState != MonoPolyEnum::MonopolyGameState::Idle; }

void MonopolyActivityMainView::OnClickBtnTips() {
    const auto& texts = LanguageManager::Instance();
    ViewHelper::ShowCommonDescPopView(texts.GetText(kRulesTitle), texts.GetText(kRulesText));
}

void MonopolyActivityMainView::OnClickReturnBtn() { CloseSelf(); }

// Tasks and the shop share one window; the activity type passed as an int tells them apart.
void MonopolyActivityMainView::OnTaskClick() {
    UIManager::OpenWindow(WindowModel::MonopolyShopView, {static_cast<int>(Type::NormalTask)});
}

void MonopolyActivityMainView::OnShopClick() {
    UIManager::OpenWindow(WindowModel::MonopolyShopView, {static_cast<int>(Type::PurchaseShop)});
}

// Unlike the shop, this window is opened by activity id, so the tap does nothing while there is no
// exchange record.
void MonopolyActivityMainView::OnChangeShopClick() {
    if (const auto* exchange = Manager().GetMonopolyActivityInfoByType(Type::ExchangeShop))
        UIManager::OpenWindow(WindowModel::MonopolyExchangeView, {exchange->ActivityID()});
}

void MonopolyActivityMainView::OnClickRank() { UIManager::OpenWindow(WindowModel::MonopolyScoreRankView); }

// The event also reports other board types, which must not replace the rows held here.
void MonopolyActivityMainView::OnReqRankInfoSucc(md::LB_TYPE type) {
    if (type != md::LB_TYPE_RANK_ACTIVITY) return;
    dataList = Manager().GetTop3RankData();
    RefreshPanel();
}

// Runs at each show and again when the ranking arrives, so every step must bear repeating.
void MonopolyActivityMainView::RefreshPanel() {
    RefreshRankList();
    updateSelfRankHeadItem();
    RefreshRemainTimeText();
    RefreshAutoCloseTimer();
}

void MonopolyActivityMainView::RefreshRankList() {
    listScroll.Show(dataList);  // each cell's SetItemData, its OnGetItemByIndex
    listScroll.ScrollTo(0);
}

// The widget is made once and reused. With no own entry the row is hidden and the old contents
// stay unread. Otherwise the order matters: for rank 2, `SetItemData` first shows the podium tag,
// then `UpdateSelfRank` replaces it with "第2名".
void MonopolyActivityMainView::updateSelfRankHeadItem() {
    if (!itemView) itemView = GetWidget<MonopolyRankHeadItem>("MonopolyRankHeadItem");
    mineRankData = Manager().GetMineRankData();
    SetActive(itemView->GetNode(), mineRankData != nullptr);
    if (!mineRankData) return;
    itemView->SetItemData(*mineRankData, 0);
    itemView->UpdateSelfRank(mineRankData->getIndex());
}

}  // namespace wk
