#include <gmock/gmock.h>

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/pass_events.h"
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/battle_pass_level.h"
#include "config/tables/language_cn.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

using testing::ElementsAre;

// A pass of test rows: type 90, free gear 9001 and paid gears 9002 and 9003, levels 1 to 3.
constexpr int kType = 90;
constexpr int kFree = 9001;
constexpr int kPaid = 9002;
constexpr int kLuxury = 9003;
constexpr int kCoin = ToInt(EItemType::Coin);

// Gives all three gears the same costs, one level per entry of the list. A level's row id is gear
// * 100 + level and its coin count gear * 10 + level, so a count names its origin: level 2 of gear
// 9002 is row 900202 and pays 90022 coins.
void AddTestPass(std::initializer_list<int> freeCosts) {
    // Gears in another order than their ids: the cells must still come free first.
    AddRows(Configs::BattlePassType(), {{.BattlePassType = kType, .Name = "测试", .PreBasicGear = kFree}});
    AddRows(Configs::BattlePass(), {{.Id = kLuxury, .BattlePassType = kType},
                                    {.Id = kFree, .BattlePassType = kType, .IsDefaultActivation = 1},
                                    {.Id = kPaid, .Activation = {{kCoin, 5}}, .BattlePassType = kType}});
    for (const int gear : {kFree, kPaid, kLuxury}) {
        // A row without level, cost or award stands before the real ones. With three costs a gear
        // has four rows, yet the tests expect three levels, so this row must not become a level of
        // its own.
        AddRows(Configs::BattlePassLevel(), {{.Id = gear * 100, .BattlePassId = gear}});
        int level = 1;
        for (const int cost : freeCosts) {
            AddRows(Configs::BattlePassLevel(), {{.Id = gear * 100 + level,
                                                  .BattlePassId = gear,
                                                  .Level = level,
                                                  .Consume = cost,
                                                  .Award = {{kCoin, gear * 10 + level}}}});
            ++level;
        }
    }
}

// Builds what the server tells about one gear. A level counts as reached when it has an entry in
// statuses, whether claimed or not; process is the raw progress and reaches no level by itself
// here.
md::ClientBattlePassData Record(int gear, bool unlocked, int process, std::map<int, md::REWARD_STATUS> statuses) {
    md::ClientBattlePassData record;
    record.set_id(gear);
    record.set_isunlock(unlocked);
    record.set_process(process);
    for (const auto& [level, status] : statuses) MapPut(record.mutable_rewardstatus(), level, status);
    return record;
}

// The reply is keyed by gear id, so it holds one record per gear. A gear left out of the list is
// absent from the reply, which is what the fallback test below relies on.
md::GetBattlePassDataRsp Reply(std::initializer_list<md::ClientBattlePassData> records) {
    md::GetBattlePassDataRsp reply;
    for (const auto& record : records) MapPut(reply.mutable_battlepassdatamap(), record.id(), record);
    return reply;
}

constexpr auto kOpen = md::REWARD_STATUS_UNCLAIMED;
constexpr auto kTaken = md::REWARD_STATUS_RECEIVED;

TEST(BattlePassData, BuildsCellsFreeFirstAndCountsOnlyOwnedClaimableCells) {
    AddTestPass({10, 20, 30});
    BattlePassData store;
    // Free level 1 is taken and level 2 open, so one cell is claimable. The paid gear has both
    // levels open but is not bought, the luxury gear has no record at all, and 77 has no row in
    // the pass table.
    store.UpdateInfoWithSrvData(Reply({Record(kFree, true, 35, {{1, kTaken}, {2, kOpen}}),
                                       Record(kPaid, false, 35, {{1, kOpen}, {2, kOpen}}), Record(77, true, 5, {})}));
    const auto& levels = *store.GetAllPassLevelDataByPassType(kType);
    ASSERT_EQ(levels.size(), 3u);
    // Index 1 is level 2, as the award count of 90022 below confirms. The cell of the luxury gear
    // is there although the reply said nothing about it: cells come from the tables, not from the
    // records.
    const auto& cells = levels[1].GetRewardList();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].m_PassRewardType, kFree);
    EXPECT_EQ(cells[2].m_PassRewardType, kLuxury);
    EXPECT_EQ(cells[1].m_RewardList.at(0).count, kPaid * 10 + 2);
    // Reached on an unbought gear: shown as reached, not claimable.
    EXPECT_TRUE(cells[1].IsUnlocked());
    EXPECT_FALSE(cells[1].IsCanRecieve());
    EXPECT_EQ(store.GetCanReceiveRewardCnt(kType), 1);
    // Levels 1 and 2 have a status and 3 has none, so the level in progress is 3.
    EXPECT_EQ(store.GetCurLevelDataByType(kType)->m_level, 3);
    // Neither 9002 nor 9003 is owned; the lower paid gear is the one offered.
    EXPECT_EQ(store.GetSinglePassData(kType)->GetCanBuySubPassID(), kPaid);
    // A gear that is no pass's row changes nothing.
    EXPECT_EQ(store.m_PassDataDic.size(), 1u);
}

TEST(BattlePassData, AGearMissingFromAFullReplyFallsBackToLockedAndUnreached) {
    AddTestPass({10, 10, 10});
    BattlePassData store;
    store.UpdateInfoWithSrvData(Reply({Record(kFree, true, 30, {{1, kOpen}}), Record(kPaid, true, 30, {{1, kOpen}})}));
    // Run after each reply, as the fallback is expected from the reply and this call together. The
    // first round has both gears and so gives the paid one an unlocked state that the second round
    // has to take back.
    store.UndateUnSendData(kType);
    store.UpdateInfoWithSrvData(Reply({Record(kFree, true, 30, {{1, kOpen}})}));
    store.UndateUnSendData(kType);
    const auto* pass = store.GetSinglePassData(kType);
    ASSERT_TRUE(pass && !pass->m_LevelDataList.empty());
    // Index 1 is the paid gear, since the gears are listed free first.
    EXPECT_FALSE(pass->GetPassGearDataList().at(1).IsUnlocked);
    const auto* paid = pass->m_LevelDataList[0].FindReward(kPaid);
    const auto* free = pass->m_LevelDataList[0].FindReward(kFree);
    ASSERT_TRUE(paid && free);
    EXPECT_FALSE(paid->IsUnlocked());
    // The free gear was in both replies, so the fallback must leave its open level claimable.
    EXPECT_TRUE(free->IsCanRecieve());
}

TEST(BattlePassData, RepeatedRepliesKeepOneEntryPerGear) {
    AddTestPass({10, 10, 10});
    BattlePassData store;
    // The same store takes the reply three times. ElementsAre checks length and order, so an id
    // appended once per reply would fail the test.
    for (int reply = 0; reply < 3; ++reply) {
        store.UpdateInfoWithSrvData(
            Reply({Record(kFree, true, 30, {{1, kOpen}}), Record(kPaid, true, 30, {{1, kOpen}})}));
    }
    EXPECT_THAT(store.GetSinglePassData(kType)->_hadReceivedPassId, ElementsAre(kFree, kPaid));
}

TEST(BattlePassData, TheBarStandsInsideTheFirstUnreachedLevel) {
    AddTestPass({100, 200, 300, 400});
    struct Case {
        int reached;
        int process;
        int current;
        int need;
        float percent;
    };
    // With levels 1 to 3 reached the bar starts at 100 + 200 + 100: the first level's cost counts once more.
    for (const Case& test : {Case{3, 450, 50, 300, 50.f / 300}, Case{0, 60, 60, 100, 0.6f}, Case{3, 350, 350, 300, 1.f},
                             Case{4, 1000, 0, 400, 0.f}}) {
        // A new store for each case, so the levels reached in one cannot carry over into the next,
        // which may have fewer.
        BattlePassData store;
        std::map<int, md::REWARD_STATUS> statuses;
        for (int level = 1; level <= test.reached; ++level) statuses[level] = kOpen;
        store.UpdateInfoWithSrvData(Reply({Record(kFree, true, test.process, statuses)}));
        const PassProgress bar = GetPassProgress(store.GetSinglePassData(kType));
        EXPECT_EQ(bar.current, test.current) << test.process;
        EXPECT_EQ(bar.need, test.need) << test.process;
        EXPECT_FLOAT_EQ(bar.percent, test.percent) << test.process;
    }
    // No pass at all gives a full bar, and the null pointer must not be followed.
    EXPECT_EQ(GetPassProgress(nullptr).percent, 1.f);

    // A level that costs nothing shows a full bar rather than dividing by its cost.
    AddTestPass({0, 0});
    BattlePassData store;
    store.UpdateInfoWithSrvData(Reply({Record(kFree, true, 0, {})}));
    const PassProgress bar = GetPassProgress(store.GetSinglePassData(kType));
    EXPECT_EQ(bar.need, 0);
    EXPECT_EQ(bar.percent, 1.f);
}

TEST(BattlePassData, FundLevelsAreNamedByTheirProgressText) {
    AddRows(Configs::Language_CN(), {{.Id = 88001, .Text = "通关第{0}关"}});
    AddRows(Configs::ActivityBattlePass(), {{.Id = 700, .GroupId = 700, .IsDefaultActivation = 1}});
    // Three ways to a level's name. Level 1 has a text id and a value, and 10 goes into the text's
    // {0}. Level 2 has text id 0, so its value 7 stands alone. Level 3 has no description and
    // falls back to its own number.
    AddRows(Configs::ActivityBattlePassLevel(), {{.Id = 70000, .PassId = 700},
                                                 {.Id = 70001, .PassId = 700, .Level = 1, .ProgressDesc = {88001, 10}},
                                                 {.Id = 70002, .PassId = 700, .Level = 2, .ProgressDesc = {0, 7}},
                                                 {.Id = 70003, .PassId = 700, .Level = 3}});
    PassLevelData level;
    std::vector<std::string> names;
    for (int number = 1; number <= 3; ++number) {
        // The object is reused, so it is emptied first: otherwise level 3, which has no
        // description, could show what level 2 left behind.
        level = {};
        level.InitDataWithType(BattlePassMainCategory::Activity, number, 700);
        names.push_back(level.GetFreeLvShowString());
    }
    EXPECT_THAT(names, ElementsAre("通关第10关", "7", "3"));
}

class PassesTest : public LobbyTest {
protected:
    static BattlePassManager& Passes() { return BattlePassManager::Instance(); }
    // Energy is granted and taken again at once, which leaves the balance as it was while the
    // amount still counts as spent. The pass follows the spending: 130 makes two levels of 60 with
    // 10 left over. The half second afterwards gives the client time to take in the change.
    void SpendEnergy(int amount) {
        Server().EditPlayer([amount](standin::Player& player) {
            player.Grant(ToInt(EItemType::Power), amount);
            player.Take(ToInt(EItemType::Power), amount);
        });
        driver.Advance(0.5f);
    }
    // Counts on the server's player rather than in the client, so a claim is proved by what was
    // really paid. The local is filled by reference, which relies on EditPlayer having run the
    // callback when it returns.
    int Coins() {
        int coins = 0;
        Server().EditPlayer([&coins](standin::Player& player) { coins = player.Count(kCoin); });
        return coins;
    }
    /// Closes the reward window, and tells whether another list was waiting behind the first.
    bool CloseRewardsShowsMore() {
        // Waiting for the window first makes a claim that shows no reward fail here, instead of
        // passing as "nothing more was waiting".
        driver.WaitFor(WindowModel::CommonRewardView);
        driver.Tap("CommonRewardView/btnMask");
        // Time for a second list to open in the same window; without it the check would run before
        // such a list could appear.
        driver.Advance(0.5f);
        return driver.IsOpen(WindowModel::CommonRewardView);
    }
};

TEST_F(PassesTest, SpentEnergyRaisesTheEnergyPassAndAClaimShowsItsRewardsOnce) {
    SpendEnergy(130);
    ASSERT_TRUE(driver.Await(Passes().ReqGetBattlePassDataAsync(md::BATTLE_PASS_TYPE_ENERGY)));
    const BattlePassData& store = Passes().PassData();
    EXPECT_EQ(store.GetSinglePassData(md::BATTLE_PASS_TYPE_ENERGY)->GetCurLevel(), 2);
    // Both reached levels of the free gear; the paid gears are not bought and add nothing to this
    // count, though they do light the dot below.
    EXPECT_EQ(store.GetCanReceiveRewardCnt(md::BATTLE_PASS_TYPE_ENERGY), 2);
    EXPECT_EQ(RedDotManager::getRedDotCount("passcheckView_passType_1"), 1);

    const int coins = Coins();
    // The leading true claims everything open in the pass, so gear and level stay 0. The task is
    // kept and awaited after the reward window has been dealt with.
    auto claim = Passes().ReqTakeBattlePassReward(true, md::BATTLE_PASS_TYPE_ENERGY, 0, 0);
    EXPECT_FALSE(CloseRewardsShowsMore());
    EXPECT_TRUE(driver.Await(std::move(claim)));
    EXPECT_EQ(store.GetCanReceiveRewardCnt(md::BATTLE_PASS_TYPE_ENERGY), 0);
    EXPECT_GT(Coins(), coins);
    // The paid gears' reached levels still light the pass-check tab: they invite the purchase.
    EXPECT_EQ(RedDotManager::getRedDotCount("passcheckView_passType_1"), 1);

    // Nothing is left to claim, so the server refuses the same request. The expected error is
    // announced before the request that logs it.
    driver.ExpectError("TakeBattlePassReward refused");
    EXPECT_FALSE(driver.Await(Passes().ReqTakeBattlePassReward(true, md::BATTLE_PASS_TYPE_ENERGY, 0, 0)));
}

TEST_F(PassesTest, ATrackBoughtThroughItsPreviewPaysItsReachedLevels) {
    constexpr int kAdvanced = 2;
    // 70 is one level of 60 and 10 more, so level 1 is reached before the track is bought.
    SpendEnergy(70);
    // Fetches the gear records into the manager before the preview opens, as the spending alone
    // was done on the server.
    LobbyPassCheckManager::Instance().GetBattlePassDataReq();
    driver.Open(WindowModel::PassCheckBuyPreviewView, {kAdvanced});
    EXPECT_EQ(driver.TextOf("textTip"), "解锁本月体力进阶通行证");
    driver.Tap("btnBuy");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    // A slow unlock pressed again before its reply, and a press after it, send nothing more: a second is refused.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_UNLOCK_BATTLE_PASS});
    // The first unlock is now under way with its reply held back. The direct call on the next line
    // falls into that gap, and the one after the success text comes when the gear is already
    // owned.
    driver.Tap("btnSure");
    LobbyPassCheckManager::Instance().UnLockBattlePassReq(kAdvanced);
    driver.WaitForText("成功激活体力进阶通行证");
    EXPECT_TRUE(LobbyPassCheckManager::Instance().FindRecord(kAdvanced)->isunlock());
    LobbyPassCheckManager::Instance().UnLockBattlePassReq(kAdvanced);

    // With false a single level of a single gear is claimed: level 1 of the gear just bought. It
    // had been reached before the purchase and must still pay.
    LobbyPassCheckManager::Instance().TakeBattlePassRewardReq(false, kAdvanced, md::BATTLE_PASS_TYPE_ENERGY, 1);
    EXPECT_FALSE(CloseRewardsShowsMore());
    const auto& statuses = LobbyPassCheckManager::Instance().FindRecord(kAdvanced)->rewardstatus();
    EXPECT_EQ(MapGet(statuses, 1), kTaken);
}

TEST_F(PassesTest, AFullEnergyPassResetsOnceEnoughIsSpentPastItsTop) {
    // Written as the pass's 1200 and 900 beyond it. After the reset 100 is left as reset progress,
    // which is not enough for a second one, so the repeated request below is refused.
    SpendEnergy(1200 + 900);
    auto& passCheck = LobbyPassCheckManager::Instance();
    passCheck.ResetBattlePassReq(md::BATTLE_PASS_TYPE_ENERGY);
    // The free gear's unclaimed levels are paid out by the reset.
    EXPECT_FALSE(CloseRewardsShowsMore());
    const auto& record = *passCheck.FindRecord(1);
    EXPECT_EQ(record.currentbattlepasslevel(), 0);
    EXPECT_EQ(record.resetprocess(), 100);
    EXPECT_EQ(record.currentresetnum(), 1);

    driver.ExpectError("ResetBattlePass refused");
    passCheck.ResetBattlePassReq(md::BATTLE_PASS_TYPE_ENERGY);
    // The request is not awaited, so time has to pass here for the refusal to arrive before the
    // test ends.
    driver.Advance(0.5f);
}

TEST_F(PassesTest, ThePassCheckWindowOpensOnTheFirstPassWithDataAndClaimsItsReachedLevels) {
    SpendEnergy(130);
    // Starts before the window opens; the line about listener 24 being added is logged at the
    // opening and would otherwise be missed.
    const LogCapture log;
    driver.Open(WindowModel::PassCheck);
    driver.WaitFor(PanelModel::PassCheckPanel);
    // Two levels of 60 are behind, and 10 of the third's 60 are gathered.
    driver.WaitForText("10/60");
    EXPECT_EQ(driver.TextOf("rectTitle/textTip"), "消耗能量来提升战令等级");
    driver.Tap("btnGetAll");
    EXPECT_FALSE(CloseRewardsShowsMore());
    const auto& statuses = LobbyPassCheckManager::Instance().FindRecord(1)->rewardstatus();
    EXPECT_EQ(MapGet(statuses, 1), kTaken);
    EXPECT_EQ(MapGet(statuses, 2), kTaken);

    // Changing the tab swaps the panel: the first one's listener 24 is removed and 25 added.
    // IsSupersetOf lets other warnings stand between them and does not check their order.
    driver.Tap("登录通行证");
    driver.WaitFor(PanelModel::LoginPassCheckPanel);
    EXPECT_FALSE(driver.Shows("剩余")) << "login days never run out";
    EXPECT_THAT(log.warnings,
                testing::IsSupersetOf({"[Test]添加了监听24", "[Test]移除了监听24", "[Test]添加了监听25"}));
}

// The list reuses its rows at a redraw: a track without a reward on a level shows no item there, not the one before.
TEST_F(PassesTest, APassCheckCellOfALevelWithoutARewardShowsNoItem) {
    SpendEnergy(130);
    driver.Open(WindowModel::PassCheck);
    const Ref<Node> panel = driver.WaitFor(PanelModel::PassCheckPanel);
    driver.WaitForText("10/60");
    // Looks the item up anew at each call, because a redraw may give the rows to other levels. The
    // visit goes through the whole panel, and the !item test keeps the first match. Visit hands
    // out const nodes, hence the cast before Find. The result is null when no free button is
    // shown.
    const auto firstFreeItem = [&panel] {
        Ref<Node> item;
        panel->Visit([&item](const Node& node) {
            if (!item && node.Name() == "btnFree" && node.Parent()->Name() == "Root" && node.ActiveInHierarchy())
                item = const_cast<Node&>(node).Find("rectPropRoot/PropItem");
        });
        return item;
    };
    ASSERT_TRUE(firstFreeItem() && firstFreeItem()->ActiveSelf());

    // Works on a copy of the row and swaps it in. The swap is held in a named local, so it is
    // still there when the list redraws.
    auto level = Configs::BattlePassLevel().At(101);
    level.Award = {};
    const SwappedRows rows(Configs::BattlePassLevel(), {level});
    // The refresh event alone redraws the list, with no new reply from the server, so the emptied
    // award is the one thing that changed.
    EventDispatcher::Fire(kOnBattlePassDataRefresh);
    driver.Advance(0.5f);
    EXPECT_FALSE(firstFreeItem()->ActiveSelf());
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

class PassGiftTest : public LobbyTest {
protected:
    // The constructor body runs after the base's and before SetUp and the test body, so the battle
    // level is set before the gift window is opened.
    PassGiftTest() {
        Server().EditPlayer([](standin::Player& player) { player.Role().set_battlelevel(3); });
    }
};

TEST_F(PassGiftTest, AGiftOpensForTheChosenRewardAndTheWindowClosesWithNothingLeft) {
    driver.Open(WindowModel::PassGift);
    driver.WaitForText("初胜礼包");
    // No reward is chosen yet, so the press brings a prompt and no purchase. The same button,
    // pressed after the chip has been confirmed, leads on to the purchase question.
    driver.Tap("btnGet");
    driver.WaitForText("请先选择奖励");
    driver.Tap("btnSelect");
    driver.Tap("Chip1");
    // A choice also tells what the item is; the tip goes at the next touch.
    driver.WaitFor(WindowModel::PropDescTipView);
    driver.TapAt({540, 300});
    driver.WaitForClosed(WindowModel::PropDescTipView);
    driver.Tap("btnChipConfirm");
    driver.Tap("btnGet");
    driver.WaitFor(WindowModel::CommonConsumSureView);
    driver.Tap("btnSure");
    driver.WaitFor(WindowModel::CommonRewardView);
    // The only gift is bought: the list comes back with nothing to buy.
    driver.WaitForClosed(WindowModel::PassGift);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

TEST(BattlePassManager, TheDotOfAPassGoesToItsOwnerAndToTheRuinsOnlyWhereTheRuinsShowIt) {
    constexpr int kRuinsEntrance = 6;
    // All three passes have the ruins as entrance, and the fourth instance gets no updater of its
    // own. World boss calls its own updater alone, arena its own and then the ruins', and the
    // fourth instance the ruins'. That makes four calls from four updates, as the last one calls
    // nothing.
    AddRows(Configs::BattlePassType(),
            {{.BattlePassType = md::BATTLE_PASS_TYPE_WORLD_BOSS, .EntranceID = kRuinsEntrance},
             {.BattlePassType = md::BATTLE_PASS_TYPE_ARENA, .EntranceID = kRuinsEntrance},
             {.BattlePassType = md::BATTLE_PASS_TYPE_RUIN_INSTANCE_4, .EntranceID = kRuinsEntrance}});
    std::vector<int> calls;
    auto& passes = BattlePassManager::Instance();
    for (const int type :
         {md::BATTLE_PASS_TYPE_WORLD_BOSS, md::BATTLE_PASS_TYPE_ARENA, md::BATTLE_PASS_TYPE_RUIN_INSTANCE}) {
        // The type is captured by value because the callback runs after its turn of the loop is
        // over.
        passes.RegisterRedDotUpdater(type, [&calls, type] { calls.push_back(type); });
    }
    // Type 6 is the key the ruins' updater is kept under; without a ruins entrance of its own it reaches no dot.
    for (const int type : {md::BATTLE_PASS_TYPE_WORLD_BOSS, md::BATTLE_PASS_TYPE_ARENA,
                           md::BATTLE_PASS_TYPE_RUIN_INSTANCE_4, md::BATTLE_PASS_TYPE_RUIN_INSTANCE}) {
        passes.UpdateRedInfo(type);
    }
    EXPECT_THAT(calls, ElementsAre(md::BATTLE_PASS_TYPE_WORLD_BOSS, md::BATTLE_PASS_TYPE_ARENA,
                                   md::BATTLE_PASS_TYPE_RUIN_INSTANCE, md::BATTLE_PASS_TYPE_RUIN_INSTANCE));
}

TEST_F(PassesTest, SeasonPointsRaiseTheSeasonPassAndItsStripFiguresFollow) {
    // Season points count by being granted, unlike energy, which has to be spent. 250 points at
    // 100 a level give level 2 and 50 of the next 100, hence the percent of 0.5.
    Server().EditPlayer(
        [](standin::Player& player) { player.Grant(ToInt(EItemType::UserSeasonBattlePassIntegral), 250); });
    ASSERT_TRUE(driver.Await(Passes().ReqGetUserSeasonBattlePassData()));
    const SeasonBattlePassData& season = Passes().PassData().SeasonData;
    EXPECT_TRUE(season.IsOpen());
    EXPECT_EQ(season.GetSeasonIdxTitleStr(), "第1赛季");
    EXPECT_EQ(season.GetCurLevel(), 2);
    EXPECT_EQ(season.GetCurProgress(), 50);
    EXPECT_EQ(season.GetNeedProgress(), 100);
    EXPECT_FLOAT_EQ(season.GetPassProgressPercent(), 0.5f);
    // The free track's two levels wait; the paid ones are not bought.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::SeasonBattlePassRed), 2);
    EXPECT_FALSE(season.IsCanTakeExtraReward());
}

}  // namespace
}  // namespace wk
