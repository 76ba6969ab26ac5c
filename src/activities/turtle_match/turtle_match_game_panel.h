#pragma once

#include <memory>
#include <vector>

#include "activities/turtle_match/turtle_game_enum.h"
#include "engine/task/task.h"
#include "ui/framework/ui_base.h"

namespace wk {

class Image;
class TurtleGameOp;
class TurtleRefData;

/// The board of the turtle match: stakes, the 3x3 board, the areas where packs wait and turtles gather, the place
/// button with its auto and skip switches, the lucky-colour badge, the two counters and the match tips.
class TurtleMatchGamePanel : public UIPanel {
public:
    TurtleMatchGamePanel();
    ~TurtleMatchGamePanel() override;

    Ref<Node> GetTile() const;
    Ref<Node> GetTilesContent() const;
    Ref<Node> GetSpawnContent() const;
    Ref<Node> GetUnOpenContent() const;
    Ref<Node> GetOpenedContent() const;
    void ShowTip(TurtleGameEnum::MatchType type);
    void DoShowTips(const Ref<Image>& image);
    void RefreshCurMatchPoint();
    void RefreshRemainPackageNum();
    void RefreshPanel();
    Ref<Image> LuckyTipImg() const;

    /// Leaves the game, asking first while one runs.
    void OnClickReturnBtn();
    void OnClickPlaceBtn();
    void OnClickLessTryBtn();
    void OnClickMoreTryBtn();
    void OnClickSkipAnimToggle(bool on);
    void OnSelectTurtleLuckyColor(bool success);
    Task<> OnTurtleRevive(bool success, int packs);

    TurtleGameOp* GameOp() const { return _gameOp.get(); }

    std::vector<std::unique_ptr<TurtleCell>> TurtleCells;
    int CurTryCnt = 0;
    int ReliveTryCnt = 0;
    bool IsCalcu = false;
    int NoAnimTotalScore = 0;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    void InitTurtleCells();
    void RefreshLuckyTurtle();
    void RefreshIsOverState();
    void RefreshConsumeItem();
    void RefreshQuickShow();

    void OnStakeClick(bool more);
    void DoLessTry() { DoStake(false); }
    void DoMoreTry() { DoStake(true); }
    void DoStake(bool more);
    Task<> CheckItemIsEnough();
    void HandleSelectTurtleLuckyColor(bool success);
    Task<> DoClickPlace();
    Task<> DoClickPlaceNoAnim();
    void OnTurtleOneCollectEnd();
    /// Reports the skip-mode score, shows it and clears the board.
    Task<> EndNoAnimGame(int score);
    /// A game that dies with its window still pays what it had.
    void ReportUnfinishedGame();
    /// The turtles a skip-mode settlement plays out now.
    int NoAnimTurtleCount() const;
    int StakeTurtles() const;
    bool IsSkipMode() const;

    std::shared_ptr<TurtleGameOp> _gameOp;
    bool _isPlayAnim = false;
    std::shared_ptr<TurtleRefData> _turtleRefData;
};

}  // namespace wk
