#include "activities/boardgame/monopoly_play_panel.h"

#include <charconv>

#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "core/format.h"
#include "core/log/log.h"
#include "engine/animation/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "net/platform/platform_manager.h"
#include "proto/player/db_user.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Type = ActivityEnum::ISpecialActivityType;
using Slot = MazeActivityEnum::MazeSlotType;

constexpr int kCells = 24;
constexpr char kDiceFace[] = "Assets/GameAssets/UI/Texture/Monopoly/touzi_zhengmian0{0}.png";
constexpr char kStrip[] = "win/extraRewardContent/seasonBg";
/// How far a landing effect swells.
constexpr float kEffectPunch = 0.4f;
constexpr float kEffectSeconds = 0.35f;

MonopolyManager& Manager() { return MonopolyManager::Instance(); }
int DiceOwned() { return LobbyPlayerDataManager::Instance().GetItemOwnNums(ToInt(EItemType::MonopolyDice)); }
std::string FaceOf(int face) { return Format(kDiceFace, std::clamp(face, 1, 6)); }

}  // namespace

// --- Cells -----------------------------------------------------------------------------------------------------

// A cell's Init and OnDestroy are the base's: it is made on its node with the panel's resources (its transform,
// gameObject and resComp) and finds its children by name.
void MonopolyCellItem::SetItemData(const MazePlayDiceRewardDataCell& cell) {
    data = cell;
    RefreshCellBg(cell.GetMonopolyCellBgUrl());
    RefreshRewardIcon();
    RefreshRewardNum(cell.RewardData());
}

void MonopolyCellItem::RefreshCellBg(const std::string& path) { SetSprite("cellBg", path); }

/// A cell without a reward item keeps the picture it had.
void MonopolyCellItem::RefreshRewardIcon() {
    const Slot slot = data->MazeSlotType();
    SetActive("rewardIcon", slot == Slot::NormalReward);
    SetActive("specialRewardIcon", slot != Slot::NormalReward);
    const auto& reward = data->RewardData();
    switch (slot) {
        case Slot::NormalReward:
            if (reward) SetSprite("rewardIcon", reward->propIcon);
            break;
        case Slot::BoxReward:
            if (reward) SetSprite("specialRewardIcon", reward->propIcon);
            break;
        case Slot::LuckyTurntable: SetSprite("specialRewardIcon", MonoPolyEnum::LuckyTurnTableIconUrl); break;
        case Slot::ScoreTurntable: SetSprite("specialRewardIcon", MonoPolyEnum::ScoreTurnTableIconUrl); break;
    }
}

/// A reward counts times the stake; other cells show no count.
void MonopolyCellItem::RefreshRewardNum(const std::optional<PropData>& reward) {
    if (data->MazeSlotType() != Slot::NormalReward) return SetText("rewardNumText", "");
    // A reward cell without its item keeps the count it showed.
    if (reward) SetText("rewardNumText", Format("X{0}", reward->count * Manager().MonopolyInfo().GetCurSelectRate()));
}

Vec3 MonopolyCellItem::GetChessPos() const { return Get("chessPos")->Position(); }

Ref<RectTransform> MonopolyCellItem::GetRect() const { return Get<RectTransform>(); }

// --- Panel -----------------------------------------------------------------------------------------------------

void MonopolyPlayPanel::OnInit(const Args&) {
    monopolyData = &Manager().MonopolyInfo();
    curSelectRateGear = monopolyData->GetBestSuitGear();
    monopolyData->SetSelectGear(curSelectRateGear);
    gameFlow.Initialize(monopolyData, Ref<MonopolyPlayPanel>(this));
}

// The cells, the buttons and the dice's start look (its `InitComp`; the widgets are found by path, so there is no
// initViewVar), then the safe area and the listeners.
void MonopolyPlayPanel::OnLoadComplete() {
    InitCellItemViewList();
    BindClick("win/btnContent/rateBtn", &MonopolyPlayPanel::OnClickRateBtn);
    BindClick("win/btnContent/playBtn", &MonopolyPlayPanel::OnClickPlayBtn);
    BindClick(Format("{0}", kStrip), &MonopolyPlayPanel::OnClickScoreRewardBtn);
    // A template without the dice's animator has nothing to stop, and before the user record has come nobody is a game
    // master.
    if (Animator* animator = DiceAnimator()) animator->SetEnabled(false);
    ShowRollingDice(false);
    const auto* user = LobbyPlayerDataManager::Instance().UserInfo();
    SetActive("win/gmInput", user && user->gamemangertag() > 0);
    FitScreenSafeArea();
    // Its AddEvent: heard until the panel goes (its RemoveEvent is the panel's end).
    Listen(kRollDiceReqSucc, &MonopolyPlayPanel::OnRollDiceCallBackAsync);
    Listen(kMonopolyGameStateChange, &MonopolyPlayPanel::OnGameStateChange);
    Listen(kReceiveTaskRewardSucc, &MonopolyPlayPanel::ShowScoreProcess);
    Listen(kReceiveTaskRewardSucc, &MonopolyPlayPanel::OnReceiveTask);
    Listen(kOnUserShoppingRsp, &MonopolyPlayPanel::OnShopCallBack);
}

void MonopolyPlayPanel::FitScreenSafeArea() {
    if (const auto strip = FindComponent<RectTransform>("win/extraRewardContent")) {
        strip->SetAnchoredPosition(strip->AnchoredPosition() + Vec2(0, PlatformManager::GetSafeAreaTop()));
    }
}

void MonopolyPlayPanel::InitCellItemViewList() {
    for (int i = 0; i < kCells; ++i) {
        const Ref<Node> node = GetNode()->Find(Format("win/cellContent/MonopolyCellItem_{0}", i));
        if (!node) {
            Log::LogError("MonopolyCellItem_{0} not found", i);
            continue;
        }
        cellItemViewList.push_back(GetWidget<MonopolyCellItem>(node));
    }
}

// The cell views are this panel's widgets and end with it; only the references are let go here.
void MonopolyPlayPanel::ClearCellItemViewList() { cellItemViewList.clear(); }

void MonopolyPlayPanel::OnShopCallBack(int /*shopId*/) { RefreshDiceNum(); }

void MonopolyPlayPanel::OnReceiveTask() { RefreshDiceNum(); }

void MonopolyPlayPanel::OnDestroy() {
    ClearCellItemViewList();
    curSelectRateGear = 0;
    if (monopolyData) monopolyData->SetSelectGear(0);
    gameFlow.OnDestroy();
    monopolyData = nullptr;
}

/// A failed board request shows the board last received.
Task<> MonopolyPlayPanel::ShowAsync() {
    co_await Manager().ReqGetMonopolyBoardInfo();
    RefreshPanel();
}

void MonopolyPlayPanel::RefreshPanel() {
    if (IsDestroy() || !monopolyData) return;
    RefreshCell();
    RefreshDiceNum();
    RefreshChessPos(monopolyData->Pos());
    RefreshRateText();
    ShowScoreProcess();
}

void MonopolyPlayPanel::RefreshCell() {
    const auto& cells = monopolyData->GetGridDatas();
    if (!cells) return;
    for (size_t i = 0; i < cells->size() && i < cellItemViewList.size(); ++i)
        cellItemViewList[i]->SetItemData((*cells)[i]);
}

void MonopolyPlayPanel::RefreshDiceNum() {
    SetText("win/btnContent/consumeItemContent/consumeItemNumText", Format("X{0}", DiceOwned()));
}

/// Off the board the piece waits at the start. A template without the piece has nothing to place; the layout is built
/// first, since a board shown for the first time has not yet placed its cells.
void MonopolyPlayPanel::RefreshChessPos(int position) {
    const Ref<Node> chess = ChessRect();
    if (!chess) return;
    RectTransform::Of(*GetNode()).RebuildLayout();
    const bool onBoard = position >= 0 && position < std::ssize(cellItemViewList);
    chess->SetPosition(onBoard ? cellItemViewList[position]->GetChessPos()
                               : Get("win/cellContent/startContent/startPos")->Position());
}

void MonopolyPlayPanel::RefreshRateText() {
    SetText("win/btnContent/rateBtn/rateText", Format("X{0}", monopolyData->GetConsumeRateByGear(curSelectRateGear)));
}

/// The strip shows the progress within the current milestone; a loop milestone counts from zero.
void MonopolyPlayPanel::ShowScoreProcess() {
    const TaskPtr last = Manager().GetLastScoreData();
    const TaskPtr current = Manager().GetCurScoreData();
    double total = 0;
    double progress = 0;
    if (current) {
        total = current->TotalProgress();
        progress = current->CurProgress();
        if (last && !current->GetActiveIsLoop()) {
            total -= last->TotalProgress();
            progress -= last->TotalProgress();
        }
    }
    // A score below the last step's need would read as a negative count, and a step of no size would divide by zero.
    const double shown = std::max(std::min(progress, total), 0.0);
    const bool reached = total > 0 && shown >= total;
    SetFill(Format("{0}/rectExpProgress/imgExp", kStrip), total > 0 ? shown / total : 0);
    SetText(Format("{0}/rectExpProgress/textExp", kStrip), Format("{0}/{1}", shown, total));
    SetActive(Format("{0}/RextraRewardBtn/seasonBattlePassRedDotItem", kStrip), reached);
    SetActive(Format("{0}/rectCanGet", kStrip), reached);
    SetText(Format("{0}/curScoreText", kStrip), Manager().GetMonopolyScoreNum());
}

void MonopolyPlayPanel::OnClickRateBtn() {
    if (!monopolyData || IsBusy()) return;
    curSelectRateGear = (curSelectRateGear + 1) % (monopolyData->GetBestSuitGear() + 1);
    monopolyData->SetSelectGear(curSelectRateGear);
    RefreshRateText();
    RefreshCell();
}

void MonopolyPlayPanel::ResetRate() {
    if (DiceOwned() < monopolyData->GetConsumeRateByGear(curSelectRateGear)) {
        curSelectRateGear = monopolyData->GetBestSuitGear();
        monopolyData->SetSelectGear(curSelectRateGear);
    }
    RefreshRateText();
    RefreshCell();
}

void MonopolyPlayPanel::CalculateDiceNum(int offset) {
    if (DiceOwned() + offset >= 0)
        SetText("win/btnContent/consumeItemContent/consumeItemNumText", Format("X{0}", DiceOwned() + offset));
}

/// Text that is not a whole number counts as no forced step, and so does a hidden field: only a game master sees it,
/// and what another player cannot see must not steer the roll.
int MonopolyPlayPanel::GmStep() const {
    const auto input = FindComponent<InputField>("win/gmInput");
    if (!input || !input->GetNode()->ActiveInHierarchy()) return 0;
    const std::string& text = input->GetText();
    int steps = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), steps);
    return error == std::errc() && end == text.data() + text.size() ? steps : 0;
}

/// The press holds the buttons until the reply: a second paid roll's turn would replace this one's before its cell
/// reward was shown. A refused roll frees them.
Task<> MonopolyPlayPanel::OnClickPlayBtn() {
    if (!monopolyData || IsBusy()) co_return;
    // The map comes with the board's first reply: pressed while none has come (its reads refused or lost), a roll would
    // name no map, which the server does not know, so the press reads the board instead.
    if (monopolyData->MapID() < 1) {
        co_await GoOnWithTheBoard();
        co_return;
    }
    const SysActivityItemInfo* game = Manager().GetMonopolyActivityInfoByType(Type::GamePlay);
    const int rate = monopolyData->GetConsumeRateByGear(curSelectRateGear);
    const int gmStep = GmStep();
    if (!game || game->TerminateEndTime() < 1 || game->TerminateEndTime() < ServerManager::ServerTime()) {
        ViewHelper::showTipView("活动已结束");
        co_return;
    }
    if (gmStep < 1) {
        CalculateDiceNum(-rate);
        if (DiceOwned() < 1) {
            UIManager::OpenWindow(WindowModel::MonopolyShopView, {static_cast<int>(Type::PurchaseShop)});
            co_return;
        }
    }
    rollPending_ = true;
    const bool sent = co_await Manager().ReqRollMonopolyDiceAsync(monopolyData->MapID(), 1, rate, gmStep);
    if (IsDestroy()) co_return;
    rollPending_ = false;
    // A refused roll spent nothing: the count shown for it would be short by the rate.
    if (!sent) RefreshDiceNum();
}

void MonopolyPlayPanel::OnRollDiceCallBackAsync(std::shared_ptr<MazeRollDiceResultData> result) {
    if (!result || IsDestroy() || result->GetAllResultSingleData().empty()) return;
    MazeRollDiceResultSingleData die = result->GetAllResultSingleData().front();
    die.IsSkipAnim = true;
    die.IsAutoStart = Get<Toggle>("win/btnContent/autoStartToggle")->IsOn();
    gameFlow.StartDiceRoll(die);
}

/// At a turn's end the counts follow the server; with auto start the next roll goes at once.
void MonopolyPlayPanel::OnGameStateChange(State, State now) {
    if (now != State::Idle || IsDestroy()) return;
    if (gameFlow.LandedOffBoard()) {
        GoOnWithTheBoard();
        return;
    }
    ShowScoreProcess();
    RefreshDiceNum();
    ResetRate();
    if (Get<Toggle>("win/btnContent/autoStartToggle")->IsOn()) OnClickPlayBtn();
}

/// After a landing outside the board the buttons, and auto start, wait for the board asked for again: rolled on the
/// old one, each turn could land outside it too, while the server goes on granting rewards.
Task<> MonopolyPlayPanel::GoOnWithTheBoard() {
    boardPending_ = true;
    const bool fresh = co_await Manager().ReqGetMonopolyBoardInfo();
    boardPending_ = false;
    RefreshPanel();
    ResetRate();
    // A board that did not come back stops auto start; the player may press again.
    if (fresh && Get<Toggle>("win/btnContent/autoStartToggle")->IsOn()) OnClickPlayBtn();
}

void MonopolyPlayPanel::OnClickScoreRewardBtn() {
    const std::vector<int64_t> ids = Manager().GetAllTakeTaskId();
    if (!ids.empty()) {
        TaskManager::Instance().ReqGetTaskRewardListAsync(md::TASK_SYSTEM_TYPE_ACTIVITY, ids);
        return;
    }
    if (const auto* progress = Manager().GetMonopolyActivityInfoByType(Type::ProgressTask))
        UIManager::OpenWindow(WindowModel::MonopolyScoreView, {progress->ActivityID()});
}

// --- What the turn's steps use ---------------------------------------------------------------------------------

Ref<Node> MonopolyPlayPanel::ShowDiceContent() const { return Get("win/cellContent/showDiceContent"); }

void MonopolyPlayPanel::ShowRollingDice(bool rolling) {
    for (const Ref<Node>& die : {DiceAnim1(), DiceAnim2()}) SetActive(die, rolling);
    for (const Ref<Node>& die : {DiceResult1(), DiceResult2()}) SetActive(die, !rolling);
}

Animator* MonopolyPlayPanel::DiceAnimator() const {
    const Ref<Node> dice = ShowDiceContent();
    return dice ? dice->TryGet<Animator>() : nullptr;
}

Animator* MonopolyPlayPanel::ChessAnimator() const {
    const Ref<Node> chess = ChessRect();
    return chess ? chess->TryGet<Animator>() : nullptr;
}

void MonopolyPlayPanel::ResetAnimator() {
    // Switching it off puts back the pose that a shake cut short by the last turn left.
    if (Animator* animator = DiceAnimator()) {
        animator->SetEnabled(false);
        animator->SetEnabled(true);
    }
    ShowRollingDice(true);
}

void MonopolyPlayPanel::TumbleDice(int face1, int face2) {
    SetDiceSprite(DiceAnim1(), face1);
    SetDiceSprite(DiceAnim2(), face2);
}

void MonopolyPlayPanel::ShowDiceResults(int face1, int face2) {
    ShowDiceFace(DiceResult1(), face1);
    ShowDiceFace(DiceResult2(), face2);
}

// A template without that die, or a board gone while the face loads, shows nothing.
Task<> MonopolyPlayPanel::ShowDiceFace(Ref<Node> image, int face) {
    if (!image) co_return;
    image->SetActive(false);
    co_await ResComp()->setImgResWithPath(image->Get<Image>(), FaceOf(face));
    if (image) image->SetActive(true);
}

void MonopolyPlayPanel::SetDiceSprite(const Ref<Node>& image, int face) {
    if (image) SetSprite(image, FaceOf(face));  // likewise
}

void MonopolyPlayPanel::HideRemainingStepsText() { UpdateRemainingSteps(0); }

void MonopolyPlayPanel::UpdateRemainingSteps(int steps) {
    const Ref<Node> text = RemainStepsText();
    SetActive(text, steps > 0);
    SetText(text, steps);
}

bool MonopolyPlayPanel::PlayLandingEffect(const Ref<Node>& anchor, bool special) {
    const Ref<Node> effect = special ? ChessInSpecialEffect2() : ChessInNormalEffect1();
    if (!effect || !anchor) return false;
    // Set over the cell's effect node, not moved under it: the panel finds its effects by their path, and under a cell
    // the cells after it would draw over the light.
    effect->SetPosition(anchor->Position());
    effect->SetActive(true);
    Tween::KillAll(effect, true);
    effect->SetLocalScale(Vec3(1));
    Tween::PunchScale(effect, Vec3(kEffectPunch), kEffectSeconds)
        .SetTarget(effect)
        .OnComplete([effect] { effect->SetActive(false); })
        .Play();
    return true;
}

void MonopolyPlayPanel::StopLandingEffect(bool special) {
    const Ref<Node> effect = special ? ChessInSpecialEffect2() : ChessInNormalEffect1();
    if (!effect) return;  // a board without that light has nothing to put out
    Tween::KillAll(effect, true);
    effect->SetActive(false);
}

}  // namespace wk
