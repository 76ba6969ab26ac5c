#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "activities/turtle_match/turtle_game_enum.h"
#include "engine/task/task.h"

namespace wk {

class TurtleItem;
class TurtleMatchGamePanel;

/// The internal board of a simulated game: colour by cell index x + 3y; a missing key is a free cell.
using TurtleSimBoard = std::map<int, int>;
/// Count by match kind (`MatchType` values); -1 counts the turtles handed out.
using TurtleRecord = std::map<int, int>;

/// One game of the turtle match on its board panel: spawning packs, placing them, the matches and their reward
/// turtles, game over with revive or end, and the result. In quick mode a whole game is simulated at once. It keeps no
/// step-by-step development trace (an _enableDebugLog switch and its LogDebug), which nothing would turn on.
class TurtleGameOp : public Object {
public:
    using E = TurtleGameEnum;

    explicit TurtleGameOp(TurtleMatchGamePanel* panel) : _gamePanel(panel) {}

    Task<> StartGame();
    Task<> TryPlaceTurtle();
    Task<> TryCollect();
    Task<> EndGame();
    /// The player leaves a running game: packs still closed count one point each.
    void ForceStopGame();
    Task<> ShowEndGamePopWindow();
    void ResetData();
    void OnDestroy();

    bool CheckIsGameOver() const { return GetCanPlaceTurtleNum() < 1; }
    bool CheckIsCanRevive() const;
    int GetCanPlaceTurtleNum() const { return CountInState(E::TurtleState::UnOpen); }
    int GetTotalCollectCnt() const { return CountInState(E::TurtleState::Recycle); }
    int GetRemainTurtleItemCntInCell() const;
    TurtleCell* GetCell(int x, int y) const;
    TurtleCell* GetCell(TurtleCoord at) const { return GetCell(at.x, at.y); }
    bool CheckIsLuckyColorMatch(int id) const;
    void RecordTurtleMatchStep(E::MatchType matchType, int matchCnt);
    /// A world point within the rectangle's half width and half height of its origin.
    Vec3 GetRandomPositionInRectContent(const Ref<Node>& rect) const;
    /// Sends the game's result once: its score, the packs staked and the record.
    void ReportResult(int score);
    bool IsResultReported() const { return resultReported_; }

    /// Quick mode: the score of a whole game of `totalCnt` turtles, its matches added to the record.
    int CalculateFinallyScore(int totalCnt);
    int SimulateFullMatchProcess(int initialTurtleCount, int& totalRewardTurtles);
    static int PlaceRemainingTurtles(TurtleSimBoard& board, std::vector<int>& waiting);
    int SimulateOneRoundMatching(TurtleSimBoard& board, int& rewardTurtles);
    int SimulateTripleMatch(TurtleSimBoard& board, int& rewardTurtles);
    int SimulateDoubleMatch(TurtleSimBoard& board, int& rewardTurtles);
    int SimulateLuckyColorMatch(TurtleSimBoard& board, int& rewardTurtles);
    int SimulateClearTable(TurtleSimBoard& board, int& rewardTurtles);
    static bool CheckTripleMatch(const TurtleSimBoard& board, const std::array<int, 3>& cells, int& matchId);

    E::TurtleGameState GameState = E::TurtleGameState::End;
    bool IsForceStopGame = false;
    bool IsSkipAnim = false;
    TurtleRecord recordDic;

private:
    int CountInState(E::TurtleState state) const;
    int LuckyColor() const;
    Task<> SpawnTurtleWithCnt(int cnt);
    Task<> ReSpawn();
    void SpawnItemByTurtletile(const TurtleTilePtr& tile);
    void PlaceTurtle(TurtleCell& cell);
    TurtleItem* GetPlaceTurtleItem() const;
    /// A match found: its reward, its record, its sounds and tip, the turtles flown off, and the reward spawned.
    void CollectMatch(std::vector<TurtleCell*> cells, int reward, E::MatchType record, int firstSound, int secondSound,
                      E::MatchType tip);
    Task<> TryCollectTree();
    Task<> TryCollectDouble();
    Task<> CollectEach(bool (TurtleGameOp::*check)(TurtleCell&));
    Task<> TryCollectLucky();
    Task<> TryCollectAllOrNotMatchAsync();
    bool CheckTreeMatch(TurtleCell& cell);
    bool CheckDiagonallyMatch(TurtleCell& cell);
    bool CheckHorizontalMatch(TurtleCell& cell);
    bool CheckVerticalMatch(TurtleCell& cell);
    bool CheckLine(TurtleCell& cell, TurtleCell* a, TurtleCell* b);
    bool CheckDoubleMatch(TurtleCell& cell);
    bool CheckAllNotMatch();
    void PlayCollectAnim(const std::vector<TurtleCell*>& cells);
    std::vector<TurtleCell*> AllCells() const;

    TurtleMatchGamePanel* _gamePanel = nullptr;
    std::vector<TurtleTilePtr> _turtleDatas;
    std::vector<std::shared_ptr<TurtleItem>> _turtleItems;
    std::unordered_map<int, std::shared_ptr<TurtleItem>> _turtleItemMap;
    std::map<int, TurtleCoord> _turtleToCellMap;
    int m_NewAddNum = 0;
    bool _isDestroy = false;
    /// A game is reported once, whether it ends, is left or loses its window mid-game: a second report would pay twice.
    bool resultReported_ = false;
};

}  // namespace wk
