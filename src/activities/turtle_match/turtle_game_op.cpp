/*
 * Plays the turtle match on a 3x3 board, and can also work out a whole game at once for the quick
 * mode. StartGame spawns unopened packs, TryPlaceTurtle moves them onto empty cells, and
 * TryCollect takes lines, pairs, lucky turtles and cleared boards in that order. Rewards gather in
 * m_NewAddNum until ReSpawn turns them into new packs. When packs run out the game offers a revive
 * or goes through EndGame to the report and ResetData. The panel may go away during a wait, so
 * steps check _gamePanel or _isDestroy before going on.
 */
#include "activities/turtle_match/turtle_game_op.h"

#include <algorithm>
#include <array>
#include <set>

#include "activities/turtle_match/turtle_item.h"
#include "activities/turtle_match/turtle_match_game_mgr.h"
#include "activities/turtle_match/turtle_match_game_panel.h"
#include "core/sound/sound_manager.h"
#include "engine/base/random.h"
#include "engine/task/waits.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using E = TurtleGameEnum;
using MatchType = E::MatchType;

constexpr int kBoardSide = 3;
constexpr int kBoardCells = kBoardSide * kBoardSide;
/// Real seconds: between two spawned packs, after the last one, between two placements, after a match.
constexpr double kSpawnGap = 0.05, kSpawnSettle = 0.4, kPlaceGap = 0.1, kMatchPause = 1.0, kEndPause = 1.0;
// Holds the reward sound back so that it follows the match sound instead of starting with it.
constexpr float kSecondSoundDelay = 0.2f;
constexpr const char* kNoPacksLeft = "卡包数量不足，无法再补仓";

// Colour ids start at 1, so the bound passed is 11 for ten colours. Live packs and the quick mode
// both draw here and so share one spread.
int RandomColor() { return Random::Global().Range(1, E::TURTLE_COLOR_TOTAL_COUNT + 1); }

// Row by row: (2, 1) is 2 + 3 * 1 = 5. The panel's TurtleCells must follow this order, and
// kSimLines uses the same numbers.
int IndexOf(int x, int y) { return x + kBoardSide * y; }

/// The settle wait after placing: the animation times count in whole seconds, so it is 900 ms.
double PlaceSettleSeconds(int cellCount) {
    const int ms = static_cast<int>(E::TURTLE_BREAK_ANIMATION) * 1000 + 100 * cellCount +
                   static_cast<int>(E::TURTLE_PLACE_ANIMATION) * 1000;
    // Dividing by 1000.0 keeps the fraction; an integer division would turn 900 ms into no wait at
    // all.
    return ms / 1000.0;
}

void PlayMatchSounds(int first, int second) {
    SoundManager::Instance().PlaySound(first);
    SoundManager::Instance().PlaySound(second, kSecondSoundDelay);
}

/// The lines of the simulated board in their order: rows, columns, the diagonal, the anti-diagonal.
constexpr std::array<std::array<int, 3>, 8> kSimLines{
    {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}}};

}  // namespace

TurtleTile::TurtleTile() : TurtleTile(RandomColor()) {}

// The counter starts at -1 and is shared by all turtles, so the first gets 0 and numbering runs on
// from game to game. The number keys _turtleItemMap, as colours repeat.
TurtleTile::TurtleTile(int colorId) : _id(colorId), _turtleInstanceID(++_instanceID) {}

// Keeps both ends of the link in step. The new cell should be empty: a turtle already there would
// go on pointing at it.
void TurtleTile::ResetCell(TurtleCell* cell) {
    if (_cell) {
        _cell->SetTurtle(nullptr);
        _cell = nullptr;
    }
    if (!cell) return;
    _cell = cell;
    cell->SetTurtle(this);
}

// --- Queries ---------------------------------------------------------------------------------------------------

int TurtleGameOp::CountInState(E::TurtleState state) const {
    // The projection works through the shared pointers. Collected turtles stay in _turtleDatas
    // until ResetData, so they can still be counted by state.
    return static_cast<int>(std::ranges::count(_turtleDatas, state, &TurtleTile::State));
}

bool TurtleGameOp::CheckIsCanRevive() const { return TurtleMatchGameMgr::Instance().RefData().IsCanRevive(); }

int TurtleGameOp::LuckyColor() const { return TurtleMatchGameMgr::Instance().RefData().CurSelectLuckyColorIndex(); }

bool TurtleGameOp::CheckIsLuckyColorMatch(int id) const { return id == LuckyColor(); }

int TurtleGameOp::GetRemainTurtleItemCntInCell() const {
    const auto cells = AllCells();
    return static_cast<int>(std::ranges::count_if(cells, [](const TurtleCell* cell) { return !cell->IsEmpty(); }));
}

// Only the flat index is checked, so callers keep x and y within 0 to 2: (3, 0) would give index
// 3, which is the cell (0, 1).
TurtleCell* TurtleGameOp::GetCell(int x, int y) const {
    if (!_gamePanel) return nullptr;
    const int index = IndexOf(x, y);
    return index >= 0 && index < std::ssize(_gamePanel->TurtleCells) ? _gamePanel->TurtleCells[index].get() : nullptr;
}

// The panel keeps ownership; these pointers must not be used once it has gone. Without a panel the
// list is empty and loops over it do nothing.
std::vector<TurtleCell*> TurtleGameOp::AllCells() const {
    std::vector<TurtleCell*> cells;
    if (_gamePanel) {
        for (const auto& cell : _gamePanel->TurtleCells) cells.push_back(cell.get());
    }
    return cells;
}

// A kind not seen before starts at 0. Live game and quick mode both count here, and ReportResult
// sends the totals.
void TurtleGameOp::RecordTurtleMatchStep(MatchType matchType, int matchCnt) {
    recordDic[static_cast<int>(matchType)] += matchCnt;
}

Vec3 TurtleGameOp::GetRandomPositionInRectContent(const Ref<Node>& rect) const {
    if (!rect) return {};
    // Offsets run around the node's own origin: a 200 by 100 rectangle gives x from -100 to 100
    // and y from -50 to 50.
    const Vec2 half = rect->Get<RectTransform>()->Size() * 0.5f;
    Random& random = Random::Cosmetic();
    return rect->TransformPoint({random.Range(-half.x, half.x), random.Range(-half.y, half.y), 0});
}

// --- Spawning and placing --------------------------------------------------------------------------------------

Task<> TurtleGameOp::SpawnTurtleWithCnt(int cnt) {
    for (int i = 0; i < cnt; ++i) {
        // The panel makes the packs: without it there is nowhere to spawn them.
        if (_isDestroy || !_gamePanel) co_return;
        auto tile = std::make_shared<TurtleTile>();
        // GetPlaceTurtleItem finds packs by this state, so a pack becomes available for placing as
        // soon as its item is listed.
        tile->SetState(E::TurtleState::UnOpen);
        _turtleDatas.push_back(tile);
        SpawnItemByTurtletile(tile);
        co_await DelayRealtime(kSpawnGap, this);
        if (_gamePanel) _gamePanel->RefreshRemainPackageNum();
    }
    // With the gaps before it, a batch of 20 packs takes 20 * 0.05 + 0.4 = 1.4 seconds to settle.
    co_await DelayRealtime(kSpawnSettle, this);
    // Only a game still starting becomes playable: a refill that settles after the game ended would reopen it.
    if (GameState == E::TurtleGameState::Start) GameState = E::TurtleGameState::Playing;
}

// Needs a panel, which SpawnTurtleWithCnt has checked just before. The item is registered twice:
// the list keeps spawn order for placing, the map finds the item of a collected turtle.
void TurtleGameOp::SpawnItemByTurtletile(const TurtleTilePtr& tile) {
    const Ref<Node> node = _gamePanel->Instantiate(_gamePanel->GetTile(), _gamePanel->GetTilesContent());
    const auto item = std::make_shared<TurtleItem>();
    item->Init(node, _gamePanel->ResComp());
    item->SetData(tile);
    _turtleItems.push_back(item);
    _turtleItemMap[tile->TurtleInstanceID()] = item;
    const Vec3 from = GetRandomPositionInRectContent(_gamePanel->GetSpawnContent());
    const Vec3 to = GetRandomPositionInRectContent(_gamePanel->GetUnOpenContent());
    item->Spawn(from, to);
    node->SetParent(_gamePanel->GetUnOpenContent(), true);
}

Task<> TurtleGameOp::ReSpawn() {
    // Taking the number and zeroing it in one step, before the first wait, means each reward is
    // spawned once, and rewards earned meanwhile count towards the next refill.
    const int count = std::exchange(m_NewAddNum, 0);
    co_await SpawnTurtleWithCnt(count);
    if (_gamePanel) _gamePanel->RefreshRemainPackageNum();
}

Task<> TurtleGameOp::StartGame() {
    if (IsForceStopGame || !_gamePanel) co_return;  // no panel, no stake to count and no board to spawn on
    // Read before the state is overwritten below. A revive spawns ReliveTryCnt packs as they are,
    // while a new game multiplies the stake: 3 tries at a rate of 10 give 30 packs.
    const bool revive = GameState == E::TurtleGameState::Revive;
    const int count = revive ? _gamePanel->ReliveTryCnt
                             : _gamePanel->CurTryCnt * TurtleMatchGameMgr::Instance().RefData().PackageExchangeRate();
    // Must come before spawning, because SpawnTurtleWithCnt moves the game to Playing only from
    // Start.
    GameState = E::TurtleGameState::Start;
    TurtleMatchGameMgr::Instance().ReqGetTurtleData();
    // Not awaited: StartGame returns while packs are still appearing.
    SpawnTurtleWithCnt(count);
}

/// Packs open last-spawned first.
TurtleItem* TurtleGameOp::GetPlaceTurtleItem() const {
    const auto found = std::ranges::find_if(_turtleItems | std::views::reverse, [](const auto& item) {
        return item->ItemData()->State() == E::TurtleState::UnOpen;
    });
    // Both reverse views wrap the same vector, so their ends compare equal. The returned item
    // still belongs to _turtleItems.
    return found == (_turtleItems | std::views::reverse).end() ? nullptr : found->get();
}

void TurtleGameOp::PlaceTurtle(TurtleCell& cell) {
    TurtleItem* item = GetPlaceTurtleItem();
    if (!item) return;
    // Leaving UnOpen takes this pack out of the search, so the next call opens another one.
    item->ItemData()->SetState(E::TurtleState::Place);
    item->ItemData()->ResetCell(&cell);
    item->Place(cell);
}

Task<> TurtleGameOp::TryPlaceTurtle() {
    if (!_gamePanel || IsForceStopGame) co_return;
    // Counted once, so packs that arrive during the placing wait for the next round. With 4 packs
    // and an empty board the first 4 cells are filled and the other 5 are passed over.
    int left = GetCanPlaceTurtleNum();
    for (TurtleCell* cell : AllCells()) {
        if (!cell->IsEmpty() || left < 1) continue;
        --left;
        PlaceTurtle(*cell);
        _gamePanel->RefreshRemainPackageNum();
        co_await DelayRealtime(kPlaceGap, this);
        // The cells belong to the panel, so the loop must stop before touching the next one if the
        // panel went away during the wait.
        if (!_gamePanel) co_return;
    }
    // Depends on the size of the board, not on how many were placed: nine cells give 0.9 seconds
    // even after a single turtle.
    co_await DelayRealtime(PlaceSettleSeconds(static_cast<int>(_gamePanel->TurtleCells.size())), this);
}

// --- Collecting ------------------------------------------------------------------------------------------------

void TurtleGameOp::CollectMatch(std::vector<TurtleCell*> cells, int reward, MatchType record, int firstSound,
                                int secondSound, MatchType tip) {
    // Only notes the reward; the callers start ReSpawn afterwards to make the packs.
    m_NewAddNum += reward;
    RecordTurtleMatchStep(record, 1);
    PlayMatchSounds(firstSound, secondSound);
    if (_gamePanel) _gamePanel->ShowTip(tip);
    // Empties the cells, so callers must read a turtle's colour before they call CollectMatch.
    PlayCollectAnim(cells);
}

// The starting cell must hold a turtle; the other two may be null or empty, which is simply no
// match.
bool TurtleGameOp::CheckLine(TurtleCell& cell, TurtleCell* a, TurtleCell* b) {
    if (!a || !b || a->IsEmpty() || b->IsEmpty()) return false;
    const int color = cell.Turtle()->Id();
    if (a->Turtle()->Id() != color || b->Turtle()->Id() != color) return false;
    const bool lucky = CheckIsLuckyColorMatch(color);
    // A plain line brings 5 packs, a lucky one 5 + 3 * 1 = 8.
    CollectMatch({a, b, &cell}, E::THREE_REWARD_NUM + (lucky ? 3 * E::LUCKY_REWARD_NUM : 0),
                 lucky ? MatchType::ThreeWithLucky : MatchType::Three, E::AUDIO_THREE_MATCH, E::AUDIO_ADD_5,
                 MatchType::Three);
    return true;
}

/// Diagonals are looked for only from the two top corners.
bool TurtleGameOp::CheckDiagonallyMatch(TurtleCell& cell) {
    // Each diagonal has one end in the top row, so starting from (0, 0) or (2, 0) finds both
    // without testing a line twice.
    const TurtleCoord at = cell.Coordinates();
    if (at == TurtleCoord(0, 0)) return CheckLine(cell, GetCell(1, 1), GetCell(2, 2));
    if (at == TurtleCoord(2, 0)) return CheckLine(cell, GetCell(1, 1), GetCell(0, 2));
    return false;
}

bool TurtleGameOp::CheckHorizontalMatch(TurtleCell& cell) {
    const TurtleCoord at = cell.Coordinates();
    // Wrapping lets a cell find the rest of its row from any column: from x = 2 the others are 0
    // and 1.
    return CheckLine(cell, GetCell((at.x + 1) % kBoardSide, at.y), GetCell((at.x + 2) % kBoardSide, at.y));
}

bool TurtleGameOp::CheckVerticalMatch(TurtleCell& cell) {
    const TurtleCoord at = cell.Coordinates();
    return CheckLine(cell, GetCell(at.x, (at.y + 1) % kBoardSide), GetCell(at.x, (at.y + 2) % kBoardSide));
}

bool TurtleGameOp::CheckTreeMatch(TurtleCell& cell) {
    // The short circuit matters: a match empties this cell, and a further check would read a
    // turtle that is no longer there.
    return CheckDiagonallyMatch(cell) || CheckHorizontalMatch(cell) || CheckVerticalMatch(cell);
}

/// The first turtle of a colour waits in the map for the second.
bool TurtleGameOp::CheckDoubleMatch(TurtleCell& cell) {
    const int color = cell.Turtle()->Id();
    const auto waiting = _turtleToCellMap.find(color);
    if (waiting == _turtleToCellMap.end()) {
        _turtleToCellMap[color] = cell.Coordinates();
        return false;
    }
    // The entry is removed once paired, so of three equal turtles the third waits again and stays
    // on the board, while a fourth would make a second pair.
    TurtleCell* first = GetCell(waiting->second);
    _turtleToCellMap.erase(waiting);
    const bool lucky = CheckIsLuckyColorMatch(color);
    // A plain pair brings 1 pack, a lucky one 1 + 2 * 1 = 3.
    CollectMatch({first, &cell}, E::DOUBLE_REWARD_NUM + (lucky ? 2 * E::LUCKY_REWARD_NUM : 0),
                 lucky ? MatchType::DoubleWithLucky : MatchType::Double, E::AUDIO_DOUBLE_MATCH, E::AUDIO_ADD_1,
                 MatchType::Double);
    return true;
}

/// A full board holds nine colours here (any pair would have gone), and an empty one was cleared by the round.
bool TurtleGameOp::CheckAllNotMatch() {
    const int occupied = GetRemainTurtleItemCntInCell();
    if (occupied == kBoardCells) {
        CollectMatch(AllCells(), E::CLEAR_TABLE_REWARD_NUM, MatchType::ClearTableWithFull, E::AUDIO_CLEAR_TABLE,
                     E::AUDIO_ADD_5, MatchType::ClearTable);
        return true;
    }
    if (occupied > 0) return false;
    // There is nothing to animate on an empty board, so the list is empty and only the reward,
    // record, sounds and tip remain.
    CollectMatch({}, E::CLEAR_TABLE_REWARD_NUM, MatchType::ClearTable, E::AUDIO_CLEAR_TABLE, E::AUDIO_ADD_5,
                 MatchType::ClearTable);
    return true;
}

Task<> TurtleGameOp::TryCollectTree() { return CollectEach(&TurtleGameOp::CheckTreeMatch); }

Task<> TurtleGameOp::TryCollectDouble() {
    // Cells remembered from an earlier round may hold other turtles by now, so each pass starts
    // with an empty map.
    _turtleToCellMap.clear();
    return CollectEach(&TurtleGameOp::CheckDoubleMatch);
}

/// Each cell that the check collects refills the board before the next is tried.
Task<> TurtleGameOp::CollectEach(bool (TurtleGameOp::*check)(TurtleCell&)) {
    for (TurtleCell* cell : AllCells()) {
        if (cell->IsEmpty() || !(this->*check)(*cell)) continue;
        // Started without waiting; the refill runs during the pause below.
        ReSpawn();
        // Long enough for the largest refill: a lucky line's 8 packs need 8 * 0.05 + 0.4 = 0.8
        // seconds.
        co_await DelayRealtime(kMatchPause, this);
        if (_isDestroy) co_return;
    }
}

// Runs after the pairs have gone, so it normally finds at most one lucky turtle, worth one pack.
Task<> TurtleGameOp::TryCollectLucky() {
    for (TurtleCell* cell : AllCells()) {
        if (cell->IsEmpty() || !CheckIsLuckyColorMatch(cell->Turtle()->Id())) continue;
        CollectMatch({cell}, E::LUCKY_REWARD_NUM, MatchType::LuckyColor, E::AUDIO_LUCKY_COLOR, E::AUDIO_ADD_1,
                     MatchType::LuckyColor);
        ReSpawn();
        co_await DelayRealtime(kMatchPause, this);
        if (_isDestroy) co_return;
    }
}

Task<> TurtleGameOp::TryCollectAllOrNotMatchAsync() {
    if (!CheckAllNotMatch()) co_return;
    ReSpawn();
    co_await DelayRealtime(kMatchPause, this);
}

Task<> TurtleGameOp::TryCollect() {
    if (!_gamePanel || IsForceStopGame) co_return;
    m_NewAddNum = 0;
    if (_isDestroy) co_return;
    // Lines go first because the pair check would break them up: three equal turtles in a row
    // bring 5 packs as a line but 1 as a pair. The whole-board check comes last, as it judges what
    // the others left.
    co_await TryCollectTree();
    if (_isDestroy) co_return;
    co_await TryCollectDouble();
    if (_isDestroy) co_return;
    co_await TryCollectLucky();
    if (_isDestroy) co_return;
    co_await TryCollectAllOrNotMatchAsync();
    if (_isDestroy || !CheckIsGameOver()) co_return;
    if (CheckIsCanRevive() && _gamePanel) {
        // StartGame reads this state to tell a revive from a new game, so it is set before the
        // window opens.
        GameState = E::TurtleGameState::Revive;
        UIManager::OpenWindow(WindowModel::TurtleMatchGameRevivePopView);
        co_return;
    }
    ViewHelper::showTipView(kNoPacksLeft, 1);
    co_await EndGame();
}

void TurtleGameOp::PlayCollectAnim(const std::vector<TurtleCell*>& cells) {
    if (!_gamePanel) return;
    for (TurtleCell* cell : cells) {
        // Skipping empty cells makes a repeated call harmless, which the forced stop relies on
        // when it collects the board twice.
        if (!cell || cell->IsEmpty()) continue;
        TurtleTile* tile = cell->Turtle();
        const auto item = _turtleItemMap.find(tile->TurtleInstanceID());
        if (item == _turtleItemMap.end()) continue;
        const Vec3 to = GetRandomPositionInRectContent(_gamePanel->GetOpenedContent());
        tile->SetState(E::TurtleState::Recycle);
        // Frees the cell for the next placing. The turtle itself lives on in _turtleDatas, so the
        // pointer taken above stays valid.
        tile->ResetCell(nullptr);
        item->second->PlayCollectAnim(to);
        item->second->GetNode()->SetParent(_gamePanel->GetOpenedContent(), true);
        item->second->GetNode()->SetAsLastSibling();
        _gamePanel->RefreshCurMatchPoint();
    }
}

// --- The end ---------------------------------------------------------------------------------------------------

Task<> TurtleGameOp::EndGame() {
    co_await DelayRealtime(kEndPause, this);
    if (_isDestroy) co_return;
    // Turtles left without a match are collected too, before ShowEndGamePopWindow reads the score.
    PlayCollectAnim(AllCells());
    co_await DelayRealtime(kEndPause, this);
    if (_isDestroy) co_return;
    if (_gamePanel) {
        _gamePanel->RefreshCurMatchPoint();
        _gamePanel->RefreshRemainPackageNum();
    }
    co_await ShowEndGamePopWindow();
    // If the panel has gone meanwhile, OnDestroy has already reset the game, and a second reset
    // would fire the end event again.
    if (_gamePanel) ResetData();
}

void TurtleGameOp::ReportResult(int score) {
    // Sends one result per game however often the end is reached; ResetData opens the way for the
    // next game's report.
    if (std::exchange(resultReported_, true)) return;
    const int staked = _gamePanel ? _gamePanel->CurTryCnt : 0;
    TurtleMatchGameMgr::Instance().ReqBattleResultTurtle(score, staked, recordDic);
}

Task<> TurtleGameOp::ShowEndGamePopWindow() {
    int score = GetTotalCollectCnt();
    if (IsForceStopGame) {
        PlayCollectAnim(AllCells());
        // A stopped game also counts the turtles it could still have placed, on top of those
        // collected.
        score = GetTotalCollectCnt() + GetCanPlaceTurtleNum();
    }
    // Read before the report goes out, so the window gets the best score as it stood before this
    // result.
    const int best = TurtleMatchGameMgr::Instance().RefData().MaxScore();
    ReportResult(score);
    co_await UIManager::OpenWindow(WindowModel::TurtleMatchGameEndPopView, {score, best});
}

void TurtleGameOp::ForceStopGame() {
    IsForceStopGame = true;
    PlayCollectAnim(AllCells());
    // The object is passed as a parameter because a coroutine keeps its parameters, whereas
    // captures would end with this temporary lambda. The shared pointer keeps the game alive until
    // the end window has been dealt with, and requires that the object is owned by one.
    [](std::shared_ptr<TurtleGameOp> self) -> Task<> {
        co_await self->ShowEndGamePopWindow();
        if (self->_gamePanel) self->ResetData();
    }(std::static_pointer_cast<TurtleGameOp>(shared_from_this()));
}

void TurtleGameOp::ResetData() {
    TurtleMatchGameMgr::Instance().RefData().SetCurLuckyColorID(-1);
    // Drops only the turtle's side of the link, so the ends of a game empty the board with
    // PlayCollectAnim before coming here.
    for (const auto& tile : _turtleDatas) tile->OnDestroy();
    _turtleDatas.clear();
    for (const auto& [id, item] : _turtleItemMap) item->Destroy();
    _turtleItemMap.clear();
    _turtleItems.clear();
    _turtleToCellMap.clear();
    recordDic.clear();
    GameState = E::TurtleGameState::End;
    resultReported_ = false;
    // Fired last, so listeners find the game ended and its lists empty.
    EventDispatcher::Fire(kTurtleMatchGameEndMsg);
}

/// Every waiting step ends with the object.
void TurtleGameOp::OnDestroy() {
    // Let go first, so that an end sequence still waiting sees no panel and does not reset again.
    _gamePanel = nullptr;
    ResetData();
    _isDestroy = true;
    MarkDead();
}

// --- Quick mode ------------------------------------------------------------------------------------------------

int TurtleGameOp::CalculateFinallyScore(int totalCnt) {
    int rewards = 0;
    // The reward total is needed only inside the simulation and is dropped here.
    const int score = SimulateFullMatchProcess(totalCnt, rewards);
    // A game let go by its panel's end has no packs text left to refresh.
    if (_gamePanel) _gamePanel->RefreshRemainPackageNum();
    return score;
}

/// Every turtle that reaches the board scores, so the result is the turtles handed out plus all reward turtles.
int TurtleGameOp::SimulateFullMatchProcess(int initialTurtleCount, int& totalRewardTurtles) {
    totalRewardTurtles = 0;
    TurtleSimBoard board;
    std::vector<int> waiting;
    for (int i = 0; i < initialTurtleCount; ++i) waiting.push_back(RandomColor());
    int score = 0;
    while (true) {
        // Two equal plain turtles as the whole supply score 2, then bring 1 pack for the pair and
        // 5 for the emptied board, so the next round places 6.
        PlaceRemainingTurtles(board, waiting);
        int reward = 0;
        const int roundScore = SimulateOneRoundMatching(board, reward);
        // A scoreless round has nothing left to place or a full board of nothing: the game is over.
        if (roundScore < 1) break;
        totalRewardTurtles += reward;
        score += roundScore;
        // Rewards join the supply only after the round, so they cannot match before the next
        // placing.
        for (int i = 0; i < reward; ++i) waiting.push_back(RandomColor());
    }
    // Nothing is left waiting here: a full board always scores, by a pair or by nine different
    // colours, so a scoreless round had room for the whole supply. The unmatched turtles on the
    // board count one each.
    return score + static_cast<int>(board.size());
}

int TurtleGameOp::PlaceRemainingTurtles(TurtleSimBoard& board, std::vector<int>& waiting) {
    int placed = 0;
    // Fills the lowest free cells from the front of the supply: with cells 0 and 4 taken, three
    // turtles go to 1, 2 and 3.
    for (int cell = 0; cell < kBoardCells && placed < std::ssize(waiting); ++cell) {
        if (!board.contains(cell)) board[cell] = waiting[placed++];
    }
    waiting.erase(waiting.begin(), waiting.begin() + placed);
    return placed;
}

int TurtleGameOp::SimulateOneRoundMatching(TurtleSimBoard& board, int& rewardTurtles) {
    rewardTurtles = 0;
    int score = 0;
    // The order follows TryCollect and decides the result, since each check sees only what the
    // earlier ones left.
    for (const auto check : {&TurtleGameOp::SimulateTripleMatch, &TurtleGameOp::SimulateDoubleMatch,
                             &TurtleGameOp::SimulateLuckyColorMatch, &TurtleGameOp::SimulateClearTable}) {
        int reward = 0;
        score += (this->*check)(board, reward);
        rewardTurtles += reward;
    }
    return score;
}

bool TurtleGameOp::CheckTripleMatch(const TurtleSimBoard& board, const std::array<int, 3>& cells, int& matchId) {
    // Stays -1 unless all three cells hold the same colour.
    matchId = -1;
    const auto first = board.find(cells[0]);
    if (first == board.end()) return false;
    for (const int cell : cells) {
        const auto found = board.find(cell);
        if (found == board.end() || found->second != first->second) return false;
    }
    matchId = first->second;
    return true;
}

int TurtleGameOp::SimulateTripleMatch(TurtleSimBoard& board, int& rewardTurtles) {
    int score = 0;
    for (const auto& line : kSimLines) {
        int color = -1;
        if (!CheckTripleMatch(board, line, color)) continue;
        const bool lucky = CheckIsLuckyColorMatch(color);
        rewardTurtles += E::THREE_REWARD_NUM + (lucky ? 3 * E::LUCKY_REWARD_NUM : 0);
        RecordTurtleMatchStep(lucky ? MatchType::ThreeWithLucky : MatchType::Three, 1);
        // Erased at once, so a turtle counts in one line only: if row 0, 1, 2 and column 0, 3, 6
        // share a colour, the row scores and 3 and 6 are left for the pair check.
        for (const int cell : line) board.erase(cell);
        score += 3;
    }
    return score;
}

/// All pairs of a colour go at once; an odd turtle stays.
int TurtleGameOp::SimulateDoubleMatch(TurtleSimBoard& board, int& rewardTurtles) {
    std::map<int, std::vector<int>> byColor;
    for (const auto& [cell, color] : board) byColor[color].push_back(cell);
    int score = 0;
    std::vector<int> taken;
    for (const auto& [color, cells] : byColor) {
        const int pairs = static_cast<int>(cells.size()) / 2;
        if (pairs < 1) continue;
        const bool lucky = CheckIsLuckyColorMatch(color);
        // Five lucky turtles make 2 pairs: 2 * 1 + 2 * 2 * 1 = 6 packs and 4 points, with one
        // turtle left over.
        rewardTurtles += pairs * E::DOUBLE_REWARD_NUM + (lucky ? 2 * pairs * E::LUCKY_REWARD_NUM : 0);
        score += 2 * pairs;
        RecordTurtleMatchStep(lucky ? MatchType::DoubleWithLucky : MatchType::Double, pairs);
        taken.insert(taken.end(), cells.begin(), cells.begin() + 2 * pairs);
    }
    // Erased after the loop, once all colours have been counted.
    for (const int cell : taken) board.erase(cell);
    return score;
}

int TurtleGameOp::SimulateLuckyColorMatch(TurtleSimBoard& board, int& rewardTurtles) {
    const int lucky = LuckyColor();
    // A negative value means that no lucky colour is set.
    if (lucky < 0) return 0;
    const int taken =
        static_cast<int>(std::erase_if(board, [lucky](const auto& entry) { return entry.second == lucky; }));
    rewardTurtles += taken * E::LUCKY_REWARD_NUM;
    if (taken > 0) RecordTurtleMatchStep(MatchType::LuckyColor, taken);
    return taken;
}

int TurtleGameOp::SimulateClearTable(TurtleSimBoard& board, int& rewardTurtles) {
    if (board.empty()) {
        rewardTurtles += E::CLEAR_TABLE_REWARD_NUM;
        RecordTurtleMatchStep(MatchType::ClearTable, 1);
        // No points here, as the turtles that left the board were scored by the checks that took
        // them.
        return 0;
    }
    std::set<int> colors;
    for (const auto& [cell, color] : board) colors.insert(color);
    // Both conditions are needed: nine turtles, and no two of one colour. Clearing such a board
    // scores all nine.
    if (board.size() != kBoardCells || colors.size() != kBoardCells) return 0;
    board.clear();
    rewardTurtles += E::CLEAR_TABLE_REWARD_NUM;
    RecordTurtleMatchStep(MatchType::ClearTableWithFull, 1);
    return kBoardCells;
}

}  // namespace wk
