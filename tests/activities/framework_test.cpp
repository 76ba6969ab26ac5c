#include <gmock/gmock.h>

#include "activities/framework/activity_info_manager.h"
#include "activities/framework/activity_manager.h"
#include "activities/framework/activity_shop_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/activity.h"
#include "config/tables/activity_rank.h"
#include "config/tables/function.h"
#include "config/tables/shop_config.h"
#include "config/tables/task_list.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "net/login/server_manager.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/shared_commands.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

constexpr int kTurtleMatch = Configs::SYSTEM_FUNCTION_TURTLETOUCH;

using testing::ElementsAre;
using testing::Pair;
using Type = ActivityEnum::ISpecialActivityType;

constexpr int kHour = 3600;

// What the server links to the turtle match; each test sets it before asking.
md::GetActivityListAllRsp turtleLinks;

// The handler reads turtleLinks when a request is handled, not when the route is registered, so a
// test can change the reply between two requests. The route is keyed by TurtleTouch, so a request
// for another function, such as Fireworks, is not answered from here.
WK_STANDIN_FEATURE(TestTurtleLinks) {
    routes.HandleKey<md::CMD_GET_ACTIVITY_LIST_ALL>(
        ToInt(EFuncType::TurtleTouch), [](standin::Player&, const md::GetActivityListAll&,
                                          md::GetActivityListAllRsp& response) { response = turtleLinks; });
}

// Sets the id and the end time, in seconds on the server's clock, and leaves the other fields at
// their defaults. The records show an end time of 0 as having no end.
md::SysActivityItem Item(int id, int64_t endTime) {
    md::SysActivityItem item;
    item.set_activityid(id);
    item.set_enableendtime(endTime);
    return item;
}

// The server time is pinned to 1,000,000 so that the texts can be worked out. An end 26 hours
// ahead is 1 day and 2 hours, and 90 * 60 = 5400 seconds is 1 hour and 30 minutes: from a day
// upwards the text gives days and hours, below that hours and minutes. An end already past is
// clamped to zero hours and minutes.
TEST(SysActivityItemInfo, TellsTheTimeLeftAndNeverANegativeOne) {
    ServerManager::SetServerTime(1'000'000);
    const struct {
        int64_t endTime;
        std::string text;
    } cases[] = {
        {1'000'000 + 26 * kHour, "剩余时间：1天2小时"},
        {1'000'000 + 90 * 60, "剩余时间：1小时30分钟"},
        {0, "永久"},
        {1'000'000 - 2 * kHour, "剩余时间：0小时0分钟"},
    };
    for (const auto& [endTime, text] : cases) {
        SysActivityItemInfo record;
        record.initWithMsg(Item(987654, endTime));
        EXPECT_EQ(record.GetActivityEndTime(), text) << endTime;
        // Ended means an end time at or before the present second, hence the + 1. The record with
        // end time 0 also counts as ended here, although its text says it is permanent, so the two
        // answers must not be derived from one another.
        EXPECT_EQ(record.IsTimeEnd(), endTime < 1'000'000 + 1) << endTime;
    }
}

// The id 987654 has no table row, so the getters that read the row fall back to their defaults: -1
// for the parameters and the special type, 0 for the function, null for the array. The
// sub-activities come from the message instead and are found without a row. Their end times 5 and
// 6 differ so that the lookup by id can be told from one that returns the first entry.
TEST(SysActivityItemInfo, AnswersDefaultsWithoutARowAndFindsItsSubActivities) {
    md::SysActivityItem container = Item(987654, 0);
    *container.add_subsysactivities() = Item(11, 5);
    *container.add_subsysactivities() = Item(12, 6);
    SysActivityItemInfo record;
    record.initWithMsg(container);
    EXPECT_EQ(record.GetIntParam(), -1);
    EXPECT_EQ(record.GetShopIndex(), -1);
    EXPECT_EQ(record.GetSpecialType(), -1);
    EXPECT_EQ(record.GetEFuncType(), 0);
    EXPECT_EQ(record.GetIntArrayParam(), nullptr);
    EXPECT_EQ(record.GetActivityDesc(), "");
    EXPECT_THAT(record.GetSubActivityIDList(), ElementsAre(11, 12));
    ASSERT_NE(record.GetSubActivityByID(12), nullptr);
    EXPECT_EQ(record.GetSubActivityByID(12)->EndTime(), 6);
    EXPECT_EQ(record.GetSubActivityByID(13), nullptr);
}

// A pair is read as id and count. A triple has a leading value that is skipped, so {1, 7, 9} gives
// the same 7 and 9 as {7, 9}. With a single value neither field is set and both stay 0.
TEST(ChangeRewardBaseData, ReadsPairsAndTriplesAndIgnoresLess) {
    const struct {
        std::vector<int> entry;
        int id, count;
    } cases[] = {{{7, 9}, 7, 9}, {{1, 7, 9}, 7, 9}, {{7}, 0, 0}};
    for (const auto& [entry, id, count] : cases) {
        ChangeRewardBaseData data;
        data.InitItemDataWithCfg(entry);
        EXPECT_EQ(data.ItemId(), id);
        EXPECT_EQ(data.ItemCount(), count);
    }
}

// One value is a single rank and two are a band. Equal ends collapse to one number on the podium,
// {2, 2} giving "2", but not below it, where {5, 5} stays "5~5". A band is on the podium when it
// ends by rank 3: {1, 3} is, {4, 10} is not. Rank 0 and a list of three values both end up as "0"
// and off the podium.
TEST(MazeRankRewardData, LabelsBandsAndTheirPodium) {
    const struct {
        std::vector<int> ranks;
        std::string label;
        bool top3;
    } cases[] = {{{1}, "1", true},    {{2, 2}, "2", true},   {{5, 5}, "5~5", false}, {{4, 10}, "4~10", false},
                 {{11}, "11", false}, {{1, 3}, "1~3", true}, {{0}, "0", false},      {{1, 2, 3}, "0", false}};
    for (const auto& [ranks, label, top3] : cases) {
        Configs::ActivityRankItem row;
        row.RankingList.assign(ranks.begin(), ranks.end());
        MazeRankRewardData band;
        band.UpdateInfoWithCfgData(row);
        EXPECT_EQ(band.GetTipStr(), label);
        EXPECT_EQ(band.IsTop3(), top3);
        // The rows carry a ranking list and no rewards, so a band must not claim to have any.
        EXPECT_FALSE(band.IsHaveReward());
    }
    MazeRankRewardData first;
    first.UpdateInfoWithCfgData(Configs::ActivityRankItem{.RankingList = {1}});
    EXPECT_EQ(first.GetTopBgUrl(), "Assets/GameAssets/UI/Texture/LeaderBoard/phb_paiming01_img.png");
}

TEST(ActivityManager, LinesUpAnExchangeAsCostsThenGoodsThenExtras) {
    md::ShopGoods goods;
    goods.set_itemid(501);
    goods.set_itemcount(2);
    // Without a price the result is empty, even though the goods already have an id and a count.
    EXPECT_TRUE(ActivityManager::GetChangeShopLoopScrollDataList(goods).empty());
    for (const int item : {601, 602}) {
        md::ShopPrice& price = *goods.add_pricelist();
        price.set_itemid(item);
        // Gives 601 a count of 11 and 602 a count of 12, so that a swapped or repeated cost shows
        // up in the comparison.
        price.set_num(item - 590);
    }
    md::Reward& extra = *goods.add_extrarewardlist();
    extra.set_itemid(701);
    extra.set_quantity(3);
    // The bonus of each purchase is not a reward of the exchange: the line lists the goods' further rewards alone.
    goods.add_extraitemreward()->set_itemid(801);

    const auto line = ActivityManager::GetChangeShopLoopScrollDataList(goods);
    ASSERT_EQ(line.size(), 4u);
    // The equals sign belongs in front of the goods, so its index equals the number of costs: with
    // two prices it is 2, which is also where item 501 stands in the line.
    EXPECT_EQ(ActivityManager::GetChangeShopItemEqualSignIndex(goods), 2);
    const std::vector<std::tuple<int, int, ChangeShopRewardDataType>> expected{
        {601, 11, ChangeShopRewardDataType::EqulsSign},
        {602, 12, ChangeShopRewardDataType::EqulsSign},
        {501, 2, ChangeShopRewardDataType::SinglePropData},
        {701, 3, ChangeShopRewardDataType::SinglePropData}};
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Comparing whole tuples checks the position, the count and the data type together; the
        // index is printed to say which entry was wrong.
        EXPECT_EQ(std::tuple(line[i].ItemId(), line[i].ItemCount(), line[i].DataType()), expected[i]) << i;
    }
}

/// The turtle match's game 9001 and 9003, its shop 9002, its progress tasks 9004 and its board 9005.
class ActivityBundleTest : public LobbyTest {
protected:
    // The rows go in before the base set-up, so that whatever it starts already finds them. The
    // icon data is cleared after it, so that the icon checks start from what the test's own
    // replies bring. The time is read last and kept: the end times sent and those expected are
    // both counted from this one value and stay equal while the clock runs on.
    void SetUp() override {
        AddRows(Configs::Activity(), {{.ID = 9001,
                                       .FunctionId = kTurtleMatch,
                                       .SpecificType = Type::GamePlay,
                                       .ActivityBattlePassGroup = 4,
                                       .IntParam = 31,
                                       .IntTwoParam = {{1, 2, 3, 4}}},
                                      {.ID = 9002, .FunctionId = kTurtleMatch, .SpecificType = Type::ExchangeShop},
                                      {.ID = 9003, .FunctionId = kTurtleMatch, .SpecificType = Type::GamePlay},
                                      {.ID = 9004, .FunctionId = kTurtleMatch, .SpecificType = Type::ProgressTask},
                                      {.ID = 9005, .FunctionId = kTurtleMatch, .SpecificType = Type::TotalScoreRank}});
        AddRows(Configs::Function(), {{.ID = kTurtleMatch, .FunctionType = 2, .FunctionPosition = 1, .IsOpen = 1}});
        LobbyTest::SetUp();
        LobbyIconListManager::Instance().ClearData();
        now = ServerManager::ServerTime();
    }

    /// Links the activities with these end times, from the present, and lets the manager store them.
    void Link(std::vector<std::pair<int, int64_t>> ends, std::vector<md::REWARD_STATUS> tasks = {}) {
        turtleLinks.Clear();
        for (const auto& [id, rest] : ends) {
            md::ActivityLinkData& link = *MapEntry(turtleLinks.mutable_subactivitylinkdata(), id).mutable_value();
            *link.mutable_activityitem() = Item(id, now + rest);
            if (id != 9004) continue;
            for (int i = 0; i < std::ssize(tasks); ++i) {
                md::TaskData& task = *link.add_tasklist();
                task.set_taskid(i + 1);
                task.set_rewardgetstatus(tasks[i]);
            }
        }
        Manager().GetActivityDataReq(EFuncType::TurtleTouch);
        // The request is answered while the driver advances; reading the manager before this would
        // show the state left by the previous reply.
        driver.Advance(0.1f);
    }

    static ActivityManager& Manager() { return ActivityManager::Instance(); }
    static int64_t IconEnd() { return LobbyIconListManager::Instance().getIconData(kTurtleMatch)->endTime; }
    static bool IconShown() { return LobbyIconListManager::Instance().getIconData(kTurtleMatch)->isEffective; }

    int64_t now = 0;
};

// With the game over and the shop open for two more hours, the status moves to the shop's view and
// the icon counts down to the shop's end. With everything over, the icon takes the shop's end of
// -3 hours, although both games ended later than that.
TEST_F(ActivityBundleTest, TheGameDecidesBeforeTheShopAndTheIconCountsDownToWhatIsLive) {
    const struct {
        std::vector<std::pair<int, int64_t>> ends;
        ActivityViewOpenStatus status;
        int64_t iconEnd;
    } cases[] = {
        // A live game wins, and its own end is counted down to, not that of the ended one visited after it.
        {{{9001, kHour}, {9002, 2 * kHour}, {9003, -kHour}}, ActivityViewOpenStatus::MainView, kHour},
        {{{9001, -kHour}, {9002, 2 * kHour}, {9003, -2 * kHour}}, ActivityViewOpenStatus::RechanrgeView, 2 * kHour},
        {{{9001, -kHour}, {9002, -3 * kHour}, {9003, -2 * kHour}}, ActivityViewOpenStatus::Close, -3 * kHour},
    };
    // The cases share one manager and are not reset in between, so each reply also has to
    // overwrite what the one before it stored.
    for (const auto& [ends, status, iconEnd] : cases) {
        Link(ends);
        EXPECT_EQ(Manager().GetOpenStatus(EFuncType::TurtleTouch), status);
        EXPECT_EQ(IconEnd(), now + iconEnd);
        EXPECT_EQ(IconShown(), status != ActivityViewOpenStatus::Close);
    }
    // Relies on the last case having closed the bundle: opening the main view then gives only the
    // notice that the activity is over.
    Manager().TryOpenMainView();
    driver.WaitForText("活动已结束");
}

TEST_F(ActivityBundleTest, AnEmptyReplyLeavesTheStatusTheIconAndTheListenersAlone) {
    Link({{9001, kHour}});
    int refreshes = 0;
    const Delegate<EFuncType> countRefreshes = [&] { ++refreshes; };
    // Added after the first Link, so the refresh of that filled reply is not counted and a count
    // of 0 speaks for the empty reply alone.
    EventDispatcher::Add(kOnActivityDataRefresh, countRefreshes);

    Link({});
    EXPECT_EQ(Manager().GetOpenStatus(EFuncType::TurtleTouch), ActivityViewOpenStatus::MainView);
    EXPECT_TRUE(IconShown());
    EXPECT_EQ(IconEnd(), now + kHour);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ActivityBundleTest, AnswersTheWindowsQuestionsAndKeepsTheFirstPassGroup) {
    // The board 9005 ends at this very moment and is still listed below, so the list of rank ids
    // does not depend on the board's end time.
    Link({{9001, kHour}, {9002, 2 * kHour}, {9005, 0}, {9004, 3 * kHour}});
    EXPECT_THAT(Manager().GetRankIdList(kTurtleMatch), ElementsAre(9005));
    EXPECT_EQ(Manager().GetRewardActId(kTurtleMatch), 9004);
    EXPECT_EQ(Manager().GetTurntableDataIdByFunctionId(kTurtleMatch), 31);
    // The row holds four values, {1, 2, 3, 4}, and the reward entry takes the first three.
    EXPECT_THAT(Manager().GetShowRewardListByFunctionId(kTurtleMatch), ElementsAre(std::array{1, 2, 3}));
    EXPECT_TRUE(Manager().CheckExchangeShopIsOpen(kTurtleMatch));
    EXPECT_FALSE(Manager().CheckActivityIsOver(kTurtleMatch));
    // Without a type the time left is that of the game, one hour. Asked for the shop, the manager
    // gives the shop's two hours and puts a label in front.
    EXPECT_EQ(Manager().GetRestTimeStr(kTurtleMatch), "1时0分");
    EXPECT_EQ(Manager().GetRestTimeStr(kTurtleMatch, Type::ExchangeShop), "剩余时间:2时0分");
    EXPECT_EQ(Manager().GetBattlePassGroupId(EFuncType::TurtleTouch), 4);

    // Changes the group in the stored row itself from 4 to 5 and then has the links sent again.
    // The answer stays 4, so the group is taken once, from the first reply that gives one, and is
    // not read from the row on later calls.
    const_cast<Configs::ActivityItem&>(Configs::Activity().At(9001)).ActivityBattlePassGroup = 5;
    Link({{9001, kHour}});
    EXPECT_EQ(Manager().GetBattlePassGroupId(EFuncType::TurtleTouch), 4);
    // Nothing sent yet for a function: the defaults.
    EXPECT_TRUE(Manager().CheckActivityIsOver(101040));
    EXPECT_EQ(Manager().GetRestTimeStr(101040), "");
    EXPECT_TRUE(Manager().GetRankIdList(101040).empty());
}

TEST_F(ActivityBundleTest, CountsTheTurtleMatchsClaimableProgressTasksOnItsOwnDot) {
    // Tasks 1 and 2 are unclaimed and task 3 has been received, so the dot shows 2: it counts
    // claimable tasks, not whether there are any.
    Link({{9001, kHour}, {9004, kHour}},
         {md::REWARD_STATUS_UNCLAIMED, md::REWARD_STATUS_UNCLAIMED, md::REWARD_STATUS_RECEIVED});
    EXPECT_EQ(RedDotManager::getRedDotCount("turtleTouch_Reward"), 2);

    // Another bundle's reply leaves the turtle match's dot alone.
    AddRows(Configs::Activity(), {{.ID = 9101,
                                   .IsOpen = 1,
                                   .FunctionId = Configs::SYSTEM_FUNCTION_SPRINGFESTIVALTURNTABLE,
                                   .SpecificType = Type::ProgressTask}});
    Manager().GetActivityDataReq(EFuncType::Fireworks);
    driver.Advance(0.1f);
    EXPECT_EQ(RedDotManager::getRedDotCount("turtleTouch_Reward"), 2);

    // A notice replaces stored tasks only.
    md::NoticeChangeTask notice;
    md::TaskData& claimed = *notice.add_tasklist();
    claimed.set_taskid(1);
    claimed.set_rewardgetstatus(md::REWARD_STATUS_RECEIVED);
    notice.add_tasklist()->set_taskid(77);
    Server().EditPlayer([notice](standin::Player& player) { player.Push<md::CMD_NOTICE_CHANGE_TASK>(notice); });
    driver.Advance(0.1f);
    // Task 1 is now received, which leaves 2 - 1 = 1. Task 77 was never stored, so it is dropped
    // and the list below keeps its three tasks.
    EXPECT_EQ(RedDotManager::getRedDotCount("turtleTouch_Reward"), 1);
    EXPECT_EQ(Manager().GetActTasks(9004)->size(), 3u);

    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_EQ(RedDotManager::getRedDotCount("turtleTouch_Reward"), 0);
}

// The second argument is how many may still be bought, with 0 meaning sold out; page is the shop
// index the goods belong to.
md::ShopGoods Goods(int id, int left, int page = 7) {
    md::ShopGoods goods;
    goods.set_goodsid(id);
    goods.set_canbuyitemcount(left);
    goods.set_shopidx(page);
    return goods;
}

TEST_F(ActivityBundleTest, TheShopKeepsGoodsByActivityInBuyingOrderAndHandsTheirPageToTheLobbyShop) {
    AddRows(Configs::Activity(), {{.ID = 9006, .FunctionId = kTurtleMatch, .SpecificType = Type::ExchangeShop}});
    AddRows(Configs::ShopConfig(), {{.GoodsId = 71, .ShopIndex = 7}, {.GoodsId = 72, .ShopIndex = 7}});
    // Puts goods 99 on page 7 beforehand. They are not in the reply, so their absence at the end
    // shows that the page was replaced and not merged.
    LobbyShopManager::Instance().UpdateShopIndexShopDatas(7, {Goods(99, 1)});
    turtleLinks.Clear();
    for (const auto& [id, goods] : std::vector<std::pair<int, std::vector<md::ShopGoods>>>{
             {9006, {Goods(72, 0), Goods(73, 2), Goods(71, 1)}}, {9002, {Goods(74, 1, 8)}}, {9001, {}}}) {
        md::ActivityLinkData& link = *MapEntry(turtleLinks.mutable_subactivitylinkdata(), id).mutable_value();
        *link.mutable_activityitem() = Item(id, now + kHour);
        for (const md::ShopGoods& each : goods) *link.add_shopgoodslist() = each;
    }
    auto& shops = ActivityShopManager::Instance();
    shops.GetActivityListAllReq(EFuncType::TurtleTouch);
    driver.Advance(0.1f);

    // The reply names 9006 before 9002, and the first of the type in that order is the one
    // returned, not the lowest id.
    EXPECT_EQ(shops.GetActivityIdByType(EFuncType::TurtleTouch, Type::ExchangeShop), 9006);
    EXPECT_THAT(shops.GetActivityIdListByType(EFuncType::TurtleTouch, Type::ExchangeShop), ElementsAre(9006, 9002));
    std::vector<int> order;
    for (const md::ShopGoods& goods : shops.GetShopGoodsListByActId(9006)) order.push_back(goods.goodsid());
    // Goods that can still be bought come first, in order of id, and the sold-out ones last: 71
    // and 73 have some left, while 72 has none.
    EXPECT_THAT(order, ElementsAre(71, 73, 72));
    // The list replaced the whole of page 7, leaving out the goods the shop has no row for.
    std::vector<int> page;
    const auto stored = LobbyShopManager::Instance().GetAllGoodsByShopIndex(7, false);
    for (const md::ShopGoods& goods : stored.value()) page.push_back(goods.goodsid());
    // The lobby shop's page keeps the order of the reply, 72 before 71, with the sold-out goods
    // still on it. Goods 73 have no row and are left out here, though the activity's own list
    // above has them.
    EXPECT_THAT(page, ElementsAre(72, 71));
    EXPECT_TRUE(shops.GetShopGoodsListByActId(9001).empty());
    EXPECT_EQ(shops.GetActivityIdByType(EFuncType::Fireworks, Type::ExchangeShop), 0);
}

// The two sub-activities name their container through ParenId. Only 9301 has a task, whose reward
// can be claimed, so its dot lights and that of 9302 does not. The container's own dot is 1
// because one of its sub-activities is lit.
TEST_F(ActivityBundleTest, TheRechargeContainerLightsADotForEachSubActivityWithAClaimableTask) {
    AddRows(Configs::TaskList(), {{.Id = 930101,
                                   .TaskSystem = md::TASK_SYSTEM_TYPE_ACTIVITY,
                                   .NumberOfTask = {1},
                                   .TaskBehaviorExp = "1006",
                                   .TaskRewards = {{ToInt(EItemType::Diamond), 5}}}});
    AddRows(
        Configs::Activity(),
        {{.ID = ActivityEnum::RechargeActivity, .IsOpen = 1, .FunctionId = Configs::SYSTEM_FUNCTION_COSTGIFT},
         {.ID = 9301, .IsOpen = 1, .FunctionId = Configs::SYSTEM_FUNCTION_COSTGIFT, .ParenId = 3, .TaskList = {930101}},
         {.ID = 9302, .IsOpen = 1, .FunctionId = Configs::SYSTEM_FUNCTION_COSTGIFT, .ParenId = 3}});
    auto& store = ActivityInfoManager::Instance();
    ASSERT_TRUE(driver.Await(store.ReqGetActivityListByTypeAsync(EFuncType::None)));
    driver.Advance(0.2f);
    const SysActivityItemInfo* container = store.GetSysActivityItemByType(ActivityEnum::RechargeActivity);
    ASSERT_NE(container, nullptr);
    // A superset is enough, as the tables may put further sub-activities under the same container.
    EXPECT_THAT(container->GetSubActivityIDList(), testing::IsSupersetOf({9301, 9302}));
    // A sub-activity is reached through its container and is not a top-level record of its own.
    EXPECT_EQ(store.GetSysActivityItemByType(9301), nullptr);
    EXPECT_EQ(RedDotManager::getRedDotCount("activity_9301"), 1);
    EXPECT_EQ(RedDotManager::getRedDotCount("activity_9302"), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount("mainView_Recharge"), 1);

    // A second list updates the same record in place.
    ASSERT_TRUE(driver.Await(store.ReqGetActivityListByTypeAsync(EFuncType::None)));
    // Compares addresses, not contents: a caller that kept the pointer from the first list still
    // holds the live record after the second.
    EXPECT_EQ(store.GetSysActivityItemByType(ActivityEnum::RechargeActivity), container);
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_EQ(RedDotManager::getRedDotCount("mainView_Recharge"), 0);
}

}  // namespace
}  // namespace wk
