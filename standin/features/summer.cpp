// The summer activity's score: every conch spent on its wheel is one point of the round. The points place the player
// on the activity's rank boards and fill its fund. The wheel itself is the lottery's (turntables.cpp). See
// docs/STANDIN.md.

#include <cstdint>

#include "config/tables/activity.h"
#include "standin/feature.h"
#include "standin/features/activities.h"
#include "standin/features/activity_ranks.h"
#include "standin/features/battle_passes.h"

namespace wk::standin {
namespace {

constexpr int kFunction = 101501;
constexpr int kGamePart = 999;
constexpr int kConch = 10700008;
/// Rank parts have the kinds between these.
constexpr int kFirstRankKind = 101, kLastRankKind = 998;
/// The most points a seeded player shows on the boards.
constexpr int64_t kSeededMostPoints = 400;

struct SummerWheelPoints {
    int64_t round = 0;
    int64_t points = 0;
    WK_STATE(SummerWheelPoints, round, points)
};

const Configs::ActivityItem* GamePart() {
    return Configs::Activity().FindIf(
        [](const auto& row) { return row.FunctionId == kFunction && row.SpecificType == kGamePart; });
}

/// The points of the round that runs now; a new round starts them at 0.
SummerWheelPoints* CurrentPoints(Player& player) {
    const auto* game = GamePart();
    if (!game || !activities::IsRunning(player, *game)) return nullptr;
    auto& points = player.State<SummerWheelPoints>();
    if (const int64_t round = activities::ItemOf(player, *game).enablestarttime(); points.round != round) {
        points = {.round = round};
    }
    return &points;
}

void OnSpent(Player& player, const ItemSpent& spent) {
    if (spent.itemId != kConch || spent.count <= 0) return;
    SummerWheelPoints* points = CurrentPoints(player);
    if (!points) return;
    points->points += spent.count;
    if (GamePart()->ActivityBattlePassGroup > 0)
        AddActivityPassProgress(player, GamePart()->ActivityBattlePassGroup, spent.count);
}

int64_t ScoreOf(Player& player, int rankId) {
    if (player.IsSeeded()) return activity_ranks::SeededScore(player, rankId, kSeededMostPoints);
    const SummerWheelPoints* points = CurrentPoints(player);
    return points ? points->points : 0;
}

}  // namespace

WK_STANDIN_FEATURE(Summer) {
    routes.On<ItemSpent>(OnSpent);
    for (const auto& activity : Configs::Activity()) {
        if (activity.FunctionId == kFunction && activity.SpecificType >= kFirstRankKind &&
            activity.SpecificType <= kLastRankKind) {
            activity_ranks::Add(activity.ID, [id = activity.ID](Player& player) { return ScoreOf(player, id); });
        }
    }
}

}  // namespace wk::standin
