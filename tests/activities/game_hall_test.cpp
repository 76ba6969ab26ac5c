#include <gmock/gmock.h>

#include "activities/welfare/qq_big_shot_manager.h"
#include "activities/welfare/qq_big_shot_view.h"
#include "activities/welfare/qq_hall_privilege_manager.h"
#include "activities/welfare/qq_hall_privilege_view.h"
#include "config/tables/big_shot.h"
#include "config/tables/big_shot_privileged.h"
#include "config/tables/task_list.h"
#include "core/app_events.h"
#include "core/game_const.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/platform/platform.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "net/login/server_manager.h"
#include "net/platform/platform_manager.h"
#include "proto/task/ctl_task.pb.h"
#include "standin/clock.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using PanelType = QQHallPrivilegePanelType;
using TaskStatus = QQHallPrivilegeTaskStatus;
using Level = QQBigShotLevelType;
using Status = QQBigCurPanelTypeStatus;

// The id, the status and the progress are what these tests vary; the remaining fields keep their
// defaults.
md::TaskData Task(int64_t id, md::REWARD_STATUS status, int progress = 0) {
    md::TaskData task;
    task.set_taskid(id);
    task.set_rewardgetstatus(status);
    task.set_processcnt(progress);
    return task;
}

QQHallPrivilegeManager& Hall() { return QQHallPrivilegeManager::Instance(); }
QQBigShotManager& Levels() { return QQBigShotManager::Instance(); }

class GameHallTest : public LobbyTest {
protected:
    // The platform is changed after the base set-up, so the managers first came up for the
    // platform of the build. Init has to run again once the platform is set; without it they would
    // still hold what they made for the old one.
    void SetUp() override {
        LobbyTest::SetUp();
        GameConst::PlatformType = EPlatformType::QQGame;
        Hall().Init();
        Levels().Init();
    }
    // The platform goes back first, so that Init leaves the managers as they are off the hall
    // before the base class takes the lobby down. Otherwise hall data would carry over into the
    // next test.
    void TearDown() override {
        GameConst::PlatformType = build_;
        Hall().Init();
        Levels().Init();
        LobbyTest::TearDown();
    }
    // The cast holds for the Task page, which has a panel type of its own. It can be used before
    // any fetch, as the merging test does.
    QQHallPrivilegeTaskPanelData& Growth() {
        return static_cast<QQHallPrivilegeTaskPanelData&>(Hall().GetData()->GetPanelData(PanelType::Task));
    }
    // Takes New or Day, the pages that hold a single gift. The cast is not checked, so passing
    // Task would treat the growth page as the wrong type.
    QQHallPrivilegeGiftPanelData& Gift(PanelType type) {
        return static_cast<QQHallPrivilegeGiftPanelData&>(Hall().GetData()->GetPanelData(type));
    }
    // The list of activities comes first and each page then asks for its tasks, so half a second
    // is given for both rounds.
    void FetchPages() {
        Hall().GetAllActivityData();
        driver.Advance(0.5f);
    }
    // Waits for the reward window before closing it, since it comes up only after the server has
    // answered the claim.
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
    /// The level window with the level data there.
    QQBigShotData& OpenLevels() {
        driver.Open(WindowModel::QQBigShotView);
        driver.WaitUntil("the level data", [] { return Levels().GetData()->GetShotScore() > 0; });
        return *Levels().GetData();
    }
    // Read when the fixture is constructed, before SetUp overwrites it, so TearDown has the
    // original value to put back.
    const EPlatformType build_ = GameConst::PlatformType;
};

// Running Init on another platform drops the data made in SetUp, and both getters return null from
// then on. The requests are still called, to show that they send nothing in that state.
TEST_F(GameHallTest, OffTheGameHallNothingIsKeptAskedForOrOpened) {
    GameConst::PlatformType = EPlatformType::Test;
    Hall().Init();
    Levels().Init();
    EXPECT_EQ(Hall().GetData(), nullptr);
    EXPECT_EQ(Levels().GetData(), nullptr);
    Hall().GetAllActivityData();
    Levels().GetQqGameUserData();
    driver.Advance(0.3f);
    EXPECT_TRUE(Server().LastRequest(md::CMD_GET_QQ_GAME_USER_DATA).empty());
    // The window cannot be opened without the centre.
    UIManager::OpenWindow(WindowModel::QQHallPrivilegeView);
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::QQHallPrivilegeView));
}

TEST_F(GameHallTest, TheLobbyShowsBothIconsOnTheGameHallAndTheyOpenTheirWindows) {
    Hall().UpdateIconEffective();
    Levels().UpdateIconEffective();
    for (const EFuncType function : {EFuncType::QQHallPrivileg, EFuncType::QQBigShot}) {
        const auto* icon = LobbyIconListManager::Instance().getIconData(ToInt(function));
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isShow()) << EnumName(function);
    }
    FetchPages();
    IconActions::Run(EFuncType::QQHallPrivileg);
    driver.WaitFor(WindowModel::QQHallPrivilegeView);
    IconActions::Run(EFuncType::QQBigShot);
    driver.WaitFor(WindowModel::QQBigShotView);
}

// The second update names task 10 alone, and tasks 20 and 30 stay: a reply is merged by id and
// does not replace the list. The tasks come in as 30, 20, 10 and end up as 20, 10, 30, so neither
// the order of arrival nor the id decides, but the status.
TEST_F(GameHallTest, TheGrowthPageMergesTasksInPlaceAndSortsClaimableThenOpenThenClaimed) {
    auto& growth = Growth();
    growth.UpdateWithInfo({Task(30, md::REWARD_STATUS_RECEIVED), Task(20, md::REWARD_STATUS_UNCLAIMED),
                           Task(10, md::REWARD_STATUS_DISABLE)});
    growth.UpdateWithInfo({Task(10, md::REWARD_STATUS_DISABLE, 4)});
    std::vector<std::pair<int, TaskStatus>> order;
    for (const auto* cell : growth.GetDataList()) order.emplace_back(cell->GetTaskID(), cell->GetTaskStatus());
    EXPECT_THAT(order,
                testing::ElementsAre(std::pair(20, TaskStatus::CanGetReward), std::pair(10, TaskStatus::OnProgress),
                                     std::pair(30, TaskStatus::AlreadyGet)));
    EXPECT_EQ(growth.GetDataList()[1]->CurProgress(), 4);
    EXPECT_THAT(growth.GetCanGetRewardTaskID(), testing::ElementsAre(20));
    EXPECT_TRUE(growth.HasRedDot());

    // A task without a row: no description, a target of 10 and no rewards.
    auto* bare = growth.GetDataList()[0];
    EXPECT_EQ(bare->GetDesc(), "");
    EXPECT_EQ(bare->TargetProgress(), 10);
    EXPECT_TRUE(bare->GetRewardList().empty());
}

TEST_F(GameHallTest, TheActivityListNamesThePagesAndEveryPageAsksForItsTasks) {
    FetchPages();
    std::vector<std::pair<PanelType, int>> pages;
    for (const auto* page : Hall().GetData()->GetPanelList())
        pages.emplace_back(page->GetPanelType(), page->GetActivityID());
    EXPECT_THAT(pages, testing::ElementsAre(std::pair(PanelType::New, 1301), std::pair(PanelType::Day, 1302),
                                            std::pair(PanelType::Task, 1303)));
    EXPECT_EQ(Gift(PanelType::Day).GetDescTip(), "从游戏大厅进入游戏，每天可领取一次，每日0点刷新。");
    // The gifts count the role's level, so they are waiting; the dots follow the pages.
    EXPECT_TRUE(Gift(PanelType::New).GetTaskData().HasCanGetReward());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::QQHallPrivilege_New), 1);
    // This dot shows whether there is something to claim, so it is 1 at most, however many growth
    // tasks are waiting.
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::QQHallPrivilege_Task),
              Growth().GetCanGetRewardTaskID().empty() ? 0 : 1);
    EXPECT_EQ(Growth().GetDataList().size(), 6u);
}

TEST_F(GameHallTest, TheWindowOpensOnTheNoviceGiftWhichIsClaimedOnce) {
    FetchPages();
    driver.Open(WindowModel::QQHallPrivilegeView);
    EXPECT_TRUE(driver.Shows("游戏大厅新玩家专属，每个角色可领取一次。"));
    driver.Tap("QQHallPrivilegeNewPanel/receiveBtn");
    CloseRewards();
    // The claim shows in three places: the gift's data, the button replaced by the one for a gift
    // already received, and the dot going out.
    EXPECT_TRUE(Gift(PanelType::New).GetTaskData().IsAlreadyGet());
    EXPECT_FALSE(drive::FindTargets("QQHallPrivilegeNewPanel/alreadyGetBtn").empty());
    EXPECT_TRUE(drive::FindTargets("QQHallPrivilegeNewPanel/receiveBtn").empty());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::QQHallPrivilege_New), 0);

    // Choosing the selected tab again changes nothing; another tab makes its page and hides the rest.
    driver.Tap("新手礼包");
    driver.Tap("每日礼包");
    EXPECT_TRUE(driver.Shows("从游戏大厅进入游戏，每天可领取一次，每日0点刷新。"));
    // The novice gift has been claimed, so its page still has this button; it is not found because
    // that page is now hidden.
    EXPECT_TRUE(drive::FindTargets("QQHallPrivilegeNewPanel/alreadyGetBtn").empty());
}

TEST_F(GameHallTest, PagesMadeBeforeTheirTasksCameKeepTheirCountUntilTheNextOpening) {
    Hall().GetAllInfo();  // the pages exist, without activities, so nothing comes back
    driver.Advance(0.3f);
    driver.Open(WindowModel::QQHallPrivilegeView);
    // Visiting the growth tab and returning makes both pages while there are no tasks, so both
    // lists are built with a count of 0.
    driver.Tap("成长礼包");
    driver.Tap("新手礼包");

    // The buttons follow the reply; the lists keep the count they were made with.
    FetchPages();
    // The button appears because the page refreshes it from the reply, while the reward list
    // beside it is still empty.
    EXPECT_FALSE(drive::FindTargets("QQHallPrivilegeNewPanel/receiveBtn").empty());
    EXPECT_TRUE(drive::FindTargets("QQHallPrivilegeNewPanel/itemContent/ListScroll/PropItem").empty());
    driver.Tap("成长礼包");
    EXPECT_TRUE(drive::FindTargets("QQHallPrivilegeTaskItem").empty());

    // Closing and opening again builds the pages anew, and this time the lists are made with the
    // tasks that have come in the meantime.
    UIManager::CloseWindow(WindowModel::QQHallPrivilegeView);
    driver.Open(WindowModel::QQHallPrivilegeView);
    EXPECT_FALSE(drive::FindTargets("QQHallPrivilegeNewPanel/itemContent/ListScroll/PropItem").empty());
    driver.Tap("成长礼包");
    EXPECT_FALSE(drive::FindTargets("QQHallPrivilegeTaskItem").empty());
}

TEST_F(GameHallTest, ANewLoginStartsWithNoPagesLevelsOrDots) {
    FetchPages();
    OpenLevels();
    UIManager::CloseWindow(WindowModel::QQBigShotView);
    // Makes sure a dot is lit before the return to login, as the zeros below would otherwise prove
    // nothing.
    ASSERT_EQ(RedDotManager::getRedDotCount(RedDotID::QQHallPrivilege_New), 1);
    EventDispatcher::Fire(kOnBackToLogIn);
    // The data object itself is still there after the return to login, since the platform has not
    // changed; what it held is gone.
    EXPECT_TRUE(Hall().GetData()->GetPanelList().empty());
    EXPECT_EQ(Levels().GetData()->GetCurLevel(), Level::None);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_QQHallPrivilege), 0);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::mainView_QQBigShot), 0);
}

TEST_F(GameHallTest, ARowsClaimTakesEveryClaimableGrowthTaskInOneRequest) {
    // A higher level on the server completes several growth tasks. It has to be set before the
    // pages are fetched, because the statuses come with that reply.
    Server().EditPlayer([](standin::Player& player) {
        player.Role().set_level(12);
        player.Role().set_battlelevel(12);
    });
    FetchPages();
    const std::vector<int64_t> claimable = Growth().GetCanGetRewardTaskID();
    // With a single claimable task, a request for one row could not be told from a request for all
    // of them.
    ASSERT_GE(claimable.size(), 2u);
    driver.Open(WindowModel::QQHallPrivilegeView);
    driver.Tap("成长礼包");
    driver.Tap("QQHallPrivilegeTaskItem/bottomContent/rightContent/receiveBtn");
    CloseRewards();
    md::GetTaskRewardList sent;
    ASSERT_TRUE(sent.ParseFromString(Server().LastRequest(md::CMD_GET_TASK_REWARD_LIST)));
    // One row was tapped, yet the request carries the ids of all claimable tasks, in the order the
    // page lists them.
    EXPECT_THAT(sent.taskidlist(), testing::ElementsAreArray(claimable));
    EXPECT_TRUE(Growth().GetCanGetRewardTaskID().empty());
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::QQHallPrivilege_Task), 0);
    // The rows on screen follow: the claimed ones went below those still open.
    EXPECT_TRUE(drive::FindTargets("QQHallPrivilegeTaskItem/bottomContent/rightContent/receiveBtn").empty());
}

// The width is count * pitch - gap, since the last cell has no gap after it, and is capped at 600.
// Three cells of 130 give 3 * 130 - 10 = 380 and four give 510, while five would give 640 and are
// cut to 600. With a pitch of 140 and a gap of 20, three give 400 and five would give 680.
TEST_F(GameHallTest, RewardRowsGrowByTheirCellsUpToTheirCap) {
    struct Case {
        int count, pitch, gap;
        float width;
    };
    // The first entry names its type so that the type of the list can be deduced; the entries
    // after it can then be plain braces.
    for (const Case& c :
         {Case{3, 130, 10, 380}, {4, 130, 10, 510}, {5, 130, 10, 600}, {3, 140, 20, 400}, {5, 140, 20, 600}}) {
        EXPECT_EQ(RewardRowWidth(c.count, c.pitch, c.gap, 600), c.width) << c.count << " x " << c.pitch;
    }
}

/// A reply of the player's level data as the server sends it.
md::GetQqGameUserDataRsp LevelReply(Level level, std::vector<md::TaskData> week = {}) {
    md::GetQqGameUserDataRsp reply;
    reply.set_level(static_cast<int>(level));
    reply.set_score(900);
    for (auto& task : week) *reply.add_weekgifttasklist() = task;
    return reply;
}

// Before any reply the level is None and the four levels are locked. At Shot1 the first is in
// effect and the three above it stay locked; at Shot4 the three below are spent.
TEST_F(GameHallTest, ALevelIsInEffectBelowTheCurrentOneItIsSpentAndAboveItLocked) {
    auto& data = *Levels().GetData();
    // Reads the panels afresh at each call, so the same check can follow each reply.
    const auto statuses = [&data] {
        std::vector<Status> all;
        for (const auto* panel : data.GetPanelList()) all.push_back(panel->GetPanelStatus());
        return all;
    };
    ASSERT_EQ(data.GetPanelList().size(), 4u);
    EXPECT_THAT(statuses(), testing::Each(Status::Lock));
    EXPECT_EQ(data.GetCurShotName(), "无");
    EXPECT_EQ(data.GetCurShotScoreIcon(), "Assets/GameAssets/UI/Texture/QQBigShot/kawei_icon01.png");

    const auto reply = LevelReply(Level::Shot1);
    data.updateWithInfo(&reply);
    EXPECT_THAT(statuses(), testing::ElementsAre(Status::Effect, Status::Lock, Status::Lock, Status::Lock));
    const auto top = LevelReply(Level::Shot4);
    data.updateWithInfo(&top);
    EXPECT_THAT(statuses(),
                testing::ElementsAre(Status::LoseEffect, Status::LoseEffect, Status::LoseEffect, Status::Effect));
    EXPECT_EQ(data.GetCurShotName(), "至尊大咖");
    // A null reply is ignored and leaves the level of the last good one.
    data.updateWithInfo(nullptr);
    EXPECT_EQ(data.GetCurLevel(), Level::Shot4);
}

TEST_F(GameHallTest, ARepeatedLevelOrPrivilegeInTheTablesIsBuiltOnce) {
    auto first = Configs::BigShot().At(1);
    auto second = Configs::BigShot().At(2);
    // The privilege 1001 appears twice among three entries, so the panel should hold two.
    first.PrivilegedID = {1001, 1002, 1001};
    // Row 2 now repeats the level of row 1, which leaves three different levels for the panels out
    // of four rows. The earlier row wins, as the name check below shows.
    second.LevelID = first.LevelID;
    const SwappedRows rows(Configs::BigShot(), {first, second});
    // The panels are built from the tables in Init, so it has to run after the rows have been
    // swapped.
    Levels().Init();
    auto& data = *Levels().GetData();
    ASSERT_EQ(data.GetPanelList().size(), 3u);
    EXPECT_EQ(data.GetPanelData(Level::Shot1)->GetName(), first.Name);
    EXPECT_EQ(data.GetPanelData(Level::Shot1)->GetListData().size(), 2u);
    const auto reply = LevelReply(Level::Shot1);
    data.updateWithInfo(&reply);
    // The update and the dots must also cope with a level that has no panel, as the replaced one
    // has none here.
    data.UpdateRedDot();
    EXPECT_EQ(data.GetPanelData(Level::Shot1)->GetPanelStatus(), Status::Effect);
}

TEST_F(GameHallTest, OnlyTheCurrentLevelsGiftsTakeTheFirstTaskOfTheirList) {
    auto& data = *Levels().GetData();
    // The two tasks have different statuses, so it shows which one is used: task 7, the first, is
    // unclaimed and makes the gift claimable, while task 8 would show it as received.
    const auto reply =
        LevelReply(Level::Shot2, {Task(7, md::REWARD_STATUS_UNCLAIMED), Task(8, md::REWARD_STATUS_RECEIVED)});
    data.updateWithInfo(&reply);
    // Finds the weekly gift of a level by its type and not by its position, and returns null if
    // the level has none.
    const auto weeklyOf = [&data](Level level) {
        for (auto* item : data.GetPanelData(level)->GetListData()) {
            if (item->GetPrivilegedType() == QQBigShotItemType::Type2) return item;
        }
        // The cast gives both returns the same pointer type; a bare nullptr would conflict with
        // the type deduced from the first return.
        return static_cast<QQBigShotItemData*>(nullptr);
    };
    EXPECT_TRUE(weeklyOf(Level::Shot2)->HasCanGetReward());
    // The gift of the level below gets no task from the reply and keeps its initial status.
    EXPECT_EQ(weeklyOf(Level::Shot1)->GetTaskStatus(), TaskStatus::OnProgress);
    data.UpdateRedDot();
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::QQBigShot_2), 1);
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::QQBigShot_1), 0);

    // An empty list leaves the gift as it was; a card that has run out is not in effect.
    auto later = LevelReply(Level::Shot2);
    later.set_isusingcard(true);
    later.set_cardexpirets(ServerManager::ServerTime() - 5);
    data.updateWithInfo(&later);
    EXPECT_TRUE(weeklyOf(Level::Shot2)->HasCanGetReward());
    // The card ended 5 seconds ago, so the time left is negative. The reply still says that a card
    // is in use, so the hint is decided by the time left as well as by that flag.
    EXPECT_LT(data.GetCardLeftTime(), 0);
    EXPECT_FALSE(data.ShouldShowUsingCardLeftTime());
}

TEST_F(GameHallTest, TheLevelWindowShowsThePlayersLevelAndClaimsItsWeeklyGiftOnce) {
    auto& data = OpenLevels();
    const Level level = data.GetCurLevel();
    ASSERT_NE(data.GetPanelData(level), nullptr);
    EXPECT_EQ(driver.TextOf("content/topContent/descContent/levelText"), data.GetCurShotName());
    EXPECT_EQ(driver.TextOf("content/topContent/descContent/shotVal"), std::to_string(data.GetShotScore()));
    // The current level is the one selected at first, and the button that leads to a higher level
    // is not shown for it.
    EXPECT_TRUE(drive::FindTargets("content/unLockBtn").empty());
    driver.Tap("content/topContent/tipText");
    driver.WaitFor(WindowModel::CommonDescPopView);
    EXPECT_TRUE(driver.Shows("贵宾特权说明"));
    UIManager::CloseWindow(WindowModel::CommonDescPopView);
    driver.Advance(0.3f);

    driver.Tap("QQBigShotItem/bottomContent/rightContent/receiveBtn");
    CloseRewards();
    driver.Advance(0.3f);
    int claimed = 0;
    // Counts over the whole level, so a claim that marked a second gift as received would fail
    // too.
    for (const auto* item : data.GetPanelData(level)->GetListData()) claimed += item->IsAlreadyGet() ? 1 : 0;
    EXPECT_EQ(claimed, 1);

    // A locked level shows the way up and no buttons on its privileges.
    for (const auto* panel : data.GetPanelList()) {
        if (panel->GetPanelStatus() != Status::Lock) continue;
        driver.Tap(panel->GetName());
        EXPECT_FALSE(drive::FindTargets("content/unLockBtn").empty());
        EXPECT_TRUE(drive::FindTargets("QQBigShotItem/bottomContent/rightContent").empty());
        // One locked level is enough. If the player were already at the top, there would be none
        // and the loop would check nothing.
        break;
    }
}

TEST_F(GameHallTest, TheCardCountsDownToItsEndAndTheLevelIsAskedForAgainThen) {
    int64_t expiry = 0;
    // The role is made two days old, and the card's end is worked out as the start of the seventh
    // day after the day of creation. The clock is set from expiry right afterwards, so the edit
    // must have run by the time this call returns.
    Server().EditPlayer([&expiry](standin::Player& player) {
        player.Role().set_createtime(player.Now() - 2 * 86400);
        expiry = standin::Clock::StartOfDay(standin::Clock::DayOf(player.Role().createtime()) + 7);
    });
    // The client takes up the server's clock at once, as at a beat: waiting for the next beat would let it run on.
    Server().GetClock().Set(expiry - 3725);
    SyncClientClock();
    const auto& data = OpenLevels();
    ASSERT_TRUE(data.ShouldShowUsingCardLeftTime());
    // The last digit is left open: the hint starts at 01:02:05 and may have lost a few seconds by
    // the time the window is up.
    EXPECT_THAT(driver.TextOf("content/leftTimeTip"), testing::StartsWith("特权剩余时间：01:02:0"));

    // Past the end the window asks again, and the card is gone from the reply.
    Server().GetClock().Set(expiry + 1);
    // The test sends no request here. The flag comes from the server's reply, so it can change
    // only if the window asks again by itself.
    driver.WaitUntil("the card's end", [&data] { return !data.GetIsUsingCard(); });
    driver.Advance(0.5f);
    EXPECT_TRUE(drive::FindTargets("content/leftTimeTip").empty());
}

// Claims a gift of the first level that is not the current one, calling the manager directly
// because the window offers no button for it. The refusal is logged as an error, so it has to be
// announced before the claim is sent.
TEST_F(GameHallTest, TheServerPaysAGiftOnlyOfTheLevelInEffect) {
    auto& data = OpenLevels();
    for (const auto* panel : data.GetPanelList()) {
        if (panel->GetPanelType() == data.GetCurLevel()) continue;
        const auto* item = panel->GetListData()[1];
        // Makes sure the second entry is a gift with items; a privilege of another kind would not
        // test the payment.
        ASSERT_TRUE(item->PreIsPropReward());
        driver.ExpectError("当前等级无法领取该礼包");
        Levels().GetTaskRewardList(item->GetTaskID());
        driver.Advance(0.5f);
        EXPECT_FALSE(driver.IsOpen(WindowModel::CommonRewardView));
        // One other level settles the question, so the rest are not tried.
        return;
    }
}

TEST_F(GameHallTest, AHallPageOpensAsTheHallsDialogAndOtherKindsOfPrivilegeOpenNothing) {
    EXPECT_EQ(PlatformUrlOf(QQBigShotItemType::Type7),
              "qqgameprotocol:///openembedwebdialog Caption=专属服务特权 Width=700 Height=700 New=1 "
              "Url=https://hall.wallkeep.game/dawanka2/#/zsfwtq");
    // A value outside the known types gives an empty command and not the page of some other
    // privilege.
    EXPECT_EQ(PlatformUrlOf(static_cast<QQBigShotItemType>(9)), "");

    bool back = false;
    // Kept in a variable so that the same delegate can be given to Add and, later, to Remove.
    const Action comeBack = [&back] { back = true; };
    EventDispatcher::Add(kGameEnterForeground, comeBack);
    driver.ExpectError("回到前台");
    ASSERT_TRUE(PlatformManager::CurPlatform().OpenUrl(PlatformUrlOf(QQBigShotItemType::Type4)));
    // The command wraps the page in a caption and window options; what gets opened is the page's
    // address alone.
    EXPECT_EQ(Platform::LastOpenedUrl(), "https://hall.wallkeep.game/dawanka2/#/yqlbtq");
    // The hall reports the return to the foreground a moment after the page was opened, so the
    // event needs this time to arrive.
    driver.Advance(0.6f);
    // The listener refers to the local back, so it must be removed before the test ends.
    EventDispatcher::Remove(kGameEnterForeground, comeBack);
    EXPECT_TRUE(back);
    // A command without a page, or a hall command on another host, is refused.
    EXPECT_FALSE(PlatformManager::CurPlatform().OpenUrl("qqgameprotocol:///openembedwebdialog Caption=x"));
    // The same kind of command that was accepted on the hall is refused once the platform is
    // another one. TearDown puts the platform back.
    GameConst::PlatformType = EPlatformType::WX;
    EXPECT_FALSE(PlatformManager::CurPlatform().OpenUrl(PlatformUrlOf(QQBigShotItemType::Type5)));
}

}  // namespace
}  // namespace wk
