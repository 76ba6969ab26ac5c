// The maze dice: a ring of twelve cells, dice that the player owns, laps that unlock lap rewards, and a leaderboard of
// laps for the round.

#include "standin/features/maze.h"

#include <algorithm>
#include <set>

#include "config/enums/system_function.h"
#include "config/tables/activity.h"
#include "config/tables/explore_base_config.h"
#include "config/tables/future_explore.h"
#include "engine/base/random.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/activities.h"
#include "standin/features/activity_ranks.h"
#include "standin/shared_commands.h"

namespace wk::standin {

// Runs a dice game on a ring of cells read from the config tables. Each request names a map, whose
// activity must be running; the player's piece is then fetched through `PieceOfRound`, which
// starts it afresh when the round has changed. A roll takes the price, moves the piece and counts
// laps, and those laps decide which lap rewards can be taken and where the player stands on the
// leaderboard. The `dice_board` functions here keep nothing themselves; the position is the
// caller's.
std::vector<const Configs::FutureExploreItem*> dice_board::CellsOf(int mapId) {
    std::vector<const Configs::FutureExploreItem*> cells;
    for (const auto& row : Configs::FutureExplore()) {
        if (row.MapId == mapId) cells.push_back(&row);
    }
    // A piece's position is an index into this list, not an `Order` value. The stable sort keeps
    // cells of equal `Order` as the table has them, so the ring is the same on each call.
    std::ranges::stable_sort(cells, {}, &Configs::FutureExploreItem::Order);
    return cells;
}

md::MonopolyGridCfg dice_board::GridOf(const Configs::FutureExploreItem& cell) {
    md::MonopolyGridCfg grid;
    grid.set_idx(cell.Order);
    grid.set_id(cell.ID);
    grid.set_rewardid(cell.RewardId.ValueOr(0, 0));
    grid.set_quantity(cell.RewardId.ValueOr(1, 0));
    grid.set_quality(cell.Quality);
    for (const int slot : cell.SlotType) grid.add_slottype(slot);
    return grid;
}

std::vector<const Configs::ExploreBaseConfigItem*> dice_board::MapsOf(int functionId) {
    std::vector<const Configs::ExploreBaseConfigItem*> maps;
    for (const auto& map : Configs::ExploreBaseConfig()) {
        // A map whose activity row is missing is left out, so the feature can look the row up with
        // `At` when it registers.
        const auto* activity = Configs::Activity().Find(map.ActivityID);
        if (activity && activity->FunctionId == functionId) maps.push_back(&map);
    }
    return maps;
}

const Configs::ActivityItem& dice_board::RunningActivityOf(Player& player, const Configs::ExploreBaseConfigItem& map) {
    const auto& activity = Found(Configs::Activity().Find(map.ActivityID));
    Require(activities::IsFunctionRunning(player, activity.FunctionId), "活动已结束");
    return activity;
}

int64_t dice_board::RoundOf(Player& player, const Configs::ActivityItem& activity) {
    // A child activity takes its parent's start time, so it shares the parent's round; if the
    // parent's row is missing, its own start time is used.
    const auto* parent = activity.ParenId > 0 ? Configs::Activity().Find(activity.ParenId) : &activity;
    return activities::ItemOf(player, parent ? *parent : activity).enablestarttime();
}

const Configs::ExploreBaseConfigItem& dice_board::MapOf(int mapId) {
    return Found(Configs::ExploreBaseConfig().Find(mapId));
}

int dice_board::Walk(int& position, int points, int cells) {
    // Without cells the piece stays where it is and nothing is divided by zero.
    if (cells < 1) return 0;
    // Position 10 with 5 points on 12 cells: 15 is reached, the piece stands at 3 and 1 lap is
    // returned. Landing exactly on 12 is position 0 and also a lap.
    const int reached = position + points;
    position = reached % cells;
    return reached / cells;
}

namespace {

using namespace dice_board;

constexpr int kDiceFaces = 6;
/// The most laps a seeded player shows on the board.
constexpr int64_t kSeededMostLaps = 40;

/// One player's piece on the maze for the current round.
struct MazeDiceBoard {
    // Start time of the round this progress belongs to; a different one resets the whole piece,
    // claimed laps included.
    int64_t round = 0;
    int laps = 0;
    int position = 0;
    /// The lap counts whose rewards have been claimed.
    std::set<int> claimedLaps;
    WK_STATE(MazeDiceBoard, round, laps, position, claimedLaps)
};

/// The dice item is the price of a single roll.
int DiceOf(const Configs::ExploreBaseConfigItem& map) { return map.MultiplePrice.ValueOr(0, {}).ValueOr(1, 0); }

// With 5 laps done, the reward for 3 is unclaimed, or received once its 3 is in `claimedLaps`, and
// the one for 8 is disabled.
md::REWARD_STATUS LapStatus(const MazeDiceBoard& board, int laps) {
    if (board.claimedLaps.contains(laps)) return md::REWARD_STATUS_RECEIVED;
    return board.laps >= laps ? md::REWARD_STATUS_UNCLAIMED : md::REWARD_STATUS_DISABLE;
}

void GetBoard(Player& player, const md::GetMonopolyInfo& request, md::GetMonopolyInfoRsp& response) {
    const auto& map = MapOf(request.mapid());
    const MazeDiceBoard& board = PieceOfRound<MazeDiceBoard>(player, RunningActivityOf(player, map));
    response.set_dicenum(player.Count(DiceOf(map)));
    response.set_laps(board.laps);
    response.set_curposition(board.position);
    for (const auto* cell : CellsOf(map.ID)) *response.add_monopolygrids() = GridOf(*cell);
    // Each entry is the lap count, the item and the quantity; the lap count is also the key by
    // which the reward is claimed.
    for (const auto& reward : map.TotalRewards) {
        const int laps = reward.ValueOr(0, 0);
        md::CommonDrawExtraReward& entry = *MapEntry(response.mutable_extrarewardstatusmap(), laps).mutable_value();
        entry.set_status(LapStatus(board, laps));
        entry.set_count(laps);
        entry.mutable_rewarddata()->set_itemid(reward.ValueOr(1, 0));
        entry.mutable_rewarddata()->set_quantity(reward.ValueOr(2, 0));
    }
}

/// A roll of one or ten dice: each die moves the piece and pays the cell that it lands on.
void Roll(Player& player, const md::RollMonopolyDice& request, md::RollMonopolyDiceRsp& response) {
    const auto& map = MapOf(request.mapid());
    MazeDiceBoard& board = PieceOfRound<MazeDiceBoard>(player, RunningActivityOf(player, map));
    // Entries are the number of rolls, the dice item and the amount. The count must match one
    // exactly, so the table also bounds the loop below.
    const auto price = std::ranges::find_if(map.MultiplePrice,
                                            [&](const auto& entry) { return entry.ValueOr(0, 0) == request.count(); });
    Require(price != map.MultiplePrice.end(), "投掷次数有误");
    player.Take(price->ValueOr(1, 0), price->ValueOr(2, 0));

    const auto cells = CellsOf(map.ID);
    // An empty ring must stop here, as the loop indexes `cells` by the position.
    Require(!cells.empty(), "地图不存在");
    for (int i = 0; i < request.count(); ++i) {
        md::RollDiceResult& result = *response.add_results();
        const int points = Random::Global().Range(1, kDiceFaces + 1);
        // `Walk` changes `position` in place, so what follows reads the cell that this die
        // reached; the cells passed on the way pay nothing.
        board.laps += Walk(board.position, points, static_cast<int>(cells.size()));
        result.set_points(points);
        result.set_afterposition(board.position);
        const auto* cell = cells[board.position];
        if (cell->RewardId.ValueOr(0, 0) > 0) {
            *result.add_drawitems() = player.Grant(cell->RewardId.ValueOr(0, 0), cell->RewardId.ValueOr(1, 0));
        }
    }
}

void TakeLapReward(Player& player, const md::TakeMonopolyExtraReward& request,
                   md::TakeMonopolyExtraRewardRsp& response) {
    const auto& map = MapOf(request.mapid());
    MazeDiceBoard& board = PieceOfRound<MazeDiceBoard>(player, RunningActivityOf(player, map));
    const auto reward = std::ranges::find_if(
        map.TotalRewards, [&](const auto& entry) { return entry.ValueOr(0, 0) == request.progress(); });
    Require(reward != map.TotalRewards.end(), "奖励不存在");
    Require(LapStatus(board, request.progress()) == md::REWARD_STATUS_UNCLAIMED,
            board.laps < request.progress() ? "圈数未达成" : "奖励已领取");
    board.claimedLaps.insert(request.progress());
    *response.add_rewardlist() = player.Grant(reward->ValueOr(1, 0), reward->ValueOr(2, 0));
    response.set_mapid(map.ID);
    for (const auto& entry : map.TotalRewards) {
        const int laps = entry.ValueOr(0, 0);
        MapEntry(response.mutable_extrarewardstatusmap(), laps).set_value(LapStatus(board, laps));
    }
}

/// Laps of the current round; seeded players stand on the board with laps of their own.
int64_t LapsOf(Player& player, const Configs::ActivityItem& activity) {
    if (player.IsSeeded()) return activity_ranks::SeededScore(player, activity.ID, kSeededMostLaps);
    // Outside the activity's time a player counts for 0 and the piece is not touched.
    if (!activities::IsFunctionRunning(player, activity.FunctionId)) return 0;
    return PieceOfRound<MazeDiceBoard>(player, activity).laps;
}

}  // namespace

WK_STANDIN_FEATURE(Maze) {
    for (const auto* map : MapsOf(Configs::SYSTEM_FUNCTION_MAZEACTIVITY)) {
        routes.HandleKey<md::CMD_GET_MONOPOLY_INFO>(map->ID, GetBoard);
        routes.HandleKey<md::CMD_ROLL_MONOPOLY_DICE>(map->ID, Roll);
        routes.HandleKey<md::CMD_TAKE_MONOPOLY_EXTRA_REWARD>(map->ID, TakeLapReward);
        const auto& activity = Configs::Activity().At(map->ActivityID);
        // The capture refers to the table's row and not to the loop's variable, so it outlives
        // this pass.
        activity_ranks::Add(activity.ID, [&activity](Player& player) { return LapsOf(player, activity); });
    }
}

}  // namespace wk::standin
