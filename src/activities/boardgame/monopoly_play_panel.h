#pragma once

#include <memory>
#include <vector>

#include "activities/boardgame/monopoly_game_flow.h"
#include "ui/framework/ui_base.h"

namespace wk {

class Animator;
class RectTransform;

/// One cell of the board: its background by quality, its reward or wheel, where the piece stands and where a landing
/// lights up.
class MonopolyCellItem : public UIResBase {
public:
    void SetItemData(const MazePlayDiceRewardDataCell& cell);
    const MazePlayDiceRewardDataCell* GetItemData() const { return data ? &*data : nullptr; }
    Vec3 GetChessPos() const;
    Ref<Node> GetNorEffectNode() const { return Get("normalEffectNode"); }
    Ref<Node> GetSpecialEffectNode() const { return Get("specialEffectNode"); }
    Ref<RectTransform> GetRect() const;
    void RefreshCellBg(const std::string& path);
    void RefreshRewardIcon();
    void RefreshRewardNum(const std::optional<PropData>& reward);

private:
    std::optional<MazePlayDiceRewardDataCell> data;
};

/// The board of the board game (panel 73 of its window): 24 cells, the piece, two dice, the stake, auto start and the
/// score strip. A roll plays out as one turn of its game flow, which it drives every frame.
class MonopolyPlayPanel : public UIPanel {
public:
    using State = MonoPolyEnum::MonopolyGameState;

    State GameState() const { return gameFlow.CurrentState(); }
    /// True from a roll's press until its reply; a second press meanwhile sends nothing.
    bool IsRollPending() const { return rollPending_; }
    /// A turn plays, or a roll or the board is on its way: the buttons wait.
    bool IsBusy() const { return GameState() != State::Idle || rollPending_ || boardPending_; }
    Task<> OnClickPlayBtn();
    void OnClickRateBtn();

    // What a turn's steps move and light.
    const std::vector<Ref<MonopolyCellItem>>& CellItemViewList() const { return cellItemViewList; }
    Ref<Node> ChessRect() const { return FindComponent<Node>("win/cellContent/chess"); }
    Ref<Node> ShowDiceContent() const;
    Ref<Node> DiceAnim1() const { return ShowDiceContent()->Find("diceAnim1"); }
    Ref<Node> DiceAnim2() const { return ShowDiceContent()->Find("diceAnim2"); }
    Ref<Node> DiceResult1() const { return ShowDiceContent()->Find("diceResult1"); }
    Ref<Node> DiceResult2() const { return ShowDiceContent()->Find("diceResult2"); }
    Ref<Node> RemainStepsText() const { return Get("win/cellContent/remainStepsText"); }
    Ref<Node> ChessInNormalEffect1() const { return FindComponent<Node>("win/cellContent/chessInNormalEffect1"); }
    Ref<Node> ChessInSpecialEffect2() const { return FindComponent<Node>("win/cellContent/chessInSpecialEffect2"); }
    /// The dice area's animator, with its state "PlayDice"; the piece's, with "Jump", "BigJump" and "Idle".
    Animator* DiceAnimator() const;
    Animator* ChessAnimator() const;
    /// Puts the dice back at rest, rolling, for a new turn.
    void ResetAnimator();
    void ShowRollingDice(bool rolling);
    void TumbleDice(int face1, int face2);
    /// Each face shows once its picture's load has ended, found or not, so that no die shows the last turn's face.
    void ShowDiceResults(int face1, int face2);
    void SetDiceSprite(const Ref<Node>& image, int face);
    Task<> ShowDiceFace(Ref<Node> image, int face);
    void UpdateRemainingSteps(int steps);
    void HideRemainingStepsText();
    /// False when the panel has no such effect.
    bool PlayLandingEffect(const Ref<Node>& anchor, bool special);
    void StopLandingEffect(bool special);

    void InitCellItemViewList();
    /// The score strip moves below the screen's safe area.
    void FitScreenSafeArea();
    void ClearCellItemViewList();
    void OnShopCallBack(int shopId);
    void OnReceiveTask();
    void RefreshPanel();
    void RefreshCell();
    void RefreshDiceNum();
    void RefreshChessPos(int position);
    void RefreshRateText();
    void ShowScoreProcess();
    void ResetRate();
    void CalculateDiceNum(int offset);
    void OnRollDiceCallBackAsync(std::shared_ptr<MazeRollDiceResultData> result);
    void OnGameStateChange(State old, State now);
    Task<> GoOnWithTheBoard();
    void OnClickScoreRewardBtn();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override { ShowAsync(); }
    void OnUpdate() override { gameFlow.OnUpdate(); }
    void OnDestroy() override;

    Task<> ShowAsync();
    int GmStep() const;

    MonopolyData* monopolyData = nullptr;
    std::vector<Ref<MonopolyCellItem>> cellItemViewList;
    int curSelectRateGear = 0;
    MonopolyGameFlow gameFlow;
    bool rollPending_ = false;
    bool boardPending_ = false;
};

}  // namespace wk
