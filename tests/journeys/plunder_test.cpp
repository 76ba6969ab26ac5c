/*
 * Plays raids from both sides: one test searches for an enemy and loots its base, the other sets
 * up a raid on the player's own base and answers it with revenge. Both go through OpenPlunder,
 * AttackUntilTheBattle and WinTheRaid in that order, then use OnServer to read the raided player's
 * records on the server, which the client's windows don't show.
 */
#include <gmock/gmock.h>

#include "base/plunder/plunder_manager.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "config/enums/item_type.h"
#include "core/scene/logic_scene_manager.h"
#include "standin/features/home_base.h"
#include "standin/features/plunder.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/raid_targets.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kOre = ToInt(EItemType::Ore);

class PlunderJourney : public ClientTest {
protected:
    /// The veteran, with its base grown and nobody on offer yet.
    void SetUp() override {
        EnterLobby([](standin::Player& player) { standin::plunder::Of(player).offer = {}; });
    }

    void OpenPlunder() {
        driver.Tap("horBtns/btnChallenge");
        driver.WaitFor(PanelModel::MainCastlePanel);
        driver.Advance(0.5f);
        driver.Tap("plunderBtn");
        driver.WaitFor(WindowModel::PlunderMainView);
        driver.WaitForText("搜索敌人");
    }
    /// Confirms whatever the attack asks first (the own shield, a full store), until the raid begins.
    void AttackUntilTheBattle() {
        driver.Tap("attackBtn");
        driver.Advance(0.3f);
        // The questions can follow one another, so the loop looks again after each confirmation,
        // with a short advance to let the next one open. If nothing is asked, it is skipped.
        while (driver.IsOpen(WindowModel::CommonMsgPopView)) {
            driver.Tap("btnSure");
            driver.Advance(0.3f);
        }
        driver.WaitUntil("the raid",
                         [] { return LogicSceneManager::Instance().CheckCurSceneIsFight() && BattleMain::isInit; });
    }
    void WinTheRaid() {
        // Ends the round by a direct call, so the result doesn't hang on how a fight would go. The
        // tests read the server's records right afterwards, and the advance gives the result time
        // to get there.
        BattleRound::OverGame(true, false);
        driver.Advance(1);
    }
    // EditPlayer hands over the client's own player; any other is reached through that player's
    // world. The uid must belong to a player of that world.
    template <class F>
    void OnServer(const std::string& uid, F read) {
        Server().EditPlayer([&](standin::Player& player) { read(*player.GetWorld().FindPlayer(uid)); });
    }
};

TEST_F(PlunderJourney, SearchLookAtTheEnemyAttackAndLootItsBase) {
    OpenPlunder();
    driver.Tap("searchBtn");
    driver.WaitFor(WindowModel::PlunderSearchView);
    driver.WaitFor(WindowModel::PlunderEnemyDetailView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::PlunderSearchView));
    const RoleBaseData* enemy = PlunderManager::Instance().Data().EnemyMatchData().MatchEnemyInfo();
    ASSERT_NE(enemy, nullptr);
    // Kept as a copy, because the uid is needed again after the raid, when the match data may have
    // changed.
    const std::string uid = enemy->UID();
    EXPECT_TRUE(driver.Shows(enemy->RoleName()));

    int oreBefore = 0;
    OnServer(uid, [&](standin::Player& defender) { oreBefore = defender.Count(kOre); });
    AttackUntilTheBattle();
    WinTheRaid();
    OnServer(uid, [&](standin::Player& defender) {
        const auto& records = standin::plunder::Of(defender).records;
        // A failed ASSERT leaves only this lambda, not the whole test; here it keeps front() from
        // being called on an empty list.
        ASSERT_FALSE(records.empty());
        // The record is written from the defender's side, so the player's victory reads as a
        // defeat.
        EXPECT_EQ(records.front().result(), md::BATTLE_OUTCOME_DEFEAT);
        EXPECT_LT(defender.Count(kOre), oreBefore);
        EXPECT_TRUE(standin::home_base::IsShielded(defender));
    });
}

TEST_F(PlunderJourney, SeeTheRaidOnTheOwnBaseAndTakeRevenge) {
    std::string raider;
    Server().EditPlayer([&](standin::Player& player) {
        raider = RaidableSeed(player);
        standin::Player& attacker = *player.GetWorld().FindPlayer(raider);
        // Settles the raid on the server alone, with the player as the defender, so no battle has
        // to be played for the record to exist.
        standin::plunder::SettleRaid(attacker, player, {.roundId = "raid-on-veteran", .attackerWon = true});
    });
    OpenPlunder();
    // Waits until the client knows of the unseen record; otherwise the later check that nothing is
    // unseen could pass without the window having done anything.
    driver.WaitUntil("the raid's record", [] { return PlunderManager::Instance().CheckHasRecordNoView(); });
    driver.Tap("defendHistoryBtn");
    driver.WaitFor(WindowModel::PlunderDefendRecordView);
    driver.Advance(0.5f);
    EXPECT_FALSE(PlunderManager::Instance().CheckHasRecordNoView()) << "showing the records marks them seen";

    driver.Tap("PlunderDefendRecordItem/btnCounterattack");
    driver.WaitFor(WindowModel::PlunderEnemyDetailView);
    driver.Advance(0.3f);
    EXPECT_FALSE(driver.Shows("换一个")) << "revenge has no new match";
    AttackUntilTheBattle();
    WinTheRaid();
    OnServer(raider,
             [](standin::Player& other) { EXPECT_TRUE(standin::plunder::Of(other).records.front().isrevenge()); });
}

}  // namespace
}  // namespace wk
