#include <gmock/gmock.h>

#include "activities/comeback/comeback_activity_manager.h"
#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "config/tables/global_base_config.h"
#include "core/item/item_events.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/storage_key.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "proto/player/db_user.pb.h"
#include "standin/feature.h"
#include "standin/server.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using PanelType = ComebackActivityPanelType;

// Seconds, the unit of the logout, start and end times it is combined with.
constexpr int64_t kDay = 86400;
constexpr int kCoin = ToInt(EItemType::ComebackCoin);

// Only the id and the status are set; any other field of the message reads as its protobuf
// default.
md::TaskData Task(int id, md::REWARD_STATUS status) {
    md::TaskData task;
    task.set_taskid(id);
    task.set_rewardgetstatus(status);
    return task;
}

// Keeps the panel's own order, so comparing the result checks both which tasks are shown and how
// they are sorted.
std::vector<int> ShownTasks(const ComebackActivityTaskPanelData& panel) {
    std::vector<int> ids;
    for (const auto& task : panel.GetDataList()) ids.push_back(task->GetTaskID());
    return ids;
}

TEST(ComebackPanels, LoginDaysShowClaimableThenLockedThenClaimedAndUnknownStatusesKeepTheirState) {
    ComebackActivityLoginPanelData panel;
    google::protobuf::RepeatedPtrField<md::DailySignItem> days;
    // Sent as 3, 1, 2, 4, so the expected 3, 4, 1, 2 can come neither from the order of arrival
    // nor from the day numbers: the claimable day leads, the locked one follows, and the claimed
    // days 1 and 2 go last.
    for (const auto [day, status] : {std::pair{3, md::SIGN_STATUS_CAN_SIGN},
                                     {1, md::SIGN_STATUS_ALREADY_SIGN},
                                     {2, md::SIGN_STATUS_ALREADY_SIGN},
                                     {4, md::SIGN_STATUS_NOT_ALLOW}}) {
        md::DailySignItem& item = *days.Add();
        item.set_needday(day);
        item.set_status(status);
    }
    panel.UpdateWithInfo(days);
    std::vector<int> order;
    for (const auto& day : panel.GetDataList()) order.push_back(day->GetDayCount());
    EXPECT_THAT(order, testing::ElementsAre(3, 4, 1, 2));
    EXPECT_TRUE(panel.HasRedDot());

    // A status the client does not know leaves a known day as it was, and a new day locked.
    days.Clear();
    for (const int day : {3, 5}) {
        days.Add()->set_needday(day);
        // `rbegin()` is the item the line above has just appended, so both setters fill the same
        // entry.
        days.rbegin()->set_status(static_cast<md::SIGN_STATUS>(4));
    }
    panel.UpdateWithInfo(days);
    EXPECT_TRUE(panel.dataDic.at(3)->HasCanGetReward());
    EXPECT_TRUE(panel.dataDic.at(5)->IsLock());
    EXPECT_EQ(panel.dataDic.at(5)->GetLockTip(), "第5天登录领取");
}

TEST(ComebackPanels, EachChainShowsOneTaskAndOneClaimTakesEveryClaimableTask) {
    using enum md::REWARD_STATUS;
    // Chain 1202: 1202001..3; chain 1203: 1202011..3 (rows in the table).
    const struct {
        // `tasks` is what one reply carries; `shown` is the list expected after it, in order.
        std::vector<md::TaskData> tasks;
        std::vector<int> shown;
    } cases[] = {
        {{Task(1202001, REWARD_STATUS_RECEIVED), Task(1202002, REWARD_STATUS_UNCLAIMED),
          Task(1202003, REWARD_STATUS_DISABLE), Task(1202011, REWARD_STATUS_DISABLE)},
         {1202002, 1202011}},
        {{Task(1202002, REWARD_STATUS_RECEIVED), Task(1202011, REWARD_STATUS_UNCLAIMED)}, {1202011, 1202003}},
        {{Task(1202003, REWARD_STATUS_RECEIVED), Task(1202011, REWARD_STATUS_RECEIVED)}, {1202003, 1202011}},
    };
    ComebackActivityTaskPanelData panel;
    // The cases share one panel, so each reply builds on what the earlier ones left. In the
    // second, 1202002 is received and chain 1202 moves on to 1202003, which only the first reply
    // delivered. In the third, 1202003 is received too and stays shown as the end of its chain,
    // and 1202011 stays because no later task of chain 1203 has been delivered to this panel.
    for (const auto& [tasks, shown] : cases) {
        google::protobuf::RepeatedPtrField<md::TaskData> list(tasks.begin(), tasks.end());
        panel.UpdateWithInfo(list);
        EXPECT_EQ(ShownTasks(panel), shown);
    }

    // Needs a new panel, because the one above still holds the received tasks of the cases.
    ComebackActivityTaskPanelData fresh;
    google::protobuf::RepeatedPtrField<md::TaskData> list;
    *list.Add() = Task(1202001, REWARD_STATUS_UNCLAIMED);
    *list.Add() = Task(1202011, REWARD_STATUS_UNCLAIMED);
    *list.Add() = Task(1202012, REWARD_STATUS_DISABLE);
    fresh.UpdateWithInfo(list);
    // Both claimable ids are returned, one from each chain, while the disabled 1202012 is left
    // out.
    EXPECT_THAT(fresh.GetCanGetRewardTaskID(), testing::ElementsAre(1202001, 1202011));
}

TEST(ComebackPanels, ATaskWithoutARowStandsAloneInsteadOfBreakingItsPanel) {
    using enum md::REWARD_STATUS;
    ComebackActivityTaskPanelData panel;
    google::protobuf::RepeatedPtrField<md::TaskData> list;
    *list.Add() = Task(1202001, REWARD_STATUS_RECEIVED);
    *list.Add() = Task(99999, REWARD_STATUS_UNCLAIMED);
    *list.Add() = Task(1202002, REWARD_STATUS_DISABLE);
    panel.UpdateWithInfo(list);
    // Chain 1202 has moved past the received 1202001 to the disabled 1202002, and 99999 comes
    // before it because it can be claimed.
    EXPECT_EQ(ShownTasks(panel), (std::vector{99999, 1202002}));
    const auto& unknown = *panel.dataDic.at(99999);
    // The getters must still answer when there is no row to read: the description is empty and the
    // target is 10.
    EXPECT_EQ(unknown.GetDesc(), "");
    EXPECT_EQ(unknown.TargetProgress(), 10);
}

TEST(ComebackData, UnknownOrDeepActivitiesAreSkippedAndPanelsFollowTheirRows) {
    md::GetComeBackDataRsp reply;
    reply.mutable_comebackinfo()->set_isopen(true);
    // Three depths are tried: 1204 on the top level and 1202 directly below 777 get panels, while
    // 777 itself and 1203, one level further down, do not.
    reply.add_comebackactivitylist()->set_activityid(1204);
    md::SysActivityItem& parent = *reply.add_comebackactivitylist();
    parent.set_activityid(777);
    parent.add_subsysactivities()->set_activityid(1202);
    parent.mutable_subsysactivities(0)->add_subsysactivities()->set_activityid(1203);
    ComebackActivityData data;
    data.UpdateWithInfo(reply);
    std::vector<int> order;
    for (const auto& panel : data.GetPanelList()) order.push_back(panel->GetSortIndex());
    // The reply carries no sort index, so 2 and 4 can only come from the rows of the two
    // activities.
    EXPECT_THAT(order, testing::ElementsAre(2, 4));
    EXPECT_EQ(data.GetPanelData(PanelType::Preferential).GetShopIndex(), 1604);
    EXPECT_EQ(data.GetPanelData(PanelType::Task).GetActivityID(), 1202);
    // A panel first asked for later stays unnamed, and last until the next reply.
    EXPECT_EQ(data.GetPanelData(PanelType::Shop).GetActivityID(), 0);
    // Asking for the Shop panel by its type has just created it, so the list now ends with it.
    // That is why the order was checked before this request.
    EXPECT_EQ(data.GetPanelList().back()->GetPanelType(), PanelType::Shop);

    // An activity the table lacks is passed over with a warning instead of read.
    ComebackActivityShopPanelData shop;
    md::SysActivityItem unknown;
    unknown.set_activityid(1299);
    shop.UpdateWithActivityData(unknown);
    // Nothing was taken over from the unknown activity: the ids still read 0 and the sort index 1.
    EXPECT_EQ(shop.GetActivityID(), 0);
    EXPECT_EQ(shop.GetShopIndex(), 0);
    EXPECT_EQ(shop.GetSortIndex(), 1);
}

TEST(ComebackData, TheTimeLeftDecidesTheIconAndStopsAtZero) {
    // Pins the server clock, so that the end times below give exact spans.
    ServerManager::SetServerTime(1'000'000);
    // The first end is a day and 61 seconds ahead: 1 day, 0 hours, 1 minute, with the last second
    // dropped. The second is 3,000,000,000 seconds ahead, more than a signed 32-bit integer holds:
    // 34722 days leave 19,200 seconds, which is 5 hours and 20 minutes. Below a day the text
    // changes to hours, minutes and seconds. An end equal to the clock already counts as over, and
    // one 1,000 seconds in the past shows zeros instead of negative numbers.
    for (const auto [end, effective, text] :
         {std::tuple{int64_t{1'000'000} + kDay + 61, true, "活动剩余时间：1天0时1分"},
          {1'000'000 + 3'000'000'000, true, "活动剩余时间：34722天5时20分"},
          {1'000'000, false, "活动剩余时间：0时0分0秒"},
          {999'000, false, "活动剩余时间：0时0分0秒"}}) {
        md::GetComeBackDataRsp reply;
        reply.mutable_comebackinfo()->set_isopen(true);
        reply.mutable_comebackinfo()->set_endtime(end);
        ComebackActivityData data;
        data.UpdateWithInfo(reply);
        EXPECT_EQ(data.IsEffective(), effective) << end;
        EXPECT_EQ(data.GetLeftTimeStr(), text);
    }
}

// Fixture for tests on a logged-in client; how long the player was away decides whether the
// activity opens.
class ComebackTest : public ClientTest {
protected:
    ComebackActivityManager& Manager() { return ComebackActivityManager::Instance(); }
    ComebackActivityData& Data() { return Manager().Data(); }
    /// Logs in for the first time in `days` days.
    void ReturnAfter(int64_t days) {
        EnterLobby([days](standin::Player& player) { player.User().set_lastloginouttime(player.Now() - days * kDay); });
        driver.Advance(0.5f);
    }
    // The tests take "0", passed here as the fallback, to mean that no return has been reported.
    std::string Stored() const { return ports::GetLocalStorage(StorageKey::RAVO_RETURN_OF_OLD_PLAYERS, "0", true); }
    // The reward window appears only after a claim or purchase has been answered, so waiting for
    // it also waits for that answer. Closing it leaves the window below free for further taps.
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
};

TEST_F(ComebackTest, ALongAbsenceOpensTheActivityReportsTheReturnOnceAndItsDaysAreClaimed) {
    ReturnAfter(8);
    ASSERT_TRUE(Data().IsEffective());
    EXPECT_TRUE(LobbyIconListManager::Instance().getIconData(ToInt(EFuncType::ComebackActivity))->isShow());
    EXPECT_EQ(Data().GetPanelList().size(), 4u);
    // Kept for the comparison after the second fetch; the stored text is the start time of the
    // reported period.
    const std::string reported = Stored();
    EXPECT_NE(reported, "0");

    auto& login = Data().Panel<ComebackActivityLoginPanelData>(PanelType::Login);
    ASSERT_EQ(login.GetDataList().size(), 7u);
    EXPECT_TRUE(login.GetDataList().front()->HasCanGetReward());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::ComebackActivity_Login), 1);
    // Read before the claim, since the test asks only that the coins grow and not by how many.
    const int coins = ports::ItemCount(kCoin);
    Manager().UserSign(1);
    CloseRewards();
    EXPECT_GT(ports::ItemCount(kCoin), coins);
    EXPECT_TRUE(login.dataDic.at(1)->IsAlreadyGet());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::ComebackActivity_Login), 0);

    // The same period is not reported again; the shop and offers hold their pages' goods.
    Manager().GetComeBackData();
    driver.Advance(0.5f);
    EXPECT_EQ(Stored(), reported);
    EXPECT_EQ(Data().Panel<ComebackActivityGoodsPanelData>(PanelType::Shop).GetDataList().size(), 6u);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::ComebackActivity_Preferential), 1);
}

TEST_F(ComebackTest, TheWindowsListsFollowDataThatCameAfterThemAndClaimsGoThroughTheirRows) {
    ReturnAfter(8);
    // The window opens on a state whose days have not come yet: its login list fills when they do.
    md::GetComeBackDataRsp state;
    state.mutable_comebackinfo()->set_isopen(true);
    // Has to be read before `Forget`, while the data still holds the end time that came with the
    // login.
    state.mutable_comebackinfo()->set_endtime(Data().GetEndTime());
    state.mutable_comebackinfo()->set_comebackcoin(kCoin);
    // Drops what the login delivered. The state put in its place has an end time and a coin but no
    // days, so the window opens with an empty login list.
    Data().Forget();
    Data().UpdateWithInfo(state);
    driver.Open(WindowModel::ComebackActivityView);
    // The hand-made state names no days, so this text can appear only once a later reply has
    // brought them.
    driver.WaitForText("第2天登录领取");
    driver.Tap("领取");
    CloseRewards();
    EXPECT_TRUE(Data().Panel<ComebackActivityLoginPanelData>(PanelType::Login).dataDic.at(1)->IsAlreadyGet());

    // The shop tells of a shortage of coins and sends nothing.
    UIManager::CloseWindow(WindowModel::ComebackActivityView);
    driver.Advance(0.3f);
    driver.Open(WindowModel::ComebackActivityView);
    driver.Tap("回归商店");
    driver.WaitForText("符文石箱");
    const int coins = ports::ItemCount(kCoin);
    // Precondition of the shortage: with 80 coins or more the goods tapped next would be
    // affordable and no message would come.
    ASSERT_LT(coins, 80);
    driver.Tap("80");
    driver.WaitForText("兑换货币不足，快去参与回归任务吧！");
    EXPECT_EQ(ports::ItemCount(kCoin), coins);
}

// Coins for the first of two goods: the second, bought before the first's answer, is priced on what the first leaves
// and tells of the shortage instead of being sent.
TEST_F(ComebackTest, AnotherGoodsBoughtBeforeTheFirstsAnswerIsPricedOnWhatItLeaves) {
    ReturnAfter(8);
    constexpr int kFirst = 40, kSecond = 50;
    // 40 + 50 - 1 = 89 coins are enough for either goods alone, but once the first is paid only 49
    // remain, one short of the second.
    Server().EditPlayer([](standin::Player& player) { player.Item(kCoin).set_num(kFirst + kSecond - 1); });
    // The count was written straight into the server's player, so the client has to ask for its
    // item list before it can price anything on the 89 coins.
    LobbyPlayerDataManager::Instance().GetItemListReq(false);
    driver.WaitUntil("the coins counted", [] { return ports::ItemCount(kCoin) == kFirst + kSecond - 1; });
    driver.Open(WindowModel::ComebackActivityView);
    driver.Tap("回归商店");
    driver.WaitForText("符文石箱");
    // Both taps fall within the time the first answer is held back. The result is the number of
    // purchases the server handled: 1, because the second tap ends in the shortage message on the
    // client, and the 49 coins left confirm that only the first was paid.
    const int handled = HandledWhileHeld(Server(), md::CMD_USER_SHOPPING, 2, [&] {
        driver.Tap(std::to_string(kFirst));
        driver.Tap(std::to_string(kSecond));
        driver.WaitForText("兑换货币不足，快去参与回归任务吧！");
        CloseRewards();
    });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(ports::ItemCount(kCoin), kSecond - 1);
}

// Tapped again before its answer, a day's sign would find the day signed, and a task's claim the task claimed.
TEST_F(ComebackTest, ASignOrAClaimTappedAgainBeforeItsAnswerIsNotSent) {
    // Logs in directly instead of through `ReturnAfter`, because the player also needs a finished
    // battle so that a task can be claimed.
    EnterLobby([](standin::Player& player) {
        player.User().set_lastloginouttime(player.Now() - 8 * kDay);
        player.Publish(standin::Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, 1});
    });
    driver.Open(WindowModel::ComebackActivityView);
    const struct {
        const char* tab;
        md::CMD command;
        const char* button;
    } claims[] = {
        {"登录奖励", md::CMD_USER_SIGN, "ComebackActivityLoginItem/bottomContent/rightContent/receiveBtn"},
        {"回归任务", md::CMD_GET_TASK_REWARD_LIST, "ComebackActivityTaskItem/bottomContent/rightContent/receiveBtn"},
    };
    for (const auto& claim : claims) {
        SCOPED_TRACE(claim.tab);
        driver.Tap(claim.tab);
        // The counter runs on through the test, so each claim is measured against its own starting
        // value.
        const int handled = Server().TimesHandled(claim.command);
        // Injected only after the tab is open and bound to this one command, so it is the claim's
        // answer that comes two seconds late, and the second tap meets a request still under way.
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = claim.command, .seconds = 2});
        driver.Tap(claim.button);
        driver.Tap(claim.button);
        CloseRewards();
        EXPECT_EQ(Server().TimesHandled(claim.command), handled + 1);
    }
}

TEST_F(ComebackTest, AReturnIsReportedFromTheSetNumberOfWholeDaysAway) {
    // Six days are below the limit, so the login itself reports nothing and the storage still
    // reads "0" when the cases begin.
    ReturnAfter(6);
    ASSERT_EQ(Stored(), "0");
    const int64_t away = LobbyPlayerDataManager::Instance().UserInfo()->lastloginouttime();
    const int days = Configs::GlobalBaseConfig().At(1000).IntPara;
    // The limit is tried from both sides. One second short of the configured days leaves "0" in
    // the storage, and exactly that many days stores the start time. The short case has to come
    // first, because a value stored before it would no longer read "0".
    for (const auto& [start, stored] : {std::pair{away + days * kDay - 1, std::string("0")},
                                        {away + days * kDay, std::to_string(away + days * kDay)}}) {
        md::GetComeBackDataRsp reply;
        // Only the start time is set. The report therefore depends on the span between the last
        // logout and the start, not on the activity being open.
        reply.mutable_comebackinfo()->set_starttime(start);
        Data().UpdateWithInfo(reply);
        EXPECT_EQ(Stored(), stored) << start - away;
    }
}

TEST_F(ComebackTest, TheWindowGoesWithTheActivitysTimeAndNotWithAnotherIcons) {
    ReturnAfter(8);
    driver.Open(WindowModel::ComebackActivityView);
    // The event is shared by the lobby's icons and carries the function whose time ran out, so the
    // window has to compare it with its own before closing.
    EventDispatcher::Fire(kLobbyIconTimeEnd, EFuncType::BlackMarket);
    driver.Advance(0.3f);
    EXPECT_TRUE(UIManager::IsOpen(WindowModel::ComebackActivityView));
    EventDispatcher::Fire(kLobbyIconTimeEnd, EFuncType::ComebackActivity);
    driver.WaitForClosed(WindowModel::ComebackActivityView);

    // Once the period is over the window closes as it shows.
    md::GetComeBackDataRsp over;
    over.mutable_comebackinfo()->set_isopen(true);
    // An end equal to the current server time already counts as over, although the activity is
    // still marked open.
    over.mutable_comebackinfo()->set_endtime(ServerManager::ServerTime());
    Data().UpdateWithInfo(over);
    driver.Await(UIManager::OpenWindow(WindowModel::ComebackActivityView));
    driver.WaitForClosed(WindowModel::ComebackActivityView);
}

TEST_F(ComebackTest, ThePanelsTimeLeftGoesOnToZeroWhenTheActivityEndsWhileItShows) {
    ReturnAfter(8);
    driver.Open(WindowModel::ComebackActivityView);
    // Makes sure the label shows the opening time before the period is shortened, so that a later
    // change really comes from the new end.
    driver.WaitForText(Data().GetLeftTimeStr());
    // The period is cut short while the window stays open: the label must not go back to the time it opened with.
    md::GetComeBackDataRsp shortened;
    shortened.mutable_comebackinfo()->set_isopen(true);
    // Two seconds ahead, while four pass below: the countdown crosses its end with the window open
    // and has to stop at zero.
    shortened.mutable_comebackinfo()->set_endtime(ServerManager::ServerTime() + 2);
    shortened.mutable_comebackinfo()->set_comebackcoin(kCoin);
    Data().UpdateWithInfo(shortened);
    driver.Advance(4);
    driver.WaitForText("活动剩余时间：0时0分0秒");
}

TEST_F(ComebackTest, TheShopsCoinFollowsOnlyItsOwnCountAndTellsWhatItIs) {
    ReturnAfter(8);
    driver.Open(WindowModel::ComebackActivityView);
    driver.Tap("回归商店");
    const std::string owned = std::to_string(ports::ItemCount(kCoin));
    driver.WaitForText(owned);
    // The same event with another item's id: a handler that did not compare the id would write 999
    // over the coin's count.
    EventDispatcher::Fire(kOnItemCountChange, ToInt(EItemType::FireCoin), 999);
    driver.Advance(0.1f);
    EXPECT_TRUE(driver.Shows(owned));

    driver.Tap("item/itemBtn");
    driver.WaitFor(WindowModel::PropDescTipView);
}

TEST_F(ComebackTest, AShortAbsenceOpensNothingAndTheDaysAreRefused) {
    ReturnAfter(6);
    EXPECT_FALSE(Data().IsEffective());
    EXPECT_EQ(Stored(), "0");
    EXPECT_TRUE(std::ranges::all_of(Data().Panel<ComebackActivityLoginPanelData>(PanelType::Login).GetDataList(),
                                    &ComebackActivityLoginData::IsLock));
    // The refusal is announced before the claim that causes it; afterwards no reward window may
    // have opened.
    driver.ExpectError("活动已结束");
    Manager().UserSign(1);
    driver.Advance(0.5f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonRewardView));
}

}  // namespace
}  // namespace wk
