/*
 * Plays raids between the test's player and seeded ones over the wire. A match offers an enemy, an
 * attack on that enemy opens a round, and reporting the round's result moves ore and leaves a
 * record with the defender. A revenge needs no match and starts from the record of an earlier raid
 * instead. Shields, prices and old raids are set up by editing players inside the server, and both
 * sides are read back the same way. Order matters: a result is accepted only for a round that an
 * attack has opened.
 */
#include "standin/features/plunder.h"

#include <gmock/gmock.h>

#include <map>

#include "config/enums/base_build_type.h"
#include "config/enums/item_type.h"
#include "config/tables/basebuilding_level.h"
#include "config/tables/global_base_config.h"
#include "config/tables/pvp_monster_config.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/city/db_city_build.pb.h"
#include "proto/map.h"
#include "standin/features/home_base.h"
#include "standin/features/pvp_season.h"
#include "tests/standin/standin_fixture.h"
#include "tests/support/raid_targets.h"

namespace wk::standin {
namespace {

constexpr int kOre = ToInt(EItemType::Ore);
constexpr int kCommandCentre = ToId(BaseBuildTypeEnum::CommandCenter);
constexpr int kRematchPriceRow = 712;

class PlunderTest : public StandinTest {
protected:
    /// The player's base gets a command centre at this level, which sets what a raid takes.
    void SetUp() override {
        PassLevels(kEveryModeOpen);
        server.EditPlayer([](Player& player) {
            auto& plots = home_base::Of(player).plots;
            for (auto& [position, plot] : plots) {
                // The whole plot is replaced, so any field not named here falls back to its
                // default.
                if (plot.buildId == kCommandCentre)
                    plot = {.buildId = kCommandCentre, .state = md::CITY_BUILD_STATE_BUILD, .level = 3};
            }
        });
    }

    // Without a reset the standing offer is returned again; with one the player pays for a new
    // enemy.
    md::MatchEnemyRsp Match(bool reset = false) {
        md::MatchEnemy request;
        request.set_resetmatch(reset);
        return Call<md::CMD_MATCH_ENEMY>(request);
    }
    // The round is given only for a revenge, where it names the earlier raid being avenged.
    md::AttackEnemyRsp Attack(const std::string& uid, bool revenge = false, const std::string& round = {}) {
        md::AttackEnemy request;
        request.set_enemyuid(uid);
        request.set_isrevenge(revenge);
        request.set_roundids(round);
        return Call<md::CMD_ATTACK_ENEMY>(request);
    }
    // Kills are counted by monster id. Left empty, the report claims a result and no kills.
    md::UpdateRankBattleResultRsp Finish(const std::string& round, const std::string& uid, bool won,
                                         const std::map<int, int>& kills = {}) {
        md::UpdateRankBattleResult result;
        result.set_roundid(round);
        result.set_enemyuid(uid);
        result.set_result(won ? md::BATTLE_OUTCOME_VICTORY : md::BATTLE_OUTCOME_DEFEAT);
        for (const auto& [monster, count] : kills) MapPut(result.mutable_killmonsternummap(), monster, count);
        return Call<md::CMD_UPDATE_RANK_BATTLE_RESULT>(result);
    }
    template <class F>
    void EditOther(const std::string& uid, F edit) {
        server.EditPlayer([&](Player& player) { edit(*player.GetWorld().FindPlayer(uid)); });
    }
    /// A seeded player whose base a raid can reach: unshielded, with a command centre.
    std::string RaidableSeed() {
        std::string found;
        // The qualifier is needed because this method hides the free function of the same name.
        server.EditPlayer([&](Player& player) { found = wk::RaidableSeed(player); });
        return found;
    }
    /// A seeded player raided this player and won.
    std::string RaidedBy(const std::string& raider, const std::string& round) {
        // Writes the record directly without an attack call, so a test can stack up many raids
        // cheaply. The round id is handed back because a revenge has to name it.
        server.EditPlayer([&](Player& player) {
            Player& attacker = *player.GetWorld().FindPlayer(raider);
            plunder::AddDefenceRecord(player, attacker, {.roundId = round, .attackerWon = true}, {}, -20);
        });
        return round;
    }
};

TEST_F(PlunderTest, AMatchOffersAnUnshieldedBaseUntilItLapsesAndANewOneWhileItRunsIsPaid) {
    const md::MatchEnemyRsp first = Match();
    ASSERT_EQ(client.status, 0);
    const std::string enemy = first.enemyroleinfo().roleinfo().uid();
    EditOther(enemy, [](Player& other) {
        EXPECT_FALSE(home_base::IsShielded(other));
        EXPECT_GT(home_base::LevelOf(other, kCommandCentre), 0);
    });
    EXPECT_GT(first.cdendtime(), 0);
    EXPECT_TRUE(first.has_commandposbuild());
    EXPECT_EQ(Match().enemyroleinfo().roleinfo().uid(), enemy) << "the offer holds, for free";

    // The row lists the item to pay with and then the amount. The player gets exactly one payment,
    // so the first reset leaves zero and the second has to fail.
    const auto& price = Configs::GlobalBaseConfig().At(kRematchPriceRow).IntArrayPara;
    server.EditPlayer([&](Player& player) { player.Item(price[0]).set_num(price[1]); });
    Match(true);
    EXPECT_EQ(client.status, 0);
    EXPECT_EQ(Count(price[0]), 0);
    Match(true);
    EXPECT_NE(client.status, 0) << "the price is taken each time";
}

TEST_F(PlunderTest, AnAttackNeedsTheOfferAndOnAShieldedTargetAnswersItsProtectionWithoutAFightOrACharge) {
    const std::string enemy = Match().enemyroleinfo().roleinfo().uid();
    std::string other;
    server.EditPlayer([&](Player& player) {
        // Any seeded player other than the one offered will do; the last one found is kept.
        for (Player* each : player.GetWorld().Players())
            if (each->IsSeeded() && each->Uid() != enemy) other = each->Uid();
        // The player's own shield is raised for an hour so that the test can see the attack take
        // it down.
        home_base::Of(player).shieldEnd = player.Now() + 3600;
        player.Item(ToInt(EItemType::SlgEnergy)).set_num(100);
    });
    Attack(other);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_ATTACK_ENEMY_NOT_ENEMY);

    int64_t shieldEnd = 0;
    // Stores the target's new shield end and copies it out in one step, to compare with the time
    // in the reply.
    EditOther(enemy, [&](Player& target) { shieldEnd = home_base::Of(target).shieldEnd = target.Now() + 7200; });
    const md::AttackEnemyRsp shielded = Attack(enemy);
    ASSERT_EQ(client.status, 0);
    EXPECT_EQ(shielded.freebattleprotectendtime(), shieldEnd);
    EXPECT_TRUE(shielded.battleroundid().empty()) << "no battle begins";
    // Still the full 100: neither the refused attack nor the one that met a shield may cost
    // energy.
    EXPECT_EQ(Count(ToInt(EItemType::SlgEnergy)), 100);
    server.EditPlayer([](Player& player) {
        EXPECT_FALSE(home_base::IsShielded(player)) << "the attack ends the own shield, as the client shows it";
    });
    // The shielded attack gave no round id, so there is no battle that this result could belong
    // to.
    Finish("", enemy, true);
    EXPECT_NE(client.status, 0) << "nothing to report";

    EditOther(enemy, [](Player& target) { home_base::EndShield(target); });
    EXPECT_FALSE(Attack(enemy).battleroundid().empty()) << "the offer still stands once the shield is down";
}

TEST_F(PlunderTest, NoRaidIsFoughtInTheHoursOfSuspensionAroundASeasonsTurn) {
    const md::SeasonCfg season = pvp_season::CurrentSeason(server.GetClock());
    // One second into the suspension that comes before the season's end.
    server.GetClock().Set(season.endtime() - season.beforesuspension() + 1);
    // A match is asked for after each move of the clock, so the attack never leans on an offer
    // made at another time.
    Attack(Match().enemyroleinfo().roleinfo().uid());
    EXPECT_EQ(client.status, Configs::ERROR_CODE_SLG_REST);
    // The suspension's closing second already counts as open. Both times are worked out from the
    // season read at the start, although that season has ended by now.
    server.GetClock().Set(season.endtime() + season.aftersuspension());
    Attack(Match().enemyroleinfo().roleinfo().uid());
    EXPECT_EQ(client.status, 0) << "the next season is open at the end of its first hour";
}

TEST_F(PlunderTest, AWinMovesTheOreAndLeavesTheDefenderARecordAndAShield) {
    const std::string enemy = Match().enemyroleinfo().roleinfo().uid();
    int before = 0, expected = 0;
    // Read before the fight, because the win itself changes the ore that the loot is worked out
    // from.
    server.EditPlayer([&](Player& player) {
        Player& defender = *player.GetWorld().FindPlayer(enemy);
        before = defender.Count(kOre);
        expected = plunder::LootOf(player, defender);
    });
    // With no loot the comparisons below would pass without any ore having moved.
    ASSERT_GT(expected, 0);
    const std::string round = Attack(enemy).battleroundid();
    ASSERT_EQ(client.status, 0);
    const auto result = Finish(round, enemy, true);
    ASSERT_EQ(client.status, 0);

    EditOther(enemy, [&](Player& defender) {
        EXPECT_EQ(defender.Count(kOre), before - expected);
        EXPECT_TRUE(home_base::IsShielded(defender));
        // The newest record stands first, and it is written from the defender's side: the
        // attacker's victory is the defender's defeat.
        const md::RankBattleRecord& record = plunder::Of(defender).records.front();
        EXPECT_EQ(record.roundid(), round);
        EXPECT_EQ(record.result(), md::BATTLE_OUTCOME_DEFEAT);
        // A failed ASSERT leaves only this lambda, which is enough to keep the next line from
        // reading an entry that is not there.
        ASSERT_EQ(record.looteditems_size(), 1);
        EXPECT_EQ(record.looteditems(0).quantity(), expected);
        EXPECT_FALSE(record.enemyisview());
    });
    // The store took what it had room for.
    int received = 0;
    // Adds up every ore entry, as the reward list may split the amount.
    for (const auto& reward : result.rewardlist())
        if (reward.itemid() == kOre) received += reward.quantity();
    // Holds because the player has no ore before the raid. The defender loses the full expected
    // amount even when the attacker's store has room for less.
    EXPECT_EQ(Count(kOre), received);
    EXPECT_LE(received, expected);
    Attack(enemy);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_ATTACK_ENEMY_NOT_ENEMY) << "the offer ended with the raid";
}

TEST_F(PlunderTest, ARaidKillsNoMoreThanTheDefendersWavesBring) {
    const std::string enemy = Match().enemyroleinfo().roleinfo().uid();
    const md::AttackEnemyRsp attack = Attack(enemy);
    ASSERT_EQ(client.status, 0);
    // Sums what the defender fields per monster. The waves name troops, while kills are reported
    // by the monster each troop maps to, so slots of 3 and 4 that share a monster allow 7 kills.
    std::map<int, int> deployed;
    for (const auto& wave : attack.commandpostdata().wavedatamap()) {
        for (const auto& slot : wave.value().commandpostslotdatamap()) {
            if (const auto* troop = Configs::PvpMonsterConfig().Find(slot.value().monsterid()))
                deployed[troop->AssociateMonsterID] += slot.value().selectnum();
        }
    }
    ASSERT_FALSE(deployed.empty());
    const auto [monster, count] = *deployed.begin();
    // Finds a monster the defender did not bring; the table must hold at least one such row, as
    // the result is dereferenced directly.
    const int absent = Configs::PvpMonsterConfig()
                           .FindIf([&](const auto& troop) { return !deployed.contains(troop.AssociateMonsterID); })
                           ->AssociateMonsterID;
    // One report claims a single kill too many, such as 8 where 7 were fielded, and the other a
    // single kill of a monster that never appeared.
    for (const std::map<int, int>& kills : {std::map<int, int>{{monster, count + 1}}, {{absent, 1}}}) {
        Finish(attack.battleroundid(), enemy, true, kills);
        EXPECT_EQ(client.refusal, "战斗数据异常") << kills.begin()->first;
    }
    // Refused reports must leave the round open, since the same round is now settled with exactly
    // the number fielded, which is the highest count allowed.
    Finish(attack.battleroundid(), enemy, true, deployed);
    EXPECT_EQ(client.status, 0);
}

TEST_F(PlunderTest, ARaidIsAvengedOnceAndARevengeCannotBeAvenged) {
    const std::string raider = RaidableSeed();
    const std::string round = RaidedBy(raider, "raid-1");
    md::GetRevengeEnemyInfo ask;
    ask.set_uid(raider);
    EXPECT_EQ(Call<md::CMD_GET_REVENGE_ENEMY_INFO>(ask).enemyroleinfo().roleinfo().uid(), raider);
    // Neither an empty id nor one that matches no raid opens a revenge, and these failed tries
    // must not use up the real one.
    for (const std::string& other : {std::string(), std::string("raid-2")}) {
        Attack(raider, true, other);
        EXPECT_EQ(client.status, Configs::ERROR_CODE_ATTACK_ENEMY_NOT_ENEMY) << "a revenge names a raid: " << other;
    }

    // The list offers the counterattack until it has been made: a record listed as a revenge is closed to it.
    md::GetRankBattleRecord page;
    page.mutable_paginate()->set_page(1);
    page.mutable_paginate()->set_pagesize(20);
    EXPECT_FALSE(Call<md::CMD_GET_RANK_BATTLE_RECORD>(page).list(0).isrevenge());
    const std::string battle = Attack(raider, true, round).battleroundid();
    ASSERT_EQ(client.status, 0);
    // The revenge is reported as lost, so it is the battle fought that closes the raid to another
    // try, not a win.
    Finish(battle, raider, false);
    EXPECT_TRUE(Call<md::CMD_GET_RANK_BATTLE_RECORD>(page).list(0).isrevenge());
    // The raider defended this time, so its own newest record carries the revenge mark, which
    // closes it to a counterattack, and shows a victory.
    EditOther(raider, [&](Player& other) {
        EXPECT_TRUE(plunder::Of(other).records.front().isrevenge());
        EXPECT_EQ(plunder::Of(other).records.front().result(), md::BATTLE_OUTCOME_VICTORY);
    });
    Call<md::CMD_GET_REVENGE_ENEMY_INFO>(ask);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_SLG_COUNTER_CLOSED);
    // The raid's own id no longer works, and leaving it out is no way round that.
    for (const std::string& again : {round, std::string()}) {
        Attack(raider, true, again);
        EXPECT_EQ(client.status, Configs::ERROR_CODE_ATTACK_ENEMY_NOT_ENEMY) << again;
    }
}

TEST_F(PlunderTest, AnAvengedMarkGoesWithItsRecordOnceNewerRaidsPushItOut) {
    const std::string raider = RaidableSeed();
    const std::string round = RaidedBy(raider, "raid-old");
    Finish(Attack(raider, true, round).battleroundid(), raider, false);
    server.EditPlayer([&](Player& player) { EXPECT_TRUE(plunder::Of(player).avenged.contains(round)); });
    // A hundred newer raids must be enough to push the oldest record out of the list.
    for (int i = 0; i < 100; ++i) RaidedBy(raider, "raid-" + std::to_string(i));
    // None of the newer raids was avenged, so the set is empty only if the old mark was dropped
    // with its record; otherwise marks would pile up for raids nobody can look up.
    server.EditPlayer([&](Player& player) { EXPECT_TRUE(plunder::Of(player).avenged.empty()); });
}

TEST_F(PlunderTest, RecordsComeNewestFirstInPagesAndAViewWithoutIdsMarksThemAll) {
    std::string raider;
    server.EditPlayer([&](Player& player) {
        // No battle is fought in this test, so any seeded player serves as raider, shielded or
        // not.
        for (Player* each : player.GetWorld().Players())
            if (each->IsSeeded()) raider = each->Uid();
    });
    for (int i = 0; i < 45; ++i) RaidedBy(raider, "raid-" + std::to_string(i));
    md::GetRankBattleRecord page;
    page.mutable_paginate()->set_pagesize(20);
    // 45 records in pages of 20 make 20, 20 and 5; a page past the end comes back empty.
    const std::pair<int, int> sizes[] = {{1, 20}, {2, 20}, {3, 5}, {4, 0}};
    for (const auto& [number, size] : sizes) {
        page.mutable_paginate()->set_page(number);
        EXPECT_EQ(Call<md::CMD_GET_RANK_BATTLE_RECORD>(page).list_size(), size) << number;
    }
    page.mutable_paginate()->set_page(1);
    EXPECT_EQ(Call<md::CMD_GET_RANK_BATTLE_RECORD>(page).list(0).roundid(), "raid-44");
    Call<md::CMD_VIEW_RANK_BATTLE_RECORD>();
    // The last page holds the five oldest records, so the view has to reach beyond the page
    // fetched just before it.
    page.mutable_paginate()->set_page(3);
    const auto last = Call<md::CMD_GET_RANK_BATTLE_RECORD>(page);
    for (const auto& record : last.list()) EXPECT_TRUE(record.enemyisview());
}

}  // namespace
}  // namespace wk::standin
