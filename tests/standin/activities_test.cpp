/*
 * Checks how commands are routed by key and how activities and their tasks run in rounds. Tests
 * send requests through Call, then read the reply or the status that the last call left in the
 * client, so a status has to be checked before the next call. The calendar tests add their own
 * rows to the config tables first, and moving the server's clock takes those rows from one round
 * to the next.
 */
#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/activity.h"
#include "config/tables/task_list.h"
#include "proto/map.h"
#include "standin/shared_commands.h"
#include "tests/standin/standin_fixture.h"
#include "tests/support/table_rows.h"

namespace wk::standin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr int kBoard = md::LB_TYPE_RANK_ACTIVITY;
/// A function of its own, which no rows of the game use.
constexpr int kFunction = 109901;

// Each refused registration sits in a lambda because ThrowsMessage has to make the call itself to
// catch what it throws.
TEST(SharedCommands, AKeyHasOneHandlerAndAKeyedCommandNoPlainOne) {
    const auto empty = [](Player&, const md::GetLeaderBoardData&, md::GetLeaderBoardDataRsp&) {};
    Routes routes;
    routes.HandleKey<md::CMD_GET_LEADER_BOARD_DATA>(kBoard, empty);
    EXPECT_THAT([&] { routes.HandleKey<md::CMD_GET_LEADER_BOARD_DATA>(kBoard, empty); },
                ThrowsMessage<std::exception>(HasSubstr("two handlers for 6")));
    // This is the first plain handler, yet it is refused: the keyed one already holds the command.
    EXPECT_THAT([&] { routes.Handle<md::CMD_GET_LEADER_BOARD_DATA>(empty); },
                ThrowsMessage<std::exception>(HasSubstr("has two handlers")));
}

TEST_F(StandinTest, EachKeyReachesItsOwnFeatureAndOthersTheirDefault) {
    md::GetLeaderBoardData board;
    board.set_lbtype(md::LB_TYPE_RANK_SEVEN_DAY_RUSH);
    board.mutable_paginate()->set_page(1);
    board.mutable_paginate()->set_pagesize(10);
    EXPECT_EQ(Call<md::CMD_GET_LEADER_BOARD_DATA>(board).lbtype(), md::LB_TYPE_RANK_SEVEN_DAY_RUSH);
    board.set_lbtype(md::LB_TYPE_UNKNOWN);
    Call<md::CMD_GET_LEADER_BOARD_DATA>(board);
    EXPECT_NE(client.status, 0);

    md::GetUserSignList calendar;
    calendar.set_signtype(md::SIGN_SYSTEM_TYPE_FIRST_PURCHASE);
    Call<md::CMD_GET_USER_SIGN_LIST>(calendar);
    EXPECT_NE(client.status, 0);

    md::GetActivityList sprint;
    sprint.set_functionid(Configs::SYSTEM_FUNCTION_SEVENDAYSRUSH);
    EXPECT_EQ(Call<md::CMD_GET_ACTIVITY_LIST>(sprint).activitylist_size(), 1);
}

/// A container with a live and a late sub-activity, a task activity and a closed one, all of one function; and a
/// week-long task activity of another.
class ActivityCalendarTest : public StandinTest {
protected:
    void SetUp() override {
        // Each tuple is id, goal and preceding task, 0 for none; the first spells out the type
        // that the bare braces after it take. 940003 has a goal of 5 so that its count can rise
        // over several days.
        for (const auto& [id, goal, before] :
             {std::tuple(940001, 1, 0), {940002, 1, 0}, {940003, 5, 0}, {940004, 1, 0}, {940005, 1, 940004}}) {
            AddRows(Configs::TaskList(), {{.Id = id,
                                           .PreId = before,
                                           .TaskSystem = md::TASK_SYSTEM_TYPE_ACTIVITY,
                                           .NumberOfTask = {goal},
                                           .TaskBehaviorExp = "1006",
                                           .TaskRewards = {{ToInt(EItemType::Diamond), 5}}}});
        }
        // ParenId puts 9402 and 9403 under 9401. 9402 runs in rounds of 3 days and 9403 starts
        // late, so the set of running sub-activities changes with the clock. 9406 and 9407 have
        // other function ids, which keeps them out of lists for kFunction.
        AddRows(Configs::Activity(),
                {{.ID = 9401, .IsOpen = 1, .FunctionId = kFunction, .Duration = 7},
                 {.ID = 9402, .IsOpen = 1, .FunctionId = kFunction, .ParenId = 9401, .Duration = 3},
                 {.ID = 9403, .IsOpen = 1, .FunctionId = kFunction, .ParenId = 9401, .OpeningTime = 2},
                 {.ID = 9404, .IsOpen = 1, .FunctionId = kFunction, .TaskList = {940001, 940002}},
                 {.ID = 9405, .IsOpen = 0, .FunctionId = kFunction},
                 {.ID = 9406, .IsOpen = 1, .FunctionId = kFunction + 2, .TaskList = {940003}, .Duration = 7},
                 {.ID = 9407, .IsOpen = 1, .FunctionId = kFunction + 3, .TaskList = {940004, 940005}}});
    }

    // Collects top-level ids only, in reply order; sub-activities stay inside their container's
    // item. The reply is held in a local because the loop walks a reference into it.
    std::vector<int> Listed(int function) {
        md::GetActivityList request;
        request.set_functionid(function);
        std::vector<int> ids;
        const auto reply = Call<md::CMD_GET_ACTIVITY_LIST>(request);
        for (const auto& item : reply.activitylist()) ids.push_back(item.activityid());
        return ids;
    }
};

TEST_F(ActivityCalendarTest, ListsTheRunningRowsOfAFunctionInRoundsWithTheirRunningSubActivities) {
    EXPECT_THAT(Listed(kFunction), ElementsAre(9401, 9404));
    md::GetActivityList request;
    request.set_functionid(kFunction);
    // Copied out of the reply, so that sub, a reference into this copy, still holds after the
    // later calls.
    const md::SysActivityItem container = Call<md::CMD_GET_ACTIVITY_LIST>(request).activitylist(0);
    ASSERT_EQ(container.subsysactivities_size(), 1);
    const md::SysActivityItem& sub = container.subsysactivities(0);
    EXPECT_EQ(sub.activityid(), 9402);
    EXPECT_EQ(sub.enableendtime() - sub.enablestarttime(), 3 * kSecondsPerDay);
    EXPECT_GT(sub.enableendtime(), server.GetClock().Now());

    // Three days on, the late one has begun and the short one is in its second round.
    server.GetClock().Advance(3 * kSecondsPerDay);
    const md::SysActivityItem later = Call<md::CMD_GET_ACTIVITY_LIST>(request).activitylist(0);
    ASSERT_EQ(later.subsysactivities_size(), 2);
    // Rounds join without a gap: if the first window covers days 0 to 3, the second starts at 3.
    EXPECT_EQ(later.subsysactivities(0).enablestarttime(), sub.enableendtime());
    // 0 matches more than one function, and other rows may be listed too, hence a superset.
    EXPECT_THAT(Listed(0), testing::IsSupersetOf({9401, 9404}));
    EXPECT_THAT(Listed(kFunction + 1), testing::IsEmpty());
}

TEST_F(ActivityCalendarTest, GivesTheTasksOfRunningActivitiesAndRefusesTheirClaimsOnceClosed) {
    md::GetActivityTask request;
    // 9405 is closed and 1 is none of the rows added above; neither gets an entry in the map.
    for (const int id : {9404, 9405, 1}) request.add_activityid(id);
    const auto reply = Call<md::CMD_GET_ACTIVITY_TASK>(request);
    ASSERT_EQ(reply.activitytaskmap_size(), 1);
    EXPECT_EQ(reply.activitytaskmap(0).key(), 9404);
    EXPECT_EQ(reply.activitytaskmap(0).value().tasklist(0).taskid(), 940001);

    md::GetTaskReward claim;
    claim.set_taskid(940001);
    claim.set_tasksystemtype(md::TASK_SYSTEM_TYPE_ACTIVITY);
    Call<md::CMD_GET_TASK_REWARD>(claim);
    EXPECT_EQ(client.status, 0);

    // Closes the row in place, in the shared table. The next claim uses 940002, since 940001 is
    // already claimed and could be refused for that reason alone.
    const_cast<Configs::ActivityItem&>(Configs::Activity().At(9404)).IsOpen = 0;
    claim.set_taskid(940002);
    Call<md::CMD_GET_TASK_REWARD>(claim);
    EXPECT_NE(client.status, 0);
}

TEST_F(ActivityCalendarTest, AChainsNextStepIsNotClaimableBeforeItOpensAndIsAnnouncedWhenItDoes) {
    // Its goal is met, but the step before it is not claimed.
    const md::TaskData waiting = TaskData(940005);
    // Progress counts even while the step is locked: 1 of 1 is reached, but the status must not
    // offer a claim.
    EXPECT_EQ(waiting.processcnt(), 1);
    EXPECT_FALSE(waiting.isrealopen());
    EXPECT_NE(waiting.rewardgetstatus(), md::REWARD_STATUS_UNCLAIMED);
    md::GetTaskReward claim;
    claim.set_tasksystemtype(md::TASK_SYSTEM_TYPE_ACTIVITY);
    claim.set_taskid(940005);
    Call<md::CMD_GET_TASK_REWARD>(claim);
    EXPECT_EQ(client.refusal, "任务尚未完成");

    claim.set_taskid(940004);
    Call<md::CMD_GET_TASK_REWARD>(claim);
    ASSERT_EQ(client.status, 0);
    // A notice can carry several tasks, so all are gathered into one list and searched by id.
    std::vector<md::TaskData> announced;
    for (const auto& notice : client.Notices<md::CMD_NOTICE_CHANGE_TASK>())
        announced.insert(announced.end(), notice.tasklist().begin(), notice.tasklist().end());
    const auto next = std::ranges::find(announced, 940005, &md::TaskData::taskid);
    ASSERT_NE(next, announced.end());
    EXPECT_EQ(next->rewardgetstatus(), md::REWARD_STATUS_UNCLAIMED);
    claim.set_taskid(940005);
    Call<md::CMD_GET_TASK_REWARD>(claim);
    EXPECT_EQ(client.status, 0);
}

TEST_F(ActivityCalendarTest, AnActivitysTasksCountAndAreClaimedAfreshEachRound) {
    const auto progress = [this](int task) { return TaskData(task).processcnt(); };
    md::GetTaskReward claim;
    claim.set_taskid(940001);
    claim.set_tasksystemtype(md::TASK_SYSTEM_TYPE_ACTIVITY);
    Call<md::CMD_GET_TASK_REWARD>(claim);
    ASSERT_EQ(client.status, 0);
    for (int day = 0; day < 2; ++day) {
        server.GetClock().Advance(kSecondsPerDay);
        Call<md::CMD_GET_ONE_TASK_DATA>();
    }
    const int logins = progress(940003);
    EXPECT_GE(logins, 2);

    // The next round of the week-long activity counts its logins from its own first day.
    server.GetClock().Advance(7 * kSecondsPerDay);
    // Exactly 7 days after the last count the activity is one round further on; a count carried
    // over would be no smaller than before.
    EXPECT_LT(progress(940003), logins);
    // The month-long one is in the same round: its claim stands.
    Call<md::CMD_GET_TASK_REWARD>(claim);
    EXPECT_NE(client.status, 0);
    // Takes the clock from 9 days after the start to 39, past the end of the month-long round.
    server.GetClock().Advance(30 * kSecondsPerDay);
    Call<md::CMD_GET_TASK_REWARD>(claim);
    EXPECT_EQ(client.status, 0) << "a new round may claim it again";
}

}  // namespace
}  // namespace wk::standin
