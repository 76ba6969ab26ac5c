#include <gmock/gmock.h>

#include "base/defence/zombies_brracks_data.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "base/plunder/plunder_manager.h"
#include "base/plunder/plunder_search_view.h"
#include "battle/battle_main.h"
#include "config/enums/item_type.h"
#include "config/tables/basebuilding_level.h"
#include "config/tables/pvp_monster_config.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "standin/features/plunder.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

// Both fields are set just as given, so a test can build either kind of empty slot: a monster with
// a count of 0, or a count without a monster.
md::CommandPostSlotData Slot(int monster, int count) {
    md::CommandPostSlotData slot;
    slot.set_monsterid(monster);
    slot.set_selectnum(count);
    return slot;
}

// Kind a is deployed as 3 and 4 in the first wave and 5 in the second, so one entry with 12 is
// expected. A second entry would mean that an empty slot was counted.
TEST(PlunderMatchData, KindsAreSummedOverWavesAndSlotsWithTheirLevelsAndEmptySlotsAddNothing) {
    std::vector<int> kinds;
    for (const auto& row : Configs::PvpMonsterConfig()) kinds.push_back(row.PvpMonsterID);
    ASSERT_GE(kinds.size(), 2u);
    // Both ids come from the config table, so b is left out for its count of 0 and not for being
    // an unknown kind.
    const int a = kinds[1], b = kinds[0];
    md::MatchEnemyRsp reply;
    md::CommandPostWaveData first, second;
    MapPut(first.mutable_commandpostslotdatamap(), 1, Slot(a, 3));
    MapPut(first.mutable_commandpostslotdatamap(), 2, Slot(a, 4));
    MapPut(first.mutable_commandpostslotdatamap(), 3, Slot(b, 0));
    MapPut(second.mutable_commandpostslotdatamap(), 1, Slot(a, 5));
    // The count of 9 has no monster behind it: the id of 0 alone must make the slot empty.
    MapPut(second.mutable_commandpostslotdatamap(), 2, Slot(0, 9));
    MapPut(reply.mutable_commandpostdata()->mutable_wavedatamap(), 1, first);
    MapPut(reply.mutable_commandpostdata()->mutable_wavedatamap(), 2, second);
    md::MonsterData level;
    level.set_monsterlevel(6);
    // Levels travel in a map of their own, keyed by monster id and apart from the slots, and have
    // to be joined to the summed kinds.
    MapPut(reply.mutable_monsterdatamap(), a, level);

    PlunderMatchData match;
    match.UpdateInfoWithSrvMsg(&reply);
    ASSERT_EQ(match.GetEnemyZombiesList().size(), 1u);
    EXPECT_EQ(match.GetEnemyZombiesList()[0]->MonsterId(), a);
    EXPECT_EQ(match.GetEnemyZombiesList()[0]->TotalDeployNum(), 12);
    EXPECT_EQ(match.GetEnemyZombiesList()[0]->Level(), 6);

    // A reply without a command post keeps the kinds; one with empty waves clears them.
    match.UpdateInfoWithSrvMsg(&*std::make_unique<md::MatchEnemyRsp>());
    EXPECT_EQ(match.GetEnemyZombiesList().size(), 1u);
    // Clearing the map leaves the command post itself present in the message, which is what sets
    // this reply apart from the blank one before it.
    reply.mutable_commandpostdata()->clear_wavedatamap();
    match.UpdateInfoWithSrvMsg(&reply);
    EXPECT_TRUE(match.GetEnemyZombiesList().empty());
}

TEST(PlunderMatchData, NearbyPlayersStayUntilAReplyListsOthersAndARematchIsPaidOnlyWhileTheOfferRuns) {
    md::MatchEnemyRsp reply;
    reply.add_nearbyenemy()->set_rolename("甲");
    reply.add_nearbyenemy()->set_rolename("乙");
    ServerManager::SetServerTime(1000);
    // The offer ends one second after the server time set above, so a rematch has its price at
    // 1000 and loses it at 1001.
    reply.set_cdendtime(1001);
    PlunderMatchData match;
    EXPECT_FALSE(match.MathchIsNeedConsume());
    EXPECT_EQ(match.GetEnemyBuildLevelStr(), "");
    match.UpdateInfoWithSrvMsg(&reply);
    EXPECT_TRUE(match.MathchIsNeedConsume());
    // An enemy without a command centre shows no level.
    EXPECT_EQ(match.GetEnemyBuildLevelStr(), "");
    // The same message is sent again with its nearby list emptied, so the two names checked below
    // can only be those kept from the first reply.
    reply.clear_nearbyenemy();
    reply.mutable_commandposbuild()->set_buildlevel(3);
    match.UpdateInfoWithSrvMsg(&reply);
    EXPECT_EQ(match.GetEnemyBuildLevelStr(), "Lv.3");
    ASSERT_EQ(match.GetNearbyEnemyInfo().size(), 2u);
    EXPECT_EQ(match.GetNearbyEnemyInfo()[1]->RoleName(), "乙");
    // The end second itself already counts as over: with the time equal to the end, nothing is
    // left of the offer.
    ServerManager::SetServerTime(1001);
    EXPECT_FALSE(match.MathchIsNeedConsume());
}

// The start time doubles as the round id, so records with different starts differ in both. The
// score after the battle is fixed at 300, the number that opens the score tips tested below.
md::RankBattleRecord Record(int64_t start, md::BATTLE_OUTCOME result, int change, int looted = 0) {
    md::RankBattleRecord record;
    record.set_roundid(std::to_string(start));
    record.mutable_attackroleinfo()->mutable_roleinfo()->set_uid("raider");
    record.set_battlestarttime(start);
    record.set_result(result);
    record.set_changelvrankscore(change);
    record.set_afterlvrankscore(300);
    // With nothing looted no item is added at all, so the record has an empty loot list and not an
    // entry of quantity 0.
    if (looted != 0) {
        md::Reward& loot = *record.add_looteditems();
        loot.set_itemid(ToInt(EItemType::Ore));
        loot.set_quantity(looted);
    }
    return record;
}

TEST(PlunderDefendRecordData, RecordsComeNewestFirstAndAReusedItemKeepsNothingOfItsLastRecord) {
    PlunderDefendRecordData store;
    // Given oldest first on purpose, so that the expected order of 300 before 100 shows a sort and
    // not the order of arrival.
    store.UpdateWithInfos(
        {Record(100, md::BATTLE_OUTCOME_DEFEAT, -20, 250), Record(300, md::BATTLE_OUTCOME_VICTORY, 10)});
    ASSERT_EQ(store.GetRecordList().size(), 2u);
    EXPECT_EQ(store.GetRecordList()[0]->GetBattleStartTime(), 300);
    EXPECT_EQ(store.GetRecordList()[1]->GetLootCoinStr(), "-250");

    store.UpdateWithInfos({});
    EXPECT_EQ(store.GetRecordList().size(), 2u) << "an empty fetch keeps the records";
    // This record has no loot, so a "-250" kept from an earlier one would show up in its loot
    // text.
    store.UpdateWithInfos({Record(50, md::BATTLE_OUTCOME_DEFEAT, 20)});
    ASSERT_EQ(store.GetRecordList().size(), 1u);
    EXPECT_EQ(store.GetRecordList()[0]->GetLootCoinStr(), "");

    // The record before this one had an attacker, so both the pointer and the id must be reset
    // when the next record names none.
    md::RankBattleRecord anonymous = Record(60, md::BATTLE_OUTCOME_DEFEAT, 0);
    anonymous.clear_attackroleinfo();
    store.UpdateWithInfos({anonymous});
    EXPECT_EQ(store.GetRecordList()[0]->GetAttackRoleInfo(), nullptr);
    EXPECT_EQ(store.GetRecordList()[0]->GetAttackPeopleID(), "");
}

TEST(PlunderDefendRecordItemData, AFallenBaseShowsARedMinusAndAnyOtherOutcomeAGreenPlusWhateverTheSign) {
    // The outcome picks colour and sign, and the change gives only the size: a defeat with 20
    // still reads -20. The last case has a size of 2147483648, one more than a 32-bit int can
    // hold, so negating it in 32 bits would overflow.
    const std::tuple<md::BATTLE_OUTCOME, int, const char*> cases[] = {
        {md::BATTLE_OUTCOME_DEFEAT, -20, "300(<color=red>-20</color>)"},
        {md::BATTLE_OUTCOME_DEFEAT, 20, "300(<color=red>-20</color>)"},
        {md::BATTLE_OUTCOME_VICTORY, -10, "300(<color=green>+10</color>)"},
        {md::BATTLE_OUTCOME_UNKNOWN, 0, "300(<color=green>+0</color>)"},
        {md::BATTLE_OUTCOME_DEFEAT, INT32_MIN, "300(<color=red>-2147483648</color>)"},
    };
    for (const auto& [result, change, tip] : cases) {
        const md::RankBattleRecord record = Record(1, result, change);
        PlunderDefendRecordItemData item;
        item.UpdateWithInfo(&record);
        EXPECT_EQ(item.GetRankScoreTip(), tip) << change;
    }
}

TEST(SpacedPlacer, PlacesStayApartAndAnAreaTooSmallGivesUpInsteadOfLoopingForEver) {
    SpacedPlacer roomy({1000, 1400}, 200);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(roomy.GetRandomPos().has_value());
    const auto& taken = roomy.Taken();
    for (size_t i = 0; i < taken.size(); ++i)
        for (size_t j = i + 1; j < taken.size(); ++j) EXPECT_GE(glm::distance(taken[i], taken[j]), 200.f);

    // The diagonal of a 10 by 10 area is about 14, far below the spacing of 200. The first place
    // fits because nothing is taken yet, and no second one ever can.
    SpacedPlacer tiny({10, 10}, 200);
    EXPECT_TRUE(tiny.GetRandomPos().has_value());
    EXPECT_FALSE(tiny.GetRandomPos().has_value());
    // Exactly the spacing apart is far enough.
    SpacedPlacer edge({0, 0}, 0);
    EXPECT_TRUE(edge.PosIsEffective({0, 0}));
}

// The veteran starts with raids on record. Raided replaces them on the server only, so the
// client's count from Stored changes once a fetch has been answered.
class PlunderRecordsTest : public LobbyTest {
protected:
    static PlunderManager& Plunder() { return PlunderManager::Instance(); }
    /// Just so many raids on the veteran's base by one seeded player, none of them seen.
    void Raided(int count) {
        Server().EditPlayer([count](standin::Player& player) {
            standin::Player* raider = nullptr;
            // The loop has no break, so the last seeded player in the world's list becomes the
            // raider of every record.
            for (standin::Player* each : player.GetWorld().Players())
                if (each->IsSeeded()) raider = each;
            // The veteran's own records would otherwise add to the count.
            standin::plunder::Of(player).records.clear();
            for (int i = 0; i < count; ++i)
                standin::plunder::AddDefenceRecord(player, *raider, {.roundId = "r" + std::to_string(i)}, {}, 10);
        });
    }
    size_t Stored() const { return PlunderManager::Instance().Data().DefendRecordData().GetRecordList().size(); }
};

TEST_F(PlunderRecordsTest, AFetchReadsPageAfterFullPageAndTwoFetchesAtOnceDoNotMixTheirPages) {
    Raided(45);
    int fetched = 0;
    EventDispatcher::Add(kGetRankBattleRecordSuccess, {this, [&fetched] { ++fetched; }});
    Plunder().GetAllRankBattleRecord(1);
    // Sent before any time passes, so both fetches are under way together. Mixed pages would store
    // more than the 45 records.
    Plunder().GetAllRankBattleRecord(1);
    driver.Advance(0.5f);
    // The handler holds a reference to the local counter, so it must be gone before the test
    // returns.
    EventDispatcher::RemoveOwner(kGetRankBattleRecordSuccess, this);
    EXPECT_EQ(Stored(), 45u);
    EXPECT_EQ(fetched, 1) << "the superseded fetch stores nothing";

    // A hundred records within five pages take pages of at least twenty.
    Raided(100);
    Plunder().GetAllRankBattleRecord(1);
    driver.Advance(0.5f);
    EXPECT_EQ(Stored(), 100u) << "five pages at most";
}

TEST_F(PlunderRecordsTest, EveryRaidOnTheVeteransBaseCanBeWatchedAgain) {
    Plunder().GetAllRankBattleRecord(1);
    driver.Advance(0.3f);
    const auto& records = Plunder().Data().DefendRecordData().GetRecordList();
    ASSERT_FALSE(records.empty());
    for (const PlunderDefendRecordItemData* record : records) {
        md::RankBattleReplay request;
        request.set_roundid(record->GetRoundID());
        EXPECT_TRUE(driver.Await(SocketManager::SendPbMsgTask<md::CMD_RANK_BATTLE_REPLAY>(request)))
            << record->GetRoundID();
    }
    // Every replay was only requested above; the newest record alone is actually played.
    LobbyBattleLevelManager::StartSLVBattleRoundPlayback(records.front()->GetRoundID());
    // The battle mode is read only once the fight has begun, as the start takes time.
    driver.WaitUntil("the replay", [this] { return driver.InAFight(); });
    EXPECT_EQ(BattleMain::curBattleMode, BattleMode::SLGPVPPlayBack);
}

TEST_F(PlunderRecordsTest, TheRedDotFollowsUnseenRecordsUntilTheyAreViewedAndAReturnToLoginForgetsThem) {
    Raided(3);
    Plunder().GetAllRankBattleRecord(1);
    driver.Advance(0.3f);
    // Three unseen records give a count of 1: the dot says that there is something new, not how
    // much.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::militarybase_attck_record), 1);
    Plunder().ViewRankBattleRecordReq();
    driver.Advance(0.3f);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::militarybase_attck_record), 0);
    EXPECT_FALSE(Plunder().CheckHasRecordNoView());

    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_EQ(Stored(), 0u);
    EXPECT_FALSE(Plunder().Data().HasMathchResult());
    EXPECT_EQ(Plunder().Data().GetMatchCDLeftTimeTip(), "");
}

TEST_F(PlunderRecordsTest, ALootInfoTellsTheOfferAndAMatchFillsTheEnemy) {
    Plunder().GetLootInfo();
    driver.Advance(0.2f);
    EXPECT_FALSE(Plunder().Data().HasMathchResult());
    bool matched = false;
    // The lambda's captures live until the end of this statement, so Await has to finish the task
    // within it.
    driver.Await([&]() -> Task<> { matched = co_await Plunder().ReqMatchEnemy(false); }());
    ASSERT_TRUE(matched);
    ASSERT_NE(Plunder().Data().EnemyMatchData().MatchEnemyInfo(), nullptr);
    EXPECT_THAT(Plunder().Data().EnemyMatchData().GetEnemyBuildLevelStr(), testing::StartsWith("Lv."));
    // The same request as at the start now leaves a match result in place, because a match was
    // made in between.
    Plunder().GetLootInfo();
    driver.Advance(0.2f);
    EXPECT_TRUE(Plunder().Data().HasMathchResult());
    EXPECT_THAT(Plunder().Data().GetMatchCDLeftTimeTip(), testing::StartsWith("下次刷新时间："));
}

TEST_F(PlunderRecordsTest, TheLootTextsFollowTheCommandCentresRowAndHideWithoutARateOrLimit) {
    // The command centre is looked up in the base data, which has to be loaded first.
    MainHomeBasePanelManager::Instance().GetAllBuildData();
    driver.Advance(0.3f);
    const HomeBaseBuildMapItemData* centre = PlunderData::GetBuildData();
    ASSERT_NE(centre, nullptr);
    const int level = centre->GetLevel();
    const auto* row = Configs::BasebuildingLevel().FindIf(
        [level](const auto& each) { return each.BuildingId == kCommandCentreBuildId && each.BuildingLevel == level; });
    ASSERT_NE(row, nullptr);
    // Copied by value before AddRows touches the table, and with building and level unchanged, so
    // the edited row is the one the texts look up.
    Configs::BasebuildingLevelItem changed = *row;
    // A rate becomes a percentage that keeps its needed decimals, 0.025 giving 2.5%, while a rate
    // or limit of 0 empties its own text and leaves the other.
    const std::tuple<float, int, const char*, const char*> cases[] = {
        {0.15f, 800, "单次可掠夺比例：15%", "单次可掠夺上限：800"},
        {0.025f, 0, "单次可掠夺比例：2.5%", ""},
        {0, 300, "", "单次可掠夺上限：300"},
    };
    for (const auto& [rate, limit, rateText, limitText] : cases) {
        changed.LootRate = rate;
        changed.LootLimit = limit;
        AddRows(Configs::BasebuildingLevel(), {changed});
        EXPECT_EQ(PlunderData::GetLootRateStr(), rateText) << rate;
        EXPECT_EQ(PlunderData::GetLootLimiteStr(), limitText) << limit;
    }
    EXPECT_EQ(PlunderData::GetDeployBuildLevelStr(), "当前防卫部等级：" + std::to_string(level));
}

}  // namespace
}  // namespace wk
