// The board game: a ring of 24 cells, a stake of dice chosen among the map's rates, two dice a roll, cells that pay,
// draw on the lucky wheel or on the score wheel with its multiplier, and boards of the score gained.

#include <algorithm>

#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/activity.h"
#include "config/tables/explore_base_config.h"
#include "config/tables/future_explore.h"
#include "config/tables/shop_config.h"
#include "config/tables/turntable_reward_content.h"
#include "engine/base/random.h"
#include "standin/feature.h"
#include "standin/features/activities.h"
#include "standin/features/activity_ranks.h"
#include "standin/features/maze.h"
#include "standin/features/shop.h"
#include "standin/shared_commands.h"

namespace wk::standin {
namespace {

using namespace dice_board;
using Prize = Configs::TurntableRewardContentItem;

constexpr int kDiceFaces = 6;
/// The wheels of the lucky cells, of the score cells, and the score wheel's multipliers.
constexpr int kLuckyWheel = 4411;
constexpr int kScoreWheel = 4412;
constexpr int kScoreMultipliers = 4413;
constexpr int kSlotLucky = 1;
constexpr int kSlotScore = 2;
/// The most score a seeded player shows on the boards.
constexpr int64_t kSeededMostScore = 3000;

/// One player's piece on the board for the current round.
struct MonopolyBoardPiece {
    int64_t round = 0;
    int laps = 0;
    int position = 0;
    WK_STATE(MonopolyBoardPiece, round, laps, position)
};

std::vector<const Prize*> PrizesOf(int turntableId) {
    std::vector<const Prize*> prizes;
    for (const auto& row : Configs::TurntableRewardContent()) {
        if (row.TurntableID == turntableId) prizes.push_back(&row);
    }
    return prizes;
}

/// A prize by its weight (`FakeWeight` [[weight, 1]]); rows without one weigh 1.
const Prize& Draw(const std::vector<const Prize*>& prizes) {
    Require(!prizes.empty(), "转盘不存在");
    const auto weight = [](const Prize* prize) { return std::max(prize->FakeWeight.ValueOr(0, {}).ValueOr(0, 1), 0); };
    int sum = 0;
    for (const Prize* prize : prizes) sum += weight(prize);
    if (sum == 0) return *prizes[Random::Global().Range(0, std::ssize(prizes))];
    int roll = Random::Global().Range(0, sum);
    for (const Prize* prize : prizes) {
        if ((roll -= weight(prize)) < 0) return *prize;
    }
    return *prizes.back();
}

/// Staff may force up to two laps: enough to pass the start and reach any cell, too few to wrap the walk.
constexpr int kStaffLaps = 2;

/// Two dice, or a staff account's forced steps.
int PointsOf(Player& player, const md::RollMonopolyDice& request, int cells) {
    if (request.gmstep() > 0 && player.User().gamemangertag() > 0)
        return std::min(request.gmstep(), kStaffLaps * cells);
    return Random::Global().Range(1, kDiceFaces + 1) + Random::Global().Range(1, kDiceFaces + 1);
}

void GetBoard(Player& player, const md::GetMonopolyInfo& request, md::GetMonopolyInfoRsp& response) {
    const auto& map = MapOf(request.mapid());
    const MonopolyBoardPiece& piece = PieceOfRound<MonopolyBoardPiece>(player, RunningActivityOf(player, map));
    response.set_dicenum(player.Count(ToInt(EItemType::MonopolyDice)));
    response.set_laps(piece.laps);
    response.set_curposition(piece.position);
    for (const auto* cell : CellsOf(map.ID)) *response.add_monopolygrids() = GridOf(*cell);
}

void DrawLucky(Player& player, int rate, md::TryLuckyRsp& lucky) {
    const Prize& prize = Draw(PrizesOf(kLuckyWheel));
    lucky.set_id(kLuckyWheel);
    lucky.add_haddrawidlist(prize.ID);
    *lucky.add_rewardlist() = player.Grant(prize.RewardID, prize.ItemCount * rate);
}

/// A prize of the score wheel times one of its eight multipliers, all of them listed.
void DrawScore(Player& player, int rate, md::TryLuckyRsp& lucky) {
    const Prize& prize = Draw(PrizesOf(kScoreWheel));
    const auto multipliers = PrizesOf(kScoreMultipliers);
    const Prize& multiplier = Draw(multipliers);
    lucky.set_id(kScoreWheel);
    lucky.add_haddrawidlist(prize.ID);
    for (const Prize* slot : multipliers) {
        md::RateDetail& detail = *lucky.add_ratelist();
        detail.set_id(slot->ID);
        detail.set_rate(slot->ItemCount);
    }
    lucky.set_rateid(multiplier.ID);
    lucky.set_rate(multiplier.ItemCount);
    *lucky.add_rewardlist() = player.Grant(prize.RewardID, prize.ItemCount * multiplier.ItemCount * rate);
}

/// One roll at a stake of `Rate` dice: the cell reached pays times the stake.
void Roll(Player& player, const md::RollMonopolyDice& request, md::RollMonopolyDiceRsp& response) {
    const auto& map = MapOf(request.mapid());
    MonopolyBoardPiece& piece = PieceOfRound<MonopolyBoardPiece>(player, RunningActivityOf(player, map));
    const int rate = request.rate();
    Require(std::ranges::any_of(map.MultipleRatio, [&](const auto& gear) { return gear.ValueOr(0, 0) == rate; }),
            "倍率有误");
    player.Take(ToInt(EItemType::MonopolyDice), rate, "骰子不足");

    const auto cells = CellsOf(map.ID);
    Require(!cells.empty(), "地图不存在");
    const int points = PointsOf(player, request, static_cast<int>(cells.size()));
    piece.laps += Walk(piece.position, points, static_cast<int>(cells.size()));
    md::RollDiceResult& result = *response.add_results();
    result.set_points(points);
    result.set_afterposition(piece.position);
    const auto& cell = *cells[piece.position];
    const int slot = cell.SlotType.ValueOr(0, 0);
    if (slot == kSlotLucky) return DrawLucky(player, rate, *result.mutable_luckyresponsedata());
    if (slot == kSlotScore) return DrawScore(player, rate, *result.mutable_luckyresponsedata());
    if (cell.RewardId.ValueOr(0, 0) > 0) {
        *result.add_drawitems() = player.Grant(cell.RewardId.ValueOr(0, 0), cell.RewardId.ValueOr(1, 0) * rate);
    }
}

int64_t ScoreOf(Player& player, int rankId) {
    if (player.IsSeeded()) return activity_ranks::SeededScore(player, rankId, kSeededMostScore);
    return activities::IsFunctionRunning(player, Configs::SYSTEM_FUNCTION_MAZEACTIVITY3)
               ? player.Count(ToInt(EItemType::MonopolyScore))
               : 0;
}

}  // namespace

WK_STANDIN_FEATURE(Monopoly) {
    // The exchange opens its goods at the score held.
    activities::SetExchangeScore(Configs::SYSTEM_FUNCTION_MAZEACTIVITY3,
                                 [](Player& player) { return player.Count(ToInt(EItemType::MonopolyScore)); });
    for (const auto* map : MapsOf(Configs::SYSTEM_FUNCTION_MAZEACTIVITY3)) {
        routes.HandleKey<md::CMD_GET_MONOPOLY_INFO>(map->ID, GetBoard);
        routes.HandleKey<md::CMD_ROLL_MONOPOLY_DICE>(map->ID, Roll);
    }
    for (const auto& activity : Configs::Activity()) {
        if (activity.FunctionId == Configs::SYSTEM_FUNCTION_MAZEACTIVITY3 && activity.ShopIdex > 0) {
            shop::Page(activity.ShopIdex, {.isVisible =
                                               [](Player& player) {
                                                   return activities::IsFunctionRunning(
                                                       player, Configs::SYSTEM_FUNCTION_MAZEACTIVITY3);
                                               },
                                           .checkBuy = activities::CheckExchangeScore});
        }
        if (activity.FunctionId == Configs::SYSTEM_FUNCTION_MAZEACTIVITY3 && activity.SpecificType > 100 &&
            activity.SpecificType < 999) {
            activity_ranks::Add(activity.ID, [id = activity.ID](Player& player) { return ScoreOf(player, id); });
        }
    }
}

}  // namespace wk::standin
