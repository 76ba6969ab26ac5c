// The turtle match (function 101034) is played on the client; the server keeps each player's scores and one open
// game. A stake opens a game without charging: the orders are taken with the result, so a cancelled colour choice
// or a game that never reports costs nothing. The result is checked against what the game could have earned from
// the turtles it was granted. See docs/STANDIN.md.

#include "standin/features/turtle_match.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "config/enums/error_code.h"
#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/enums/task_behavior.h"
#include "config/tables/activity.h"
#include "config/tables/turtle_touch_basic.h"
#include "proto/activity/ctl_activity_brick.pb.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/activities.h"
#include "standin/features/activity_ranks.h"

namespace wk::standin {
namespace {

constexpr int kGamePlay = 999, kSingleBoard = 101, kTotalBoard = 102;
constexpr int kOrderItem = ToInt(EItemType::TurtleMatchOrder);
/// Rows of `TurtleTouchBasic`.
constexpr int kStakeRow = 1, kRevivesRow = 2, kReviveCostRow = 5, kReviveTurtlesRow = 6, kPackSizeRow = 8;
/// What each match kind earns in reward turtles and how many turtles it takes off the board, by `TurtleMatchType`.
struct MatchTerms {
    int reward = 0;
    int taken = 0;
};
const std::map<int, MatchTerms> kMatches{{md::TurtleMatchType_Double, {1, 2}},
                                         {md::TurtleMatchType_Three, {5, 3}},
                                         {md::TurtleMatchType_LuckyColor, {1, 1}},
                                         {md::TurtleMatchType_ClearTable, {5, 0}},
                                         {md::TurtleMatchType_ClearTableWithFull, {5, 9}},
                                         {md::TurtleMatchType_DoubleWithlucky, {3, 2}},
                                         {md::TurtleMatchType_ThreeWithlucky, {8, 3}}};
/// The reward turtles that a game may report: four for each turtle granted and 200 more. Play draws about 1.4 for
/// each, and the luckiest of 600 000 simulated games of 15 turtles drew 83, of 90 turtles 233: no game is refused.
constexpr int kMostRewardsPerTurtle = 4, kMostRewardsBeyond = 200;
constexpr int kHandedOutKey = -1;

/// The scores of the activity round that began at `round`.
struct TurtleMatchScores {
    int64_t round = 0;
    int lastScore = 0;
    int maxScore = 0;
    int totalScore = 0;
    WK_STATE(TurtleMatchScores, round, lastScore, maxScore, totalScore)
};

/// The game a stake opened and that has not reported yet.
struct TurtleMatchOpenGame {
    bool open = false;
    int quantity = 0;
    int granted = 0;
    int revivesLeft = 0;
    WK_STATE(TurtleMatchOpenGame, open, quantity, granted, revivesLeft)
};

const Configs::ActivityItem* PartOf(int specificType) {
    return Configs::Activity().FindIf([&](const auto& row) {
        return row.FunctionId == Configs::SYSTEM_FUNCTION_TURTLETOUCH && row.SpecificType == specificType;
    });
}

const Configs::TurtleTouchBasicItem& Setting(int row) { return Found(Configs::TurtleTouchBasic().Find(row)); }

int RoundedParam(int row, std::size_t index) {
    return static_cast<int>(std::nearbyint(Setting(row).BattleIntParam.ValueOr(index, 0)));
}

/// The start of the running game part; none while it does not run.
std::optional<int64_t> RunningRound(Player& player) {
    const auto* game = PartOf(kGamePlay);
    if (!game || !activities::IsFunctionRunning(player, Configs::SYSTEM_FUNCTION_TURTLETOUCH)) return std::nullopt;
    const md::SysActivityItem item = activities::ItemOf(player, *game);
    if (item.enablestarttime() > player.Now() || item.enableendtime() <= player.Now()) return std::nullopt;
    return item.enablestarttime();
}

/// The scores of the current round: a new round starts again from nothing.
TurtleMatchScores& ScoresOf(Player& player) {
    auto& scores = player.State<TurtleMatchScores>();
    if (const auto round = RunningRound(player); round && *round != scores.round) scores = {.round = *round};
    return scores;
}

void RequireRunning(Player& player) {
    Require(RunningRound(player).has_value(), "活动未开启", Configs::ERROR_CODE_TURTLE_NO_OPEN_TIME);
}

void GetData(Player& player, const md::GetTurtleData&, md::GetTurtleDataRsp& response) {
    const TurtleMatchScores& scores = ScoresOf(player);
    const auto& game = player.State<TurtleMatchOpenGame>();
    if (const auto* part = PartOf(kGamePlay)) response.set_activityid(part->ID);
    response.set_score(scores.lastScore);
    response.set_maxscore(scores.maxScore);
    response.set_totalscore(scores.totalScore);
    response.set_canrevivetimes(game.open ? game.revivesLeft : RoundedParam(kRevivesRow, 0));
}

/// Only the configured stakes open a game; an unfinished game is replaced without charge. The reply names the points
/// of each match kind, which the result may count.
void Start(Player& player, const md::StartTurtle& request, md::StartTurtleRsp& response) {
    RequireRunning(player);
    const auto& stakes = Setting(kStakeRow).IntPara;
    Require(std::ranges::any_of(stakes, [&](const auto& stake) { return stake.ValueOr(1, 0) == request.quantity(); }),
            "无效的订单数量");
    Require(player.Count(kOrderItem) >= request.quantity(), "剩余订单不足", Configs::ERROR_CODE_TURTLE_NO_TICKET);
    player.State<TurtleMatchOpenGame>() = {.open = true,
                                           .quantity = request.quantity(),
                                           .granted = request.quantity() * RoundedParam(kPackSizeRow, 0),
                                           .revivesLeft = RoundedParam(kRevivesRow, 0)};
    for (const auto& [kind, terms] : kMatches) MapPut(response.mutable_markpointmap(), kind, terms.reward);
}

void Revive(Player& player, const md::TurtleBattleRevive& request, md::TurtleBattleReviveRsp& response) {
    auto& game = player.State<TurtleMatchOpenGame>();
    Require(game.open && game.revivesLeft > 0, "没有可用的复活次数");
    const int slot = request.revivetype() == md::ReviveTypeCommon   ? 0
                     : request.revivetype() == md::ReviveTypeSenior ? 1
                                                                    : -1;
    Require(slot >= 0, "无效的复活方式");
    const auto& cost = Setting(kReviveCostRow).IntPara[slot];
    Require(request.quantity() == cost.ValueOr(1, 0), "复活消耗不符");
    player.Take(cost[0], cost[1], "复活道具不足", Configs::ERROR_CODE_TURTLE_COST_NOT_ENOUGH);
    --game.revivesLeft;
    game.granted += RoundedParam(kReviveTurtlesRow, slot);
    response.set_canrevivetimes(game.revivesLeft);
}

/// The most a game can score: every turtle handed out and every reward turtle of the matches it reports. The
/// matches are bounded by the turtles that the game granted, not by the report: they earn no more reward turtles than
/// play could draw, and take no more turtles off the board than the game had.
int64_t ScoreBound(const md::BattleResultTurtle& request, int granted) {
    int64_t handedOut = 0, rewards = 0, taken = 0;
    for (const auto& entry : request.markmap()) {
        Require(entry.value() >= 0, "无效的对局记录");
        if (entry.key() == kHandedOutKey) {
            handedOut += entry.value();
            continue;
        }
        const auto match = kMatches.find(entry.key());
        Require(match != kMatches.end(), "无效的对局记录");
        rewards += int64_t{match->second.reward} * entry.value();
        taken += int64_t{match->second.taken} * entry.value();
    }
    Require(handedOut <= granted && rewards <= int64_t{kMostRewardsPerTurtle} * granted + kMostRewardsBeyond &&
                taken <= handedOut + rewards,
            "对局记录不符");
    return handedOut + rewards;
}

void Result(Player& player, const md::BattleResultTurtle& request, md::BattleResultTurtleRsp&) {
    auto& game = player.State<TurtleMatchOpenGame>();
    Require(game.open && game.quantity == request.quantity(), "没有进行中的对局");
    Require(request.score() >= 0 && request.score() <= ScoreBound(request, game.granted), "对局积分不符");
    player.Take(kOrderItem, game.quantity);
    game = {};
    TurtleMatchScores& scores = ScoresOf(player);
    scores.lastScore = request.score();
    scores.maxScore = std::max(scores.maxScore, request.score());
    scores.totalScore = ItemCount(CheckedSum(scores.totalScore, request.score()));
    if (request.score() > 0) player.Grant(ToInt(EItemType::TurtleMatchScore), request.score());
    player.Publish(Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, 1, Configs::SYSTEM_FUNCTION_TURTLETOUCH});
    player.Publish(Did{Configs::TASK_BEHAVIOR_OWN_ACTIVITY_ITEM_TOTAL_SCORE, request.score(),
                       Configs::SYSTEM_FUNCTION_TURTLETOUCH});
}

/// Seeded players stand on both boards with a best of up to 300 and a total of up to 6000.
constexpr int64_t kSeededBest = 300, kSeededTotal = 6000;

int64_t BestOf(Player& player) {
    return player.IsSeeded() ? activity_ranks::SeededScore(player, kSingleBoard, kSeededBest)
                             : ScoresOf(player).maxScore;
}

int64_t TotalOf(Player& player) {
    if (!player.IsSeeded()) return ScoresOf(player).totalScore;
    const int64_t total = activity_ranks::SeededScore(player, kTotalBoard, kSeededTotal);
    return total > 0 ? std::max(total, BestOf(player)) : 0;
}

}  // namespace

void turtle_match::SetScores(Player& player, int last, int best, int total) {
    TurtleMatchScores& scores = ScoresOf(player);
    scores.lastScore = last;
    scores.maxScore = best;
    scores.totalScore = total;
}

WK_STANDIN_FEATURE(TurtleMatch) {
    routes.Handle<md::CMD_GET_TURTLE_DATA>(GetData);
    routes.Handle<md::CMD_START_TURTLE>(Start);
    routes.Handle<md::CMD_TURTLE_BATTLE_REVIVE>(Revive);
    routes.Handle<md::CMD_BATTLE_RESULT_TURTLE>(Result);
    if (const auto* single = PartOf(kSingleBoard)) activity_ranks::Add(single->ID, BestOf);
    if (const auto* total = PartOf(kTotalBoard)) activity_ranks::Add(total->ID, TotalOf);
}

}  // namespace wk::standin
