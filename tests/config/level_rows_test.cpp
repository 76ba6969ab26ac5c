// The campaign's level rows as shipped: every number that a battle reads is one it can play.

#include <gmock/gmock.h>

#include <climits>
#include <set>

#include "config/tables/episode_config.h"
#include "config/tables/monster.h"

namespace wk {
namespace {

using testing::Contains;

/// A percentage bonus at or below this leaves a boss no HP or no strike.
constexpr int kNoBonusLeft = -100;
// A double, so that the HP product below is worked out in floating point and cannot overflow an
// integer type.
constexpr double kPercent = 100;

TEST(LevelRowsTest, EveryLevelSendsMonstersItCanPlayAndListsEachInItsHandbook) {
    // Without rows the loop would check nothing and still pass.
    ASSERT_GT(Configs::EpisodeConfig().Count(), 0);
    for (const auto& row : Configs::EpisodeConfig()) {
        SCOPED_TRACE(row.ID);
        EXPECT_GT(row.EnemyHp, 0);
        EXPECT_GT(row.EnemyDamage, 0);
        // Maps each monster the level sends to its highest HP bonus, the worst case for the limit
        // below.
        std::map<int, int> largestHpBonus;
        for (const auto& wave : row.EnemyConfig) {
            // A wave is two rising numbers followed by pairs of monster and count, so four values
            // are the least. The assertion ends the test before a short wave is indexed.
            ASSERT_GE(wave.Count(), 4);
            EXPECT_EQ(wave.Count() % 2, 0) << "a monster without its count";
            EXPECT_GE(wave[0], 0);
            EXPECT_LT(wave[0], wave[1]);
            // The bound i + 1 keeps an odd-length wave, already reported, from being read past its
            // end.
            for (int i = 2; i + 1 < wave.Count(); i += 2) {
                largestHpBonus.try_emplace(wave[i], 0);
                EXPECT_GT(wave[i + 1], 0) << wave[i];
            }
        }
        for (const auto& boss : row.BossConfig) {
            ASSERT_GE(boss.Count(), 2);
            EXPECT_LE(boss.Count(), 4);
            EXPECT_GE(boss[0], 0);
            for (int i = 2; i < boss.Count(); ++i) EXPECT_GT(boss[i], kNoBonusLeft) << boss[1];
            // A monster already listed keeps its bonus. A boss with -50 leaves it at 0, so the
            // check errs on the high side.
            int& bonus = largestHpBonus.try_emplace(boss[1], 0).first->second;
            if (boss.Count() > 2) bonus = std::max(bonus, boss[2]);
        }
        for (const auto& [monster, bonus] : largestHpBonus) {
            const auto* found = Configs::Monster().Find(monster);
            ASSERT_NE(found, nullptr) << monster;
            // For example, 1000 HP at 150 percent with a bonus of 20 gives 1000 * 1.5 * 1.2 =
            // 1800.
            const double hp = static_cast<double>(found->Hp) * row.EnemyHp / kPercent * (kPercent + bonus) / kPercent;
            EXPECT_LT(hp, INT_MAX) << monster;
            EXPECT_THAT(row.MonsterInfo, Contains(monster)) << "the level's handbook leaves out a monster it sends";
        }
        for (const int listed : row.MonsterInfo) EXPECT_NE(Configs::Monster().Find(listed), nullptr) << listed;
    }
}

}  // namespace
}  // namespace wk
