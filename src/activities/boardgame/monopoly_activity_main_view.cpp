#include "activities/boardgame/monopoly_activity_main_view.h"

#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/sound/sound_manager.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/head_item.h"

namespace wk {
namespace {

using Type = ActivityEnum::ISpecialActivityType;

constexpr int kRulesTitle = 55002;
constexpr int kRulesText = 55003;
constexpr int kActivityMusic = 10022;
constexpr int kLobbyMusic = 5;
/// The windows that the end of the play closes with this one.
constexpr WindowModel kClosedAtEnd[] = {WindowModel::MonopolyShopView, WindowModel::MonopolyScoreView,
                                        WindowModel::MonopolyScoreRankView, WindowModel::MonopolyRankRewardView};

MonopolyManager& Manager() { return MonopolyManager::Instance(); }
const SysActivityItemInfo* Game() { return Manager().GetMonopolyActivityInfoByType(Type::GamePlay); }

/// The countdown runs to the very end where there is one.
int64_t CountdownEnd(const SysActivityItemInfo& game) {
    return game.TerminateEndTime() >= 1 ? game.TerminateEndTime() : game.EndTime();
}

}  // namespace

void MonopolyRankHeadItem::SetItemData(const LeaderBoardItemData& row, int) {
    SetActive(GetNode(), !row.isNoInfo());
    if (row.isNoInfo()) return;
    const int rank = row.getIndex();
    SetText("rankText", Format("{0}", rank));
    SetText("nameText", row.getName());
    GetWidget<HeadItem>("HeadItem")->SetDataByRoleInfo(row.getRoleInfo());
    const bool podium = rank >= 1 && rank <= 3;
    SetActive("rangTag", podium);
    SetActive("rankText", podium);
    if (podium && !row.GetTopBgUrl().empty()) SetSprite("rangTag", row.GetTopBgUrl());
    SetActive("selfRankText", false);
}

void MonopolyRankHeadItem::UpdateSelfRank(int rank) {
    SetActive("rangTag", false);
    SetActive("rankText", false);
    SetActive("selfRankText", true);
    SetText("selfRankText", rank == 0 ? std::string("未上榜") : Format("第{0}名", rank));
}

void MonopolyActivityMainView::OnLoadComplete() {
    OpenPanel(PanelModel::MonopolyPlayPanel, {}, Get("panelContent"));
    BindClick("Bot/btnReturn", [this] { WhenIdle(&MonopolyActivityMainView::CloseSelf); });
    BindClick("btns/btnNode/btnTask", [this] { WhenIdle(&MonopolyActivityMainView::OnTaskClick); });
    BindClick("btns/btnNode/btnShop", [this] { WhenIdle(&MonopolyActivityMainView::OnShopClick); });
    BindClick("btns/btnNode/btnChangeShop", [this] { WhenIdle(&MonopolyActivityMainView::OnChangeShopClick); });
    BindClick("btns_left/btnNode/btnRank", [this] { WhenIdle(&MonopolyActivityMainView::OnClickRank); });
    BindClick("btnTips", [] {
        const auto& texts = LanguageManager::Instance();
        ViewHelper::ShowCommonDescPopView(texts.GetText(kRulesTitle), texts.GetText(kRulesText));
    });
    BindRedDot("btns/btnNode/btnTask/RedDotItem", RedDotID::MonopolyTaskRed);
    BindRedDot("btns/btnNode/btnShop/RedDotItem", RedDotID::MonopolyShopRed);
    Listen(kOnShopPanelOpen, &MonopolyActivityMainView::CloseSelf);
    Listen(kGetLeaderBoardDataSuccess, &MonopolyActivityMainView::OnReqRankInfoSucc);
    Listen(kMonopolyGameStateChange,
           [this](MonoPolyEnum::MonopolyGameState, MonoPolyEnum::MonopolyGameState now) { gameState = now; });
}

void MonopolyActivityMainView::OnShow() {
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Monopoly);
    RefreshPanel();
    Manager().ReqTop3RankData();
    SoundManager::Instance().PlayBGM(kActivityMusic);
}

void MonopolyActivityMainView::OnDestroy() {
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle);
    dataList.clear();
    SoundManager::Instance().PlayBGM(kLobbyMusic);
}

void MonopolyActivityMainView::WhenIdle(void (MonopolyActivityMainView::*action)()) {
    if (gameState != MonoPolyEnum::MonopolyGameState::Idle) return ViewHelper::showTipView("正在游戏中");
    (this->*action)();
}

void MonopolyActivityMainView::OnTaskClick() {
    UIManager::OpenWindow(WindowModel::MonopolyShopView, {static_cast<int>(Type::NormalTask)});
}

void MonopolyActivityMainView::OnShopClick() {
    UIManager::OpenWindow(WindowModel::MonopolyShopView, {static_cast<int>(Type::PurchaseShop)});
}

void MonopolyActivityMainView::OnChangeShopClick() {
    if (const auto* exchange = Manager().GetMonopolyActivityInfoByType(Type::ExchangeShop))
        UIManager::OpenWindow(WindowModel::MonopolyExchangeView, {exchange->ActivityID()});
}

void MonopolyActivityMainView::OnClickRank() { UIManager::OpenWindow(WindowModel::MonopolyScoreRankView); }

void MonopolyActivityMainView::OnReqRankInfoSucc(md::LB_TYPE type) {
    if (type != md::LB_TYPE_RANK_ACTIVITY) return;
    dataList = Manager().GetTop3RankData();
    RefreshPanel();
}

void MonopolyActivityMainView::RefreshPanel() {
    RefreshRankList();
    updateSelfRankHeadItem();
    RefreshRemainTimeText();
    RefreshAutoCloseTimer();
}

void MonopolyActivityMainView::RefreshRankList() {
    listScroll.Show(dataList);
    listScroll.ScrollTo(0);
}

void MonopolyActivityMainView::updateSelfRankHeadItem() {
    const LeaderBoardItemData* mine = Manager().GetMineRankData();
    SetActive("MonopolyRankHeadItem", mine != nullptr);
    if (!mine) return;
    const auto row = GetWidget<MonopolyRankHeadItem>("MonopolyRankHeadItem");
    row->SetItemData(*mine, 0);
    SetActive("MonopolyRankHeadItem", true);
    row->UpdateSelfRank(mine->getIndex());
}

void MonopolyActivityMainView::RefreshRemainTimeText() {
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    const SysActivityItemInfo* game = Game();
    if (!game) return;
    if (CountdownEnd(*game) - ServerManager::ServerTime() <= 0) return SetText("remainTimeLabel", "活动已结束");
    TimeToDo();
    timerId = StartTimer(1, &MonopolyActivityMainView::TimeToDo, true, 1);
}

void MonopolyActivityMainView::TimeToDo() {
    const SysActivityItemInfo* game = Game();
    if (!game) return;
    const int64_t left = CountdownEnd(*game) - ServerManager::ServerTime();
    if (left < 0) {
        if (timerId > 0) StopTimer(std::exchange(timerId, 0));
        return RefreshPanel();
    }
    SetText("remainTimeLabel", Format("活动剩余时间{0}", TimeUtils::FormatSecondToDDHHMM(left)));
}

void MonopolyActivityMainView::RefreshAutoCloseTimer() {
    if (autoCloseTimerId > 0) StopTimer(std::exchange(autoCloseTimerId, 0));
    if (Game()) autoCloseTimerId = StartTimer(0, &MonopolyActivityMainView::AutoCloseToDo, true, 1);
}

void MonopolyActivityMainView::AutoCloseToDo() {
    const SysActivityItemInfo* game = Game();
    if (!game || game->EndTime() - ServerManager::ServerTime() > 0) return;
    if (autoCloseTimerId > 0) StopTimer(std::exchange(autoCloseTimerId, 0));
    UIManager::OpenWindow(WindowModel::CommonMsgPopView, {std::string("活动已结束")});
    for (const WindowModel window : kClosedAtEnd) UIManager::CloseWindow(window);
    CloseSelf();
}

}  // namespace wk
