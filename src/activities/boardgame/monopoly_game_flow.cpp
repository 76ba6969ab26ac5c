#include "activities/boardgame/monopoly_game_flow.h"

#include "activities/boardgame/monopoly_play_panel.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "core/util/time_utils.h"
#include "engine/animation/animator.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using MonoPolyEnum::IMonopolyTask;
using Step = MonoPolyEnum::MonopolyTaskEnum;
using Slot = MazeActivityEnum::MazeSlotType;

constexpr int kCells = 24;
constexpr int kDiceFaces = 6;
constexpr int kThrowSound = 20038;
constexpr int kStepSound = 20036;
constexpr int kBigStepSound = 20037;

/// The seconds of the dice: the faces show, the shaking stops, the step ends; and how often a rolling die turns.
constexpr float kFacesAfter = 1.0f;
constexpr float kShakeFor = 1.4f;
constexpr float kDiceStepFor = 1.45f;
constexpr float kTumbleEvery = 0.08f;

constexpr float singleNormalJumpAnimTime = 0.25f;
constexpr float singleBigJumpAnimTime = 1.1f;
constexpr float cellDownDuration = 0.08f;
constexpr float cellUpDuration = 0.3f;
constexpr float cellDownDistance = 18;
constexpr float kBigLandingPause = cellDownDuration + cellUpDuration + 0.05f;
constexpr float kElasticAmplitude = 0.5f;
constexpr float kElasticPeriod = 0.3f;
/// A big landing lifts its neighbours further and longer.
constexpr float kSpecialLift = 3;
constexpr float kSpecialDown = 1.5f;
constexpr float kSpecialUp = 1.2f;
/// The states of the dice area's and the piece's animators.
constexpr char kPlayDice[] = "PlayDice";
constexpr char kJump[] = "Jump";
constexpr char kBigJump[] = "BigJump";
constexpr char kIdle[] = "Idle";

constexpr float delayCloseTimer = 1.5f;

void PlayOnce(int soundId) { SoundManager::Instance().PlaySound(soundId); }

/// The board panel, while it lives. The flow holds the panel that drives it rather than finding the newest main
/// window's panel, which would be another board's while a second main window is open.
MonopolyPlayPanel* BoardOf(const Ref<MonopolyPlayPanel>& board) {
    MonopolyPlayPanel* panel = board.Get();
    return panel && !panel->IsDestroy() ? panel : nullptr;
}

// --- Dice ------------------------------------------------------------------------------------------------------

/// Rolls the panel's two flip-books (anim1, anim2: its DiceAnim1 and DiceAnim2) and its dice area's animator. The
/// panel shows the faces (diceResult1, diceResult2) with its own resource holder, so the task keeps no resComp and
/// has nothing to let go of in an OnExit.
class RollDiceTask : public IMonopolyTask {
public:
    RollDiceTask(const MazeRollDiceResultSingleData& result, Ref<MonopolyPlayPanel> board)
        : IMonopolyTask(result, Step::RollDice), board_(std::move(board)) {
        std::tie(dice1Value, dice2Value) = GenerateRandomDiceValues(result.Steps());
    }

    /// Without the rolling dice or the dice area's animator there is nothing to play.
    void OnEnter() override {
        MonopolyPlayPanel* panel = BoardOf(board_);
        if (!panel || !panel->DiceAnim1() || !panel->DiceAnim2() || !panel->DiceAnimator()) return SetCompleted();
        panel->ResetAnimator();
    }
    void Execute() override {
        if (IsCompleted()) return;
        if (MonopolyPlayPanel* panel = BoardOf(board_)) {
            panel->ResetAnimator();
            if (Animator* animator = panel->DiceAnimator()) animator->Play(kPlayDice);
        }
        PlayOnce(kThrowSound);
    }
    void Update() override {
        const float delta = TimeUtils::GetDeltaTime();
        anim1Timer -= delta;
        anim2Timer -= delta;
        overTimer -= delta;
        tumble_ -= delta;
        if (overTimer < 0) return SetCompleted();
        // A board that has gone has no dice to show: the step ends, and the flow with it.
        MonopolyPlayPanel* panel = BoardOf(board_);
        if (!panel) return SetCompleted();
        if (anim2Timer < 0 && !hasOverAnimator) {
            hasOverAnimator = true;
            if (Animator* animator = panel->DiceAnimator()) animator->SetEnabled(false);
        }
        if (anim1Timer < 0 && !hasOverDiceAnim) {
            hasOverDiceAnim = true;
            panel->ShowRollingDice(false);
            Log::LogInfo("显示骰子结果：{0} 和 {1}", dice1Value, dice2Value);
            panel->ShowDiceResults(dice1Value, dice2Value);
        } else if (!hasOverDiceAnim && tumble_ < 0) {
            // The rolling dice are a flip-book of the faces turned here, so no animation asset is needed for them.
            tumble_ = kTumbleEvery;
            panel->TumbleDice(Random::Cosmetic().Range(1, kDiceFaces + 1), Random::Cosmetic().Range(1, kDiceFaces + 1));
        }
    }

private:
    Ref<MonopolyPlayPanel> board_;
    int dice1Value = 1;
    int dice2Value = 1;
    float anim1Timer = kFacesAfter;
    float anim2Timer = kShakeFor;
    float overTimer = kDiceStepFor;
    float tumble_ = 0;
    bool hasOverDiceAnim = false;
    bool hasOverAnimator = false;
};

// --- Walk ------------------------------------------------------------------------------------------------------

/// Presses a cell down and lets it spring back, or lifts it and lets it bounce.
void PlayCellAnimation(const Ref<RectTransform>& cell, bool special) {
    if (!cell) return;  // a cell gone with its board has nothing to press
    // A cell still springing from an earlier press would else be moved by two tweens at once.
    Tween::KillAll(cell);
    const Vec2 home = cell->AnchoredPosition();
    const float offset = special ? kSpecialLift * cellDownDistance : -cellDownDistance;
    const auto move = [cell](Vec2 from, Vec2 to, float duration) {
        return Tween::To(from, to, duration, [cell](Vec2 at) { cell->SetAnchoredPosition(at); }).SetTarget(cell);
    };
    const Vec2 away = home + Vec2(0, offset);
    Tween::Sequence()
        .Append(move(home, away, (special ? kSpecialDown : 1) * cellDownDuration).SetEase(Ease::OutQuad))
        .Append(special ? move(away, home, kSpecialUp * cellUpDuration).SetEase(Ease::OutBounce)
                        : move(away, home, cellUpDuration).SetEase([](float t) {
                              return OutElastic(t, kElasticAmplitude, kElasticPeriod);
                          }))
        .SetTarget(cell)
        .Play();
}

/// Walks the piece (chessRect) over the panel's cells (cellList), landing with its normalEffect or specialEffect.
class MoveChessTask : public IMonopolyTask {
public:
    MoveChessTask(const MazeRollDiceResultSingleData& result, Ref<MonopolyPlayPanel> board)
        : IMonopolyTask(result, Step::MoveChess), board_(std::move(board)) {}

    void OnEnter() override {
        MonopolyPlayPanel* panel = BoardOf(board_);
        if (!panel) return SetCompleted();
        SetAnimCellList(panel->CellItemViewList());
        isBig_ = IsBigReward(panel->CellItemViewList());
    }

    void Execute() override {
        if (IsCompleted()) return;
        MonopolyPlayPanel* panel = BoardOf(board_);
        // No board, no piece or no cell to pass: there is no walk to play.
        if (!panel || !panel->ChessRect() || animCellList.empty()) return SetCompleted();
        const Ref<Node> chess = panel->ChessRect();
        const int steps = static_cast<int>(animCellList.size());
        moveSequence = Tween::Sequence().SetTarget(chess);
        moveSequence.AppendCallback([this, steps] {
            Log::LogInfo("开始移动棋子，总步数：" + std::to_string(steps));
            if (MonopolyPlayPanel* board = BoardOf(board_)) {
                board->UpdateRemainingSteps(steps);
                StopEffects(*board);
            }
        });
        for (int k = 0; k < steps; ++k) {
            const bool bigStep = isBig_ && k == steps - 1;
            const float duration = bigStep ? singleBigJumpAnimTime : singleNormalJumpAnimTime;
            const Vec3 from = k == 0 ? chess->Position() : animCellList[k - 1]->GetChessPos();
            const Vec3 to = animCellList[k]->GetChessPos();
            moveSequence.AppendCallback([this, bigStep] { PlayChess(bigStep ? kBigJump : kJump); });
            moveSequence.Append(Tween::Progress(duration, [chess, from, to](float t) {
                                    chess->SetPosition(glm::mix(from, to, ApplyEase(Ease::InOutQuad, t)));
                                }).SetTarget(chess));
            moveSequence.AppendCallback([this, k, steps, bigStep] { OnLanded(k, steps, bigStep); });
            if (bigStep) moveSequence.AppendInterval(kBigLandingPause);
        }
        moveSequence.OnComplete([this] {
            Log::LogInfo("棋子移动完成");
            if (MonopolyPlayPanel* board = BoardOf(board_)) {
                board->HideRemainingStepsText();
                StopEffects(*board);
            }
            SetCompleted();
        });
        moveSequence.Play();
    }

    void OnExit() override { moveSequence.Kill(); }

private:
    /// The cells the piece passes, from the one after its start to the landing.
    void SetAnimCellList(const std::vector<Ref<MonopolyCellItem>>& cells) {
        int start = Result.AfterPos() - Result.Steps();
        while (start < 0) start += kCells;
        for (int i = 1; i <= Result.Steps(); ++i) {
            const int at = (start + i) % kCells;
            // A board drawn with fewer cells than the ring has skips the ones it lacks rather than failing the walk.
            if (at < std::ssize(cells)) animCellList.push_back(cells[at]);
        }
    }

    bool IsBigReward(const std::vector<Ref<MonopolyCellItem>>& cells) const {
        const int landing = Result.AfterPos();
        if (landing < 0 || landing >= std::ssize(cells)) return false;
        const MazePlayDiceRewardDataCell* cell = cells[landing]->GetItemData();
        return cell && cell->IsMonopolyBigReward();
    }

    /// A big landing lifts both neighbours of its cell.
    static void PlaySpecialCellAnimationForBigReward(const std::vector<Ref<MonopolyCellItem>>& cells, int landing) {
        const int count = static_cast<int>(cells.size());
        PlayCellAnimation(cells[(landing + count - 1) % count]->GetRect(), true);
        PlayCellAnimation(cells[(landing + 1) % count]->GetRect(), true);
    }

    void OnLanded(int k, int steps, bool bigStep) {
        MonopolyPlayPanel* panel = BoardOf(board_);
        if (!panel) return;  // a board gone mid-walk has no cell to light
        Log::LogInfo("完成第 {0}/{1} 步移动", k + 1, steps);
        PlayChess(kIdle);
        const auto& cell = animCellList[k];
        // The step's sound belongs to its light: a board without the light stays quiet.
        if (bigStep || !panel->PlayLandingEffect(cell->GetNorEffectNode(), false))
            panel->StopLandingEffect(false);
        else
            PlayOnce(kStepSound);
        if (bigStep) {
            panel->PlayLandingEffect(cell->GetSpecialEffectNode(), true);
            PlayOnce(kBigStepSound);
            PlaySpecialCellAnimationForBigReward(panel->CellItemViewList(), Result.AfterPos());
        }
        PlayCellAnimation(cell->GetRect(), false);
        panel->UpdateRemainingSteps(steps - k - 1);
    }

    void PlayChess(const char* state) const {
        const MonopolyPlayPanel* panel = BoardOf(board_);
        if (Animator* animator = panel ? panel->ChessAnimator() : nullptr) animator->Play(state);
    }

    static void StopEffects(MonopolyPlayPanel& board) {
        board.StopLandingEffect(false);
        board.StopLandingEffect(true);
    }

    Ref<MonopolyPlayPanel> board_;
    std::vector<Ref<MonopolyCellItem>> animCellList;
    Tween moveSequence;
    bool isBig_ = false;
};

// --- Landing ---------------------------------------------------------------------------------------------------

/// Hears the window that a step waits on.
class WaitingTask : public IMonopolyTask {
public:
    WaitingTask(const MazeRollDiceResultSingleData& result, Step type, Step awaited)
        : IMonopolyTask(result, type), awaited_(awaited) {}
    ~WaitingTask() override { StopListening(); }

    void OnEnter() override {
        listener_ = [this](Step done) { OnTaskComplete(done); };
        EventDispatcher::Add(kMonopolyFlowTaskComplete, listener_);
    }
    void OnExit() override { StopListening(); }

private:
    void OnTaskComplete(Step done) {
        if (done == awaited_) SetCompleted();
    }

    void StopListening() {
        if (listener_) EventDispatcher::Remove(kMonopolyFlowTaskComplete, std::exchange(listener_, {}));
    }

    Step awaited_;
    Event<Step>::Handler listener_;
};

class ShowCellRewardTask : public IMonopolyTask {
public:
    explicit ShowCellRewardTask(const MazeRollDiceResultSingleData& result)
        : IMonopolyTask(result, Step::ShowCellReward) {}
    void Execute() override {
        SetCompleted();
        // An empty reward window would close as it opened; the close step then ends at once instead.
        if (Result.Rewards.empty()) return;
        ViewHelper::showCommonRewardView(
            Result.Rewards, [] { EventDispatcher::Fire(kMonopolyFlowTaskComplete, Step::CloseCellReward); });
    }
};

/// Opens a wheel window with the cell's draw; a cell without a draw has nothing to show.
class OpenTurntableTask : public WaitingTask {
public:
    OpenTurntableTask(const MazeRollDiceResultSingleData& result, Step type, WindowModel window)
        : WaitingTask(result, type, type), window_(window) {}
    void Execute() override {
        if (!Result.turnTableResultData) return SetCompleted();
        UIManager::OpenWindow(window_, {*Result.turnTableResultData, Result.IsAutoStart});
    }

private:
    WindowModel window_;
};

class OpenLuckyTurntableTask : public OpenTurntableTask {
public:
    explicit OpenLuckyTurntableTask(const MazeRollDiceResultSingleData& result)
        : OpenTurntableTask(result, Step::OpenLuckyTurntable, WindowModel::MonopolyLuckyTurnTableView) {}
};

class OpenScoreTurntableTask : public OpenTurntableTask {
public:
    explicit OpenScoreTurntableTask(const MazeRollDiceResultSingleData& result)
        : OpenTurntableTask(result, Step::OpenScoreTurntable, WindowModel::MonopolyScoreTurnTableView) {}
};

class CloseCellRewardTask : public WaitingTask {
public:
    /// `willReport` is false when no window will tell of its end: the step then ends at once.
    CloseCellRewardTask(const MazeRollDiceResultSingleData& result, bool willReport)
        : WaitingTask(result, Step::CloseCellReward, Step::CloseCellReward), willReport_(willReport) {}
    void Execute() override {
        if (!willReport_) SetCompleted();
    }
    void Update() override {
        if (IsCompleted() || !Result.IsAutoStart) return;
        if ((timer_ -= TimeUtils::GetDeltaTime()) <= 0) SetCompleted();
    }
    /// A turn cut short by the board's end leaves the reward window it showed to the player.
    void OnExit() override {
        if (IsCompleted() && UIManager::IsOpen(WindowModel::CommonRewardView)) {
            UIManager::CloseWindow(WindowModel::CommonRewardView);
        }
        WaitingTask::OnExit();
    }

private:
    bool willReport_;
    float timer_ = delayCloseTimer;
};

}  // namespace

std::pair<int, int> GenerateRandomDiceValues(int points) {
    if (points > 2 * kDiceFaces) {
        Log::LogWarning("步数({0})超出了两个骰子的最大值12，使用最大值6+6", points);
        return {kDiceFaces, kDiceFaces};
    }
    if (points < 2) {
        Log::LogWarning("步数({0})小于两个骰子的最小值2，使用最小值1+1", points);
        return {1, 1};
    }
    std::vector<std::pair<int, int>> pairs;
    for (int first = 1; first <= kDiceFaces; ++first) {
        if (const int second = points - first; second >= 1 && second <= kDiceFaces) pairs.emplace_back(first, second);
    }
    const auto [first, second] = pairs[Random::Cosmetic().Range(0, std::ssize(pairs))];
    Log::LogInfo("随机生成骰子点数：{0} + {1} = {2}", first, second, points);
    return {first, second};
}

void MonopolyGameFlow::Initialize(MonopolyData* data, Ref<MonopolyPlayPanel> board) {
    monopolyData = data;
    board_ = std::move(board);
    currentState = State::Idle;
}

/// A landing outside the board cannot be played: the turn ends at once, showing what the server granted for it, and
/// the panel asks for the board again.
void MonopolyGameFlow::StartDiceRoll(const MazeRollDiceResultSingleData& result) {
    resultData = result;
    taskQueue.clear();
    landedOffBoard_ = !LandingCell();
    if (landedOffBoard_) {
        Log::LogWarning("落点{0}不在棋盘上", result.AfterPos());
        ShowWhatTheTurnWon();
        return ChangeState(State::Idle);
    }
    ChangeState(State::RollingDice);
}

void MonopolyGameFlow::ShowWhatTheTurnWon() const {
    const auto& rewards =
        resultData->turnTableResultData ? resultData->turnTableResultData->rewardlist() : resultData->Rewards;
    if (!rewards.empty()) ViewHelper::showCommonRewardView(rewards);
}

void MonopolyGameFlow::ProcessCurrentTask() {
    if (!currentTask) return;
    currentTask->Update();
    if (!currentTask->IsCompleted()) return;
    currentTask->OnExit();
    currentTask.reset();
    if (taskQueue.empty()) HandleTaskCompleted();
}

void MonopolyGameFlow::ProcessTaskQueue() {
    if (currentTask || taskQueue.empty()) return;
    currentTask = std::move(taskQueue.front());
    taskQueue.pop_front();
    currentTask->OnEnter();
    currentTask->Execute();
}

void MonopolyGameFlow::HandleTaskCompleted() {
    switch (currentState) {
        case State::RollingDice: return ChangeState(State::MoveChess);
        case State::MoveChess: return ChangeState(State::ShowCellReward);
        case State::ShowCellReward: return ChangeState(State::Idle);
        case State::Idle: return;
    }
}

void MonopolyGameFlow::TransitionToState(State state) { ChangeState(state); }

void MonopolyGameFlow::ChangeState(State state) {
    const State old = std::exchange(currentState, state);
    OnEnterState(state);
    OnStateChanged(old, state);
}

void MonopolyGameFlow::OnStateChanged(State old, State now) {
    EventDispatcher::Fire(kMonopolyGameStateChange, old, now);
}

const MazePlayDiceRewardDataCell* MonopolyGameFlow::LandingCell() const {
    if (!resultData || !monopolyData || !monopolyData->GetGridDatas()) return nullptr;
    const auto& cells = *monopolyData->GetGridDatas();
    const int at = resultData->AfterPos();
    return at >= 0 && at < std::ssize(cells) ? &cells[at] : nullptr;
}

void MonopolyGameFlow::OnEnterState(State state) {
    if (!resultData) return;
    taskQueue.clear();
    const MazePlayDiceRewardDataCell* landing = LandingCell();
    // The landing was checked when the turn began; a board redrawn since with fewer cells has lost it.
    if (!landing) return;
    const MazeRollDiceResultSingleData& result = *resultData;
    switch (state) {
        case State::RollingDice: taskQueue.push_back(std::make_unique<RollDiceTask>(result, board_)); break;
        case State::MoveChess: taskQueue.push_back(std::make_unique<MoveChessTask>(result, board_)); break;
        case State::ShowCellReward: {
            bool willReport = false;
            switch (landing->MazeSlotType()) {
                case Slot::NormalReward:
                case Slot::BoxReward:
                    taskQueue.push_back(std::make_unique<ShowCellRewardTask>(result));
                    willReport = !result.Rewards.empty();
                    break;
                case Slot::LuckyTurntable:
                    taskQueue.push_back(std::make_unique<OpenLuckyTurntableTask>(result));
                    willReport = result.turnTableResultData.has_value();
                    break;
                case Slot::ScoreTurntable:
                    taskQueue.push_back(std::make_unique<OpenScoreTurntableTask>(result));
                    willReport = result.turnTableResultData.has_value();
                    break;
            }
            taskQueue.push_back(std::make_unique<CloseCellRewardTask>(result, willReport));
            break;
        }
        case State::Idle: break;
    }
}

/// A turn cut short before its landing was shown still shows what it won.
void MonopolyGameFlow::OnDestroy() {
    if (resultData && (currentState == State::RollingDice || currentState == State::MoveChess)) ShowWhatTheTurnWon();
    taskQueue.clear();
    // The running step ends too, so that neither its walk's tween nor its listener outlives the board.
    if (currentTask) currentTask->OnExit();
    currentTask.reset();
    monopolyData = nullptr;
    resultData.reset();
    currentState = State::Idle;
}

}  // namespace wk
