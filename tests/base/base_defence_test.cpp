#include <gmock/gmock.h>

#include "base/defence/deploy_manager.h"
#include "base/defence/zombie_production_facility_manager.h"
#include "base/defence/zombies_brracks_manager.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "base/talent_tree/talent_tree_manager.h"
#include "config/enums/base_build_type.h"
#include "config/enums/error_code.h"
#include "config/enums/item_type.h"
#include "config/tables/defend_team_level.h"
#include "config/tables/guide_mother.h"
#include "config/tables/guide_son.h"
#include "core/format.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/guide/guide_conditions.h"
#include "lobby/guide/guide_data.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/guide/guide_single_data.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "standin/features/base_defence.h"
#include "standin/features/home_base.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kBarracksPlot = 3, kCommandPlot = 5;
constexpr int kOre = ToInt(EItemType::Ore);
// Spare workers are an item the player holds: with none of them the base runs one job at a time.
constexpr int kWorkerItem = 10201120;
// Of these the warlord is the kind that stays locked until the barracks reach level 4, one above
// the level the fixture gives them.
constexpr int kMoss = 1, kRat = 2, kBeetle = 5, kWarlord = 6;
/// Workers for three jobs at once.
constexpr int kSpareWorkers = 2;
constexpr int kFirstTalent = 1001;

ZombiesBrracksMananger& Barracks() { return ZombiesBrracksMananger::Instance(); }
// A reference into the manager's own data. Tests keep waves from it across requests and see the
// answers arrive in the same objects.
DeployData& Waves() { return DeployManager::Instance().GetDeployData(); }

/// One wave's reply with the given slots as {slot, monster, count}.
md::CommandPostWaveData WaveReply(int level, std::vector<std::array<int, 3>> slots) {
    md::CommandPostWaveData wave;
    wave.set_level(level);
    for (const auto& [id, monster, count] : slots) {
        auto& entry = *wave.add_commandpostslotdatamap();
        entry.set_key(id);
        entry.mutable_value()->set_slotid(id);
        entry.mutable_value()->set_monsterid(monster);
        entry.mutable_value()->set_selectnum(count);
    }
    return wave;
}

TEST(BarracksKinds, ComeInTheOrderOfTheirCategoriesFirstKindAndKnowTheirTraitsByLevel) {
    ZombiesBrracksData data;
    data.Init();
    const auto& all = data.GetAllZombieTestSubjectDataList();
    ASSERT_EQ(all.size(), Configs::PvpMonsterConfig().Count());
    EXPECT_THAT(data.Categories(), testing::ElementsAre(ZombieTestSubjectType::Soldier, ZombieTestSubjectType::Elite,
                                                        ZombieTestSubjectType::Leader));
    EXPECT_EQ(data.GetZombieTestSubjectDataList(ZombieTestSubjectType::None), nullptr);
    // Building again re-reads the rows without listing a kind twice.
    data.Init();
    EXPECT_EQ(data.GetAllZombieTestSubjectDataList().size(), all.size());

    auto& moss = *data.GetZombieTestSubjectData(kMoss);
    md::MonsterData info;
    info.set_monsterid(kMoss);
    info.set_monsterlevel(5);
    info.set_isunlock(true);
    // At level 5 the first trait is open and the second, which belongs to level 6, is still
    // closed. The lookup below goes by a trait's own level, so 4 finds nothing.
    data.UpdateSingleSubjectDataWithSrv(info);
    const auto& traits = *moss.GetTestSubjectEntyDatas();
    ASSERT_EQ(traits.size(), 2u);
    EXPECT_TRUE(traits[0].IsUnLock());
    EXPECT_FALSE(traits[1].IsUnLock());
    EXPECT_EQ(moss.GetTestSubjectEntyDataByLevel(6), &traits[1]);
    EXPECT_EQ(moss.GetTestSubjectEntyDataByLevel(4), nullptr);
    EXPECT_EQ(moss.GetMonsterNameWithLevel(true), MonsterConfigHelper::GetMonsterNameByPvpMonsterID(kMoss) + "Lv.5");
    // An id without a row gives an empty name, not an error.
    EXPECT_EQ(MonsterConfigHelper::GetMonsterNameByPvpMonsterID(999), "");
}

TEST(BarracksKinds, FitIntoDeployPointsByTheirCostAndAnswerMinusOneWhenFree) {
    // With no kind loaded there is no cost to divide by, and -1 says that the points set no limit.
    ZombieTestSubjectData free;
    EXPECT_EQ(free.GetCanDeployMaxCount(25, 0), -1);
    ZombieTestSubjectData warlord;
    warlord.UpdateDataWithPVPMonsterID(kWarlord);
    const int cost = warlord.GetDeployCost();
    ASSERT_GT(cost, 1);
    // These are the most points that still pay for three only. With a cost of 5 it is 19 points,
    // and 19 / 5 rounds down to 3. A cost of 1 would leave no remainder to round, which is why it
    // is ruled out above.
    EXPECT_EQ(warlord.GetCanDeployMaxCount(cost * 3 + cost - 1, 0), 3);
}

TEST(BarracksLevels, CutTheCostOfRaisingBySummingTheirCutsAndNameTheKindTheyUnlock) {
    ZombiesBrracksData data;
    data.Init();
    // Levels 3 and 6 each cut 5 percent.
    EXPECT_FLOAT_EQ(ZombiesBrracksData::GetCurLevelTotalConsumeReduceRate(2), 0);
    // Level 5 has passed the cut at 3 alone, while level 10 has passed both: 5 + 5 = 10.
    EXPECT_FLOAT_EQ(ZombiesBrracksData::GetCurLevelTotalConsumeReduceRate(5), 5);
    EXPECT_FLOAT_EQ(ZombiesBrracksData::GetCurLevelTotalConsumeReduceRate(10), 10);
    // The text tells what this one level adds, not the sum so far, so level 4 has none.
    EXPECT_EQ(data.GetConsumeStrByLevel(3), "减少作战单位养成消耗<color=#DFCC27>5%</color>");
    EXPECT_EQ(data.GetConsumeStrByLevel(4), "");
    EXPECT_FALSE(data.IsRewardBeZombieByLevel(3));
    // Asserted because the next line uses the kind without a null check; a level that unlocks
    // nothing gives null, as 11 does.
    ASSERT_TRUE(data.IsRewardBeZombieByLevel(4));
    EXPECT_EQ(data.GetUnlockedZombieTestSubjectDataByLevel(4)->MonsterId(), kWarlord);
    EXPECT_EQ(data.GetUnlockedZombieTestSubjectDataByLevel(11), nullptr);
    EXPECT_EQ(PercentText(2.5f), "2.5");
}

TEST(DefenceWaves, AReplyEmptiesTheSlotsItLeavesOutAndKnowsWhichSlotHoldsAKind) {
    DeployWaveData wave(1);
    wave.UpdateInfoWithSrvMsg(WaveReply(2, {{1, kMoss, 4}, {3, kMoss, 7}}));
    // The moss stands in two slots, and the answer is the 4 of the first, not the sum of 11.
    EXPECT_EQ(wave.GetDeployMonsterNum(kMoss), 4);
    EXPECT_TRUE(wave.IsHadDeployMonster(kMoss));
    // A reply is the wave's whole state and not a change to it: slots 1 and 3 are missing here, so
    // they are emptied.
    wave.UpdateInfoWithSrvMsg(WaveReply(2, {{2, kRat, 3}}));
    EXPECT_TRUE(wave.GetSlot(1)->IsEmpty());
    EXPECT_TRUE(wave.GetSlot(3)->IsEmpty());
    EXPECT_EQ(wave.GetDeployMonsterNum(kRat), 3);
    EXPECT_FALSE(wave.IsHadDeployMonster(kMoss));
    // A slot id past the three is kept aside and counted nowhere.
    wave.UpdateInfoWithSrvMsg(WaveReply(2, {{7, kMoss, 9}}));
    EXPECT_NE(wave.GetSlot(7), nullptr);
    EXPECT_FALSE(wave.IsDeployMonster());
    // The list still has its three slots, although the lookup by id finds the seventh.
    EXPECT_EQ(wave.GetDeploySlotDatas().size(), 3u);
}

/// The veteran's base with a standing barracks and command centre at the given levels.
class BaseDefenceTest : public ClientTest {
protected:
    // Fresh states replace whatever base and defence the veteran came with, so the levels given to
    // Stand are what counts. With no spare workers there is one worker, which the refusal of a
    // second wave's upgrade needs, and the ore is ample for the level-ups.
    void SetUp() override {
        EnterLobby([](standin::Player& player) {
            player.State<standin::HomeBaseState>() = {};
            player.State<standin::BaseDefenceState>() = {};
            player.Item(kWorkerItem).set_num(0);
            player.Item(kOre).set_num(100000);
        });
        Stand(3, 6);
    }

    // Writes the levels on the server and then has the client fetch its buildings, with 0.2
    // seconds for the answer. Tests call it again to raise a building, or merely to make the
    // client see their own edits of the plots.
    void Stand(int barracks, int commandCentre) {
        Server().EditPlayer([&](standin::Player& player) {
            auto& plots = standin::home_base::Of(player).plots;
            plots[kBarracksPlot].level = barracks;
            plots[kCommandPlot].level = commandCentre;
            for (const int plot : {kBarracksPlot, kCommandPlot}) plots[plot].state = md::CITY_BUILD_STATE_BUILD;
        });
        MainHomeBasePanelManager::Instance().GetAllBuildData();
        driver.Advance(0.2f);
    }
    // Moves the server's clock and settles the jobs that have ended by then. The client's idea of
    // server time is not set here; a test that needs a countdown to run out sets it as well.
    void Pass(int64_t seconds) {
        Server().GetClock().Advance(seconds);
        Server().EditPlayer([](standin::Player& player) { standin::home_base::Settle(player); });
        driver.Advance(0.3f);
    }
    // The wave comes first here but last in the request.
    bool Deploy(int wave, int slot, int monster, int count) {
        return driver.Await(DeployManager::Instance().ReqSetCommandPostSlotMonster(slot, monster, count, wave));
    }
    bool UpgradeWave(int wave) {
        // Empty means that no answer has come yet, which must not be taken for a refusal.
        std::optional<bool> outcome;
        DeployManager::Instance().ReqUpgradeCommandPostWave(wave, {this, [&](bool done) { outcome = done; }});
        driver.WaitUntil("the wave's upgrade", [&] { return outcome.has_value(); });
        return *outcome;
    }
    // Reads the server's own count, so that a test sees what was really charged and not what the
    // client believes.
    int ServerOre() {
        int ore = 0;
        Server().EditPlayer([&](standin::Player& player) { ore = player.Count(kOre); });
        return ore;
    }
};

TEST_F(BaseDefenceTest, WavesOpenWithTheCommandCentreAndHoldTheirKindsWithinTheControlPower) {
    // The waves' levels and control power come with this answer, so it has to precede the checks
    // on them.
    ASSERT_TRUE(driver.Await(DeployManager::Instance().ReqGetCommandPostBuild()));
    // The list holds locked waves too: all four are there while two are open.
    ASSERT_EQ(Waves().GetWaveDataList().size(), 4u);
    // Level 6 keeps the two waves that level 4 opened.
    EXPECT_TRUE(Waves().IsUnlockTargetWaveIndex(2));
    EXPECT_FALSE(Waves().IsUnlockTargetWaveIndex(3));
    EXPECT_EQ(Waves().GetUnlockTargetWaveIndexTipsStr(3), "第3波防守在指挥中心7级开放");
    EXPECT_EQ(Waves().GetWaveDataByIndex(5), nullptr);

    auto& wave = *Waves().GetWaveDataByIndex(1);
    const int budget = wave.GetCurWaveEnergyMaxCost();
    EXPECT_TRUE(Deploy(1, 1, kMoss, 4));
    // Four moss use four points, so a moss costs one. The counts in the tests below lean on that.
    EXPECT_EQ(wave.HadUseCostNum(), 4);
    EXPECT_TRUE(Waves().IsDeployed());
    // The same kind placed in another slot moves there.
    EXPECT_TRUE(Deploy(1, 2, kMoss, 5));
    EXPECT_TRUE(wave.GetSlot(1)->IsEmpty());
    EXPECT_EQ(wave.GetDeployMonsterNum(kMoss), 5);
    // The text shows what is left and not what is spent: with a budget of 20 it would read 15/20.
    EXPECT_EQ(wave.GetCurWaveEnergyCostStrWithMax(), std::to_string(budget - 5) + "/" + std::to_string(budget));

    struct Refused {
        int wave, slot, monster, count;
        const char* why;
    };
    // In turn: more than the power left after the five moss, a negative count, a wave that is
    // locked at centre level 6, and a kind that barracks of level 3 have not unlocked.
    const Refused refused[] = {{1, 3, kBeetle, budget}, {1, 3, kRat, -2}, {3, 1, kRat, 1}, {1, 3, kWarlord, 1}};
    for (const auto& r : refused) {
        driver.ExpectError("");
        EXPECT_FALSE(Deploy(r.wave, r.slot, r.monster, r.count)) << r.monster << "x" << r.count;
    }
    // None of the refusals may leave a trace: the five moss are still all that is counted.
    EXPECT_EQ(wave.HadUseCostNum(), 5);
    // A count of 0 empties the slot.
    EXPECT_TRUE(Deploy(1, 2, kMoss, 0));
    EXPECT_FALSE(Waves().IsDeployed());
}

TEST_F(BaseDefenceTest, ARefillKeepsTheWavesKindsAndSpendsTheControlPowerInTurn) {
    ASSERT_TRUE(driver.Await(DeployManager::Instance().ReqGetCommandPostBuild()));
    // One rat in the middle slot shows that the refill keeps a chosen kind in its place while it
    // fills the slots around it.
    ASSERT_TRUE(Deploy(2, 2, kRat, 1));
    ASSERT_TRUE(driver.Await(DeployManager::Instance().ReqSetCommandPostMonsterCount(2)));
    const auto& wave = *Waves().GetWaveDataByIndex(2);
    EXPECT_EQ(wave.GetSlot(2)->MonsterId(), kRat);
    // The cost is added up from the slots and compared with the wave's own figure, so the two
    // cannot drift apart.
    int used = 0;
    for (const auto& slot : wave.GetDeploySlotDatas()) {
        EXPECT_FALSE(slot->IsEmpty());
        used += slot->SelectNum() * slot->GetMonsterData()->GetDeployCost();
    }
    EXPECT_EQ(used, wave.HadUseCostNum());
    // Spending in turn may leave one point over, but never more than that and never a debt.
    EXPECT_LE(wave.CanUseCostNum(), 1);
    EXPECT_GE(wave.CanUseCostNum(), 0);
    driver.ExpectError("");
    // The third wave is locked at this centre level, so its refill is refused.
    EXPECT_FALSE(driver.Await(DeployManager::Instance().ReqSetCommandPostMonsterCount(3)));
}

TEST_F(BaseDefenceTest, AWaveLevelsUpOnAWorkerAndASpeedUpEndsIt) {
    ASSERT_TRUE(driver.Await(DeployManager::Instance().ReqGetCommandPostBuild()));
    auto& wave = *Waves().GetWaveDataByIndex(1);
    const int ore = ServerOre();
    // The argument is the level to reach. The price of a kind's level-up is asked with the level
    // it has now.
    const auto cost = wave.GetUpgradeComsume(2);
    ASSERT_TRUE(cost && !cost->empty());
    ASSERT_TRUE(UpgradeWave(1));
    EXPECT_EQ(ServerOre(), ore - (*cost)[0].count);
    // The cost is taken at the start, but the level rises only when the job ends.
    EXPECT_EQ(wave.Level(), 1);
    EXPECT_TRUE(wave.IsUpgrading());

    // The only worker is busy now: the second wave is refused and the queue window asked for.
    int busy = 0;
    // The same delegate is needed to remove the handler again, and it has to be removed before the
    // test ends because it refers to a local.
    const Delegate<> count{this, [&] { ++busy; }};
    EventDispatcher::Add(kErrorMaxBuildQueue, count);
    driver.ExpectError("");
    EXPECT_FALSE(UpgradeWave(2));
    EventDispatcher::Remove(kErrorMaxBuildQueue, count);
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(Waves().GetWaveDataByIndex(2)->Level(), 1);

    // The queue is a list of its own and must be fetched before the running job shows up in it.
    MainHomeBasePanelManager::Instance().GetQuickBuildList();
    driver.Advance(0.2f);
    const auto& jobs = MainHomeBasePanelManager::Instance().data.GetHandleIngList();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].GetHandleType(), md::SPEED_TYPE_WAVE_UPGRADE);

    QuickBuildParam speedUp;
    speedUp.SpeedType = md::SPEED_TYPE_WAVE_UPGRADE;
    // A wave's job is named by the command centre's plot and the wave's index; a kind's job takes
    // the monster id alone.
    speedUp.Params = {kCommandPlot, 1};
    MainHomeBasePanelManager::Instance().QuickBuild(speedUp);
    driver.Advance(0.2f);
    // The speed-up is carried out on the server; this new read brings the level to the client,
    // into the same wave object.
    ASSERT_TRUE(driver.Await(DeployManager::Instance().ReqGetCommandPostBuild()));
    EXPECT_EQ(wave.Level(), 2);
    EXPECT_FALSE(wave.IsUpgrading());
}

TEST_F(BaseDefenceTest, TheWaveUpgradeWindowAsksAgainWhenItsCountdownEnds) {
    ASSERT_TRUE(driver.Await(DeployManager::Instance().ReqGetCommandPostBuild()));
    ASSERT_TRUE(UpgradeWave(1));
    DeployWavePtr wave;
    // The window takes the shared pointer, while the lookup by index gives a plain one, so the
    // list is searched.
    for (const auto& each : Waves().GetWaveDataList())
        if (each->WaveIndex() == 1) wave = each;
    driver.Open(WindowModel::DeployWaveUpgradeView, {wave});
    driver.Advance(0.5f);
    EXPECT_EQ(driver.TextOf("curLevelLabel"), "1级");
    EXPECT_TRUE(driver.Find("accelerateBtn"));
    // The server finishes the level-up; the window sees it once its countdown has run out, asking at each tick
    // until the answer, which comes two seconds late.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_COMMAND_POST_BUILD, .seconds = 2});
    const int asked = Server().TimesHandled(md::CMD_GET_COMMAND_POST_BUILD);
    // One second past the end, so that the countdown has surely run out: with 60 seconds to go,
    // both clocks move by 61.
    const int64_t left = wave->UpgradeEndTime() - ServerManager::ServerTime() + 1;
    Server().GetClock().Advance(left);
    ServerManager::SetServerTime(ServerManager::ServerTime() + left);  // as the next heartbeat would
    driver.Advance(1.5f);
    // Two requests within 1.5 seconds, before the first answer can come, show that the window
    // repeats its question at each tick.
    EXPECT_GE(Server().TimesHandled(md::CMD_GET_COMMAND_POST_BUILD) - asked, 2);
    driver.Advance(2);
    EXPECT_EQ(driver.TextOf("curLevelLabel"), "2级");
    // An end time of 0 means that no upgrade is running, and with it the asking stops, as the
    // equal counts below show.
    EXPECT_EQ(wave->UpgradeEndTime(), 0);
    const int answered = Server().TimesHandled(md::CMD_GET_COMMAND_POST_BUILD);
    driver.Advance(2);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_COMMAND_POST_BUILD), answered);
}

TEST_F(BaseDefenceTest, TheWaveUpgradeSendsNothingBeforeItsReadShowedTheCost) {
    ASSERT_TRUE(driver.Await(DeployManager::Instance().ReqGetCommandPostBuild()));
    // With no ore a tap that knows the cost must lead to the item's sources, which tells it from a
    // tap that was ignored. The client fetches its items next, or it would still count the old
    // ore.
    Server().EditPlayer([](standin::Player& player) { player.Item(kOre).set_num(0); });
    LobbyPlayerDataManager::Instance().GetItemListReq(true);
    driver.Advance(0.2f);
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_COMMAND_POST_BUILD, .seconds = 2});
    driver.Open(WindowModel::DeployWaveUpgradeView, {Waves().GetWaveDataList().front()});
    driver.Advance(0.3f);
    // This tap falls into the two seconds before the window's read is answered, so it must send
    // nothing, nor may it be sent later once the cost is known.
    driver.Tap("content/levelBtn");
    driver.Advance(2.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPGRADE_COMMAND_POST_WAVE), 0);
    driver.Tap("content/levelBtn");
    driver.WaitFor(WindowModel::CommonSourceView);
}

TEST_F(BaseDefenceTest, TheWaveUpgradeShownAgainWaitsForItsNewRead) {
    ASSERT_TRUE(driver.Await(DeployManager::Instance().ReqGetCommandPostBuild()));
    driver.Open(WindowModel::DeployWaveUpgradeView, {Waves().GetWaveDataList().front()});
    driver.Advance(0.5f);
    const auto window = UIManager::GetWindow(WindowModel::DeployWaveUpgradeView);
    ASSERT_TRUE(window);
    // Hides the window and shows it again without closing it, so its labels and its last known
    // cost survive.
    window->HandleUpdateActive(false);
    driver.Advance(0.1f);
    // Shown again, it reads anew; the cost on screen is the last show's until that read comes.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_COMMAND_POST_BUILD, .seconds = 2});
    window->HandleUpdateActive(true);
    driver.Advance(0.3f);
    // The old cost is affordable and still on screen, yet the tap is ignored until the new read is
    // in. The second tap comes after that and sends the one upgrade.
    driver.Tap("content/levelBtn");
    driver.Advance(2.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPGRADE_COMMAND_POST_WAVE), 0);
    driver.Tap("content/levelBtn");
    driver.WaitUntil("the upgrade", [&] { return Server().TimesHandled(md::CMD_UPGRADE_COMMAND_POST_WAVE) == 1; });
}

TEST_F(BaseDefenceTest, AShortFirstCostLeadsToTheItemsSourcesInsteadOfAsking) {
    // One ore is less than the first level-up costs.
    Server().EditPlayer([](standin::Player& player) { player.Item(kOre).set_num(1); });
    ASSERT_TRUE(driver.Await(Barracks().ReqGetAllMonsterInfo()));
    driver.Open(WindowModel::ZombiesDetailView, {Barracks().GetZombiesBrracksData().FindZombieTestSubject(kMoss)});
    driver.Advance(0.3f);
    driver.Tap("levelUpContent/levelBtn");
    driver.WaitFor(WindowModel::CommonSourceView);
    // A kind can be sped up only while it levels up, so this shows that none was started.
    EXPECT_FALSE(Barracks().GetZombieTestSubjectData(kMoss)->IsCanAccelerate());
}

TEST_F(BaseDefenceTest, TheDetailWindowAsksEachSecondPastALevelUpsEndUntilTheBarracksAnswer) {
    ASSERT_TRUE(driver.Await(Barracks().ReqGetMonsterBuildInfo()));
    auto& moss = *Barracks().GetZombieTestSubjectData(kMoss);
    std::optional<bool> outcome;
    // The level-up is started before the window opens, so the window has to find the running job
    // in the kind's data.
    Barracks().ReqUpgradeMonster(kMoss, {this, [&](bool done) { outcome = done; }});
    driver.WaitUntil("the level-up", [&] { return outcome.has_value(); });
    driver.Open(WindowModel::ZombiesDetailView, {Barracks().GetZombiesBrracksData().FindZombieTestSubject(kMoss)});
    driver.Advance(0.3f);
    ASSERT_TRUE(driver.Find("levelUpContent/accelerateBtn"));

    // The barracks answer three seconds late; the window asks again at each tick meanwhile.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_MONSTER_BUILD, .seconds = 3});
    const int asked = Server().TimesHandled(md::CMD_GET_MONSTER_BUILD);
    const int64_t left = moss.LevelUpEndTime() - ServerManager::ServerTime() + 1;
    Pass(left);
    ServerManager::SetServerTime(ServerManager::ServerTime() + left);
    driver.Advance(2.5f);
    // Three questions within 2.5 seconds, while the first answer takes three, mean that the window
    // does not wait for one before it asks again.
    EXPECT_GE(Server().TimesHandled(md::CMD_GET_MONSTER_BUILD) - asked, 3);

    // Answered, the window shows the new level and asks no more.
    driver.Advance(3);
    EXPECT_FALSE(moss.IsCanAccelerate());
    EXPECT_TRUE(driver.Find("levelUpContent/levelBtn"));
    const int answered = Server().TimesHandled(md::CMD_GET_MONSTER_BUILD);
    driver.Advance(2);
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_MONSTER_BUILD), answered);
}

TEST_F(BaseDefenceTest, TheCategoriesOpenOnAKindAndATraitTellsWhatItDoes) {
    ASSERT_TRUE(driver.Await(Barracks().ReqGetAllMonsterInfo()));
    driver.Open(WindowModel::ZombiesCategorizeView,
                {Barracks().GetZombiesBrracksData().FindZombieTestSubject(kWarlord)});
    driver.Advance(0.5f);
    // A locked elite: its category is chosen and it offers no level-up.
    EXPECT_TRUE(driver.Find("eliteBtn/selectBg"));
    EXPECT_EQ(driver.TextOf("zombieNameAndLevel"),
              MonsterConfigHelper::GetMonsterNameByPvpMonsterID(kWarlord) + "Lv.0");
    EXPECT_TRUE(driver.Find("lockTip"));
    // A locked kind has its traits all the same, so the player can read what they do before it is
    // unlocked.
    const auto& trait = Barracks().GetZombieTestSubjectData(kWarlord)->GetTestSubjectEntyDatas()->front();
    driver.Tap("ZombieEntryItem/entryIcon");
    driver.WaitFor(WindowModel::PropDescTipView);
    EXPECT_TRUE(driver.Shows(trait.GetEntryName()));
}

TEST_F(BaseDefenceTest, TheCategoriesOpenNoLevelUpBeforeTheirKindsCame) {
    ASSERT_TRUE(driver.Await(Barracks().ReqGetAllMonsterInfo()));
    // The barracks were read once already; the delay holds back the read that the window makes for
    // itself. Until it arrives the level button must not open the detail window.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_ALL_MONSTER_DATA, .seconds = 3});
    driver.Open(WindowModel::ZombiesCategorizeView,
                {Barracks().GetZombiesBrracksData().FindZombieTestSubject(kWarlord)});
    driver.Advance(0.5f);
    driver.Tap("content/top/levelBtn");
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ZombiesDetailView));
    driver.Advance(3);
    EXPECT_TRUE(driver.Find("lockTip"));
}

TEST_F(BaseDefenceTest, AMonsterCellsCountdownFollowsTheKindsEndWithoutARefill) {
    ASSERT_TRUE(driver.Await(Barracks().ReqGetMonsterBuildInfo()));
    std::optional<bool> outcome;
    Barracks().ReqUpgradeMonster(kMoss, {this, [&](bool done) { outcome = done; }});
    driver.WaitUntil("the level-up", [&] { return outcome.has_value(); });
    driver.Open(WindowModel::ZombiesCategorizeView);
    driver.Advance(0.5f);
    const std::string label = "ZombieCategorizeItem/timeContent/endTimeText";
    ASSERT_TRUE(driver.Find(label));

    // A speed-up moves the kind's end; the cell's next tick shows it.
    auto& moss = *Barracks().GetZombieTestSubjectData(kMoss);
    // The new end is put straight into the kind's data, without the server and without telling the
    // window, so only the cell's own tick can pick it up.
    md::MonsterData sped;
    sped.set_monsterid(kMoss);
    sped.set_monsterlevel(moss.Level());
    sped.set_isunlock(true);
    sped.set_monsterendtime(ServerManager::ServerTime() + 100);
    moss.UpdateWithSrvInfo(sped);
    // Just over a second lets one tick pass; the 100 seconds then read as 00:01:40.
    driver.Advance(1.1f);
    EXPECT_EQ(driver.TextOf(label), "00:01:40");
}

TEST_F(BaseDefenceTest, AKindLevelsUpAtTheBarracksCutPriceAndOnlyOnceUnlocked) {
    ASSERT_TRUE(driver.Await(Barracks().ReqGetMonsterBuildInfo()));
    auto& moss = *Barracks().GetZombieTestSubjectData(kMoss);
    ASSERT_TRUE(moss.IsUnLock());
    EXPECT_FALSE(Barracks().GetZombieTestSubjectData(kWarlord)->IsUnLock());
    // This is the share still to be paid: barracks of level 3 cut 5 percent, and 100 - 5 = 95.
    EXPECT_FLOAT_EQ(Barracks().GetDataDisCouteRate(), 95);
    // A row's id is the kind times 1000 plus the level to reach, so 1002 holds the step from level
    // 1 to level 2.
    const int full = Configs::PvpMonsterLevel().At(kMoss * 1000 + 2).LevelUpConsume[0][1];
    // A broken price is rounded up: a full price of 50 would be 47.5 after the cut, and 48 is
    // charged.
    const int cut = static_cast<int>(std::ceil(0.95f * full));
    ASSERT_EQ(moss.GetConsumePropList(1)->at(0).count, cut);

    const int ore = ServerOre();
    std::optional<bool> outcome;
    Barracks().ReqUpgradeMonster(kMoss, {this, [&](bool done) { outcome = done; }});
    driver.WaitUntil("the level-up", [&] { return outcome.has_value(); });
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(ServerOre(), ore - cut);
    EXPECT_TRUE(moss.IsCanAccelerate());
    EXPECT_EQ(MainHomeBasePanelManager::GetMonsterName(kMoss),
              MonsterConfigHelper::GetMonsterNameByPvpMonsterID(kMoss));

    // Without the reset the wait below would end at once on the first level-up's answer.
    outcome.reset();
    driver.ExpectError("");
    Barracks().ReqUpgradeMonster(kWarlord, {this, [&](bool done) { outcome = done; }});
    driver.WaitUntil("the refusal", [&] { return outcome.has_value(); });
    EXPECT_FALSE(*outcome);

    // One second more than the level-up takes, so that the server settles it; the fetch that
    // follows brings level 2 to the client.
    Pass(moss.GetConsumeTimeByLevel() + 1);
    ASSERT_TRUE(driver.Await(Barracks().ReqGetAllMonsterInfo()));
    EXPECT_EQ(moss.Level(), 2);
    EXPECT_FALSE(moss.IsCanAccelerate());

    // The next level-up is on the worker queue under the kind's name, and diamonds finish it.
    outcome.reset();
    Barracks().ReqUpgradeMonster(kMoss, {this, [&](bool done) { outcome = done; }});
    driver.WaitUntil("the second level-up", [&] { return outcome.has_value(); });
    MainHomeBasePanelManager::Instance().GetQuickBuildList();
    driver.Advance(0.2f);
    const auto& jobs = MainHomeBasePanelManager::Instance().data.GetHandleIngList();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].GetHandleType(), md::SPEED_TYPE_RAISING_MONSTER);
    EXPECT_THAT(jobs[0].GetTitle(), testing::HasSubstr(MonsterConfigHelper::GetMonsterNameByPvpMonsterID(kMoss)));
    QuickBuildParam speedUp;
    speedUp.SpeedType = md::SPEED_TYPE_RAISING_MONSTER;
    // The job ends on the server at once, so level 3 is there with the next fetch and no time has
    // to pass.
    speedUp.Params = {kMoss};
    MainHomeBasePanelManager::Instance().QuickBuild(speedUp);
    driver.Advance(0.2f);
    ASSERT_TRUE(driver.Await(Barracks().ReqGetAllMonsterInfo()));
    EXPECT_EQ(moss.Level(), 3);
}

TEST_F(BaseDefenceTest, TheDefenceGuidesFollowTheTroopsDeployedAsTheServerHasThem) {
    using enum EParentGuideID;
    // A guide's condition may have to ask the server, so it is awaited and not just called.
    const auto due = [this](EParentGuideID guide) { return driver.Await(IsMeetTheCustomConditions(guide)); };
    Server().EditPlayer([](standin::Player& player) {
        standin::home_base::Of(player).plots[1] = {
            .buildId = ToId(BaseBuildTypeEnum::Base), .state = md::CITY_BUILD_STATE_BUILD, .level = 3};
    });
    // The levels are unchanged; the call is there to make the client fetch the plot set above.
    Stand(3, 6);
    EXPECT_TRUE(due(SLG_1100));
    EXPECT_FALSE(due(SLG_1110));
    // Deployed behind the client's back: the guide asks again and sees it.
    Server().EditPlayer(
        [](standin::Player& player) { standin::base_defence::Of(player).waves[1].slots[1] = {kMoss, 3}; });
    // The two guides take turns: the first is due while no troops are deployed, the second once
    // there are some.
    EXPECT_FALSE(due(SLG_1100));
    EXPECT_TRUE(due(SLG_1110));
    EXPECT_TRUE(due(SLG_1114));
    EXPECT_FALSE(due(SLG_1115));
    EXPECT_FALSE(due(SLG_1130));
    // With a card factory standing and no card made yet, the factory's guide is due instead.
    Server().EditPlayer([](standin::Player& player) {
        standin::home_base::Of(player).plots[12] = {
            .buildId = ToId(BaseBuildTypeEnum::SlgEnergyFactory), .state = md::CITY_BUILD_STATE_BUILD, .level = 1};
    });
    Stand(3, 6);
    // The factory is looked at once the waves are known, so they are asked for all the same.
    const int asked = Server().TimesHandled(md::CMD_GET_COMMAND_POST_BUILD);
    EXPECT_FALSE(due(SLG_1114));
    // Exactly one more read of the waves shows that they were asked for even though the factory
    // then decided against the guide.
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_COMMAND_POST_BUILD), asked + 1);
    EXPECT_TRUE(due(SLG_1115));
    // Any state but ruins counts as standing.
    EXPECT_TRUE(due(SLG_1030));
    // State 0 keeps the guide due; the damaged state set further down is the one that ends it.
    Server().EditPlayer([](standin::Player& player) { standin::home_base::Of(player).plots[1].state = 0; });
    Stand(3, 6);
    EXPECT_TRUE(due(SLG_1030));
    Server().EditPlayer(
        [](standin::Player& player) { standin::home_base::Of(player).plots[1].state = md::CITY_BUILD_STATE_DAMAGE; });
    Stand(3, 6);
    EXPECT_FALSE(due(SLG_1030));
}

TEST_F(BaseDefenceTest, TheSlotEditorCountsTheKindsOwnPowerAsFreeAndNeverOffersANegativeCount) {
    ASSERT_TRUE(driver.Await(DeployManager::Instance().ReqGetCommandPostBuild()));
    ASSERT_TRUE(driver.Await(Barracks().ReqGetAllMonsterInfo()));
    auto& wave = *Waves().GetWaveDataByIndex(1);
    const int budget = wave.GetCurWaveEnergyMaxCost();
    // At one point each, as many moss as the budget has points spend the whole wave.
    ASSERT_TRUE(Deploy(1, 1, kMoss, budget));
    DeployWavePtr shared;
    for (const auto& each : Waves().GetWaveDataList())
        if (each->WaveIndex() == 1) shared = each;
    const auto open = [&](int slot) {
        // Slots are numbered from 1 and the list from 0, so slot 1 is the entry at index 0.
        driver.Open(WindowModel::MyDefendDeployView, {shared, shared->GetDeploySlotDatas()[slot - 1]});
        driver.Advance(0.3f);
    };
    // The slot holding the whole budget offers it all again.
    open(1);
    // The moss already in the wave would be replaced, so its points count as free: 0 left plus its
    // own share makes the whole budget again.
    EXPECT_EQ(driver.TextOf("operationNumLabel"), Format("请选择数量：{0}/{0}", budget));
    UIManager::CloseWindow(WindowModel::MyDefendDeployView);
    driver.Advance(0.2f);
    // An empty slot of a spent wave picks the first soldier, which the moss already is: the same power counts as
    // free. A kind the wave lacks has none left, and the count stays at 0.
    open(2);
    // The cell goes by the id of the monster the kind links to, not by the kind's own id.
    driver.Tap("ZombieCategorizeItem/" + std::to_string(Barracks().GetZombieTestSubjectData(kRat)->LinkMonsterId()));
    driver.Advance(0.2f);
    EXPECT_EQ(driver.TextOf("operationNumLabel"), "请选择数量：0/0");
}

TEST_F(BaseDefenceTest, AnEmptySlotOfASpentWaveSaysSoInsteadOfOpening) {
    ASSERT_TRUE(driver.Await(DeployManager::Instance().ReqGetCommandPostBuild()));
    // The second slot takes all the control power, which leaves the first one empty with nothing
    // to spend on it.
    ASSERT_TRUE(Deploy(1, 2, kMoss, Waves().GetWaveDataByIndex(1)->GetCurWaveEnergyMaxCost()));
    driver.Open(WindowModel::DeployMainView, {PanelModel::DeployDetailPanel});
    driver.WaitFor(PanelModel::DeployDetailPanel);
    driver.Advance(0.5f);
    // The first slot is empty; the second holds the moss, whose figure only a filled slot shows.
    driver.Tap("DeploySlotItem");
    driver.WaitForText("控制力已用完，无法上阵更多作战单位");
    EXPECT_FALSE(driver.IsOpen(WindowModel::MyDefendDeployView));
    driver.Tap("DeploySlotItem/ZombieCategorizeItem");
    driver.WaitFor(WindowModel::MyDefendDeployView);
    UIManager::CloseWindow(WindowModel::MyDefendDeployView);
    driver.Tap("waveInfoBtn");
    driver.WaitForText("防守说明");
}

TEST_F(BaseDefenceTest, TheSlotsStayPutUnderASidewaysDrag) {
    driver.Open(WindowModel::DeployMainView, {PanelModel::DeployDetailPanel});
    driver.WaitFor(PanelModel::DeployDetailPanel);
    driver.Advance(0.5f);
    int moves = 0;
    // The list reports each change of its scroll position here, so no call at all means that the
    // drag did not move it.
    driver.Find("slotList")->GetComponent<ScrollRect>()->onValueChanged.Add([&](Vec2) { ++moves; });
    driver.Drag("slotList", {-300, 0});
    EXPECT_EQ(moves, 0);
}

TEST_F(BaseDefenceTest, ARefillThatEndsAfterTheWindowClosedStillRefreshesTheBarracksAndSaysSo) {
    ASSERT_TRUE(driver.Await(DeployManager::Instance().ReqGetCommandPostBuild()));
    ASSERT_TRUE(Deploy(1, 1, kMoss, 1));
    driver.Open(WindowModel::DeployMainView, {PanelModel::DeployDetailPanel});
    driver.WaitFor(PanelModel::DeployDetailPanel);
    driver.Advance(0.5f);
    // The second's delay makes the answer come after the window has closed, which the assertion
    // below confirms before the message is awaited.
    Server().Inject(
        {.kind = standin::Fault::Kind::Delay, .command = md::CMD_SET_COMMAND_POST_MONSTER_COUNT, .seconds = 1});
    // Counted once the window has settled, so that a read made while opening is not taken for the
    // refill's.
    const int barracksAsked = Server().TimesHandled(md::CMD_GET_ALL_MONSTER_DATA);
    driver.Tap("suppleBtn");
    UIManager::CloseWindow(WindowModel::DeployMainView);
    driver.Advance(0.2f);
    ASSERT_FALSE(driver.IsOpen(WindowModel::DeployMainView));
    driver.WaitForText("补充成功");
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_ALL_MONSTER_DATA), barracksAsked + 1);
    EXPECT_FALSE(Waves().GetWaveDataByIndex(1)->GetSlot(2)->IsEmpty());
}

TEST_F(BaseDefenceTest, ALockedWaveSaysAtWhichLevelOfTheCommandCentreItOpens) {
    const auto conditions = [this] {
        std::vector<std::string> shown;
        // The list holds other texts as well; the ending picks out the conditions, which locked
        // waves show and open ones do not.
        for (const std::string& text : driver.TextsIn("waveList")) {
            if (text.ends_with("级开放")) shown.push_back(text);
        }
        return shown;
    };
    driver.Open(WindowModel::DeployMainView, {PanelModel::DeployDetailPanel});
    driver.WaitFor(PanelModel::DeployDetailPanel);
    driver.Advance(0.5f);
    EXPECT_THAT(conditions(), testing::ElementsAre("7级开放", "10级开放"));

    UIManager::CloseWindow(WindowModel::DeployMainView);
    // At level 7 the third wave opens, so its condition goes and only the fourth wave's stays. The
    // window is closed before and opened anew, so it is built from the new level.
    Stand(3, 7);
    driver.Open(WindowModel::DeployMainView, {PanelModel::DeployDetailPanel});
    driver.WaitFor(PanelModel::DeployDetailPanel);
    driver.Advance(0.5f);
    EXPECT_THAT(conditions(), testing::ElementsAre("10级开放"));
}

TEST_F(BaseDefenceTest, SeededBasesAreDefendedWithinTheirWavesControlPower) {
    int defended = 0, seeded = 0;
    Server().EditPlayer([&](standin::Player& player) {
        for (standin::Player* other : player.GetWorld().Players()) {
            // Players that were not seeded, such as the one under test, may have no defence and
            // are left out.
            if (!other->IsSeeded()) continue;
            ++seeded;
            const md::CommandPostData record = standin::base_defence::CommandPostRecord(*other);
            bool any = false;
            for (const auto& wave : record.wavedatamap()) {
                // The row's id is the wave times 1000 plus its level, so wave 2 at level 3 is
                // 2003. Without a row the limit is 0, and a wave that spent anything fails.
                const auto* row = Configs::DefendTeamLevel().Find(wave.key() * 1000 + wave.value().level());
                EXPECT_LE(wave.value().hadusecostnum(), row ? row->Energy : 0) << other->Uid();
                any = any || wave.value().commandpostslotdatamap_size() > 0;
            }
            // Adds 1 if at least one wave has a filled slot and 0 otherwise, so each base counts
            // once however many waves it holds.
            defended += any;
        }
    });
    // Without seeded players the comparison below would hold as 0 == 0 and prove nothing.
    ASSERT_GT(seeded, 0);
    EXPECT_EQ(defended, seeded);
}

TEST_F(BaseDefenceTest, AReturnToLoginForgetsTheWavesAndTheKinds) {
    ASSERT_TRUE(driver.Await(DeployManager::Instance().ReqGetCommandPostBuild()));
    ASSERT_TRUE(driver.Await(Barracks().ReqGetAllMonsterInfo()));
    ASSERT_TRUE(Deploy(1, 1, kMoss, 2));
    // The event alone is fired, without leaving the lobby, so the checks see what the managers do
    // on it.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(Waves().IsDeployed());
    // The waves and the kinds stay in their lists; what goes is what the server had said about
    // them.
    EXPECT_EQ(Waves().GetWaveDataList().size(), 4u);
    EXPECT_FALSE(Barracks().GetZombieTestSubjectData(kMoss)->IsUnLock());
}

TEST_F(BaseDefenceTest, AGuidedSpeedUpOfTrainingRefetchesTheFacilityAsATapDoes) {
    static constexpr int kFactoryPlot = 12;
    Server().EditPlayer([](standin::Player& player) {
        standin::home_base::Of(player).plots[kFactoryPlot] = {
            .buildId = ToId(BaseBuildTypeEnum::SlgEnergyFactory), .state = md::CITY_BUILD_STATE_BUILD, .level = 2};
    });
    MainHomeBasePanelManager::Instance().GetAllBuildData();
    driver.Advance(0.2f);
    // The two speed-up steps, known to the guide but never started by it.
    GuideManager::Instance().IsSkipGuideFromClient = true;
    AddRows(Configs::GuideSon(), {{.GuideSonID = ToInt(EGuideID::SLG_1070020), .GuideMotherID = 1070},
                                  {.GuideSonID = ToInt(EGuideID::SLG_1080050), .GuideMotherID = 1080}});
    AddRows(Configs::GuideMother(), {{.GuideMotherID = 1070, .GuideSonList = {ToInt(EGuideID::SLG_1070020)}},
                                     {.GuideMotherID = 1080, .GuideSonList = {ToInt(EGuideID::SLG_1080050)}}});
    // The guide's data is built from the tables, so this has to come after the rows are added.
    GuideManager::Instance().Data().Init();
    for (const EGuideID step : {EGuideID::SLG_1070020, EGuideID::SLG_1080050}) {
        SCOPED_TRACE(ToInt(step));
        driver.Open(WindowModel::ZombieProductionFacilityView, {kFactoryPlot});
        // Three in training, as the client last heard; the server's answer to the speed-up is taken as it comes.
        md::MonsterData moss;
        moss.set_monsterid(kMoss);
        moss.set_isunlock(true);
        moss.set_currenttrainingcount(3);
        moss.set_lasttrainproductiontime(ServerManager::ServerTime() + 600);
        // This goes to the client's data alone. The server knows of no training, so its next
        // answer brings the count back to 0.
        Barracks().GetZombiesBrracksData().UpdateSingleSubjectDataWithSrv(moss);
        Server().Inject({.kind = standin::Fault::Kind::Replace, .command = md::CMD_QUICK_BUILD});
        // Read after the window has opened and before the speed-up, so the difference is what the
        // speed-up caused.
        const int fetches = Server().TimesHandled(md::CMD_GET_TRAIN_MONSTER_BUILD);

        // Runs the step's action directly, in place of the guide reaching that step.
        GuideManager::Instance().Data().GetGuideSingleDataByID(step)->m_GuideAction();
        driver.WaitFor(WindowModel::HomeBaseSpeedUpPop);
        driver.Tap("diamondBtn");
        driver.WaitForText("加速成功");
        driver.Advance(1);
        EXPECT_EQ(Server().TimesHandled(md::CMD_GET_TRAIN_MONSTER_BUILD), fetches + 1);
        // The 3 set above is gone, which shows that the fetched state was taken over; 16 is the
        // training limit of a level 2 factory.
        EXPECT_EQ(driver.TextOf("trainningLabel"), "训练中:0/16");
        UIManager::CloseWindow(WindowModel::ZombieProductionFacilityView);
        // The next pass opens the same window, so this one has to be fully closed first.
        driver.WaitForClosed(WindowModel::ZombieProductionFacilityView);
    }
}

TEST_F(BaseDefenceTest, TheEnergyFactoryTrainsWithinItsCardRowsAndRisesOnTheHomeBasesRows) {
    static constexpr int kFactoryPlot = 12, kFarmPlot = 13;
    Server().EditPlayer([](standin::Player& player) {
        auto& plots = standin::home_base::Of(player).plots;
        plots[kFactoryPlot] = {
            .buildId = ToId(BaseBuildTypeEnum::SlgEnergyFactory), .state = md::CITY_BUILD_STATE_BUILD, .level = 2};
        plots[kFarmPlot] = {.buildId = ToId(BaseBuildTypeEnum::Farm), .state = md::CITY_BUILD_STATE_BUILD, .level = 2};
    });
    MainHomeBasePanelManager::Instance().GetAllBuildData();
    driver.Advance(0.2f);
    auto& facilities = ZombieProductionFacilityManager::Instance();
    ASSERT_TRUE(driver.Await(facilities.ReqGetTrainMonsterBuild(kFactoryPlot)));
    const auto& factory = facilities.GetZombieProductionFacilityDataByPosId(kFactoryPlot);
    EXPECT_EQ(factory.GetMaxTrainingCount(2), 16);
    EXPECT_EQ(factory.GetMaxCapacity(2), 30);
    EXPECT_EQ(factory.GetMaxCapacity(3), 45);
    EXPECT_EQ(factory.GetUpgradeTimeConsume(3), 300);
    // The cost and the time are asked with the level to reach, so 3 is the price of leaving level
    // 2.
    const auto cost = factory.GetConsumePropList(3);
    ASSERT_TRUE(cost.has_value());
    ASSERT_EQ(cost->size(), 2u);
    EXPECT_EQ((*cost)[1].count, 4500);

    // The monsters held are every kind's count in training, and bound what more may be ordered.
    md::MonsterData moss;
    moss.set_monsterid(kMoss);
    moss.set_isunlock(true);
    moss.set_currenttrainingcount(12);
    md::MonsterData rat = moss;
    rat.set_monsterid(kRat);
    rat.set_currenttrainingcount(5);
    Barracks().GetZombiesBrracksData().UpdateSingleSubjectDataWithSrv(moss);
    Barracks().GetZombiesBrracksData().UpdateSingleSubjectDataWithSrv(rat);
    // Held are the counts of both kinds, 12 + 5 = 17.
    EXPECT_EQ(factory.GetHadProcducedCount(), 17);
    // The moss may add what its own 12 leave of the 16 in training. The capacity would allow more,
    // 30 - 17 = 13, so it is not the bound here.
    EXPECT_EQ(factory.GetCanProducCount(kMoss), 4);

    // A building that trains nothing is still looked up without failing: its limits are 0, its
    // time is -1 and it has no cost list, so callers must check for these before they use them.
    const auto& farm = facilities.GetZombieProductionFacilityDataByPosId(kFarmPlot);
    EXPECT_EQ(farm.GetMaxTrainingCount(2), 0);
    EXPECT_EQ(farm.GetMaxCapacity(2), 0);
    EXPECT_EQ(farm.GetUpgradeTimeConsume(3), -1);
    EXPECT_FALSE(farm.GetConsumePropList(3).has_value());
}

// A kind's, a wave's and a talent's level-up each hold their whole cost while the answer is on its way, so that another
// job priced meanwhile sees what this one leaves; the answer takes exactly what was held and lets the hold go.
TEST_F(BaseDefenceTest, ALevelUpHoldsWhatItCostsUntilItsAnswer) {
    // Each job starts while the earlier ones may still be running, and with one worker the second
    // would be refused.
    Server().EditPlayer([](standin::Player& player) { player.Item(kWorkerItem).set_num(kSpareWorkers); });
    ASSERT_TRUE(driver.Await(Barracks().ReqGetMonsterBuildInfo()));
    ASSERT_TRUE(driver.Await(DeployManager::Instance().ReqGetCommandPostBuild()));
    TalentTreeManager::Instance().GetTalentTree();
    driver.Advance(0.3f);
    const auto* moss = Barracks().GetZombieTestSubjectData(kMoss);
    const auto* wave = Waves().GetWaveDataByIndex(1);
    const auto talent = TalentTreeManager::Instance().data.GetItemData(kFirstTalent);
    // The list of jobs reads its prices through these three pointers, so they are checked first.
    ASSERT_TRUE(moss && wave && talent);
    struct Job {
        const char* name;
        std::optional<std::vector<PropData>> costs;
        md::CMD command;
        std::function<void()> send;
    };
    // The prices are taken before any job is sent. The kind is asked with its present level and
    // the wave with the next one, as their lookups differ.
    const Job jobs[] = {
        {"kind", moss->GetConsumePropList(moss->Level()), md::CMD_UPGRADE_MONSTER,
         [] { Barracks().ReqUpgradeMonster(kMoss); }},
        {"wave", wave->GetUpgradeComsume(wave->Level() + 1), md::CMD_UPGRADE_COMMAND_POST_WAVE,
         [] { DeployManager::Instance().ReqUpgradeCommandPostWave(1); }},
        {"talent", talent->GetUpgradeConsume(), md::CMD_UPGRADE_TALENT_TREE,
         [] { TalentTreeManager::Instance().UpgradeTalentTree(kFirstTalent); }},
    };
    auto& purse = LobbyPlayerDataManager::Instance();
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.name);
        ASSERT_TRUE(job.costs && !job.costs->empty());
        const PropData cost = job.costs->front();
        // Read anew for each job, because the jobs before it have already spent from the same
        // purse.
        const int owned = purse.GetItemOwnNums(cost.propID);
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = job.command, .seconds = 2});
        job.send();
        // The request is out by now, but its answer is still a second and a half away, so only the
        // hold can have lowered what is spendable.
        driver.Advance(0.5f);
        EXPECT_EQ(purse.GetItemSpendable(cost.propID), owned - cost.count);
        driver.Advance(2.5f);
        EXPECT_EQ(purse.GetItemOwnNums(cost.propID), owned - cost.count);
        // With 100 owned and a cost of 30, both figures are 70 after the answer. A hold that
        // stayed would leave 40 spendable.
        EXPECT_EQ(purse.GetItemSpendable(cost.propID), owned - cost.count) << "the hold let go";
    }
}

}  // namespace
}  // namespace wk
