#include "standin/seeded_players.h"

#include <array>

#include "config/enums/month_card.h"
#include "config/tables/district_config.h"
#include "config/tables/experience_config.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

constexpr int kChannelId = 900;
constexpr std::array kEpithets = {"北境", "铁壁", "疾风", "赤焰", "星夜", "苍岚", "雷鸣"};
constexpr std::array kCallings = {"游侠", "炮手", "守望者", "工匠", "猎人", "小队长"};
// The two lists have coprime lengths, so walking both gives every pairing once.
constexpr int kSeededCount = kEpithets.size() * kCallings.size();
/// Every seventh seeded player, from the second, lives on the second server, so that players of another server turn
/// up in the lists.
constexpr int kOtherServerEvery = 7;
/// Every fifth, from the third, holds the lifelong card, so that the lists show some names in its colour.
constexpr int kLifelongCardEvery = 5;

constexpr int kCityDepth = 2;
constexpr int kRankScoreStep = 37;

/// Every city of the district table, so that each province's and city's boards have rivals.
std::vector<int> Cities() {
    std::vector<int> cities;
    for (const auto& row : Configs::DistrictConfig()) {
        if (row.Deep == kCityDepth) cities.push_back(row.ID);
    }
    return cities;
}

struct Seeding {
    bool done = false;
    WK_STATE(Seeding, done)
};

}  // namespace

void SeedPlayers(World& world) {
    if (std::exchange(world.Shared<Seeding>().done, true)) return;
    const std::vector<int> cities = Cities();
    for (int rank = 0; rank < kSeededCount; ++rank) {
        const int server = rank % kOtherServerEvery == 1 ? 2 : 1;
        Player& seeded = world.CreatePlayer(kChannelId, server, [rank, &cities](Profile& profile) {
            profile.isSeeded = true;
            md::RoleInfo& role = profile.role;
            role.set_rolename(std::string(kEpithets[rank % kEpithets.size()]) + kCallings[rank % kCallings.size()]);
            role.set_level(2 + rank * 2 / 3);
            if (const auto* row = Configs::ExperienceConfig().Find(role.level()))
                role.set_exp(row->Exp + row->LevelUpExp / 2);
            role.set_battlelevel(1 + rank / 2);
            role.set_bestfightvalue(600 + 173 * rank + 19 * rank * rank);
            role.set_currentfightvalue(role.bestfightvalue());
            role.set_playstory(1);
            // Every third player lives in the first city, so that a player there has neighbours on its boards.
            if (!cities.empty()) role.set_region(rank % 3 == 0 ? cities.front() : cities[rank % cities.size()]);
            role.set_lvrankscore(kRankScoreStep * rank);
            role.set_createtime(role.createtime() - (rank + 1) * kSecondsPerDay);
            profile.user.set_lastloginouttime(profile.user.createtime() - (rank % 9 + 1) * 2700);
        });
        if (rank % kLifelongCardEvery == 2) seeded.Grant(Configs::MONTH_CARD_FOREVER, 1);
    }
}

}  // namespace wk::standin
