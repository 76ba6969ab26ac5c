/*
 * Plays arena duels through the client commands: sign up, ask for a match, attack the matched
 * enemy, then report the end. The attack's reply names a battle round, which the fixture keeps for
 * the report that follows. The tests check the order of these steps, the cost of a duel, the score
 * changes on both sides, the board and the daily mail.
 */
#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/tables/arena_reward_config.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "standin/features/heroes.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

constexpr int kTicket = ToInt(EItemType::ArenaTicket);
// Duels that cost no ticket. The next one takes a ticket from the bag.
constexpr int kFreeTries = 5;
constexpr int kYan = 90100201;

class ArenaRulesTest : public StandinTest {
protected:
    void SetUp() override { PassLevels(kEveryModeOpen); }

    // A refusal shows in the client's status, so a caller that expects one checks that and not the
    // uid.
    std::string Match() {
        const auto reply = Call<md::CMD_ARENA_MATCH_ENEMY>();
        return reply.enemyroleinfo().roleinfo().uid();
    }
    /// Gives the status.
    int Attack(const std::string& enemy) {
        md::ArenaAttackEnemy request;
        request.set_enemyuid(enemy);
        const auto reply = Call<md::CMD_ARENA_ATTACK_ENEMY>(request);
        round_ = reply.battleroundid();
        return client.status;
    }
    // The report names the round and claims no outcome. The winner and the score changes are read
    // from the reply.
    md::ArenaUpdateBattleResultRsp Finish() {
        md::ArenaUpdateBattleResult request;
        request.set_roundid(round_);
        return Call<md::CMD_ARENA_UPDATE_BATTLE_RESULT>(request);
    }
    md::GetArenaDataRsp Data() { return Call<md::CMD_GET_ARENA_DATA>(); }

    // Overwritten by each attack, even a refused one, and sent by the next report.
    std::string round_;
};

TEST_F(ArenaRulesTest, ADuelNeedsASignUpAndTheStoredMatch) {
    // Place 0 stands for a player who has not signed up.
    EXPECT_EQ(Data().rankidx(), 0);
    Match();
    EXPECT_NE(client.status, 0);

    Call<md::CMD_ENTER_ARENA>();
    EXPECT_EQ(client.status, 0);
    Call<md::CMD_ENTER_ARENA>();
    EXPECT_NE(client.status, 0);
    EXPECT_GE(Data().rankidx(), 1);

    const std::string enemy = Match();
    ASSERT_FALSE(enemy.empty());
    EXPECT_NE(enemy, client.login.uid());
    // A uid that differs from the match by one letter is refused, and the refusal must leave the
    // match in place for the next attack.
    EXPECT_NE(Attack(enemy + "x"), 0);
    EXPECT_EQ(Attack(enemy), 0);
    // A match is good for one duel.
    Finish();
    EXPECT_NE(Attack(enemy), 0);
}

TEST_F(ArenaRulesTest, EachSideOfAMatchBringsTheHeroItHasChosen) {
    Call<md::CMD_ENTER_ARENA>();
    server.EditPlayer([](Player& player) { HeroesOf(player).set_currentheroid(kYan); });
    const auto reply = Call<md::CMD_ARENA_MATCH_ENEMY>();
    ASSERT_EQ(client.status, 0);
    int rivals = 0;
    server.Edit([&](World& world) {
        // Looked up by the uid in the reply, so the hero shown is compared with the one stored for
        // that same player.
        Player& rival = *world.FindPlayer(reply.enemyroleinfo().roleinfo().uid());
        rivals = HeroesOf(rival).currentheroid();
        // Seeded rivals field the last hero they gathered, so that the stronger ones bring another than the starter.
        for (Player* other : world.Players()) {
            if (!other->IsSeeded()) continue;
            const auto& heroes = HeroesOf(*other);
            EXPECT_EQ(heroes.currentheroid(), heroes.herodatamap(heroes.herodatamap_size() - 1).key());
        }
    });
    EXPECT_EQ(reply.myherodata().id(), kYan);
    EXPECT_EQ(reply.enemyherodata().id(), rivals);
}

TEST_F(ArenaRulesTest, FreeTriesGoFirstThenATicketEachThenNone) {
    Call<md::CMD_ENTER_ARENA>();
    server.EditPlayer([](Player& player) { player.Grant(kTicket, 1); });
    // Six duels: five free ones and one for the single ticket. Each asks for a new match, because
    // a duel uses its match up.
    for (int duel = 0; duel < kFreeTries + 1; ++duel) {
        ASSERT_EQ(Attack(Match()), 0) << duel;
        Finish();
        // Duel 0 leaves 4 free tries and duel 4 leaves 0. For duel 5 the difference is -1, which
        // the maximum turns into 0.
        EXPECT_EQ(Data().freechallengenum(), std::max(kFreeTries - duel - 1, 0));
    }
    EXPECT_EQ(Count(kTicket), 0);
    EXPECT_NE(Attack(Match()), 0);
}

TEST_F(ArenaRulesTest, ADuelMovesBothScoresAndIsRecordedForBoth) {
    Call<md::CMD_ENTER_ARENA>();
    const std::string enemy = Match();
    Attack(enemy);
    const auto result = Finish();
    ASSERT_EQ(client.status, 0);
    const auto& changes = result.resultdatamap();
    ASSERT_EQ(changes.size(), 2);
    int mine = 0;
    int theirs = 0;
    // The conditional chooses which variable receives the change, so an entry under a uid other
    // than the player's own counts as the enemy's.
    for (const auto& entry : changes) (entry.key() == client.login.uid() ? mine : theirs) = entry.value().changescore();
    // A score rises exactly when its owner won. A loser's change may be zero or negative.
    EXPECT_EQ(mine > 0, result.winneruid() == client.login.uid());
    EXPECT_EQ(theirs > 0, result.winneruid() == enemy);

    md::ArenaAttackEnemyRecord page;
    page.mutable_paginate()->set_page(1);
    page.mutable_paginate()->set_pagesize(21);
    const auto records = Call<md::CMD_ARENA_ATTACK_ENEMY_RECORD>(page);
    ASSERT_EQ(records.battlerecord_size(), 1);
    EXPECT_TRUE(records.battlerecord(0).ischallenge());
    // The score before the first duel is 1000, so a change of 15 would be recorded as 1015.
    EXPECT_EQ(records.battlerecord(0).afterscore(), 1000 + mine);
}

TEST_F(ArenaRulesTest, TheBoardListsThePlayersTier) {
    Call<md::CMD_ENTER_ARENA>();
    md::GetLeaderBoardData request;
    request.set_lbtype(md::LB_TYPE_RANK_ARENA);
    request.mutable_paginate()->set_page(1);
    request.mutable_paginate()->set_pagesize(100);
    const auto board = Call<md::CMD_GET_LEADER_BOARD_DATA>(request);
    ASSERT_GT(board.list_size(), 3);
    EXPECT_EQ(board.myleaderboard().index(), Data().rankidx());
    // Compares each row with the one before it. Equal scores may stand side by side.
    for (int i = 1; i < board.list_size(); ++i)
        EXPECT_GE(board.list(i - 1).data().score(), board.list(i).data().score());
    EXPECT_GT(board.summarytime(), 0);
}

TEST_F(ArenaRulesTest, TheDaysPlaceIsPaidByMailAtMidnight) {
    Call<md::CMD_ENTER_ARENA>();
    // Taken before midnight, because the mail pays for the place held on the day that ends.
    const auto today = Data();
    // A band's order is either one exact place or the two ends of a range, both included: 4 and 10
    // would hold places 4 to 10. A row without an order matches nobody.
    const auto* band = Configs::ArenaRewardConfig().FindIf([&](const auto& row) {
        const auto& order = row.Order;
        return row.RankID == today.ranklv() && order.size() > 0 &&
               (order.size() == 1 ? order[0] == today.rankidx()
                                  : today.rankidx() >= order[0] && today.rankidx() <= order[1]);
    });
    // Stops the test here, since the band is dereferenced below.
    ASSERT_NE(band, nullptr);
    EXPECT_THAT(MailedItems("竞技场每日奖励"), testing::IsEmpty());
    server.GetClock().Advance(kSecondsPerDay);
    EXPECT_THAT(MailedItems("竞技场每日奖励"), testing::UnorderedElementsAreArray(Pairs(band->DailyReward)));
}

}  // namespace
}  // namespace wk::standin
