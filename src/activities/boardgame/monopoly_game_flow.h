#pragma once

#include <deque>
#include <memory>

#include "activities/boardgame/monopoly_manager.h"

namespace wk {

class MonopolyPlayPanel;

namespace MonoPolyEnum {

/// One step of a turn: it runs from `OnEnter` and `Execute` through one `Update` a frame until it is complete.
class IMonopolyTask {
public:
    IMonopolyTask(MazeRollDiceResultSingleData result, MonopolyTaskEnum type)
        : Result(std::move(result)), TaskType(type) {}
    virtual ~IMonopolyTask() = default;

    bool IsCompleted() const { return completed_; }
    virtual void OnEnter() {}
    virtual void Execute() {}
    virtual void Update() {}
    virtual void OnExit() {}

    const MazeRollDiceResultSingleData Result;
    const MonopolyTaskEnum TaskType;

protected:
    void SetCompleted() { completed_ = true; }

private:
    bool completed_ = false;
};

}  // namespace MonoPolyEnum

/// Plays one turn of the board: the dice, the walk, then what the landing cell gives, each state a queue of steps.
/// The server has decided everything; the flow only shows it. Driven once a frame by the board panel.
class MonopolyGameFlow {
public:
    using State = MonoPolyEnum::MonopolyGameState;

    void Initialize(MonopolyData* data, Ref<MonopolyPlayPanel> board);
    void StartDiceRoll(const MazeRollDiceResultSingleData& result);
    void OnUpdate() {
        ProcessCurrentTask();
        ProcessTaskQueue();
    }
    void ProcessCurrentTask();
    void ProcessTaskQueue();
    void TransitionToState(State state);
    void OnDestroy();
    void HandleTaskCompleted();
    void OnEnterState(State state);
    void OnStateChanged(State old, State now);

    State CurrentState() const { return currentState; }
    /// Whether the last turn landed outside the board, which is then not the server's any more.
    bool LandedOffBoard() const { return landedOffBoard_; }

private:
    /// Sets the state and fills its queue, then tells the panel and the window.
    void ChangeState(State state);
    const MazePlayDiceRewardDataCell* LandingCell() const;
    /// The rewards of a turn whose landing is not shown, in a reward window of their own.
    void ShowWhatTheTurnWon() const;

    State currentState = State::Idle;
    std::deque<std::unique_ptr<MonoPolyEnum::IMonopolyTask>> taskQueue;
    std::unique_ptr<MonoPolyEnum::IMonopolyTask> currentTask;
    MonopolyData* monopolyData = nullptr;
    Ref<MonopolyPlayPanel> board_;
    std::optional<MazeRollDiceResultSingleData> resultData;
    bool landedOffBoard_ = false;
};

/// The two dice faces that make `points`: 6 and 6 above 12, 1 and 1 below 2, else a pair drawn evenly among those
/// that add up.
std::pair<int, int> GenerateRandomDiceValues(int points);

}  // namespace wk
