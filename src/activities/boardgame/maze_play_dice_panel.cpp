#include "activities/boardgame/maze_play_dice_panel.h"

#include "core/format.h"
#include "engine/task/waits.h"
#include "engine/ui/toggle.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kInfoText = 2005;
constexpr int kDiceFaces = 6;
/// Seconds of the roll's steps: the die tumbling, its points shown, the dice layer closing, the pause after the piece
/// arrives and the pause before the next die.
constexpr double kDiceSeconds = MazeActivityEnum::Dice_Play_Anim_Time / 1000.0;
constexpr double kPointsSeconds = 0.8;
constexpr double kDiceCloseSeconds = 0.5;
constexpr int kCellMilliseconds = MazeActivityEnum::Grid_Play_Anim_Interval_Time;
constexpr double kArrivePauseSeconds = 0.2;
constexpr double kNextDiePauseSeconds = 0.2;

constexpr char kDice[] = "content/effectContent/dice";
constexpr char kDiceFace[] = "content/effectContent/dice/MoonCakeAni/face";
constexpr char kResultText[] = "content/effectContent/dice/MoonCakeAni/resultText";

/// The ring's cells 1 to 12 stand in four rows under `content1` to `content4`: the top row, the two sides, the bottom
/// row.
constexpr std::pair<int, int> kCellContainers[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1},  {5, 2},  {6, 3},
                                                   {7, 4}, {8, 4}, {9, 4}, {10, 4}, {11, 3}, {12, 2}};

std::string FaceOf(int points) { return Format("MazeActivity/dice_{0}", points); }

/// Clears the play flag however the sequence ends, also when the panel goes away in the middle.
struct PlayAnimGuard {
    PlayAnimGuard() { MazeActivityManager::Instance().isPlayAnim = true; }
    ~PlayAnimGuard() { MazeActivityManager::Instance().isPlayAnim = false; }
    PlayAnimGuard(const PlayAnimGuard&) = delete;
    PlayAnimGuard& operator=(const PlayAnimGuard&) = delete;
};

}  // namespace

// --- Cells -----------------------------------------------------------------------------------------------------

void MazePlayRewardItem::SetItemData(const MazePlayDiceRewardDataCell& cell) {
    // Its propItemView, made on "PropItem" at the first fill.
    if (const auto& reward = cell.RewardData()) GetWidget<PropItem>("PropItem")->SetItemData(*reward);
}

void MazePlayRewardItem::SetSelect(bool selected) { SetActive("selectImg", selected); }

Task<> MazePlayRewardItem::ShowAnim(int milliseconds) {
    SetSelect(true);
    co_await Delay(milliseconds / 1000.0, this);
    if (!IsDestroy()) SetSelect(false);
}

void MazePlayDiceProgressRewradItem::SetItemData(const MazePlayDiceProgressRewardDataCell& data, int index) {
    m_index = index;
    // Its RefreshPropItem (propItemView) and RefreshDesc.
    if (const auto& reward = data.RewardData()) GetWidget<PropItem>("PropItem")->SetItemData(*reward);
    SetText("desc", data.GetIndexDesc());
    RefreshClickCallBack(data.IsCanReceiveReward());
    RefreshDedDot(data.IsCanReceiveReward());
    RefreshHadReceiveStat(data.IsHaveReceivedReward());
}

void MazePlayDiceProgressRewradItem::RefreshDedDot(bool claimable) { SetActive("RedDotItem", claimable); }

void MazePlayDiceProgressRewradItem::RefreshHadReceiveStat(bool claimed) { SetActive("alreadyGet", claimed); }

/// A claimable reward is claimed by a tap; any other shows what it is.
void MazePlayDiceProgressRewradItem::RefreshClickCallBack(bool claimable) {
    const auto item = GetWidget<PropItem>("PropItem");
    if (!claimable) return item->SetClickData(true);
    item->SetClickData(false, {this, [this](PropItem&) {
                                   if (clickCallBack) clickCallBack(m_index);
                               }});
}

// --- Board -----------------------------------------------------------------------------------------------------

void MazePlayDicePanel::OnInit() {
    moonCakeAni = Get("content/effectContent/dice/MoonCakeAni");
    for (const auto& [cell, container] : kCellContainers) {
        const Ref<Node> node = GetNode()->Find(
            Format("content/playContent/itemContent/content{0}/MazePlayDiceRewardItem{1}", container, cell));
        // A template short of a cell leaves it out, and the piece's walk stops before it.
        if (node) diceRewardItemViews.push_back(GetWidget<MazePlayRewardItem>(node));
    }
    BindClick("content/playDiceHandleContent/drawTenBtn", &MazePlayDicePanel::OnClickDrawTenBtnAsync);
    BindClick("content/playDiceHandleContent/drawOneBtn", &MazePlayDicePanel::OnClickDrawOneBtn);
    BindClick("content/titleContent/btnInfo", &MazePlayDicePanel::OnClickInfoBtn);
    Listen(kRollDiceReqSucc, &MazePlayDicePanel::OnRollDiceCallBackAsync);
    // The dice layer keeps taps off the board while it plays.
    BindClick("content/effectContent", [] {});
}

void MazePlayDicePanel::OnClickInfoBtn() const { ShowInfo(kInfoText); }

void MazePlayDicePanel::SetPanelData(MazeBasePanelData* data) {
    MazeActivityBasePanel::SetPanelData(data);
    mazeDiceData = dynamic_cast<MazePlayDicePanelData*>(data);
}

void MazePlayDicePanel::OnDestroy() {
    // A roll cut short by the window's close has been granted all the same: its rewards are still shown.
    if (unshown_) ViewHelper::showCommonRewardView(std::exchange(unshown_, {})->GetAllHadDrawedReward());
    // The cell views are the panel's widgets and end with it; only the references are let go here.
    diceRewardItemViews.clear();
    actInfo = nullptr;
    // The countdown timer and the "ROLL_DICE_REQ_SUCC" listener were taken through the panel, and end with it.
    // A sequence cut short by the close may never resume to clear the flag; the next window's rolls must not wait.
    MazeActivityManager::Instance().isPlayAnim = false;
}

/// A failed board request redraws the board last received.
Task<> MazePlayDicePanel::RefreshPanel() {
    if (!mazeDiceData) co_return;
    co_await MazeActivityManager::Instance().ReqGetMonopolyInfo();
    if (IsDestroy()) co_return;
    const MazePlayDicePanelData& board = *mazeDiceData;
    actInfo = MazeActivityManager::Instance().GetMazeActivityInfo();
    curIndex = board.Pos();
    if (board.GetGridDatas()) RefreshGridList(*board.GetGridDatas());
    RefressExtraRewardList(board.GetExtraRewardDatas().value_or(std::vector<MazePlayDiceProgressRewardDataCell>{}));
    RefreshTotalCircleCountLabel(board.Laps());
    RefreshProgressBar(board.GetProgressFillAmount());
    RefreshDrawCurrency(board.DiceNum());
    RefreshBigRewardItem(board.GetBigRewardData());
    RefreshCurrentStep(curIndex);
    RefreshTitleText(board.GetPanelName());
    // Before the activity list has come there is no record, and so no end to count down to: the countdown hides.
    RefreshTimeLabel(actInfo ? actInfo->EndTime() : 0);
}

void MazePlayDicePanel::RefreshGridList(const std::vector<MazePlayDiceRewardDataCell>& cells) {
    for (size_t i = 0; i < diceRewardItemViews.size() && i < cells.size(); ++i) {
        diceRewardItemViews[i]->SetItemData(cells[i]);
    }
}

void MazePlayDicePanel::RefreshTotalCircleCountLabel(int laps) {
    SetText("content/progressRewardContent/progressTipContent/totalCicleCount", Format("{0}圈", laps));
}

void MazePlayDicePanel::RefreshProgressBar(float fill) {
    SetFill("content/progressRewardContent/progressBarContent/progressBg/progressBar", fill);
}

void MazePlayDicePanel::RefressExtraRewardList(const std::vector<MazePlayDiceProgressRewardDataCell>& rewards) {
    extraRewards = rewards;
    extraRewardList.Show(
        static_cast<int>(extraRewards.size()),
        [this](MazePlayDiceProgressRewradItem& cell, int index) { OnGetExtraRewardItemByIndex(cell, index); });
    extraRewardList.ScrollTo(0);
}

void MazePlayDicePanel::OnGetExtraRewardItemByIndex(MazePlayDiceProgressRewradItem& cell, int index) {
    if (index < 0 || index >= std::ssize(extraRewards)) return;
    cell.SetClickCallBack([this](int clicked) { OnClickExtraRewardItemAsync(clicked); });
    cell.SetItemData(extraRewards[index], index);
}

void MazePlayDicePanel::RefreshDrawCurrency(int dice) {
    SetText("content/playDiceHandleContent/drawOneBtn/chipContent/chipOneCountText", Format("{0}/1", dice));
    SetText("content/playDiceHandleContent/drawTenBtn/chipContent/chipFiveCountText", Format("{0}/10", dice));
}

void MazePlayDicePanel::RefreshBigRewardItem(const MazePlayDiceRewardDataCell* cell) {
    SetActive("content/playContent/bigRewardContent", cell != nullptr);
    if (!cell || !cell->RewardData()) return;
    SetText("content/playContent/bigRewardContent/bigRewardName", cell->RewardData()->propName);
    SetSprite("content/playContent/bigRewardContent/bigRewardIcon", cell->RewardData()->propIcon);
}

void MazePlayDicePanel::RefreshCurrentStep(int position) {
    if (position < 0 || position >= MazeActivityEnum::Grid_Max_Num) return;
    for (size_t i = 0; i < diceRewardItemViews.size(); ++i)
        diceRewardItemViews[i]->SetSelect(static_cast<int>(i) == position);
}

/// The press holds further rolls until this one has been shown; a refused roll frees them at once.
Task<> MazePlayDicePanel::Roll(int count) {
    if (!mazeDiceData || IsRolling()) co_return;
    rollPending_ = true;
    const bool sent = co_await MazeActivityManager::Instance().ReqRollMonopolyDiceAsync(mazeDiceData->MapID(), count);
    if (!sent && !IsDestroy()) rollPending_ = false;
}

Task<> MazePlayDicePanel::OnClickExtraRewardItemAsync(int index) {
    const MazePlayDicePanelData* board = mazeDiceData;
    if (!board || !board->GetExtraRewardDatas() || index < 0 || index >= std::ssize(*board->GetExtraRewardDatas()))
        co_return;
    const int laps = (*board->GetExtraRewardDatas())[index].Index();
    if (co_await MazeActivityManager::Instance().ReqTakeMonopolyExtraRewardAsync(board->MapID(), laps) && !IsDestroy())
        RefreshPanel();
}

Task<> MazePlayDicePanel::OnRollDiceCallBackAsync(std::shared_ptr<MazeRollDiceResultData> result) {
    if (IsDestroy() || !result) co_return;
    if (Get<Toggle>("content/skipAnimToggle")->IsOn()) {
        ViewHelper::showCommonRewardView(result->GetAllHadDrawedReward());
    } else {
        co_await PlayLotteryTween(result);
        // A panel closed during the roll has no window left to tell, nor a board to redraw.
        if (IsDestroy()) co_return;
        EventDispatcher::Fire(kRollAnimPlayFinish);
    }
    rollPending_ = false;
    RefreshPanel();
}

/// Die by die: the dice, then the piece's walk; every reward of the roll is shown at the end.
Task<> MazePlayDicePanel::PlayLotteryTween(std::shared_ptr<MazeRollDiceResultData> result) {
    if (!result || IsDestroy() || result->GetAllResultSingleData().empty()) co_return;
    if (MazeActivityManager::Instance().isPlayAnim) co_return;
    const PlayAnimGuard playing;
    unshown_ = result;
    for (const MazeRollDiceResultSingleData& die : result->GetAllResultSingleData()) {
        co_await PlayDiceAnimAsync(die.Steps());
        if (IsDestroy()) co_return;
        co_await PlayMoveTween(die.Steps(), die.AfterPos());
        co_await Delay(kNextDiePauseSeconds, this);
    }
    unshown_.reset();
    ViewHelper::showCommonRewardView(result->GetAllHadDrawedReward());
}

Task<> MazePlayDicePanel::PlayDiceAnimAsync(int steps) {
    SetActive(kResultText, false);
    SetText(kResultText, steps);
    SetActive(Format("{0}/resultImg", kDice), false);
    SetActive("content/effectContent", true);
    SetActive(moonCakeAni, true);
    SetActive("content/playContent/Image/bgEffect", false);
    // Shown, the layer plays its tumbling die; it ends on the face that the points show.
    const Ref<Node> face = Get(kDiceFace);
    SetActive(face, false);
    co_await Delay(kDiceSeconds, this);
    // Points off the die, which the server should never send, show its nearest face.
    SetSprite(face, FaceOf(std::clamp(steps, 1, kDiceFaces)));
    SetActive(face, true);
    SetActive(kResultText, true);
    co_await Delay(kPointsSeconds, this);
    SetActive(moonCakeAni, false);
    co_await Delay(kDiceCloseSeconds, this);
    SetActive("content/effectContent", false);
    SetActive("content/playContent/Image/bgEffect", true);
}

/// The highlight passes each cell; the server's position wins over the counted one. A cell without its view ends the
/// walk where it stands.
Task<> MazePlayDicePanel::PlayMoveTween(int steps, int afterPos) {
    for (const auto& view : diceRewardItemViews) view->SetSelect(false);
    for (int i = 1; i <= steps; ++i) {
        const int passed = (curIndex + i) % MazeActivityEnum::Grid_Max_Num;
        if (passed >= std::ssize(diceRewardItemViews)) co_return;
        co_await diceRewardItemViews[passed]->ShowAnim(kCellMilliseconds);
        if (IsDestroy()) co_return;
    }
    co_await Delay(kArrivePauseSeconds, this);
    curIndex = afterPos;
    RefreshCurrentStep(curIndex);
}

}  // namespace wk
