#include "activities/turtle_match/turtle_match_game_panel.h"

#include "activities/framework/activity_manager.h"
#include "activities/turtle_match/turtle_game_op.h"
#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "activities/turtle_match/turtle_match_views.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "engine/task/waits.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using E = TurtleGameEnum;
using State = E::TurtleGameState;

constexpr int kFunction = ToInt(EFuncType::TurtleTouch);
constexpr int kPurchaseShop = 4;
constexpr int kBoardRows = 3;
/// Unscaled seconds between two automatic turns.
constexpr double kTurnGap = 0.2;
constexpr float kTipStartScale = 0.8f, kTipGrowScale = 0.9f, kTipStep = 0.3f, kTipFade = 0.9f;
constexpr const char* kLeaveQuestion = "正在游戏中,是否确认退出?\n\n退出后剩余的局内卡包将直接转为积分";

// The board's bg ("panelContent/Board/Bg") is the template's alone: nothing here changes it.
constexpr const char* kGrid = "panelContent/Board/Grid";
constexpr const char* kTilesContent = "panelContent/Board/TilesContent";
constexpr const char* kTile = "panelContent/Board/TilesContent/TurtleItem";
// The areas spawnContent, unOpenContent and openedContent, and placeBtn.
constexpr const char* kSpawnContent = "panelContent/SpawnContent";
constexpr const char* kPlaceContent = "panelContent/placeContent";
constexpr const char* kUnOpenContent = "panelContent/placeContent/UnOpenContent";
constexpr const char* kOpenedContent = "panelContent/placeContent/OpenedContent";
constexpr const char* kPlaceBtn = "panelContent/placeContent/PlaceBtn";
constexpr const char* kAutoPlace = "panelContent/placeContent/autoPlaceToggle";
constexpr const char* kLessTry = "panelContent/lessTryBtn";
constexpr const char* kMoreTry = "panelContent/moreTryBtn";
constexpr const char* kLuckColor = "panelContent/luckColorImg";
constexpr const char* kSkipAnim = "panelContent/skipAnimToggle";
constexpr const char* kRemainText = "panelContent/placeContent/UnOpenContent/remainPackageCntText";
constexpr const char* kPointText = "panelContent/placeContent/OpenedContent/curCollectPointText";
constexpr const char* kTipsContent = "panelContent/matchTipsContent";
constexpr const char* kQuickOpened = "panelContent/placeContent/OpenedContent/quickShowOpenContent";
constexpr const char* kQuickUnOpen = "panelContent/placeContent/UnOpenContent/quickShowUnOpenContent";
/// The stake buttons' icon and count: the small stake, then the large one.
constexpr const char* kStakeIcons[] = {"panelContent/lessTryBtn/consumeIcon1", "panelContent/moreTryBtn/consumeIcon2"};
constexpr const char* kStakeNums[] = {"panelContent/lessTryBtn/consumNum1", "panelContent/moreTryBtn/consumNum2"};

std::string TipPath(E::MatchType type) {
    switch (type) {
        case E::MatchType::Double: return "panelContent/matchTipsContent/doubleTipImg";
        case E::MatchType::Three: return "panelContent/matchTipsContent/threeTipImg";
        case E::MatchType::LuckyColor: return "panelContent/matchTipsContent/luckyTipImg";
        case E::MatchType::ClearTable: return "panelContent/matchTipsContent/clearTableTipImg";
        default: return {};
    }
}

}  // namespace

TurtleMatchGamePanel::TurtleMatchGamePanel() = default;
TurtleMatchGamePanel::~TurtleMatchGamePanel() = default;

Ref<Node> TurtleMatchGamePanel::GetTile() const { return Get(kTile); }
Ref<Node> TurtleMatchGamePanel::GetTilesContent() const { return Get(kTilesContent); }
Ref<Node> TurtleMatchGamePanel::GetSpawnContent() const { return Get(kSpawnContent); }
Ref<Node> TurtleMatchGamePanel::GetUnOpenContent() const { return Get(kUnOpenContent); }
Ref<Node> TurtleMatchGamePanel::GetOpenedContent() const { return Get(kOpenedContent); }
Ref<Image> TurtleMatchGamePanel::LuckyTipImg() const { return Get<Image>(TipPath(E::MatchType::LuckyColor)); }

bool TurtleMatchGamePanel::IsSkipMode() const { return _gameOp && _gameOp->IsSkipAnim; }

int TurtleMatchGamePanel::StakeTurtles() const {
    return CurTryCnt * (_turtleRefData ? _turtleRefData->PackageExchangeRate() : 0);
}

// --- Set-up ----------------------------------------------------------------------------------------------------

void TurtleMatchGamePanel::OnInit(const Args&) {
    _turtleRefData = TurtleMatchGameMgr::Instance().ActData().Shared();
    // A panel opened again keeps its rules object, and with it a game under way.
    if (!_gameOp) _gameOp = std::make_shared<TurtleGameOp>(this);
}

void TurtleMatchGamePanel::OnLoadComplete() {
    InitTurtleCells();
    BindClick("panelContent/btn_return", &TurtleMatchGamePanel::OnClickReturnBtn);
    BindClick(kPlaceBtn, &TurtleMatchGamePanel::OnClickPlaceBtn);
    BindClick(kLessTry, &TurtleMatchGamePanel::OnClickLessTryBtn);
    BindClick(kMoreTry, &TurtleMatchGamePanel::OnClickMoreTryBtn);
    BindToggle(kSkipAnim, &TurtleMatchGamePanel::OnClickSkipAnimToggle);
    if (const auto main = parentUIBase.As<TurtleMatchGameMainView>()) {
        main->SetCloseCallBack(Own([this] { OnClickReturnBtn(); }));
    }
    Listen(kSelectTurtleLuckyColorMsg, &TurtleMatchGamePanel::OnSelectTurtleLuckyColor);
    Listen(kTurtleMatchGameEndMsg, &TurtleMatchGamePanel::RefreshPanel);
    Listen(kTurtleMatchGameReviveMsg, [this](bool success, int packs) { OnTurtleRevive(success, packs); });
}

/// Cell (column, row) sits at index column + 3 x row.
void TurtleMatchGamePanel::InitTurtleCells() {
    const Ref<Node> grid = Get(kGrid);
    for (int row = 0; row < kBoardRows; ++row) {
        const Ref<Node> line = grid->Find(Format("Row_{0}", row));
        if (!line) {
            Log::LogError("Turtle Game InitError! Row is null");
            break;
        }
        const auto cells = line->Children();
        for (int column = 0; column < std::ssize(cells); ++column) {
            TurtleCells.push_back(std::make_unique<TurtleCell>(TurtleCoord(column, row), cells[column]));
        }
    }
    grid->Get<RectTransform>()->RebuildLayout();
}

void TurtleMatchGamePanel::OnShow() { RefreshPanel(); }

void TurtleMatchGamePanel::OnDestroy() {
    ReportUnfinishedGame();
    for (const auto& cell : TurtleCells) cell->OnDestroy();
    TurtleCells.clear();
    if (_gameOp) _gameOp->OnDestroy();
    _gameOp.reset();
}

/// Closing a window mid-game (the shop opening, the return to login) pays what leaving would have paid: the staked
/// packs would otherwise be spent without a result.
void TurtleMatchGamePanel::ReportUnfinishedGame() {
    if (!_gameOp || _gameOp->GameState == State::End || _gameOp->IsResultReported()) return;
    const int score = IsSkipMode() ? (NoAnimTotalScore > 0 ? NoAnimTotalScore : StakeTurtles())
                                   : _gameOp->GetTotalCollectCnt() + _gameOp->GetRemainTurtleItemCntInCell() +
                                         _gameOp->GetCanPlaceTurtleNum();
    _gameOp->ReportResult(score);
}

// --- Display ---------------------------------------------------------------------------------------------------

void TurtleMatchGamePanel::RefreshPanel() {
    // Before its template is there the panel has nothing to draw into; its show draws it.
    if (!_turtleRefData || IsDestroy() || !IsLoadComplete()) return;
    RefreshLuckyTurtle();
    RefreshIsOverState();
    RefreshConsumeItem();
    RefreshRemainPackageNum();
    RefreshCurMatchPoint();
    RefreshQuickShow();
}

void TurtleMatchGamePanel::RefreshLuckyTurtle() {
    const int color = _turtleRefData->CurSelectLuckyColorIndex();
    SetActive(kLuckColor, color > 0);
    if (color <= 0) return;
    [](Ref<TurtleMatchGamePanel> self, int color) -> Task<> {
        const bool loaded = co_await self->ResComp()->setImgResWithPath(self->Get<Image>(kLuckColor),
                                                                        TurtleMatchGameMgr::GetTurtleImgUrlById(color));
        if (self && !loaded) self->SetActive(kLuckColor, false);
    }(this, color);
}

void TurtleMatchGamePanel::RefreshIsOverState() {
    // A panel whose rules object has gone with it shows the stakes, as between games.
    const bool idle = !_gameOp || _gameOp->GameState == State::End;
    SetActive(kLessTry, idle);
    SetActive(kMoreTry, idle);
    SetActive(kSkipAnim, idle);
    SetActive(kPlaceContent, !idle);
}

void TurtleMatchGamePanel::RefreshConsumeItem() {
    const PropData* stakes[] = {_turtleRefData->GetComsumePropData_1(), _turtleRefData->GetComsumePropData_2()};
    for (int i = 0; i < 2; ++i) {
        SetActive(kStakeIcons[i], stakes[i] != nullptr);
        SetActive(kStakeNums[i], stakes[i] != nullptr);
        if (!stakes[i]) continue;
        SetSprite(kStakeIcons[i], stakes[i]->propIcon);
        SetText(kStakeNums[i], Format("X{0}", stakes[i]->count));
    }
}

void TurtleMatchGamePanel::RefreshRemainPackageNum() {
    // A panel on its way out has no texts left to set, though its game's last steps may still ask.
    if (!_gameOp || IsDestroy()) return;
    int left = _gameOp->GetCanPlaceTurtleNum();
    if (IsSkipMode()) left = _gameOp->GameState == State::Start ? StakeTurtles() : 0;
    SetText(kRemainText, Format("剩余:{0}", left));
}

void TurtleMatchGamePanel::RefreshCurMatchPoint() {
    if (!_gameOp || IsDestroy()) return;  // likewise
    SetText(kPointText, Format("积分:{0}", IsSkipMode() ? NoAnimTotalScore : _gameOp->GetTotalCollectCnt()));
}

void TurtleMatchGamePanel::RefreshQuickShow() {
    if (!_gameOp) return;
    SetActive(kQuickUnOpen, IsSkipMode() && _gameOp->GameState == State::Start);
    SetActive(kQuickOpened, IsSkipMode() && NoAnimTotalScore > 0);
}

void TurtleMatchGamePanel::ShowTip(E::MatchType type) {
    const std::string path = TipPath(type);
    if (!path.empty()) DoShowTips(Get<Image>(path));
}

/// Each call runs a sequence of its own, 1.5 s long; nothing cancels one that runs.
void TurtleMatchGamePanel::DoShowTips(const Ref<Image>& image) {
    if (!_gameOp || !image) return;
    const Ref<Node> node = image->GetNode();
    node->SetAsLastSibling();
    node->SetLocalScale(kTipStartScale);
    node->SetActive(true);
    image->color = Color(1, 1, 1, 1);
    node->SetPosition(_gameOp->GetRandomPositionInRectContent(Get(kTipsContent)));
    Tween::Sequence()
        .Append(Tween::Scale(node, kTipGrowScale, kTipStep).SetEase(Ease::Linear))
        .Join(FadeTo(image, 0, kTipFade).SetEase(Ease::Linear))
        .Append(Tween::Scale(node, kTipStartScale, kTipStep).SetEase(Ease::Linear))
        .Append(Tween::Scale(node, 1.0f, kTipStep).SetEase(Ease::Linear))
        .SetTarget(node)
        .OnComplete({this, [node] { node->SetActive(false); }});
}

// --- Stakes ----------------------------------------------------------------------------------------------------

void TurtleMatchGamePanel::OnClickSkipAnimToggle(bool on) {
    if (_gameOp) _gameOp->IsSkipAnim = on;  // gone with the panel's end
}

void TurtleMatchGamePanel::OnClickLessTryBtn() { OnStakeClick(false); }
void TurtleMatchGamePanel::OnClickMoreTryBtn() { OnStakeClick(true); }

/// A player in a co-op team leaves it first; the stake follows the server's answer.
void TurtleMatchGamePanel::OnStakeClick(bool more) {
    const auto stake = [this, more] { more ? DoMoreTry() : DoLessTry(); };
    if (!ports::Team().HasTeamInServer()) return stake();
    // MEMBER_OPERATE_Quit, the wire's MEMBER_OPERATE_QUIT.
    ports::OperateTeam(TeamOperation::Quit, ports::Uid(), LobbyBattleLevelManager::curSelectLevelIndex + 1,
                       Own<int>([stake](int status) {
                           if (status == 0) stake();
                       }));
}

void TurtleMatchGamePanel::DoStake(bool more) {
    const PropData* stake = more ? _turtleRefData->GetComsumePropData_2() : _turtleRefData->GetComsumePropData_1();
    if (!stake) return;
    CurTryCnt = stake->count;
    CheckItemIsEnough();
}

/// Both stakes are paid in the small stake's item.
Task<> TurtleMatchGamePanel::CheckItemIsEnough() {
    if (ActivityManager::Instance().CheckActivityIsOver(kFunction)) {
        ViewHelper::showTipView("活动已结束", 1);
        co_return;
    }
    if (const PropData* order = _turtleRefData->GetComsumePropData_1();
        order && !LobbyPlayerDataManager::Instance().CheckIsEnough(order->propID, CurTryCnt)) {
        ViewHelper::showTipView("剩余订单不足", 1);
        UIManager::OpenWindow(WindowModel::TurTleMatchShopView, {kPurchaseShop});
        co_return;
    }
    // The lucky colour is chosen for the stake the server started, whatever stake is pressed while it answers.
    const int staked = CurTryCnt;
    if (!co_await TurtleMatchGameMgr::Instance().ReqStartTurtle(staked) || IsDestroy()) co_return;
    UIManager::OpenWindow(WindowModel::TurtleLuckyColorSelectView, {staked});
}

void TurtleMatchGamePanel::OnSelectTurtleLuckyColor(bool success) {
    if (IsDestroy() || !_gameOp) return;  // a choice made after the panel's end finds no game to start
    HandleSelectTurtleLuckyColor(success);
}

void TurtleMatchGamePanel::HandleSelectTurtleLuckyColor(bool success) {
    SetActive(kLuckColor, success);
    if (success) {
        if (IsSkipMode()) {
            _gameOp->GameState = State::Start;
        } else {
            _gameOp->StartGame();
        }
        _gameOp->RecordTurtleMatchStep(E::MatchType::None, StakeTurtles());
    }
    TurtleMatchGameMgr::Instance().ReqGetTurtleData();
    RefreshPanel();
}

// --- Turns -----------------------------------------------------------------------------------------------------

void TurtleMatchGamePanel::OnClickPlaceBtn() {
    if (!IsSkipMode()) {
        DoClickPlace();
    } else if (_gameOp && _gameOp->GameState == State::Start) {
        // Only the stake waits for the press: a revive's turtles are settled by its answer, and while the offer
        // stands no turtle is due.
        DoClickPlaceNoAnim();
    }
}

Task<> TurtleMatchGamePanel::DoClickPlace() {
    if (IsDestroy() || !_gameOp || _gameOp->GameState != State::Playing || _isPlayAnim) co_return;
    _isPlayAnim = true;
    co_await _gameOp->TryPlaceTurtle();
    if (IsDestroy() || !_gameOp) co_return;
    co_await _gameOp->TryCollect();
    _isPlayAnim = false;
    co_await DelayRealtime(kTurnGap, this);
    if (!IsDestroy()) OnTurtleOneCollectEnd();
}

void TurtleMatchGamePanel::OnTurtleOneCollectEnd() {
    if (Get<Toggle>(kAutoPlace)->IsOn() && _gameOp && _gameOp->GameState != State::Revive) DoClickPlace();
    RefreshPanel();
}

int TurtleMatchGamePanel::NoAnimTurtleCount() const {
    return _gameOp->GameState == State::Revive ? ReliveTryCnt : StakeTurtles();
}

/// The whole game at once; a revive left keeps the score adding up over the next settlement.
Task<> TurtleMatchGamePanel::DoClickPlaceNoAnim() {
    // Without a rules object (the panel's end let it go) there is no game to settle.
    if (IsCalcu || !_gameOp) co_return;
    IsCalcu = true;
    NoAnimTotalScore += _gameOp->CalculateFinallyScore(NoAnimTurtleCount());
    if (_gameOp->CheckIsCanRevive()) {
        _gameOp->GameState = State::Revive;
        co_await UIManager::OpenWindow(WindowModel::TurtleMatchGameRevivePopView);
    } else {
        co_await EndNoAnimGame(NoAnimTotalScore);
    }
    if (IsDestroy()) co_return;  // the window closed while its pop-up opened
    RefreshPanel();
    IsCalcu = false;
}

Task<> TurtleMatchGamePanel::EndNoAnimGame(int score) {
    _gameOp->GameState = State::End;
    const int best = _turtleRefData->MaxScore();
    _gameOp->ReportResult(score);
    co_await UIManager::OpenWindow(WindowModel::TurtleMatchGameEndPopView, {score, best});
    if (IsDestroy() || !_gameOp) co_return;  // its end reset the game already
    NoAnimTotalScore = 0;
    _gameOp->ResetData();
}

Task<> TurtleMatchGamePanel::OnTurtleRevive(bool success, int packs) {
    if (IsDestroy() || !_gameOp) co_return;
    if (success) {
        ReliveTryCnt = packs;
        _gameOp->RecordTurtleMatchStep(E::MatchType::None, packs);
        if (IsSkipMode()) {
            co_await DoClickPlaceNoAnim();
        } else {
            co_await _gameOp->StartGame();
        }
        co_return;
    }
    if (IsSkipMode()) {
        co_await EndNoAnimGame(NoAnimTotalScore);
    } else {
        co_await _gameOp->EndGame();
    }
}

// --- Leaving ---------------------------------------------------------------------------------------------------

void TurtleMatchGamePanel::OnClickReturnBtn() {
    const auto close = [](Ref<UIBase> parent) {
        if (parent) parent->CloseSelf();  // the window may have closed while the question stood
    };
    if (!_gameOp || _gameOp->GameState == State::End) return close(parentUIBase);
    ViewHelper::showComfirmView(kLeaveQuestion, Own([this, close] {
                                    if (!_gameOp) return;  // the game went with the panel while the question stood
                                    if (IsSkipMode()) {
                                        // Every turtle of the stake counts one point.
                                        const int score = StakeTurtles();
                                        _gameOp->GameState = State::End;
                                        _gameOp->ReportResult(score);
                                        UIManager::OpenWindow(WindowModel::TurtleMatchGameEndPopView,
                                                              {score, _turtleRefData->MaxScore()});
                                        NoAnimTotalScore = 0;
                                        _gameOp->ResetData();
                                    } else {
                                        _gameOp->ForceStopGame();
                                    }
                                    close(parentUIBase);
                                }));
}

}  // namespace wk
