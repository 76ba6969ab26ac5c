#include <gmock/gmock.h>

#include "config/tables/guard_config.h"
#include "config/tables/guard_level_config.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/guards/lobby_guard_manager.h"
#include "proto/map.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

constexpr int kHound = 90300101;

md::GuardData& Entry(md::UserGuardData& record, int id, int level, md::GUARD_STATUS status) {
    md::GuardData& guard = *MapEntry(record.mutable_guarddatamap(), id).mutable_value();
    guard.set_id(id);
    guard.set_level(level);
    guard.set_guardstatus(status);
    return guard;
}

TEST(GuardConditions, UnlockedGuardsBringTheirStarsAndTheGuardOnDutyItsDutyRows) {
    AddRows(Configs::GuardLevelConfig(),
            {{.ID = 99001,
              .Stars = 2,
              .HeroID = 991,
              .StarLevelUpAttribute = {{10001, 5}},
              .EquipLevelUpAttribute = {{20005, 1}}},
             {.ID = 99002, .Stars = 1, .HeroID = 992, .StarLevelUpAttribute = {{10002, 3}}}});
    LobbyGuardManager guards;
    md::UserGuardData record;
    Entry(record, 991, 2, md::GUARD_STATUS_UNLOCK);
    Entry(record, 992, 1, md::GUARD_STATUS_LOCK);
    // Guard 992 is on duty but locked, so its {10002, 3} stays out and only 991's star row counts.
    // Once 991 is on duty, its duty row {20005, 1} follows its star row.
    record.set_currentguardid(992);
    EXPECT_THAT(guards.GetGuardConditionsArry(record), testing::ElementsAre(ConditionRow{10001, 5}));
    record.set_currentguardid(991);
    EXPECT_THAT(guards.GetGuardConditionsArry(record),
                testing::ElementsAre(ConditionRow{10001, 5}, ConditionRow{20005, 1}));
}

class GuardsTest : public LobbyTest {
protected:
    /// Empties the bag of every item that unlocks a guard.
    void DropUnlockItems() {
        Server().EditPlayer([](standin::Player& player) {
            for (const auto& guard : Configs::GuardConfig()) {
                // Rows with fewer than three elements are skipped, as they have no item and amount
                // to read.
                if (guard.ObtainType.Count() >= 3) player.Item(guard.ObtainType[1]).set_num(0);
            }
        });
        driver.Advance(0.2f);
    }
};

TEST_F(GuardsTest, ANewRecordHasTheDefaultGuardOnDutyAndAReturnToLoginForgetsIt) {
    LobbyGuardManager& guards = LobbyGuardManager::Instance();
    DropUnlockItems();
    ASSERT_TRUE(driver.Await(guards.ReqGetUserGuardData()));
    EXPECT_EQ(guards.GetNowUseGuard(), kHound);
    EXPECT_TRUE(guards.CheckIsUnlocked(kHound));
    EXPECT_EQ(guards.GetNowLv(kHound), 1);
    // -1 stands for no guard, which is certain here only because the unlock items were dropped
    // first.
    EXPECT_EQ(guards.GetOneCanUnlockId(), -1);
    // The event alone must clear the record, and the query below must still answer without one.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(guards.mData);
    EXPECT_EQ(guards.GetOneCanUnlockId(), -1);
}

}  // namespace
}  // namespace wk
