#include <gmock/gmock.h>

#include "activities/welfare/walfare_center_qqmini_manager.h"
#include "activities/welfare/walfare_manager.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "config/tables/interstitial_pop.h"
#include "config/tables/qq_small_games.h"
#include "config/tables/task_list.h"
#include "core/game_const.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/icon_actions.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/platform/platform_manager.h"
#include "net/platform/platform_mini_host.h"
#include "standin/fault.h"
#include "standin/feature.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);
/// The jump row of the desktop gift window.
constexpr int kDesktopGiftJump = 39;

WalfareManager& Welfare() { return WalfareManager::Instance(); }

// A count, not a flag: the tests compare it with exactly 0 or 1.
int Dot(const char* id) { return RedDotManager::getRedDotCount(id); }

// Holds the host switch and the few steps that the welfare flows share: fetching a list, crediting
// a deed and closing the reward window.
class WalfareTest : public LobbyTest {
protected:
    void TearDown() override {
        // Tests change this global value, and without the reset the next test would start on the
        // host that this one chose last.
        GameConst::PlatformType = build_;
        LobbyTest::TearDown();
    }
    // Switches the host and drops the stored marks of a made shortcut and a set common use, so
    // that nothing done on an earlier host counts as done on this one. A test that wants such a
    // mark sets it after this call.
    void OnHost(EPlatformType host) {
        GameConst::PlatformType = host;
        PlatformManager::ClearLocalStorage("MiniHost_DesktopShortcut");
        PlatformManager::ClearLocalStorage("MiniHost_CommonUse");
    }
    /// Whether a list came; none is asked for where the host has no centre of its own.
    bool FetchList() {
        // Stays false both when the answer reports a failure and when no answer comes within the
        // wait.
        bool stored = false;
        Welfare().GetTTTaskListDataReq([&stored](bool ok) { stored = ok; });
        driver.Advance(0.3f);
        return stored;
    }
    // Credits the deed on the server only. The client's records and dots follow with its next
    // fetch, so a test fetches after this call or opens a window that does.
    void Did(md::CHANNEL_REWARD_TYPE deed, int times = 1) {
        Server().EditPlayer([deed, times](standin::Player& player) {
            player.Publish(standin::Did{Configs::TASK_BEHAVIOR_CHANNEL_REAWRD_TYPE, times, deed});
        });
    }
    /// The task ids of the list request that a fetch sends, read as its answer comes.
    std::vector<int64_t> AskedTasks(void (WalfareManager::*fetch)(std::function<void(bool)>)) {
        // Empty until the answer comes, which keeps "not answered yet" apart from a request that
        // named no tasks. It is filled inside the callback, before a later request of the same
        // command could take its place as the last one.
        std::optional<md::GetTaskListData> request;
        (Welfare().*
         fetch)([&](bool) { request.emplace().ParseFromString(Server().LastRequest(md::CMD_GET_TASK_LIST_DATA)); });
        driver.WaitUntil("the list", [&] { return request.has_value(); });
        return {request->tasklistid().begin(), request->tasklistid().end()};
    }
    // Read when the fixture is constructed, so before a test body can switch the host.
    const EPlatformType build_ = GameConst::PlatformType;

    // Also the proof that a claim was paid, since it waits for the reward window to come. The
    // pause afterwards lets the window go before the next tap.
    void CloseRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
};

TEST_F(WalfareTest, OnlyHostsWithACentreOfTheirOwnFetchTheChannelTasksWhichHoldEveryWindowsTask) {
    for (const EPlatformType host : {EPlatformType::WX, EPlatformType::HW}) {
        OnHost(host);
        EXPECT_FALSE(FetchList()) << EnumName(host);
    }
    OnHost(EPlatformType::TT);
    // Credited before the fetch, so the first list already brings a claimable side bar task and
    // lights the second dot but not the first.
    Did(md::CHANNEL_REWARD_TYPE_ONE_SIDE);
    ASSERT_TRUE(FetchList());
    EXPECT_EQ(Dot(RedDotID::mainView_WalfareCenterTT1), 0);
    EXPECT_EQ(Dot(RedDotID::mainView_WalfareCenterTT2), 1);
    // ElementsAre compares the order too, so the ids have to be asked for in this sequence.
    EXPECT_THAT(AskedTasks(&WalfareManager::GetTTTaskListDataReq),
                testing::ElementsAre(kDesktopTask, kSideBarTask, kSideBarTask2, kDesktopTask2));
    // The desktop and share gift windows find records of their tasks too, which they ask for on their own.
    for (const int64_t id : {kDesktopGiftTask, kShareGiftTask}) EXPECT_TRUE(Welfare().GetTTItemData(id)) << id;
    // An id that is no channel task has no record, and the lookup gives null.
    EXPECT_FALSE(Welfare().GetTTItemData(200000));
    EXPECT_THAT(AskedTasks(&WalfareManager::GetGiftTaskListDataReq),
                testing::ElementsAre(kDesktopGiftTask, kShareGiftTask));
}

TEST_F(WalfareTest, TheCentreThatTheServerPutsInASeriesHoldsItUntilItIsClosed) {
    OnHost(EPlatformType::TT);
    // Pushed on the notice trigger, which no shipped row uses.
    AddRows(Configs::InterstitialPop(), {{.ID = ToInt(Configs::INTERSTITIAL_POP_BEHAVIOR_TTWELFARECENTER),
                                          .Name = "TTWelfareCenter",
                                          .Sort = 1,
                                          .JudgeByClientorServer = 1,
                                          .PopEvent = "5",
                                          .IsOpen = 1}});
    Server().EditPlayer([](standin::Player& player) { player.Push<md::CMD_NOTICE_LOBBY_PUSH_DATA>({}); });
    driver.WaitFor(WindowModel::WalfareCenterTTMainView);
    // A full second with the window open shows that the series waits for the closing and does not
    // run out by itself.
    driver.Advance(1);
    EXPECT_TRUE(PopPipelineSystem::Instance().IsRunning());
    UIManager::CloseWindow(WindowModel::WalfareCenterTTMainView);
    driver.WaitUntil("the series' end", [] { return !PopPipelineSystem::Instance().IsRunning(); });
}

TEST_F(WalfareTest, TheDesktopPanelGoesToTheHostThenClaimsEachTaskAndEndsSpent) {
    OnHost(EPlatformType::TT);
    // The list has to be there before the panel opens, for its button to show the state of the
    // task.
    ASSERT_TRUE(FetchList());
    driver.Open(WindowModel::WalfareCenterTTMainView);
    driver.WaitForText("添加桌面有礼");
    EXPECT_FALSE(PlatformManager::CurPlatform().HasFirstPop());

    // The host makes the shortcut; coming back reports it and the list follows.
    driver.Tap("WalfareCenterTTPanel1/btnContent/gotoBtn");
    driver.WaitUntil("the shortcut",
                     [] { return WalfareManager::Instance().GetTTItemData(kDesktopTask)->HasRedDot(); });
    EXPECT_TRUE(PlatformManager::CurPlatform().HasFirstPop());
    EXPECT_EQ(Dot(RedDotID::mainView_WalfareCenterTT1), 1);
    // Taken before the claim, so that the check below measures this one gift of 80.
    const int64_t diamonds = ports::ItemCount(kDiamond);
    // A slow claim tapped again before its reply sends nothing more: a second would be refused as taken.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_GET_TASK_REWARD, .seconds = 1});
    driver.Tap("WalfareCenterTTPanel1/btnContent/getBtn");
    // Goes straight to the manager, past the button, so it is the manager itself that has to hold
    // back the second claim.
    WalfareManager::Instance().GetTTTaskReward(kDesktopTask);
    // The limit of 3 seconds leaves room for the reply that was delayed by 1.
    driver.WaitFor(WindowModel::CommonRewardView, 3);
    CloseRewards();
    EXPECT_EQ(ports::ItemCount(kDiamond), diamonds + 80);
    EXPECT_EQ(Dot(RedDotID::mainView_WalfareCenterTT1), 0);
    // The second task wants a second entry from the desktop.
    EXPECT_TRUE(driver.Shows("前往"));

    // The deed reaches only the server here, so the list is fetched again before the claim button
    // can appear for the second task.
    Did(md::CHANNEL_REWARD_TYPE_DESKTOP);
    FetchList();
    driver.Tap("WalfareCenterTTPanel1/btnContent/getBtn");
    CloseRewards();
    driver.WaitForText("已领取");
    // With both tasks claimed the panel has nothing left to offer, so the button is gone and not
    // just greyed.
    EXPECT_TRUE(drive::FindTargets("WalfareCenterTTPanel1/btnContent/getBtn").empty());
}

TEST_F(WalfareTest, TheSideBarPanelCountsEachEntryFromTheHostsSideBarAndNotItsGoButton) {
    OnHost(EPlatformType::TT);
    ASSERT_TRUE(FetchList());
    driver.Open(WindowModel::WalfareCenterTTMainView);
    driver.Tap("commonTab2");
    // Needs the host set to TT beforehand, as the cast takes the current platform for a mini host
    // without checking. The second that follows gives the report and the new list time to arrive.
    const auto enterFromSideBar = [this] {
        static_cast<PlatformMiniHost&>(PlatformManager::CurPlatform()).EnterFromSideBar();
        driver.Advance(1);
    };
    // The go button only stands there; the lines above it tell the way.
    driver.Tap("WalfareCenterTTPanel2/btnContent/gotoBtn");
    driver.Advance(1);
    EXPECT_FALSE(Welfare().GetTTItemData(kSideBarTask)->HasRedDot());
    // Entered from the sidebar, the entry is reported and the list that follows offers the first gift.
    enterFromSideBar();
    driver.WaitUntil("the first entry", [] { return Welfare().GetTTItemData(kSideBarTask)->HasRedDot(); }, 2);
    EXPECT_EQ(Dot(RedDotID::mainView_WalfareCenterTT2), 1);
    driver.Tap("WalfareCenterTTPanel2/btnContent/getBtn");
    CloseRewards();
    // The second gift wants three entries in all.
    for (int entry = 2; entry <= 3; ++entry) {
        EXPECT_FALSE(Welfare().GetTTItemData(kSideBarTask2)->HasRedDot()) << entry;
        enterFromSideBar();
    }
    EXPECT_TRUE(Welfare().GetTTItemData(kSideBarTask2)->HasRedDot());
    EXPECT_FALSE(drive::FindTargets("WalfareCenterTTPanel2/btnContent/getBtn").empty());
}

TEST_F(WalfareTest, TheHostsDesktopAndCommonUseTasksAreFetchedReportedAndClaimed) {
    OnHost(EPlatformType::KS);
    std::optional<md::GetOneTaskDataRsp> heard;
    // The listener writes to a local variable and is registered under this test, so it has to be
    // removed before the test ends. The variable always holds the latest reply, which the checks
    // below read after each step.
    EventDispatcher::Add(kRefreshFirstPopData, {this, [&heard](const md::GetOneTaskDataRsp& reply) { heard = reply; }});
    driver.Await(Welfare().SendToGetFirstPopData());
    // Stops the test here if nothing was heard, because the following lines read the reply without
    // asking again.
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->taskdata().taskid(), kDesktopGiftTask);
    EXPECT_EQ(Dot(RedDotID::WalfareMainView_FirstPop), 0);

    // Fetching alone left the dot off. The report finishes the task, and only then is there
    // something to claim.
    driver.Await(Welfare().SendToReportFirstPopTask());
    EXPECT_EQ(heard->taskdata().taskstatus(), md::TASK_STATUS_FINISH);
    EXPECT_EQ(Dot(RedDotID::WalfareMainView_FirstPop), 1);
    const int64_t diamonds = ports::ItemCount(kDiamond);
    driver.Await(Welfare().SendToGetFirstPopReward());
    CloseRewards();
    EXPECT_EQ(ports::ItemCount(kDiamond), diamonds + 80);
    // The claim is followed by another read of the task, which is how the listener comes to hold
    // the received state.
    EXPECT_EQ(heard->taskdata().rewardgetstatus(), md::REWARD_STATUS_RECEIVED);
    EXPECT_EQ(Dot(RedDotID::WalfareMainView_FirstPop), 0);

    // A host without a welfare centre keeps the first pop's dot on its icon.
    OnHost(EPlatformType::HW);
    // No report is made on this host, yet its dot is lit after the fetch alone, and under another
    // id than on the host before.
    driver.Await(Welfare().SendToGetFirstPopData());
    EXPECT_EQ(heard->taskdata().taskid(), 200003);
    EXPECT_EQ(Dot(RedDotID::mainView_isFirstPop), 1);
    EventDispatcher::RemoveOwner(kRefreshFirstPopData, this);

    // Only the host that has it asks for the common-use task.
    int refreshed = 0;
    EventDispatcher::Add(kRefreshSetCommonUseData, {this, [&refreshed](const md::GetOneTaskDataRsp&) { ++refreshed; }});
    // Still on the host without the common-use task, so the call completes without a reply to
    // hear.
    driver.Await(Welfare().SendToSetCommonUseData());
    EXPECT_EQ(refreshed, 0);
    // On this host the report brings one refresh and leaves the gift ready to claim, which lights
    // the dot.
    OnHost(EPlatformType::KS);
    driver.Await(Welfare().SendToReportSetCommonUseTask());
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(Dot(RedDotID::WalfareMainView_Normal), 1);
    EventDispatcher::RemoveOwner(kRefreshSetCommonUseData, this);
}

// Unlike a static cast, this throws std::bad_cast if the current platform is no mini host, so a
// test that forgot to choose one stops at the call.
PlatformMiniHost& Host() { return dynamic_cast<PlatformMiniHost&>(PlatformManager::CurPlatform()); }

// The first pop's window offers the claim until the task is read again: claimed again while the claim or that read is
// on its way, it sends nothing, as the task is received by then.
TEST_F(WalfareTest, TheFirstPopsClaimTappedAgainBeforeTheTaskIsReadAgainGoesOutOnce) {
    OnHost(EPlatformType::KS);
    driver.Await(Welfare().SendToGetFirstPopData());
    driver.Await(Welfare().SendToReportFirstPopTask());
    // The expectation is relative to this count, so claims handled earlier do not matter.
    const int sent = Server().TimesHandled(md::CMD_GET_TASK_REWARD);
    // Slows both the claim and the read that follows it by a second, which gives two separate gaps
    // to tap in.
    for (const md::CMD slow : {md::CMD_GET_TASK_REWARD, md::CMD_GET_ONE_TASK_DATA}) {
        Server().Inject({.kind = standin::Fault::Kind::Delay, .command = slow, .seconds = 1});
    }
    // Started but not awaited, so that the taps below fall while it is still running.
    auto first = Welfare().SendToGetFirstPopReward();
    for (int tap = 0; tap < 2; ++tap) {
        // The taps come at about 0.7 and 1.4 seconds: the first while the claim is on its way,
        // which takes until 1, the second while the task is being read again.
        driver.Advance(0.7f);
        driver.Await(Welfare().SendToGetFirstPopReward());
    }
    driver.Await(std::move(first));
    CloseRewards();
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_TASK_REWARD), sent + 1);
}
TEST_F(WalfareTest, TheFirstPopWindowReportsTheShortcutOnlyWhenThePlayerMadeIt) {
    OnHost(EPlatformType::HW);
    // The same button goes to the host or claims, depending on the state of the task. Waiting for
    // the label first makes sure that the tap does what the caller means.
    const auto press = [this](const char* label) {
        driver.Open(WindowModel::FirstPop);
        driver.WaitForText(label);
        driver.Tap("btnAgree");
        driver.WaitForClosed(WindowModel::FirstPop);
        driver.Advance(1);
    };
    const int reports = Server().TimesHandled(md::CMD_REPORT_CHANNEL_TASK);
    // Refuses one prompt only, so the second press below meets a host that agrees.
    Host().DeclineNextPrompt();
    press("前往");
    // A refused shortcut must leave the count as it was; otherwise the gift could be earned
    // without making one.
    EXPECT_EQ(Server().TimesHandled(md::CMD_REPORT_CHANNEL_TASK), reports);

    press("前往");
    EXPECT_EQ(Server().TimesHandled(md::CMD_REPORT_CHANNEL_TASK), reports + 1);
    EXPECT_EQ(Dot(RedDotID::mainView_isFirstPop), 1);
    const int64_t diamonds = ports::ItemCount(kDiamond);
    press("领取");
    CloseRewards();
    EXPECT_EQ(ports::ItemCount(kDiamond), diamonds + 80);
    // Opened afresh to see that the received state lasts beyond the window in which the gift was
    // claimed.
    driver.Open(WindowModel::FirstPop);
    driver.WaitForText("已领取");
}

TEST_F(WalfareTest, ACommonUseTheServerKeepsOpenIsReportedOnceAnOpening) {
    // A task that one report does not complete: the host's word alone must not report again and again.
    AddRows(Configs::TaskList(), {{.Id = 200008,
                                   .TaskSystem = 2,
                                   .NumberOfTask = {2},
                                   .TaskBehaviorExp = "1020:6",
                                   .TaskRewards = {{kDiamond, 60}}}});
    OnHost(EPlatformType::KS);
    // Has to come after OnHost, which clears this mark. It makes the host claim that common use is
    // set while the server has not counted it.
    PlatformManager::SetLocalStorage("MiniHost_CommonUse", "1");
    const int reports = Server().TimesHandled(md::CMD_REPORT_CHANNEL_TASK);
    driver.Open(WindowModel::WalfareCenterMainView);
    // Long enough for the report's answer to refresh the page several times, so a page that
    // reported on each refresh would go past one.
    driver.Advance(3);
    EXPECT_EQ(Server().TimesHandled(md::CMD_REPORT_CHANNEL_TASK), reports + 1);
    driver.Tap("subTab1");
    // One report of the two wanted leaves the task open, so the page still sends the player to the
    // settings.
    EXPECT_TRUE(driver.Shows("去设置"));
}

TEST_F(WalfareTest, TheCentreOpensOnTheFirstOfferedPageAndHidesSpentOnes) {
    OnHost(EPlatformType::KS);
    // Finishes the first page's task only, so that page offers a claim while the second still
    // sends the player off to do its task.
    Did(md::CHANNEL_REWARD_TYPE_SET_COMMON_USE);
    driver.Open(WindowModel::WalfareCenterMainView);
    driver.WaitUntil("both pages", [] { return !drive::FindTargets("page1/btnAgree").empty(); });
    driver.Tap("subTab2");
    EXPECT_TRUE(driver.Shows("去添加"));

    driver.Tap("subTab1");
    driver.Tap("page1/btnAgree");
    CloseRewards();
    // Opened again after the claim, because the test is about the page that the window starts on:
    // with the first one spent, that is the second.
    driver.Open(WindowModel::WalfareCenterMainView);
    driver.WaitUntil("the desktop page", [] { return !drive::FindTargets("page2/btnFirstPopGoTo").empty(); });
    EXPECT_TRUE(drive::FindTargets("subTab1").empty());
}

TEST_F(WalfareTest, TheDesktopGiftAsksTheHostUntilTheShortcutIsThereAndIsThenClaimed) {
    // The lobby's desktop icon offers the first-pop window on every host; the host with a centre has its own desktop
    // gift behind a jump.
    for (const EPlatformType host : {EPlatformType::HW, EPlatformType::KS}) {
        OnHost(host);
        IconActions::Run(EFuncType::FirstPop);
        driver.WaitFor(WindowModel::FirstPop);
        UIManager::CloseWindow(WindowModel::FirstPop);
    }
    ASSERT_TRUE(FetchList());
    ViewHelper::jumpTo(kDesktopGiftJump);
    driver.WaitFor(WindowModel::WalfareKSDesktop);
    driver.Tap("btnContent/gotoBtn");
    EXPECT_TRUE(driver.Shows("如果创建失败，请检查应用权限"));
    // The claim button comes only after the shortcut was made, reported and read back, so this
    // waits up to 5 seconds for it.
    driver.WaitUntil("the claim", [] { return !drive::FindTargets("btnContent/getBtn").empty(); }, 5);
    const int64_t diamonds = ports::ItemCount(kDiamond);
    driver.Tap("btnContent/getBtn");
    CloseRewards();
    EXPECT_EQ(ports::ItemCount(kDiamond), diamonds + 80);
    driver.WaitForText("已领取");
}

TEST_F(WalfareTest, TheBattleTabAsksAgainForTheHostsDesktopTaskWhenItRedraws) {
    OnHost(EPlatformType::HW);
    const int asked = Server().TimesHandled(md::CMD_GET_ONE_TASK_DATA);
    // Fires the redraw event itself, with no window opened by the test, so the new request can be
    // traced to the redraw.
    EventDispatcher::Fire(kLobbyBattleLevelDataRefresh);
    driver.Advance(0.5f);
    // Asks only for more than before, as one redraw may lead to more than one request.
    EXPECT_GT(Server().TimesHandled(md::CMD_GET_ONE_TASK_DATA), asked);
}

TEST_F(WalfareTest, TheShareGiftPaysOnceShared) {
    OnHost(EPlatformType::KS);
    driver.Open(WindowModel::WalfareShare);
    driver.Tap("btnContent/gotoBtn");
    // The claim button does not replace the go button at once: the share has to be reported and
    // the task read again first.
    driver.WaitUntil("the claim", [] { return !drive::FindTargets("btnContent/getBtn").empty(); });
    driver.Tap("btnContent/getBtn");
    CloseRewards();
    driver.WaitForText("已领取");
}

// Keeps the order of the centre's list, so a test can check the sorting and the hidden rows in one
// comparison.
std::vector<int> QQTabs() {
    std::vector<int> ids;
    for (const auto* row : WalfareCenterQQminiManager::Instance().GetCenterTabList()) ids.push_back(row->ID);
    return ids;
}

TEST_F(WalfareTest, TheQQMiniCentreListsRowsByTheirStateAndReturnsToTheShareAfterAClaim) {
    auto& centre = WalfareCenterQQminiManager::Instance();
    centre.SendToGetTaskListDataReq(false);
    driver.Advance(0.3f);
    EXPECT_THAT(QQTabs(), testing::IsEmpty());  // Another host asks for nothing.

    OnHost(EPlatformType::QQMiniGame);
    centre.SendToGetTaskListDataReq(false);
    driver.Advance(0.3f);
    // By sort: the share, then the rows shown until received; the VIP gift, claimable since the login.
    EXPECT_THAT(QQTabs(), testing::ElementsAre(3, 1, 2, 4, 5));
    EXPECT_EQ(Dot(RedDotID::WalfareCenterQQGame_VipPanel), 1);
    EXPECT_EQ(Dot(RedDotID::WalfareCenterQQGame_SharePanel), 0);

    Did(md::CHANNEL_REWARD_TYPE_DESKTOP);
    driver.Open(WindowModel::WalfareCenterQQMiniMainView);
    // The window is already open when the credited deed arrives with this fetch, so its desktop
    // panel has to pick up the new state.
    centre.SendToGetTaskListDataReq(false);
    driver.Tap("添加桌面");
    driver.WaitUntil("the desktop panel",
                     [] { return !drive::FindTargets("QQAddDesktopPanel/canReceiveBtn").empty(); });
    driver.Tap("QQAddDesktopPanel/canReceiveBtn");
    CloseRewards();
    // A row shown until received leaves, and the window is back on the share.
    EXPECT_THAT(QQTabs(), testing::ElementsAre(3, 2, 4, 5));
    EXPECT_FALSE(drive::FindTargets("QQSharePanel/triggerBtn").empty());

    // The VIP gift's own button claims it.
    driver.Tap("会员礼包");
    driver.Tap("QQVipPanel/canReceiveBtn");
    CloseRewards();
    EXPECT_EQ(Dot(RedDotID::WalfareCenterQQGame_VipPanel), 0);
    // The claim has put the window back on the share, so the tab is tapped again. Unlike the
    // desktop row, this one stays in the list and shows that it was received.
    driver.Tap("会员礼包");
    EXPECT_FALSE(drive::FindTargets("QQVipPanel/ReceivedBtn").empty());
}

TEST_F(WalfareTest, ANewLoginStartsWithNoChannelTaskRecordsOrDots) {
    OnHost(EPlatformType::TT);
    Did(md::CHANNEL_REWARD_TYPE_ONE_SIDE);
    ASSERT_TRUE(FetchList());
    // Changing the host in mid-test fills the second manager too, while the first keeps its
    // records and its dot, so one return to the login has to clear both.
    OnHost(EPlatformType::QQMiniGame);
    WalfareCenterQQminiManager::Instance().SendToGetTaskListDataReq(false);
    driver.Advance(0.3f);
    // These have to hold first, or the zeros after the login would prove nothing.
    ASSERT_EQ(Dot(RedDotID::mainView_WalfareCenterTT2), 1);
    ASSERT_EQ(Dot(RedDotID::WalfareCenterQQGame_VipPanel), 1);

    const WalfareCenterTTItemData* const heldByAPanel = Welfare().GetTTItemData(kSideBarTask);

    EventDispatcher::Fire(kOnBackToLogIn);
    // The record is emptied in place and not replaced, so a panel that still holds the pointer
    // finds a record without info instead of a destroyed one.
    EXPECT_EQ(Welfare().GetTTItemData(kSideBarTask), heldByAPanel);
    EXPECT_FALSE(heldByAPanel->HasInfo());
    EXPECT_EQ(Dot(RedDotID::mainView_WalfareCenterTT2), 0);
    EXPECT_TRUE(WalfareCenterQQminiManager::Instance().GetTaskDataDic().empty());
    EXPECT_THAT(WalfareCenterQQminiManager::Instance().GetCenterTabList(), testing::IsEmpty());
    EXPECT_EQ(Dot(RedDotID::WalfareCenterQQGame_VipPanel), 0);
}

}  // namespace
}  // namespace wk
