/*
 * Starts battles from the lobby by each of its routes (a level, a raid, an arena duel, the guild
 * boss, a replay, a saved battle) and checks both the launch and the character record built for
 * it. Launch tests send a request or feed in a bare reply, then wait for the battle or check that
 * a failure left no trace. Record tests skip the launch: they register contributors with known
 * numbers, build the record from `link` for a mode and compare the sums. Contributors are shared
 * static state, as are the records and the last battle's type and time.
 */
#include <algorithm>

#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "battle/battle_screen.h"
#include "battle/round/arena_round.h"
#include "battle/save/battle_save.h"
#include "battle/save/battle_save_data.h"
#include "config/enums/default_ids.h"
#include "config/enums/month_card.h"
#include "config/tables/battle_config.h"
#include "config/tables/clan_boss.h"
#include "config/tables/episode_config.h"
#include "config/tables/mercenary_config.h"
#include "config/tables/mercenary_star_config.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/launch/battle_contributors.h"
#include "lobby/launch/launch_ports.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/city/ctl_match.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "proto/session/cmdpkg.pb.h"
#include "standin/features/battles.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"
#include "tools/drive/direct_battle.h"

namespace wk {
namespace {

using Launcher = LobbyBattleLevelManager;

/// What the veteran's collectibles and the starter's placed skill add to every battle's total damage rate.
constexpr float kVeteranDamageBonus = 0.041f + 0.05f;

// Logs a veteran player in without opening the lobby and runs the battles headless. `link` starts
// out with nothing but the player's own uid, which makes the record built from it the one that
// Record() returns; tests add to it only the parts they need.
class LauncherTest : public ClientTest {
protected:
    void SetUp() override {
        Server().EditPlayer(drive::MakeVeteran);
        drive::LoginWithoutLobby(driver);
        BattleScreen::isHeadless = true;
        link.set_uid(ports::Uid());
    }

    static bool IsFighting() { return LogicSceneManager::Instance().CheckCurSceneIsFight(); }
    static BattleCharacterData& Record() { return *BattleCharacterDataMgr::hero(); }
    void WaitForBattle() {
        // Both are needed: the scene can already count as a fight while the battle in it is still
        // being set up.
        driver.WaitUntil("the battle", [] { return IsFighting() && BattleMain::isInit; });
    }
    /// A reply that no request waits for.
    void Receive(md::CMD command, const ProtoMessage& body) {
        // Only the command is set in the head, so nothing ties the packet to a request, and it
        // reaches the client as a message that came unasked.
        cmdpkg::CmdPacket packet;
        packet.mutable_head()->set_cmd(command);
        packet.set_body(body.SerializeAsString());
        Server().SendRaw(packet.SerializeAsString());
        driver.Advance(0.3f);
    }
    // What a launch that came to nothing must leave: no fight scene, no start time, no character
    // records, and neither the waiting mask nor the loading window, which would block the player.
    void ExpectIdle() {
        EXPECT_FALSE(IsFighting());
        EXPECT_EQ(Launcher::lastBattleTime, 0);
        EXPECT_TRUE(BattleCharacterDataMgr::playerDict.empty());
        EXPECT_FALSE(driver.IsOpen(WindowModel::CommonWattingView) || driver.IsOpen(WindowModel::UILoadingView));
    }
    // Clears the records first, so that one test can build several in a row without sums carrying
    // over. Bag battles have a setup function of their own that takes no mode. `link` is not
    // reset, so additions to it stay for later calls.
    void SetUpRecord(BattleMode mode) {
        BattleCharacterDataMgr::OnDestroy();
        mode == BattleMode::Bag ? Launcher::SetBagBattleNeedAttributes(link)
                                : Launcher::SetAllBattleNeedAttributes(mode, link);
    }

    md::CommonPlayerBattleLinkData link;
};

/// The server holds the battle of the last start it heard: one sent while another's reply is awaited, as a team's
/// start notice arriving just after the guild boss was started, would end there the battle played here.
TEST_F(LauncherTest, NoStartIsSentWhileAnotherIsAwaitedNorFromABattle) {
    Launcher::StartBattleLevel(2);
    // Called before the reply to level 2 can have arrived; it must be dropped whole, without
    // changing the level or the type noted for the first.
    Launcher::StartBattleLevel(3, {}, md::BATTLE_LEVEL_TYPE_HARD);
    WaitForBattle();
    EXPECT_EQ(BattleSceneData::curLevelNum, 2);
    EXPECT_EQ(Launcher::lastBattleType, md::BATTLE_LEVEL_TYPE_SIMPLE);
    // The third start comes from inside the battle. The count of 1 covers both this one and the
    // start of level 3.
    Launcher::StartBattleLevel(4);
    driver.Advance(0.3f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_START_BATTLE_LEVEL), 1);
    Server().EditPlayer([](standin::Player& player) {
        EXPECT_EQ(player.State<standin::RunningBattle>().kind, standin::BattleKind::Normal);
        EXPECT_EQ(player.State<standin::RunningBattle>().level, 2);
    });
}

TEST_F(LauncherTest, AFailedLaunchLeavesNothingBehindAndTheNextOneWorks) {
    // Without power the server refuses the start, and the client answers by offering the energy
    // shop.
    Server().EditPlayer([](standin::Player& player) { player.Item(ToInt(EItemType::Power)).set_num(0); });
    driver.ExpectError("refused with 50005");
    Launcher::StartBattleLevel(1);
    driver.WaitFor(WindowModel::ShopBuyEnergyView);
    ExpectIdle();

    driver.ExpectError("has no battle mode");
    // No start came before this reply, so there is no mode to launch it in.
    Receive(md::CMD_CHALLENGE_INSTANCE, md::ChallengeInstanceRsp());
    ExpectIdle();

    bool isBroken = true;
    // Adds its share before it fails, so a half-filled record exists when the error is thrown. The
    // exchange returns true the first time and false from then on, which breaks one launch only.
    BattleContributors::fillRecord.Add(1, [&](const BattleEntrant&, BattleCharacterData& record) {
        record.AddTotalDmageRate(0.5f);
        if (std::exchange(isBroken, false)) throw Error("a broken contributor");
    });
    Server().EditPlayer([](standin::Player& player) { player.Grant(ToInt(EItemType::Power), 99); });
    driver.ExpectError("a broken contributor");
    Launcher::StartBattleLevel(1);
    driver.Advance(0.3f);
    ExpectIdle();

    // The level has a map but no waves, so this launch fails later than the others, on the way
    // into the battle.
    AddRows(Configs::EpisodeConfig(), {{.ID = 2, .MapId = 1}});
    driver.ExpectError("has no waves");
    Launcher::StartBattleLevel(2);
    driver.Advance(5);
    ExpectIdle();

    Launcher::StartBattleLevel(1);
    WaitForBattle();
    // The 0.5 is there once. Had the record of the broken launch survived, its share would show up
    // here as well.
    EXPECT_FLOAT_EQ(Record().TotalDmgAddRate, 0.5f + kVeteranDamageBonus);
}

TEST_F(LauncherTest, AStartReplyThatStartsNothingLeavesTheMaskToItsTimeOut) {
    driver.Open(WindowModel::CommonWattingView);
    // Any value other than 0 will do: the reset to 0 proves that the empty reply was handled and
    // not just ignored.
    BattleSceneData::curLevelNum = 5;
    Receive(md::CMD_START_BATTLE_LEVEL, md::StartBattleLevelRsp());
    EXPECT_EQ(BattleSceneData::curLevelNum, 0);
    EXPECT_TRUE(driver.IsOpen(WindowModel::CommonWattingView));
    // Nothing closes the mask for such a reply, so it goes only when its own time is up.
    driver.Advance(15);
    ExpectIdle();
}

TEST_F(LauncherTest, ARaidIsNotFoughtAgainstAProtectedOrEmptyBase) {
    md::AttackEnemyRsp raid;
    raid.set_freebattleprotectendtime(ServerManager::ServerTime() - 1);
    // 3700 seconds are 1 hour, 1 minute and 40 seconds. The expected text stops before the
    // seconds, so up to 40 of them may pass without failing the test. The other protection ended a
    // second ago and must not be the one shown.
    raid.set_protectendtime(ServerManager::ServerTime() + 3700);
    Receive(md::CMD_ATTACK_ENEMY, raid);
    EXPECT_TRUE(driver.Shows("该玩家保护时间剩余01:01:"));

    // A base with nothing to fight is settled by reporting the result at once. Refusing that
    // report with a text of its own makes it visible that it was sent.
    Server().Inject(
        {.kind = standin::Fault::Kind::Refuse, .command = md::CMD_UPDATE_RANK_BATTLE_RESULT, .text = "won"});
    driver.ExpectError("UpdateRankBattleResult refused");
    raid.clear_protectendtime();
    raid.mutable_commandposbuild()->set_buildlevel(1);
    MapEntry(raid.mutable_commandpostdata()->mutable_wavedatamap(), 1);
    Receive(md::CMD_ATTACK_ENEMY, raid);
    driver.WaitForText("won");

    driver.ExpectError("RankBattleReplay refused");
    driver.Await(Launcher::StartSLVBattleRoundPlayback("no such round"));
    driver.WaitForText("无法回放！");
    ExpectIdle();
}

TEST_F(LauncherTest, AnArenaReplyWithoutBothLoadoutsAndBothProfilesStartsNoDuel) {
    md::ArenaAttackEnemyRsp full;
    full.set_battleroundid("duel");
    full.set_winneruid(ports::Uid());
    *full.mutable_mybattlelinkdata() = link;
    full.mutable_enemyroleinfo()->set_uid("rival");
    full.mutable_myrolebaseinfo()->mutable_roleinfo()->set_uid(ports::Uid());
    full.mutable_enemyrolebaseinfo()->mutable_roleinfo()->set_uid("rival");
    // Each pass clears one of the four parts from a fresh copy, so exactly one is missing each
    // time and every check is shown to count by itself.
    for (const auto clear :
         {&md::ArenaAttackEnemyRsp::clear_mybattlelinkdata, &md::ArenaAttackEnemyRsp::clear_enemyroleinfo,
          &md::ArenaAttackEnemyRsp::clear_myrolebaseinfo, &md::ArenaAttackEnemyRsp::clear_enemyrolebaseinfo}) {
        md::ArenaAttackEnemyRsp reply = full;
        (reply.*clear)();
        // Emptied before each reply; if it is still empty afterwards, the reply was turned down
        // before its winner was taken over.
        ArenaRoundMgr::winUid.clear();
        Receive(md::CMD_ARENA_ATTACK_ENEMY, reply);
        EXPECT_TRUE(ArenaRoundMgr::winUid.empty());
        ExpectIdle();
    }
}

TEST_F(LauncherTest, TheGuildBossIsFoughtAtTheLevelThatTheGuildNames) {
    // The veteran is a member of a seeded guild whose boss is open.
    ports::GuildBossLevelId.Bind([] { return 999; });
    // No boss row has this level, so the launch must stop with an error before any battle starts.
    driver.ExpectError("BOSS关卡ID错误999");
    Launcher::StartGuildBossBattle();
    driver.Advance(0.3f);
    ExpectIdle();

    ports::GuildBossLevelId.Bind([] { return Configs::ClanBoss().begin()->LevelID; });
    // The line about the attack is found only if it is logged, so logging is switched on before
    // the capture and the start.
    Log::SetLogSwitcher(true, true, true);
    const LogCapture log;
    Launcher::StartGuildBossBattle();
    WaitForBattle();
    EXPECT_EQ(BattleMain::curBattleMode, BattleMode::GuildBoss);
    // The attack before and after the boss's buff is logged.
    EXPECT_TRUE(std::ranges::any_of(log.all, [](const std::string& line) { return line.starts_with("原攻击力"); }));
}

TEST_F(LauncherTest, TheTotalDamageRateIsTakenBeforeTheConditionsAddToIt) {
    bool withRows = false;
    // Small enough to vanish next to 1: floats near 1 lie about 1e-7 apart, so 1e-8 + 1 is exactly
    // 1, and taking 1 away again leaves 0. Added after the two rows had cancelled out, it would
    // still be 1e-8.
    BattleContributors::totalDamageRate.Add(1, [](const BattleEntrant&) { return 1e-8f; });
    // Reads withRows by reference, so the same contributor gives no rows for the first record and
    // the cancelling pair for the second.
    BattleContributors::conditionRows.Add(ConditionSource::Mode, [&](const BattleEntrant&) {
        return withRows ? ConditionRows{{10057, 1}, {10057, -1}} : ConditionRows{};
    });
    SetUpRecord(BattleMode::Normal);
    EXPECT_EQ(Record().TotalDmgAddRate, 1e-8f);
    // Taken first, the small rate is lost in the larger sums that follow; taken after them, it would stay.
    withRows = true;
    SetUpRecord(BattleMode::Normal);
    EXPECT_EQ(Record().TotalDmgAddRate, 0.0f);
}

TEST_F(LauncherTest, SharesAreSummedAndRoundedToEven) {
    float crit = 0;
    BattleContributors::baseAttack.Add(1, [](const BattleEntrant&) { return 900.5f; });
    BattleContributors::attackRate.Add(1,
                                       [](const BattleEntrant& in) { return in.mode == BattleMode::Elite ? 0.5f : 0; });
    BattleContributors::commonAttribute.Add(1, [&](const BattleEntrant&, EChipSkillType kind, int index) {
        // Index 0 is the critical rate, which the loop below varies; the other index is the
        // critical damage, where 0.5 becomes the 50 points added to row 1003.
        if (kind == EChipSkillType::CritAndCrtiDamage) return index == 0 ? crit : 0.5f;
        return kind == EChipSkillType::DamageFloat ? 0.25f : 0;
    });
    const auto base = [](int row) { return Configs::BattleConfig().At(row).ParamInt; };
    // Asserted because the attack expected below is worked out from this row.
    ASSERT_EQ(base(1002), 100);
    // Slots at level 0 add nothing to the attack.
    for (int slot = 1; slot <= 6; ++slot) MapEntry(link.mutable_equipitemmap(), slot).mutable_value()->set_level(0);

    // 0.165f is 16.5000007 points: rounded up, not first cut to a float 16.5 and then to even.
    for (const auto& [share, points] : {std::pair{0.125f, 12}, {0.375f, 38}, {0.165f, 17}}) {
        crit = share;
        SetUpRecord(BattleMode::Elite);
        // 12.5 and 37.5 are exact halves and go to the even neighbour, 12 and 38.
        EXPECT_EQ(Record().criticalRate, base(1001) + points);
    }
    // Unrounded, (100 + 900.5) * 1.5 would be 1500.75.
    EXPECT_EQ(Record().attackVal, 1500);
    EXPECT_FLOAT_EQ(Record().criticalDmgeRatio, static_cast<float>(base(1003) + 50) / 100);
    EXPECT_FLOAT_EQ(Record().dmageWave.max, 1.25f);

    AddRows(Configs::MercenaryStarConfig(), {{.ID = 9, .InheritAttackValue = 0.3333f}});
    AddRows(Configs::MercenaryConfig(), {{.ID = 7, .SkillConfig = {{2, 104}, {1, 101, 404002}}}});
    md::UserMercenaryData& team = *link.mutable_mercenarydata();
    // Mercenary 8 is equipped but has no entry in the data map, so it is left out and the list
    // holds one. The quality of 9 leads mercenary 7 to the star row added above.
    for (const int id : {7, 8}) team.add_equipidlist(id);
    MapEntry(team.mutable_mercenarydatamap(), 7).mutable_value()->set_quality(9);
    SetUpRecord(BattleMode::Elite);
    ASSERT_EQ(BattleCharacterDataMgr::mercenaryDict.at(link.uid()).size(), 1u);
    const BattleCharacterData& mercenary = *BattleCharacterDataMgr::mercenaryDict.at(link.uid()).front();
    // 1500 * 0.3333 is 499.95, cut down and not rounded.
    EXPECT_EQ(mercenary.attackVal, 499);
    EXPECT_EQ(mercenary.weaponId, 404002);
    EXPECT_EQ(mercenary.initialSkills, std::vector{SkillID::BraveShoot});
}

TEST_F(LauncherTest, EachModeTakesItsOwnConditionsAndOpeningPicks) {
    constexpr int kDamage = 10057;
    constexpr int kExtraPick = 40004;
    BattleContributors::conditionRows.Add(
        ConditionSource::Guards, [](const BattleEntrant&) { return ConditionRows{{kDamage, 0.25f}, {kExtraPick}}; });
    BattleContributors::conditionRows.Add(ConditionSource::Fortress,
                                          [](const BattleEntrant&) { return ConditionRows{{kDamage, 0.5f}}; });
    // The card counts only towards the picks in Ruins, the last case.
    MapPut(link.mutable_ownsupermonthcard(), Configs::MONTH_CARD_RUIN, 1);
    BattleSceneData::curLevelNum = 999;

    // 0.75 is the 0.25 of Guards plus the 0.5 of Fortress. Bag takes the Fortress share alone, and
    // SLGPVP gets no opening pick although Guards offers one.
    const std::tuple<BattleMode, float, int> cases[] = {
        {BattleMode::Bag, 0.5f, 1},        {BattleMode::SLGPVP, 0.75f, 0},     {BattleMode::Challenge, 0.75f, 5},
        {BattleMode::GuildBoss, 0.75f, 1}, {BattleMode::HeroTrial, 0.75f, 10}, {BattleMode::Ruins, 0.75f, 12}};
    for (const auto& [mode, damage, picks] : cases) {
        SetUpRecord(mode);
        EXPECT_FLOAT_EQ(Record().TotalDmgAddRate, damage) << EnumName(mode);
        EXPECT_EQ(Record().roundStartRemainSelectBuffSKillNum, picks) << EnumName(mode);
    }
    EXPECT_FLOAT_EQ(Launcher::conditionAddsVals->at(kDamage).front()[1], 0.25f) << "the later source goes in front";
}

TEST_F(LauncherTest, ASavedBattleResumesWithItsRecord) {
    // Stays registered through the resume, so both launches work from the same shares and the
    // attack can be compared.
    BattleContributors::baseAttack.Add(1, [](const BattleEntrant&) { return 77.0f; });
    BattleContributors::conditionRows.Add(ConditionSource::Gun,
                                          [](const BattleEntrant&) { return ConditionRows{{10057, 0.25f}}; });
    Launcher::StartBattleLevel(3);
    WaitForBattle();
    const int attack = Record().attackVal;
    const auto save = std::make_shared<BattleSaveData>(BattleSave::Capture());
    // A save without a weapon must resume with the default one.
    save->weaponId = 0;
    drive::LeaveBattle(driver);

    // A copy, so that the mercenary added to it does not spoil the good save used afterwards.
    // Nothing backs id 7 here, so the resume throws, and it must leave nothing behind for the next
    // one.
    const auto broken = std::make_shared<BattleSaveData>(*save);
    broken->mercenaryIdList = {7};
    EXPECT_ANY_THROW(driver.Await(Launcher::StartBattleLevelFromSaveData(broken)));
    ExpectIdle();

    driver.Await(Launcher::StartBattleLevelFromSaveData(save));
    EXPECT_TRUE(BattleRound::isResumeRound);
    EXPECT_EQ(BattleSceneData::curLevelNum, 3);
    EXPECT_EQ(Record().attackVal, attack);
    EXPECT_EQ(Record().weaponId, kDefaultWeaponId);
    // The share and the bonus are each counted once: the resume builds the rate anew and does not
    // add to that of the battle left before.
    EXPECT_FLOAT_EQ(Record().TotalDmgAddRate, 0.25f + kVeteranDamageBonus);
}

}  // namespace
}  // namespace wk
