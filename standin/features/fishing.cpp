// The fishing activity: the player's record (score, maps, rod), casts that hook fish by the quality aimed at, their
// settlement as landed or lost, the choice of rod and the score board (type 6, rank id 10). See docs/STANDIN.md.

#include "standin/features/fishing.h"

#include <algorithm>
#include <map>
#include <vector>

#include "config/enums/error_code.h"
#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/activity.h"
#include "config/tables/fishing_basics.h"
#include "config/tables/fishing_config.h"
#include "config/tables/fishing_quality.h"
#include "config/tables/fishing_rod.h"
#include "config/tables/fishing_scenes.h"
#include "engine/base/random.h"
#include "proto/activity/ctl_activity.pb.h"
#include "standin/feature.h"
#include "standin/features/activities.h"
#include "standin/features/activity_ranks.h"

namespace wk::standin {
namespace {

constexpr int kGamePart = 999;
constexpr int kRankId = 10;
constexpr int kGameId = 1;
constexpr int kMaxFishPerCast = 50;
/// The highest score a seeded angler holds.
constexpr int kSeededTopScore = 3000;

/// The cast under way, from its START_FISH to its FINISH_FISH.
struct FishingCast {
    std::vector<int> fish;
    int mapId = 0;
    WK_STATE_PART(FishingCast, fish, mapId)
};

struct FishingPond {
    int score = 0;
    int rod = 0;
    std::vector<int> maps;
    std::vector<FishingCast> open;
    WK_STATE(FishingPond, score, rod, maps, open)
};

int64_t ScoreOf(Player& player) {
    if (player.IsSeeded()) return activity_ranks::SeededScore(player, kRankId, kSeededTopScore);
    return player.State<FishingPond>().score;
}

/// The default map and those the score has unlocked.
std::vector<int> UnlockedMaps(FishingPond& pond) {
    std::vector<int> maps;
    for (const auto& row : Configs::FishingScenes()) {
        const int need = row.UnlockConsumption.empty() ? 0 : row.UnlockConsumption[0].ValueOr(1, 0);
        if (row.IsDefault == 1 || pond.score >= need || std::ranges::count(pond.maps, row.FishingScenesID) > 0)
            maps.push_back(row.FishingScenesID);
    }
    return maps;
}

bool IsGameRunning(Player& player) {
    return std::ranges::any_of(Configs::Activity(), [&](const auto& row) {
        return row.FunctionId == Configs::SYSTEM_FUNCTION_FISHING && row.SpecificType == kGamePart &&
               activities::IsRunning(player, row);
    });
}

/// A fish quality by the weights of the aimed quality, among those the map holds; then one of its fish.
int DrawFish(int castQuality, const Configs::FishingScenesItem& map) {
    const auto& pool = map.IndexesFishID;
    const auto& weights = Found(Configs::FishingQuality().Find(castQuality)).RefreshProbability;
    const auto qualityOf = [](int fish) { return Configs::FishingConfig().At(fish).Quality; };
    std::vector<std::pair<int, int>> choices;
    int total = 0;
    for (const auto& entry : weights) {
        const int quality = entry.ValueOr(0, 0), weight = entry.ValueOr(1, 0);
        if (weight <= 0 || std::ranges::none_of(pool, [&](int fish) { return qualityOf(fish) == quality; })) continue;
        choices.emplace_back(quality, weight);
        total += weight;
    }
    int quality = qualityOf(pool[0]);
    if (total > 0) {
        int roll = Random::Global().Range(0, total);
        for (const auto& [candidate, weight] : choices) {
            if ((roll -= weight) < 0) {
                quality = candidate;
                break;
            }
        }
    }
    std::vector<int> same;
    std::ranges::copy_if(pool, std::back_inserter(same), [&](int fish) { return qualityOf(fish) == quality; });
    return same[Random::Global().Range(0, std::ssize(same))];
}

/// Adds to a list shown once, one line for each item.
void Merge(Rewards& into, const Rewards& more) {
    for (const md::Reward& reward : more) {
        const auto same = std::ranges::find(into, reward.itemid(), &md::Reward::itemid);
        if (same != into.end()) {
            same->set_quantity(same->quantity() + reward.quantity());
        } else {
            *into.Add() = reward;
        }
    }
}

void GetFishData(Player& player, const md::GetFishData&, md::GetFishDataRsp& response) {
    FishingPond& pond = player.State<FishingPond>();
    for (const int map : UnlockedMaps(pond)) response.add_unlockmapidlist(map);
    response.set_currentselectrod(pond.rod);
    response.set_currentconstantid(kGameId);
    response.set_score(pond.score);
}

/// The game's price of a cast, for each fish.
void TakeLures(Player& player, int count) {
    const auto& basics =
        Found(Configs::FishingBasics().FindIf([](const auto& row) { return row.MiniGameID == kGameId; }));
    player.Take(basics.SingleConsumption, count);
}

void StartFish(Player& player, const md::StartFish& request, md::StartFishRsp& response) {
    Require(IsGameRunning(player), "钓鱼活动尚未开启", Configs::ERROR_CODE_COMMON_ACTIVITY_NOT_OPEN);
    CountOf(request.count(), kMaxFishPerCast, "钓鱼数量有误");
    Bounded(request.quality(), 1, 3, "钓鱼品质有误");
    FishingPond& pond = player.State<FishingPond>();
    Require(std::ranges::count(UnlockedMaps(pond), request.mapid()) > 0, "钓场尚未解锁");
    const auto& map = Found(Configs::FishingScenes().Find(request.mapid()));
    Require(!map.IndexesFishID.empty(), "钓场没有鱼");
    TakeLures(player, request.count());
    FishingCast cast{.mapId = request.mapid()};
    for (int i = 0; i < request.count(); ++i) cast.fish.push_back(DrawFish(request.quality(), map));
    for (const int fish : cast.fish) response.add_fishidlist(fish);
    // A cast left open by a lost connection is given up.
    pond.open = {std::move(cast)};
}

/// A landed fish weighs its base weight times a draw within its coefficients, to a tenth of a jin.
float WeightOf(const Configs::FishingConfigItem& fish) {
    const float low = fish.WeightCoefficient.ValueOr(0, 1.0f), high = fish.WeightCoefficient.ValueOr(1, low);
    return std::round(fish.BasicWeight * Random::Global().Range(low, std::max(low, high)) * 10.0f) / 10.0f;
}

/// Grants what the cast's fish give as landed or lost, raises the score by the score coins among it and unlocks the
/// maps the score has reached.
void Settle(Player& player, const FishingCast& cast, bool landed, md::FinishFishRsp& response) {
    FishingPond& pond = player.State<FishingPond>();
    const int before = player.Count(ToInt(EItemType::FishingScore));
    for (const int id : cast.fish) {
        const auto& fish = Configs::FishingConfig().At(id);
        if (landed) {
            Merge(*response.mutable_rewardlist(), player.Grant(fish.BasicTokens));
            Merge(*response.mutable_rewardlist(), player.Grant(fish.FixedRewards));
            md::FishRewardData& caught = *response.add_fishrewarddatalist();
            caught.set_fishid(id);
            caught.set_weight(WeightOf(fish));
        } else {
            Merge(*response.mutable_rewardlist(), player.Grant(fish.FailRewards));
        }
    }
    pond.score += std::max(0, player.Count(ToInt(EItemType::FishingScore)) - before);
    for (const int map : UnlockedMaps(pond)) {
        if (std::ranges::count(pond.maps, map) == 0) pond.maps.push_back(map);
        response.add_unlockmapidlist(map);
    }
    response.set_score(pond.score);
}

void FinishFish(Player& player, const md::FinishFish& request, md::FinishFishRsp& response) {
    FishingPond& pond = player.State<FishingPond>();
    if (pond.open.empty()) return;
    const FishingCast cast = pond.open.front();
    pond.open.clear();
    Settle(player, cast, request.result() == 1, response);
}

/// The default rod, or one the player owns.
void SelectFishRod(Player& player, const md::SelectFishRod& request, md::SelectFishRodRsp& response) {
    const auto& rod = Found(Configs::FishingRod().Find(request.fishrodid()));
    const bool isDefault = rod.IsDefault == 1;
    Require(isDefault || player.Count(rod.FishingRodID) > 0,
            rod.UnlockPrompt.empty() ? "尚未拥有该鱼竿" : rod.UnlockPrompt);
    player.State<FishingPond>().rod = isDefault ? 0 : rod.FishingRodID;
    response.set_fishrodid(rod.FishingRodID);
}

}  // namespace

WK_STANDIN_FEATURE(Fishing) {
    routes.Handle<md::CMD_GET_FISH_DATA>(GetFishData);
    routes.Handle<md::CMD_START_FISH>(StartFish);
    routes.Handle<md::CMD_FINISH_FISH>(FinishFish);
    routes.Handle<md::CMD_SELECT_FISH_ROD>(SelectFishRod);
    activity_ranks::Add(kRankId, ScoreOf);
    // The exchange opens its goods at the score gathered, which its window shows.
    activities::SetExchangeScore(Configs::SYSTEM_FUNCTION_FISHING,
                                 [](Player& player) { return player.State<FishingPond>().score; });
}

void fishing::Land(Player& player, int mapId, std::span<const int> fish) {
    Require(std::ranges::count(UnlockedMaps(player.State<FishingPond>()), mapId) > 0, "钓场尚未解锁");
    const auto& pool = Found(Configs::FishingScenes().Find(mapId)).IndexesFishID;
    Require(std::ranges::all_of(fish, [&](int id) { return std::ranges::count(pool, id) > 0; }), "钓场没有这种鱼");
    TakeLures(player, static_cast<int>(fish.size()));
    md::FinishFishRsp settled;
    Settle(player, FishingCast{.fish = {fish.begin(), fish.end()}, .mapId = mapId}, true, settled);
}

}  // namespace wk::standin
