#include <gmock/gmock.h>

#include <limits>

#include "base/home_base/home_base_build_data.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "base/home_base/role_move.h"
#include "base/home_base/speed_up_pop.h"
#include "base/talent_tree/talent_tree_manager.h"
#include "config/enums/accelerate_price.h"
#include "config/enums/base_build_type.h"
#include "config/enums/item_type.h"
#include "config/enums/talent_effect.h"
#include "config/tables/basebuilding_level.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "proto/session/cmdpkg.pb.h"
#include "standin/fault.h"
#include "standin/features/home_base.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

// Plot 1 holds the ruined main base from the start, while plot 9 is still empty; building on 9
// works once the main base is repaired.
constexpr int kBasePlot = 1, kFirstFreePlot = 9;
constexpr int kCanteen = ToId(BaseBuildTypeEnum::Canteen), kOilFactory = ToId(BaseBuildTypeEnum::OilFactory);
constexpr int kBuildCard = 10201104;  // 1800 s, for building work only
constexpr int kDiamond = ToInt(EItemType::Diamond);
// Set to zero in SetUp, which leaves the player a single worker. The tests of a full queue depend
// on that.
constexpr int kWorkerItem = 10201120;
constexpr int kBase = ToId(BaseBuildTypeEnum::Base);

// Shared ground for the tests that need a server. Requests are answered only while the driver
// advances, so each helper that sends one also advances before it returns.
class HomeBaseTest : public ClientTest {
protected:
    /// The veteran, with a base as a new role finds it.
    void SetUp() override {
        // The edit runs on the server's player as part of entering the lobby, so the client never
        // sees the veteran's own base. Replacing the whole state drops plots and jobs together.
        EnterLobby([](standin::Player& player) {
            player.State<standin::HomeBaseState>() = {};
            player.Item(kWorkerItem).set_num(0);
        });
    }

    static MainHomeBasePanelManager& Base() { return MainHomeBasePanelManager::Instance(); }
    static MainHomeBasePanelData& Map() { return Base().data; }

    // The advance lets the reply arrive; without it Map() would still hold what it held before the
    // call.
    void Fetch() {
        Base().GetAllBuildData();
        driver.Advance(0.2f);
    }
    /// The ruins of the main base stand again, which opens the first production plot.
    void RepairBase() {
        Fetch();
        Operate(kBasePlot, kBase, md::CITY_BUILD_OPERATE_FIX);
    }
    // The outcome is not returned, so a test has to check the plot itself. Tests that need the
    // accepted or refused answer call OperateBuild directly with a callback.
    void Operate(int pos, int buildId, md::CITY_BUILD_OPERATE operation) {
        Base().OperateBuild(pos, buildId, operation);
        driver.Advance(0.3f);
    }
    // Hands back a copy taken at this moment. It does not follow later changes, so call it again
    // after each step whose effect is to be read.
    standin::BasePlot ServerPlot(int pos) {
        standin::BasePlot plot;
        Server().EditPlayer([&](standin::Player& player) { plot = standin::home_base::Of(player).plots.at(pos); });
        return plot;
    }
    /// The cards the server picks to speed up the main base's upgrade, once its reply has come.
    std::optional<std::vector<PropData>> BaseUpgradeCards() {
        // Stays empty both when no reply came in time and when the reply carried no cards value,
        // so callers check has_value before reading.
        std::optional<std::vector<PropData>> chosen;
        QuickBuildParam param;
        param.SpeedType = md::SPEED_TYPE_BUILD;
        param.Params = {kBasePlot};
        // The callback writes to a local by reference, so the reply has to arrive within the
        // advance below, before this method returns.
        Base().GetSpeedCardCost(param, [&](std::optional<std::vector<PropData>> cards) { chosen = std::move(cards); });
        driver.Advance(0.3f);
        return chosen;
    }
    /// Moves the server's clock on and lets it settle what is due.
    void Pass(int64_t seconds) {
        // The order counts: the clock moves first so that settling finds the jobs due, and the
        // driver advances last so that the client receives the notices and its refetches complete.
        Server().GetClock().Advance(seconds);
        Server().EditPlayer([](standin::Player& player) { standin::home_base::Settle(player); });
        driver.Advance(0.3f);
    }
};

TEST(HomeBaseWaves, TheCommandCentreCountsOnlyItsOwnLevelsWaves) {
    constexpr int kCommandCentre = ToId(BaseBuildTypeEnum::CommandCenter);
    // The added row belongs to building 99999, not to the command centre. Were rows gathered
    // without regard to their building, level 1000 would turn up in the centre's list.
    AddRows(Configs::BasebuildingLevel(),
            {{.ID = 9999901, .BuildingId = 99999, .BuildingLevel = 1000, .UnlockAttribute = {{1, 999}}}});
    const HomeBaseBasebuildingBuildData centre(kCommandCentre);
    EXPECT_THAT(centre.IncludeWaveindexLevelList, testing::Not(testing::Contains(1000)));
    EXPECT_TRUE(centre.IsUnlockTargetWaveIndex(1000, 1)) << "the top level of its own decides";
}

TEST(HomeBasePrice, RisesTenDiamondsAStepAndJoinsWithoutAJump) {
    // The pairs sit on both sides of a step: 245 s cost 10 and 246 s cost 20. Where two bands meet
    // the price must hold, as 3599 s and 3600 s both cost 200. Zero or negative time is free.
    const std::pair<int64_t, int64_t> cases[] = {
        {0, 0},      {1, 10},     {59, 10},      {60, 10},      {245, 10},     {246, 20},     {3599, 200}, {3600, 200},
        {3944, 200}, {3945, 210}, {86399, 2590}, {86400, 2600}, {87099, 2600}, {87100, 2610}, {-5, 0}};
    for (const auto& [seconds, price] : cases)
        EXPECT_EQ(MainHomeBasePanelManager::GetAccelerateConsume(seconds), price) << seconds;
    // As an item count, a job ending thousands of years ahead costs the largest count rather than a wrapped one.
    EXPECT_EQ(AccelerateDiamondCount(86400), 2600);
    // Just past one day the price climbs 10 per 700 s. At that pace 2^40 s would come to about
    // 15.7 billion, far beyond what an int holds, hence the cap.
    EXPECT_EQ(AccelerateDiamondCount(int64_t{1} << 40), std::numeric_limits<int>::max());
}

TEST(HomeBaseSpeedUp, TheSliderStopsOneCardShortOfTheTimeLeftWhenThePlayerOwnsEnough) {
    struct Case {
        int64_t left;
        int card, owned, max, value;
    };
    // The maximum is the cards needed to cover the time, rounded up, and the preset value is the
    // same rounded down, both limited by the cards owned. With 1500 s left and 600 s cards, 2.5
    // cards give a maximum of 3 and a value of 2; owning one card makes both 1. With 30 s left and
    // 300 s cards the preset is 0, so no time is wasted unasked.
    const Case cases[] = {{1500, 600, 5, 3, 2}, {1500, 600, 3, 3, 2}, {1500, 600, 1, 1, 1},
                          {1500, 600, 0, 0, 0}, {30, 300, 2, 1, 0},   {0, 300, 2, 0, 0}};
    for (const Case& c : cases) {
        const SliderRange range = CardSlider(c.left, c.card, c.owned);
        EXPECT_EQ(range.max, c.max) << c.left << "/" << c.card << "/" << c.owned;
        EXPECT_EQ(range.value, c.value) << c.left << "/" << c.card << "/" << c.owned;
    }
}

TEST(HomeBaseSpeedUp, CardsForTheJobComeBeforeCardsForEveryJobWhateverTheirTime) {
    // ElementsAre fixes order as well as content. A 30-minute building card stands ahead of a
    // common 5-minute one, so a list sorted by time alone would fail.
    std::vector<int> ids;
    for (const auto& card : InitShowSpeedUpPropList(md::SPEED_TYPE_BUILD)) ids.push_back(card.propID);
    // Building cards of 30 minutes and 3 hours, then the common ones from 5 minutes up; no research card.
    EXPECT_THAT(ids, testing::ElementsAre(10201104, 10201105, 10201101, 10201102, 10201103));
}

TEST(HomeBaseSpeedUp, ACardMissingFromTheListClearsTheMarksButKeepsTheChosenCard) {
    HomeBaseSpeedUpCardList list(md::SPEED_TYPE_BUILD);
    EXPECT_EQ(list.GetSelectItemData(), nullptr);
    list.SetShowSpeedUpPropListSelect(10201101);
    ASSERT_NE(list.GetSelectItemData(), nullptr);
    EXPECT_EQ(list.GetSelectItemData()->propID, 10201101);

    constexpr int kResearchCard = 10201106;  // not offered for building
    // After this call the marks and the chosen card disagree: no entry is marked, yet
    // GetSelectItemData still returns the earlier card. Code that needs the chosen card must not
    // infer it from the marks, nor the other way round.
    list.SetShowSpeedUpPropListSelect(kResearchCard);
    EXPECT_TRUE(std::ranges::none_of(list.GetShowSpeedUpPropList(), &HomeBaseSpeedUpPropListItemData::isSelect));
    ASSERT_NE(list.GetSelectItemData(), nullptr);
    EXPECT_EQ(list.GetSelectItemData()->propID, 10201101);
}

TEST(HomeBaseProduction, TheCycleIsWrittenInItsLargestWholeOrHalfUnit) {
    // 90 s is 1.5 minutes and 129600 s is 1.5 days of 86400 s, so halves are allowed. 3600 s must
    // read as one hour, not as 60 minutes, and 59 s fits no larger unit and stays in seconds.
    const std::pair<int, const char*> cases[] = {
        {59, "59秒"}, {90, "1.5分钟"}, {600, "10分钟"}, {3600, "1小时"}, {129600, "1.5天"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(CycleText(seconds), text) << seconds;
}

TEST(HomeBaseTalents, AnEffectAppliesAsItsKindSaysAndATimeTakenAwayStillReadsAsAPlus) {
    struct Case {
        int effect;
        float value, applied;
        const char* text;
    };
    // Effect 100001 is a percentage taken away, so 10 applies as -0.1 while its text stays "+10%".
    // Effect 100002 is a flat amount, so 5 applies as 5. Effect 120001 is a percentage added, so
    // 2.5 applies as 0.025.
    const Case cases[] = {{100001, 10, -0.1f, "+10%"}, {100002, 5, 5, "+5"}, {120001, 2.5f, 0.025f, "+2.5%"}};
    for (const Case& c : cases) {
        const TalentTreePropertyStruct effect(c.effect, c.value);
        EXPECT_FLOAT_EQ(effect.GetRealVal(), c.applied) << c.effect;
        EXPECT_EQ(effect.GetValStr(), c.text) << c.effect;
    }
}

TEST(HomeBaseWalkers, TakeTheLayerAndWalkOfTheirStretchAndDirection) {
    using Walk = HomeBaseRoleMoveInfoContent;
    struct Case {
        int from, to, stretch, direction, set;
        bool mirrored;
    };
    // The stops 0 to 3 form a ring, so 3 to 0 is a step forwards although the number falls, and
    // both ways between them use stretch 3. Walking a stretch back swaps set 1 and set 2 and flips
    // the mirroring: 1 to 2 gives set 2 mirrored, 2 to 1 gives set 1 unmirrored.
    const Case cases[] = {
        {3, 0, 3, 1, 1, false},  // round the ring's end forwards
        {0, 3, 3, -1, 2, true}, {1, 2, 1, 1, 2, true},  {2, 1, 1, -1, 1, false},
        {0, 1, 0, 1, 2, false}, {1, 0, 0, -1, 1, true}, {2, 3, 2, 1, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Walk::GetPathIndex(c.from, c.to), c.stretch) << c.from << c.to;
        EXPECT_EQ(Walk::GetMoveDirect(c.from, c.to), c.direction) << c.from << c.to;
        // Fed with the expected stretch and direction, not with the results above, so a mistake in
        // one of those does not also show up here.
        EXPECT_EQ(Walk::GetAniResType(c.stretch, c.direction), std::pair(c.set, c.mirrored)) << c.from << c.to;
    }
}

TEST_F(HomeBaseTest, ANewBaseListsEveryPlotWithItsStartingBuildingsInRuins) {
    Fetch();
    EXPECT_EQ(Map().MapItems().size(), Map().GetPosIDList().size());
    // One job at a time, since the worker item was taken away in SetUp.
    EXPECT_EQ(Map().GetCanHandleMaxCount(), 1);
    const auto* base = Map().GetMapItemData(kBasePlot);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetBuildStatus(), BaseBuildStatus::Damage);
    EXPECT_EQ(base->GetName(), "主基地");
    EXPECT_EQ(Map().GetMapItemData(kFirstFreePlot)->GetBuildStatus(), BaseBuildStatus::None);
    // A ruined base is listed and already gives its fuel cap, but does not count as available
    // until it is repaired.
    EXPECT_FALSE(Map().GetBuildAvailableByBuildType(kBase));
    // The caps follow the buildings that hold them: the base is there, the mineral store not yet.
    EXPECT_EQ(Map().GetFuelMaxNum(), 2000);
    EXPECT_EQ(Map().GetMineralMaxNum(), 0);
    // With a cap of 0 the mineral store reads as full, not as having room.
    EXPECT_TRUE(Map().BranchMineralFull());
}

TEST_F(HomeBaseTest, ARepairIsFreeAndAtOnceAndSaysSo) {
    Fetch();
    std::vector<int> fixed;
    // Registered before the repair because the event fires during the advance inside Operate. A
    // list, not a flag, also shows that it fires just once.
    EventDispatcher::Add(kMainHomeBaseFixOrBuildSuccess, [&](int pos, int, int) { fixed.push_back(pos); });
    Operate(kBasePlot, kBase, md::CITY_BUILD_OPERATE_FIX);
    EXPECT_THAT(fixed, testing::ElementsAre(kBasePlot));
    EXPECT_TRUE(Map().GetBuildAvailableByBuildType(kBase));
    // No Pass comes before this check: a repair goes straight to the finished state, while a new
    // building first spends time under construction.
    EXPECT_EQ(ServerPlot(kBasePlot).state, md::CITY_BUILD_STATE_BUILD);
}

TEST_F(HomeBaseTest, ABuildTakesItsCostAndTheOnlyWorkerSoASecondIsRefused) {
    RepairBase();
    // Read before the order is sent, so that the difference below is the cost alone.
    const int coins = LobbyPlayerDataManager::Instance().GetItemOwnNums(ToInt(EItemType::Coin));
    Operate(kFirstFreePlot, kCanteen, md::CITY_BUILD_OPERATE_CREATE);
    const auto* canteen = Map().GetMapItemData(kFirstFreePlot);
    EXPECT_EQ(canteen->GetBuildStatus(), BaseBuildStatus::BuildIng);
    EXPECT_EQ(coins - LobbyPlayerDataManager::Instance().GetItemOwnNums(ToInt(EItemType::Coin)), 300);

    int busy = 0;
    EventDispatcher::Add(kErrorMaxBuildQueue, [&] { ++busy; });
    driver.ExpectError("OperateBuild refused with 98003");
    // Starts as true so that the check fails if the callback never runs. The opposite start value
    // is used where success is expected.
    bool accepted = true;
    Base().OperateBuild(kFirstFreePlot + 1, kOilFactory, md::CITY_BUILD_OPERATE_CREATE,
                        [&](bool ok) { accepted = ok; });
    driver.Advance(0.3f);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(busy, 1);
    EXPECT_TRUE(driver.IsOpen(WindowModel::HandleQueueLimitPopView));
    EXPECT_TRUE(driver.Shows("所有工人都在忙碌中"));
    // The refused plot must still be empty on the server too, not only on the client's map.
    EXPECT_EQ(ServerPlot(kFirstFreePlot + 1).buildId, 0);
}

// The talent tree has no window of the busy workers: the refusal's words are all that the player is told.
TEST_F(HomeBaseTest, AResearchWithEveryWorkerBusyIsRefusedInWords) {
    RepairBase();
    // Building and research draw on the same workers, so a canteen under construction is enough to
    // have the talent refused.
    Operate(kFirstFreePlot, kCanteen, md::CITY_BUILD_OPERATE_CREATE);
    // The tree is fetched first because the last check dereferences the entry for talent 1001,
    // whose status the refusal must leave unchanged.
    TalentTreeManager::Instance().GetTalentTree();
    driver.Advance(0.3f);
    driver.ExpectError("UpgradeTalentTree refused with 98003");
    bool accepted = true;
    TalentTreeManager::Instance().UpgradeTalentTree(1001, [&](bool ok) { accepted = ok; });
    driver.Advance(0.3f);
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(driver.IsOpen(WindowModel::CommonMsgView));
    EXPECT_TRUE(driver.Shows("所有工人都在忙碌中"));
    EXPECT_EQ(TalentTreeManager::Instance().data.GetItemData(1001)->GetCurStatus(),
              TalentTreeItemDataStatus::CanUpgrade);
}

TEST_F(HomeBaseTest, AJobEndsByItselfAndTheNoticesRefetchThePlotAndTheQueue) {
    RepairBase();
    Operate(kFirstFreePlot, kCanteen, md::CITY_BUILD_OPERATE_CREATE);
    Base().GetQuickBuildList();
    driver.Advance(0.2f);
    ASSERT_EQ(Map().GetHandleIngList().size(), 1u);
    EXPECT_EQ(Map().GetHandleIngList()[0].GetTitle(), "建造食堂");

    // Nothing is fetched by hand after this. The plot's new status and the empty queue can only
    // come from the client's own answer to the server's notices.
    Pass(11);
    EXPECT_EQ(Map().GetMapItemData(kFirstFreePlot)->GetBuildStatus(), BaseBuildStatus::CannotUpgrade);
    EXPECT_TRUE(Map().GetHandleIngList().empty());
}

TEST_F(HomeBaseTest, AQueueNoticeRefetchesTheQueueUnlessItIsEmptyEvenWhenItsBodyDoesNotDecode) {
    // Feeds a raw packet to the socket handler and returns how many times the server then handled
    // a queue request. The count is a difference, so earlier requests do not matter.
    const auto refetches = [this](std::string body) {
        cmdpkg::CmdPacket packet;
        packet.mutable_head()->set_cmd(md::CMD_NOTICE_QUICK_BUILD_CHANGE);
        packet.set_body(std::move(body));
        const int before = Server().TimesHandled(md::CMD_GET_QUICK_BUILD_LIST);
        SocketManager::onSocketMessage(packet.SerializeAsString(), true);
        driver.Advance(0.3f);
        return Server().TimesHandled(md::CMD_GET_QUICK_BUILD_LIST) - before;
    };
    md::NoticeQuickBuildChange notice;
    // A message without set fields serialises to no bytes at all, which is the separate case below
    // that causes no refetch.
    notice.set_speedtype(md::SPEED_TYPE_BUILD);
    EXPECT_EQ(refetches(notice.SerializeAsString()), 1);
    EXPECT_EQ(refetches(""), 0);
    // The failed decode is logged, yet the queue is still fetched, because the fresh list comes
    // from the server and not from the notice's body.
    driver.ExpectError("解析失败");
    EXPECT_EQ(refetches("\x0A\xFF\xFF"), 1);
}

TEST_F(HomeBaseTest, SpeedUpsTakeDiamondsByThePriceListOrFittingCards) {
    RepairBase();
    Operate(kBasePlot, kBase, md::CITY_BUILD_OPERATE_UPGRADE);  // level 2: 60 s
    ASSERT_EQ(ServerPlot(kBasePlot).state, md::CITY_BUILD_STATE_UPGRADING);

    QuickBuildParam cards;
    cards.SpeedType = md::SPEED_TYPE_BUILD;
    cards.Params = {kBasePlot};
    cards.UseSpeedBooster = true;
    // One card of 1800 s more than covers the 60 s upgrade, so the job ends at once and exactly
    // one card is spent.
    cards.SetUseProp(kBuildCard, 1);
    bool done = false;
    cards.callback = [&](bool ok) { done = ok; };
    const int owned = LobbyPlayerDataManager::Instance().GetItemOwnNums(kBuildCard);
    Base().QuickBuild(cards);
    driver.Advance(0.3f);
    EXPECT_TRUE(done);
    EXPECT_EQ(ServerPlot(kBasePlot).level, 2);
    EXPECT_EQ(owned - LobbyPlayerDataManager::Instance().GetItemOwnNums(kBuildCard), 1);

    // The command centre may now rise to level 2 as well.
    constexpr int kCommandPlot = 5;
    Operate(kCommandPlot, ToId(BaseBuildTypeEnum::CommandCenter), md::CITY_BUILD_OPERATE_FIX);
    Operate(kCommandPlot, ToId(BaseBuildTypeEnum::CommandCenter), md::CITY_BUILD_OPERATE_UPGRADE);
    QuickBuildParam wrong;
    wrong.SpeedType = md::SPEED_TYPE_BUILD;
    wrong.Params = {kCommandPlot};
    wrong.UseSpeedBooster = true;
    wrong.SetUseProp(10201106, 1);  // a card for research does not serve building work
    // Set back to true, since the earlier success left it so in any case and only a callback with
    // false may pass the check below.
    done = true;
    wrong.callback = [&](bool ok) { done = ok; };
    driver.ExpectError("QuickBuild refused");
    Base().QuickBuild(wrong);
    driver.Advance(0.3f);
    EXPECT_FALSE(done);

    // The refused card left this upgrade running, so the same job can now be paid for. Without
    // UseSpeedBooster the price is taken in diamonds, and 10 is the lowest step, which covers up
    // to 245 s left.
    const int diamonds = LobbyPlayerDataManager::Instance().GetItemOwnNums(kDiamond);
    QuickBuildParam pay;
    pay.SpeedType = md::SPEED_TYPE_BUILD;
    pay.Params = {kCommandPlot};
    Base().QuickBuild(pay);
    driver.Advance(0.3f);
    EXPECT_EQ(ServerPlot(kCommandPlot).level, 2);
    EXPECT_EQ(diamonds - LobbyPlayerDataManager::Instance().GetItemOwnNums(kDiamond), 10);
}

TEST_F(HomeBaseTest, TheServerChoosesCardsForTheJobBeforeCommonOnes) {
    RepairBase();
    Operate(kBasePlot, kBase, md::CITY_BUILD_OPERATE_UPGRADE);
    const std::optional<std::vector<PropData>> chosen = BaseUpgradeCards();
    ASSERT_TRUE(chosen.has_value());
    // Asserted, not merely expected, because the lines below index into the list.
    ASSERT_EQ(chosen->size(), 1u);
    EXPECT_EQ((*chosen)[0].propID, 10201105);  // the longest building card covers the minute at once
    EXPECT_EQ((*chosen)[0].count, 1);
}

TEST_F(HomeBaseTest, ACardThatTheCostMapNamesTwiceIsPricedOnceAtItsLaterCount) {
    RepairBase();
    Operate(kBasePlot, kBase, md::CITY_BUILD_OPERATE_UPGRADE);
    md::GetSpeedCardCostRsp reply;
    // The cost map is a list of entries, so a key can occur twice. Card 10201105 comes with 1 and
    // later with 3: it keeps its first place in the result and takes the count 3, and the counts
    // are not added up to 4.
    for (const auto& [card, count] : {std::pair{10201105, 1}, {10201101, 4}, {10201105, 3}}) {
        auto& entry = *reply.add_costmap();
        entry.set_key(card);
        entry.set_value(count);
    }
    Server().Inject({.kind = standin::Fault::Kind::Replace,
                     .command = md::CMD_GET_SPEED_CARD_COST,
                     .text = reply.SerializeAsString()});
    const std::optional<std::vector<PropData>> chosen = BaseUpgradeCards();
    ASSERT_TRUE(chosen.has_value());
    ASSERT_EQ(chosen->size(), 2u);
    EXPECT_EQ((*chosen)[0].propID, 10201105);
    EXPECT_EQ((*chosen)[0].count, 3);
    EXPECT_EQ((*chosen)[1].propID, 10201101);
    EXPECT_EQ((*chosen)[1].count, 4);
}

TEST_F(HomeBaseTest, AProductionPlotFillsByWholeCyclesUpToItsCapacityAndIsCollected) {
    RepairBase();
    Operate(kFirstFreePlot, kCanteen, md::CITY_BUILD_OPERATE_CREATE);
    // The canteen is finished first, in a step of its own. The next 1830 s then hold three whole
    // cycles of 600 s, and the 30 s left over yield nothing: 3 x 120 = 360.
    Pass(10);
    Pass(600 * 3 + 30);  // three cycles of 120 coins
    // Asked with 0 instead of a plot number, the request still brings the canteen's product data.
    Base().GetProductData(0);
    driver.Advance(0.2f);
    // This pointer is read again after later replies, so those have to update the entry in place
    // instead of replacing it.
    const auto* canteen = Map().GetMapItemData(kFirstFreePlot);
    ASSERT_TRUE(canteen->HasCanGetReward());
    EXPECT_EQ((*canteen->GetProductReward())[0].count, 360);

    const int coins = LobbyPlayerDataManager::Instance().GetItemOwnNums(ToInt(EItemType::Coin));
    // Tapped again while the reply is held up, as a reconnect holds it, the collect is sent once.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_COLLECT_PRODUCT, .seconds = 2});
    std::vector<bool> results;
    for (int tap = 0; tap < 2; ++tap) {
        Base().CollectProduct(kFirstFreePlot, kCanteen, [&](bool done) { results.push_back(done); });
        driver.Advance(0.3f);
    }
    driver.Advance(2.5f);
    // The second tap is answered with false at once while the first still waits for its delayed
    // reply, so false comes before true.
    EXPECT_THAT(results, testing::ElementsAre(false, true));
    EXPECT_EQ(Server().TimesHandled(md::CMD_COLLECT_PRODUCT), 1);
    EXPECT_EQ(LobbyPlayerDataManager::Instance().GetItemOwnNums(ToInt(EItemType::Coin)) - coins, 360);
    EXPECT_FALSE(canteen->HasCanGetReward());
    driver.WaitFor(WindowModel::CommonRewardView);

    // Forty cycles of 120 would make 4800 coins, twice the capacity, so filling stops at 2400.
    Pass(600 * 40);  // capacity 2400
    Base().GetProductData(kFirstFreePlot);
    driver.Advance(0.2f);
    EXPECT_TRUE(canteen->GetProductItemData()->GetIsTopCapacity());
}

TEST_F(HomeBaseTest, AResearchedConstructionTalentShortensEveryBuildingTime) {
    Fetch();
    auto& tree = TalentTreeManager::Instance();
    tree.GetTalentTree();
    driver.Advance(0.3f);
    // Held across the upgrade and a second tree reply, so the tree must keep updating this same
    // entry.
    const auto talent = tree.data.GetItemData(1001);
    ASSERT_NE(talent, nullptr);
    EXPECT_EQ(talent->GetCurStatus(), TalentTreeItemDataStatus::CanUpgrade);
    EXPECT_EQ(tree.data.GetPanelDataList().size(), 3u);

    const auto* base = Map().GetMapItemData(kBasePlot);
    EXPECT_EQ(base->GetUpgradeTimeConsume(), 60);
    bool ok = false;
    // A slow upgrade tapped again before its reply sends nothing more: a second would be refused as under way.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_UPGRADE_TALENT_TREE, .seconds = 1});
    tree.UpgradeTalentTree(1001, [&](bool done) { ok = done; });
    tree.UpgradeTalentTree(1001);
    driver.Advance(1.5f);
    ASSERT_TRUE(ok);
    EXPECT_EQ(talent->GetCurStatus(), TalentTreeItemDataStatus::UpgradeIng);
    // Long enough for the research to end. The tree is then fetched again so that the client holds
    // the new level and its effect.
    Pass(61);
    tree.GetTalentTree();
    driver.Advance(0.3f);
    EXPECT_EQ(talent->GetCurLevel(), 1);
    // 5 % off construction: round(0.95 x 60) = 57.
    EXPECT_FLOAT_EQ(tree.data.GetTalentEffectVal(Configs::TALENT_EFFECT_CONSTRUCT_SPEED), -0.05f);
    // The time is worked out from the current talents when asked: the base has not been fetched
    // again since it read 60.
    EXPECT_EQ(base->GetUpgradeTimeConsume(), 57);
    Operate(kBasePlot, kBase, md::CITY_BUILD_OPERATE_FIX);
    Operate(kBasePlot, kBase, md::CITY_BUILD_OPERATE_UPGRADE);
    // The server must reach the same 57 s as the client's display. The tolerance of 1 allows for
    // time that passes while Operate advances.
    EXPECT_NEAR(ServerPlot(kBasePlot).endTime - Server().GetClock().Now(), 57, 1);
}

TEST_F(HomeBaseTest, TheShieldRunsFromACardAndEndsOnRequest) {
    auto& shield = Base().rejectBattleData;
    Base().GetCityFreeBattleInfo();
    driver.Advance(0.2f);
    EXPECT_FALSE(shield.CurIsRejectBattle());
    ASSERT_EQ(shield.GetPropList().size(), 4u);
    EXPECT_EQ(shield.GetPropListFirstID(), 10201111);

    Base().UseFreeBattleCard(10201111);
    driver.Advance(0.3f);
    EXPECT_TRUE(shield.CurIsRejectBattle());
    EXPECT_NEAR(shield.GetLeftTime(), 8 * 3600, 2);
    // Eight hours minus one second already reads as 7 hours 59 minutes, so both texts are
    // accepted.
    EXPECT_THAT(shield.GetLeftTimeStr(), testing::AnyOf("8时0分", "7时59分"));
    Base().UseFreeBattleCard(10201111);  // a second card adds to the first
    driver.Advance(0.3f);
    // Two cards of 8 hours make 57600 s; the 5 s allow for the time used up by the advances.
    EXPECT_GT(shield.GetLeftTime(), 16 * 3600 - 5);
    // An answer of zero bytes names no card and leaves the shield running.
    Server().Inject({.kind = standin::Fault::Kind::Replace, .command = md::CMD_USE_FREE_BATTLE_CARD});
    Base().UseFreeBattleCard(10201111);
    driver.Advance(0.3f);
    EXPECT_GT(shield.GetLeftTime(), 16 * 3600 - 5);

    Base().OpenFreeBattleSwitch(false);
    driver.Advance(0.3f);
    EXPECT_FALSE(shield.CurIsRejectBattle());
}

// The last card used twice before its slow reply came is used once: sent again, the second would be refused.
TEST_F(HomeBaseTest, AShieldCardUsedTwiceBeforeItsReplyIsUsedOnce) {
    // Takes away all but one of these shield cards, so a second use would find none left.
    Server().EditPlayer([](standin::Player& player) { player.Take({{10201111, player.Count(10201111) - 1}}); });
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_USE_FREE_BATTLE_CARD, .seconds = 1});
    // No advance lies between the two calls, so the second one is made while the first still
    // awaits its reply.
    for (int tap = 0; tap < 2; ++tap) Base().UseFreeBattleCard(10201111);
    driver.Advance(1.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_USE_FREE_BATTLE_CARD), 1);
    EXPECT_TRUE(Base().rejectBattleData.CurIsRejectBattle());
}

TEST_F(HomeBaseTest, AnUpgradeReplyStoresItsTalentButOnlyATreeReplySortsTheTabs) {
    Fetch();
    auto& tree = TalentTreeManager::Instance();
    bool ok = false;
    tree.UpgradeTalentTree(1001, [&](bool done) { ok = done; });
    driver.Advance(0.3f);
    ASSERT_TRUE(ok);
    EXPECT_NE(tree.data.GetItemData(1001), nullptr);
    // A stored talent is not yet in a tab. Code that reads the panel lists needs a GetTalentTree
    // reply first, which then yields the three tabs.
    EXPECT_TRUE(tree.data.GetPanelDataList().empty());
    tree.GetTalentTree();
    driver.Advance(0.3f);
    EXPECT_EQ(tree.data.GetPanelDataList().size(), 3u);
}

TEST_F(HomeBaseTest, AReturnToLoginForgetsTheBaseTheTalentsAndTheShield) {
    Fetch();
    TalentTreeManager::Instance().GetTalentTree();
    Base().GetCityFreeBattleInfo();
    Base().isToggleLimit = true;
    driver.Advance(0.3f);
    // The card's id comes from the shield's list, so the advance above must have delivered that
    // list before this call.
    Base().UseFreeBattleCard(Base().rejectBattleData.GetPropListFirstID());
    driver.Advance(0.3f);
    // These two make sure there is something to forget; otherwise the empty results below would
    // prove nothing.
    ASSERT_FALSE(Map().MapItems().empty());
    ASSERT_TRUE(Base().rejectBattleData.CurIsRejectBattle());
    // No advance follows, so the listeners have to clear their data within this very call.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(Base().rejectBattleData.CurIsRejectBattle());
    EXPECT_TRUE(Base().rejectBattleData.GetPropList().empty());
    EXPECT_TRUE(Map().MapItems().empty());
    // The limit falls back to one job, not to zero.
    EXPECT_EQ(Map().GetCanHandleMaxCount(), 1);
    EXPECT_FALSE(TalentTreeManager::Instance().data.IsClassified());
    EXPECT_EQ(TalentTreeManager::Instance().data.GetTalentEffectVal(Configs::TALENT_EFFECT_CONSTRUCT_SPEED), 0);
    EXPECT_TRUE(Base().isToggleLimit);  // the mineral warning's "not again" lasts for the process
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::militarybase_task), 0);
}

}  // namespace
}  // namespace wk
