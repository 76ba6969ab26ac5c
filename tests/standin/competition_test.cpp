/*
 * Plays campaign battles that report made-up kill and damage statistics, then reads the
 * competition standings. Impossible statistics must be refused and leave the scores at 0, after
 * which one plausible report must give exact scores. Both parts run on the same player, so
 * anything kept from a refused report would also spoil the final sums.
 */
#include <gmock/gmock.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "config/enums/item_type.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/ranking/ctl_competition.pb.h"
#include "standin/features/battles.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kBoss = 3001, kCommon = 1001, kOtherCommon = 1002;
/// Attributes that the damage competition counts (2, 3) and one that it does not (8).
constexpr int kIce = 2, kElectricity = 3, kPhysic = 8;

// Lists of pairs go into the report in the order given, with signed amounts, so a case can send
// negative or extreme values.
struct Statistics {
    std::vector<std::pair<int, int>> kills;
    std::vector<std::pair<int, int64_t>> damage;
};

class CompetitionStandinTest : public StandinTest {
protected:
    /// Plays level 1 and reports these statistics with its result; gives the status.
    int Play(const Statistics& stats) {
        // Each run gets its own power first, so a long row of cases cannot run out of it.
        Give(ToInt(EItemType::Power), 10);
        md::StartBattleLevel start;
        start.set_level(1);
        start.set_battleleveltype(md::BATTLE_LEVEL_TYPE_SIMPLE);
        start.add_players(client.login.uid());
        start.set_teamleader(client.login.uid());
        Call<md::CMD_START_BATTLE_LEVEL>(start);
        md::UpdateBattleLevelResult result;
        result.set_level(1);
        result.set_battleleveltype(md::BATTLE_LEVEL_TYPE_SIMPLE);
        result.set_result(md::BATTLE_RESULT_THREE_STAR);
        for (const auto& [monster, count] : stats.kills) {
            auto& kill = *result.mutable_competitionstat()->add_killmonstermap();
            kill.set_key(monster);
            kill.set_value(count);
        }
        for (const auto& [attribute, amount] : stats.damage) {
            auto& damage = *result.mutable_competitionstat()->add_attributedamagestatmap();
            damage.set_key(attribute);
            damage.set_value(amount);
        }
        Call<md::CMD_UPDATE_BATTLE_LEVEL_RESULT>(result);
        // Read after the result report, so it tells whether the statistics were accepted.
        return client.status;
    }
    /// The standing in each running competition, by its type.
    std::map<int, int64_t> Scores() {
        std::map<int, int64_t> scores;
        const auto data = Call<md::CMD_GET_COMPETITION_DATA>();
        for (const auto& each : data.list()) scores[each.type()] = each.score();
        return scores;
    }
};

TEST_F(CompetitionStandinTest, ALevelsStatisticsCountOnlyKillsAndDamageThatABattleCanHave) {
    const int64_t most = kMostDamageInABattle;
    // Each case breaks one rule. Half the limit plus one stays within the limit alone, but two of
    // them exceed it: with a limit of 1000, 501 + 501 = 1002. Physical damage is part of that sum
    // although it earns no score.
    const struct {
        const char* what;
        Statistics stats;
    } refused[] = {
        {"kills of a kind past any level", {.kills = {{kBoss, INT_MAX}}}},
        {"kills past any level in all", {.kills = {{kCommon, 60'000}, {kOtherCommon, 60'000}}}},
        {"negative kills", {.kills = {{kCommon, -1}}}},
        {"damage past any battle", {.damage = {{kIce, INT64_MAX}}}},
        {"damage past any battle in all", {.damage = {{kIce, most / 2 + 1}, {kPhysic, most / 2 + 1}}}},
        {"negative damage", {.damage = {{kElectricity, -100}}}},
    };
    for (const auto& each : refused) EXPECT_NE(Play(each.stats), 0) << each.what;
    EXPECT_THAT(Scores(), testing::Each(testing::Pair(testing::_, 0))) << "no refused report counted";

    ASSERT_EQ(
        Play({.kills = {{kBoss, 2}, {kCommon, 5}}, .damage = {{kIce, 500}, {kElectricity, 700}, {kPhysic, 9900}}}), 0);
    const std::map<int, int64_t> scores = Scores();
    // A boss kill is worth 10 and a common one 1, so 2 and 5 kills give 25.
    EXPECT_EQ(scores.at(md::COMPETITION_TYPE_SCORE), 2 * 10 + 5);
    // One point per 100 damage: 1200 gives 12. Had the 9900 of attribute 8 counted, it would be
    // 111.
    EXPECT_EQ(scores.at(md::COMPETITION_TYPE_DAMAGE), (500 + 700) / 100);
}

}  // namespace
}  // namespace wk::standin
