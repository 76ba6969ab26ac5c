#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "config/tables/item_config.h"
#include "config/tables/task_list.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/sprite/sprite.h"
#include "engine/template/template.h"
#include "engine/ui/image.h"
#include "lobby/tasks/task_base_view.h"
#include "lobby/tasks/task_item.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "standin/fault.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tests/ui/view_fixture.h"
#include "ui/framework/ui_manager.h"
#include "ui/ui_feature.h"

namespace wk {
namespace {

using testing::ElementsAre;

constexpr auto kDaily = md::TASK_SYSTEM_TYPE_DAILY;
constexpr int kLoginTask = 700010;
constexpr int kOneBattleTask = 700020;
constexpr int kThreeBattlesTask = 700030;

// Defaults to a finished task of the activity system; tests that need another system or a refresh
// type set it on the result.
md::TaskData Record(int id, md::REWARD_STATUS reward, md::TASK_STATUS status = md::TASK_STATUS_FINISH) {
    md::TaskData record;
    record.set_taskid(id);
    record.set_tasksystemtype(md::TASK_SYSTEM_TYPE_ACTIVITY);
    record.set_rewardgetstatus(reward);
    record.set_taskstatus(status);
    return record;
}

// Keeps the order of the list, so that ElementsAre can check sorting as well as membership.
TaskIds Ids(const Tasks& tasks) {
    TaskIds ids;
    for (const TaskPtr& task : tasks) ids.push_back(task->TaskId());
    return ids;
}

TEST(TaskInfo, SortsByRewardAndReducesChainsToTheirCurrentStep) {
    // Tasks 1, 2 and 3 form a chain through PreId within group 5, and 4 stands alone. The record
    // for task 9 used below has no row at all.
    AddRows(
        Configs::TaskList(),
        {{.Id = 1, .GroupId = 5}, {.Id = 2, .PreId = 1, .GroupId = 5}, {.Id = 3, .PreId = 2, .GroupId = 5}, {.Id = 4}});
    const std::vector records{Record(9, md::REWARD_STATUS_DISABLE), Record(1, md::REWARD_STATUS_RECEIVED),
                              Record(2, md::REWARD_STATUS_DISABLE, md::TASK_STATUS_ON_PROCESS),
                              Record(3, md::REWARD_STATUS_UNCLAIMED), Record(4, md::REWARD_STATUS_UNCLAIMED)};
    TaskInfo store;
    // A notice brings them first; they must reach the activity's list all the same.
    for (const md::TaskData& record : records) store.UpdateSingleTaskDataWithSrvMsg(record);
    store.UpdateActivityTasks(7, {records.begin(), records.end()});
    // Claimable tasks come first (3, 4), then the one in progress (2), then the one already
    // received (1). Task 9, without a row, comes last.
    EXPECT_THAT(Ids(store.GetTaskListByActivityId(7, true)), ElementsAre(3, 4, 2, 1, 9));
    // The chain shrinks to its first step not yet received: 1 is done, so 2 stands for the group,
    // even though 3 is already claimable. Task 9 drops out.
    EXPECT_THAT(Ids(store.GetTaskListWithGroupByActivityId(7)), ElementsAre(2, 4));
    // The same reduction, but sorted by reward, so the claimable 4 comes before 2, which is still
    // in progress.
    EXPECT_THAT(Ids(store.GetTopTaskListByType(md::TASK_SYSTEM_TYPE_ACTIVITY, 0)), ElementsAre(4, 2));
}

TEST(TaskInfo, TheDailySystemsTasksAreThePagesOwnKindForAsLongAsTheyAreStored) {
    // Both rows carry PointsOrNot, so that flag cannot be what tells the two kinds apart; the
    // records differ in their system type.
    AddRows(Configs::TaskList(), {{.Id = 11, .NumberOfTask = {5}, .PointsOrNot = 1}, {.Id = 12, .PointsOrNot = 1}});
    md::TaskData daily = Record(11, md::REWARD_STATUS_UNCLAIMED);
    daily.set_tasksystemtype(kDaily);
    daily.set_refreshtype(md::REFRESH_EVERY_DAY);
    md::TaskData other = Record(12, md::REWARD_STATUS_UNCLAIMED);
    other.set_refreshtype(md::REFRESH_EVERY_DAY);
    TaskInfo store;
    store.UpdateSingleTaskDataWithSrvMsg(daily);
    store.UpdateSingleTaskDataWithSrvMsg(other);
    // The kind is the object's class, chosen when the task is first stored, hence the casts.
    EXPECT_NE(dynamic_cast<MainSystemTaskData*>(store.GetTaskDataWithID(11).get()), nullptr);
    EXPECT_EQ(dynamic_cast<MainSystemTaskData*>(store.GetTaskDataWithID(12).get()), nullptr);

    // A later record naming another system changes neither the task's kind nor its list.
    daily.set_tasksystemtype(md::TASK_SYSTEM_TYPE_ACTIVITY);
    store.UpdateSingleTaskDataWithSrvMsg(daily);
    // An empty page shows two things. Task 11 has not moved to the activity list, and 12, which is
    // there with the same daily refresh, is left out because it is not of the page's kind.
    const Tasks page =
        TaskInfo::GetNeedListByNowList(store.GetTaskListByType(md::TASK_SYSTEM_TYPE_ACTIVITY), md::REFRESH_EVERY_DAY);
    EXPECT_TRUE(page.empty());
    EXPECT_THAT(Ids(store.GetCanReceiveTaskListByTypeAndRefreshType(kDaily, md::REFRESH_EVERY_DAY)), ElementsAre(11));
    // The total comes from NumberOfTask in the table row, as the record names none.
    EXPECT_EQ(store.GetTaskDataWithID(11)->TotalProgress(), 5);
}

class TaskRowTest : public ViewTest {
protected:
    TaskRowTest() { RegisterUIFeature(); }
};

TEST_F(TaskRowTest, ShowsEachButtonOfItsStateWithoutOverlap) {
    constexpr int kNoJump = 1;
    constexpr int kWithJump = 2;
    AddRows(Configs::TaskList(), {{.Id = kNoJump}, {.Id = kWithJump, .JumpID = 6}});
    const auto row = std::make_shared<TaskItem>();
    row->Init(Template::Load("UI/Prefab/Task/TaskItem")->Instantiate(canvas));
    const struct {
        int task;
        md::REWARD_STATUS reward;
        md::TASK_STATUS status;
        // Names of the visible buttons in the order they are looked up below, with a space after
        // each, the last included.
        std::string shown;
    } cases[] = {
        {kNoJump, md::REWARD_STATUS_UNCLAIMED, md::TASK_STATUS_FINISH, "receiveBtn gotoBtn "},
        {kNoJump, md::REWARD_STATUS_DISABLE, md::TASK_STATUS_ON_PROCESS, "uncompletedBtn gotoBtn "},
        {kWithJump, md::REWARD_STATUS_DISABLE, md::TASK_STATUS_ON_PROCESS, "gotoBtn "},
        {kNoJump, md::REWARD_STATUS_RECEIVED, md::TASK_STATUS_FINISH, "hadReceived "},
    };
    for (const auto& [task, reward, status, expected] : cases) {
        // The same row is reused for all cases, so a button left on from the case before would
        // show up in the string.
        row->SetItemData(TaskSingleData(Record(task, reward, status)), {});
        // The layout has to settle before the screen bounds are read, or the overlap check would
        // compare old places.
        Settle();
        std::string shown;
        std::vector<Rect> places;
        for (const char* button : {"receiveBtn", "uncompletedBtn", "gotoBtn", "hadReceived"}) {
            const Ref<Node> node = row->GetNode()->Get(std::string("rectTask/") + button);
            // Hidden buttons may share a spot with visible ones, so only active ones take part in
            // the comparison.
            if (!node->ActiveSelf()) continue;
            shown += std::string(button) + " ";
            const Rect place = node->Get<RectTransform>()->ScreenBounds();
            // Compared with the buttons already found, so a pair is looked at once.
            for (const Rect& other : places) EXPECT_FALSE(place.Overlaps(other)) << button;
            places.push_back(place);
        }
        EXPECT_EQ(shown, expected);
    }
    // A go-to without a jump row does nothing.
    row->SetItemData(TaskSingleData(Record(kNoJump, md::REWARD_STATUS_DISABLE, md::TASK_STATUS_ON_PROCESS)), {});
    Click(row->GetNode()->Get("rectTask/gotoBtn"));
}

class TasksTest : public LobbyTest {
protected:
    // The task must be in the store, since the pointer is dereferenced. It is looked up anew at
    // each call, so checks made after a claim see the record as it is then.
    static TaskSingleData& Stored(int id) { return *TaskManager::Instance().TaskInfo().GetTaskDataWithID(id); }
    // Publishes the end of a battle on the server and waits for the result to arrive. It completes
    // the one-battle task and brings the three-battle one to 1 of 3.
    void FinishBattle() {
        Server().EditPlayer([](standin::Player& player) { player.Publish(standin::BattleEnded{1, 1, false}); });
        driver.Advance(0.5f);
    }
};

TEST_F(TasksTest, OneTapClaimsAllFinishedTasksOnceAndTheirPointsOpenChests) {
    FinishBattle();
    EXPECT_EQ(Stored(kThreeBattlesTask).CurProgress(), 1);
    driver.Open(WindowModel::TaskMainView, {TaskViewPage_Type::Daily});
    driver.Tap("receiveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Advance(1);
    EXPECT_TRUE(Stored(kLoginTask).IsHaveReceivedReward());
    EXPECT_TRUE(Stored(kOneBattleTask).IsHaveReceivedReward());
    // A reference, so the chest checks further down see the state after the claim without fetching
    // it again.
    const auto& today = TaskManager::Instance().DailyAndWeekExtraData.Of(true);
    EXPECT_EQ(today.score, 40);
    // The 40 points from the tasks just claimed are enough to open two chests.
    EXPECT_EQ(TaskInfo::Claimable(today.chests).size(), 2u);
    EXPECT_GT(RedDotManager::getRedDotCount(RedDotID::TaskMainView_Daily), 0);
    // A chest taken reads as taken by its claim's reply, before the chests are read again.
    const int64_t chest = TaskInfo::Claimable(today.chests).front()->TaskId();
    // Awaited to its reply only; the claimable chests must drop from 2 to 1 with no further time
    // passing.
    ASSERT_TRUE(driver.Await(TaskManager::Instance().ReqGetTaskRewardAsync(kDaily, chest)));
    EXPECT_EQ(TaskInfo::Claimable(today.chests).size(), 1u);

    // Claims wait while the tasks are read again after the chest's.
    driver.Advance(0.5f);
    driver.ExpectError("GetTaskReward refused");
    // Refused for different reasons: the first task has been claimed already, the second stands at
    // 1 of 3 battles.
    for (const int refused : {kOneBattleTask, kThreeBattlesTask}) {
        EXPECT_FALSE(driver.Await(TaskManager::Instance().ReqGetTaskRewardAsync(kDaily, refused))) << refused;
    }
}

TEST_F(TasksTest, TheReceivePressRedrawsTheTaskDotsBeforeTheClaimIsAnswered) {
    FinishBattle();
    driver.Open(WindowModel::TaskMainView, {TaskViewPage_Type::Daily});
    const std::string dot = "TaskRed_" + std::to_string(kOneBattleTask);
    // Put out behind the store's back: only a redraw of the dots lights it again.
    RedDotManager::setRedDotCount(dot, 0);
    // Five seconds of delay against the 0.1 advanced below keep the answer out, so the dot can
    // have been lit only by the press.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_TASK_REWARD_LIST, .seconds = 5});
    driver.Tap("receiveBtn");
    driver.Advance(0.1f);
    EXPECT_FALSE(UIManager::IsOpen(WindowModel::CommonRewardView)) << "the claim is still on its way";
    EXPECT_EQ(RedDotManager::getRedDotCount(dot), 1);
}

TEST_F(TasksTest, AClaimAllTappedAgainBeforeItsReplyCameClaimsOnceAndTheTasksAreClaimableAfter) {
    FinishBattle();
    driver.Open(WindowModel::TaskMainView, {TaskViewPage_Type::Daily});
    // The two faults meet successive claims: the first tap is refused, the second answered two
    // seconds late.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_TASK_REWARD_LIST});
    driver.ExpectError("GetTaskRewardList refused with 600");
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_TASK_REWARD_LIST, .seconds = 2});
    // The refused claim let its tasks go: the next one, slow to come back, holds them, and a second tap sends nothing.
    driver.Tap("receiveBtn");
    // The refusal must be back before the second tap, as the tasks are held until then.
    driver.Advance(0.5f);
    driver.Tap("receiveBtn");
    driver.Advance(0.1f);
    driver.Tap("receiveBtn");
    // The limit of 5 seconds leaves room for the injected delay of 2.
    driver.WaitFor(WindowModel::CommonRewardView, 5);
    driver.Advance(1);
    // Three taps, yet one claim handled: the refused one does not count, the delayed one does, and
    // the third tap sent nothing.
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_TASK_REWARD_LIST), 1);
    EXPECT_TRUE(Stored(kOneBattleTask).IsHaveReceivedReward());
}

// While a system's tasks are being read, as at midnight, when the daily ones all start again, a claim priced on those
// held is not sent; once the read has come it is.
TEST_F(TasksTest, NoTaskIsClaimedWhileItsSystemsTasksAreBeingRead) {
    FinishBattle();
    auto& tasks = TaskManager::Instance();
    // Adds up both claim commands, so a claim slipping out by either the single or the list route
    // is noticed.
    const auto claimsSent = [this] {
        return Server().TimesHandled(md::CMD_GET_TASK_REWARD) + Server().TimesHandled(md::CMD_GET_TASK_REWARD_LIST);
    };
    const int sent = claimsSent();
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_USER_TASK_BY_SYSTEM, .seconds = 1});
    // Left running on purpose: the two claims below are made while this read waits out its delay
    // of one second.
    const auto read = tasks.ReqGetTaskSystemList(kDaily);
    EXPECT_FALSE(driver.Await(tasks.ReqGetTaskRewardAsync(kDaily, kLoginTask)));
    EXPECT_FALSE(driver.Await(tasks.ReqGetTaskRewardListAsync(kDaily, {kOneBattleTask})));
    // A false result alone could also be a refusal by the server; the unchanged count shows that
    // nothing was sent.
    EXPECT_EQ(claimsSent(), sent);
    ASSERT_TRUE(driver.Await(read));
    EXPECT_TRUE(driver.Await(tasks.ReqGetTaskRewardListAsync(kDaily, {kLoginTask, kOneBattleTask})));
}

TEST_F(TasksTest, TheWeeklyAndAchievementPagesShowTheirPointsAndTheDailyOneNone) {
    // Gives an empty name where no sprite is set, so a missing icon fails the comparison and not
    // the lookup.
    const auto icon = [this](const std::string& path) {
        const auto& sprite = driver.Find(path)->Get<Image>()->GetSprite();
        return sprite ? sprite->Name() : "";
    };
    const auto iconOf = [](int item) {
        const std::string& path = Configs::ItemConfig().At(item).Icon;
        // Cuts the file name out of the path, without its extension: in a/b/coin.png the slash is
        // at 3 and the dot at 8, so 4 characters from position 4 give coin.
        return path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1);
    };
    driver.Open(WindowModel::TaskMainView, {TaskViewPage_Type::Weekly});
    EXPECT_EQ(icon("WeeklyTaskView/barBox/bar_icon"), iconOf(ToInt(EItemType::WeeklyTaskScore)));
    driver.Tap("btnAchivement");
    EXPECT_EQ(icon("AchivementView/barBox/icon"), iconOf(10301003));
    driver.Tap("btnDaily");
    // The daily page has the box but nothing in it, so the check is on the children and not on an
    // icon.
    EXPECT_EQ(driver.Find("DailyTaskView/barBox")->ChildCount(), 0);
}

TEST_F(TasksTest, AnOpenPageStartsAfreshWhenTheClockJumpsOverMidnight) {
    FinishBattle();
    driver.Open(WindowModel::TaskMainView, {TaskViewPage_Type::Daily});
    ASSERT_TRUE(driver.Shows("完成3场战斗(1/3)"));
    // A whole day and a few seconds, so midnight is passed whatever the time at which the test
    // starts.
    Server().GetClock().Advance(standin::kSecondsPerDay + 7);
    driver.WaitForText("完成3场战斗(0/3)", 60);
    // A countdown still aimed at the midnight just passed would be negative and show a minus sign.
    EXPECT_THAT(driver.TextOf("DailyTaskView/txt_refresh"), testing::Not(testing::HasSubstr("-")));
}

TEST_F(TasksTest, TheTaskAndPreviewDotsGoOutAtLogout) {
    FinishBattle();
    const std::string loginTaskDot = "TaskRed_" + std::to_string(kLoginTask);
    // The dots have to be lit first, or finding them at 0 after logout would prove nothing.
    ASSERT_EQ(RedDotManager::getRedDotCount(loginTaskDot), 1);
    ASSERT_GT(RedDotManager::getRedDotCount(RedDotID::main_FuncPreview), 0);
    // Leaving for the login screen is itself logged as an error, so the message must be expected.
    driver.ExpectError("退出到登陆界面");
    ServerManager::QuitGameToLogin("");
    driver.WaitFor(WindowModel::LoginView);
    for (const std::string& dot :
         {loginTaskDot, std::string(RedDotID::TaskMainView_Daily), std::string(RedDotID::TaskMainView_Weekly),
          std::string(RedDotID::mainView_TaskMainLine), std::string(RedDotID::main_FuncPreview)}) {
        EXPECT_EQ(RedDotManager::getRedDotCount(dot), 0) << dot;
    }
}

}  // namespace
}  // namespace wk
