/*
 * Runs the invite-code activity of a lobby client against the test server and checks it from three
 * sides: the manager's data, the window's text and the red dot. A test edits the server's player
 * or taps the window, lets time pass for the answer, then reads the singleton manager. The tests
 * that bind a code wait for IsOpen() first, as binding needs the invite data. The link test stands
 * apart and needs no client: it turns a query into text and back.
 */
#include <gmock/gmock.h>

#include "activities/lottery/invite_code_activity_manager.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/platform/platform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/platform_manager.h"
#include "net/platform/platform_types.h"
#include "standin/fault.h"
#include "standin/features/invite_code.h"
#include "standin/world.h"
#include "tests/support/client_test.h"
#include "tests/support/held_answer.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Status = InviteCodeActivityStatus;

InviteCodeActivityManager& Manager() { return InviteCodeActivityManager::Instance(); }

// Values are percent-encoded and pairs keep their order, so inviteCode stays ahead of formUID;
// each pair ends in '&', the last one too. In "A&B=C D" the '&', '=' and space become %26, %3D and
// %20, so they cannot be read as separators.
TEST(InviteLink, ACodeAndUidOfAnyCharactersComeBackFromTheSharedLinkAsTheyWent) {
    const LinkQuery sent = {{"inviteCode", "A&B=C D"}, {"formUID", "10086%"}};
    ShareParam share;
    share.SetQuery(sent);
    EXPECT_EQ(share.queryObj, "inviteCode=A%26B%3DC%20D&formUID=10086%25&");
    EXPECT_EQ(ParseLinkQuery(share.queryObj), sent);
    const LinkQuery loose = {{"a", "1+2"}, {"b", ""}, {"c", "%zz"}};
    // Reading is lenient: the empty pair between "&&" is skipped, "b" without '=' gets an empty
    // value, and "%zz", which is no hex escape, stays as written.
    EXPECT_EQ(ParseLinkQuery("a=1%2B2&&b&c=%zz"), loose);
}

class InviteCodeTest : public LobbyTest {
protected:
    /// A seeded player's uid and code.
    std::pair<std::string, std::string> SeededPlayer(int which = 0) {
        std::string uid;
        Server().EditPlayer([&](standin::Player& player) {
            int seen = 0;
            for (standin::Player* other : player.GetWorld().Players()) {
                // seen counts seeded players alone, because && skips the increment for the others.
                // With which = 1 the first seeded player compares 0 == 1 and the second 1 == 1.
                // With too few seeded players uid stays empty.
                if (other->IsSeeded() && seen++ == which) uid = other->Uid();
            }
        });
        return {uid, standin::InviteCodeOf(uid)};
    }
    void Refresh() {
        Manager().GetInviteCodeData();
        driver.Advance(0.3f);
    }
    void OpenWindow() {
        driver.Open(WindowModel::InviteCodeActivityView);
        driver.Advance(0.3f);
    }
};

TEST_F(InviteCodeTest, ANewPlayerBindsACodeAndItsTasksOpen) {
    driver.WaitUntil("the invite data", [] { return Manager().IsOpen(); });
    EXPECT_EQ(Manager().GetDetailPanelData().GetBtnStatus(), Status::CanBeInvite);
    EXPECT_EQ(Manager().GetTabListData().size(), 3u);
    const std::string code = SeededPlayer().second;

    OpenWindow();
    // The input field is still empty, so this tap must end in a message and not in a bond.
    driver.Tap("canBindBtn");
    driver.WaitFor(WindowModel::CommonMsgView);
    EXPECT_TRUE(driver.Shows("邀请码不能为空"));
    UIManager::CloseWindow(WindowModel::CommonMsgView);
    driver.Advance(0.3f);

    // The player's own code and a code nobody has are refused by the server.
    for (const std::string& bad : {Manager().GetDetailPanelData().GetInviteCode(), std::string("ZZZZZZ")}) {
        driver.ExpectError("AcceptInviteCode refused");
        Manager().AcceptInviteCode(bad, "");
        driver.Advance(0.3f);
        // A refusal leaves the status as it was, so the valid code can still be bound below.
        EXPECT_EQ(Manager().GetDetailPanelData().GetBtnStatus(), Status::CanBeInvite) << bad;
    }

    driver.Type("InputField", code);
    driver.Tap("canBindBtn");
    driver.WaitForText("受邀成功");
    // The success text says nothing about the manager's data, so the new status is waited for on
    // its own before the code is read.
    driver.WaitUntil("the bond",
                     [] { return Manager().GetDetailPanelData().GetBtnStatus() == Status::AlreadyBeInvite; });
    EXPECT_EQ(Manager().GetDetailPanelData().GetBeBindInviteCode(), code);
    EXPECT_TRUE(driver.Shows(code));
    EXPECT_TRUE(Manager().GetDetailPanelData().GetBeInviteTaskIsAble());

    // The veteran has passed the third level: the first be-invited task can be claimed, and the claim re-reads its
    // tier.
    driver.WaitUntil("the tasks", [] { return RedDotManager::getRedDotCount("mainView_InviteCodeActivity") == 1; });
    driver.Tap("受邀任务");
    driver.Tap("receiveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.3f);
    EXPECT_EQ(Manager().GetBeInvitePanelData().GetTaskList().front()->GetTaskStatus(),
              InviteCodeActivityTaskStatus::AlreadyGet);
}

// The task stays offered until the claim's answer: tapped again meanwhile, it sends nothing, as it is taken by then.
TEST_F(InviteCodeTest, AClaimTappedAgainBeforeItsAnswerGoesOutOnce) {
    driver.WaitUntil("the invite data", [] { return Manager().IsOpen(); });
    Manager().AcceptInviteCode(SeededPlayer().second, "");
    driver.WaitUntil("the tasks", [] { return RedDotManager::getRedDotCount("mainView_InviteCodeActivity") == 1; });
    OpenWindow();
    driver.Tap("受邀任务");
    const int sent = HandledWhileHeld(Server(), md::CMD_GET_TASK_REWARD_LIST, 1, [&] {
        driver.Tap("receiveBtn");
        // Gives the first request time to go out while its answer is still held back.
        driver.Advance(0.3f);
        driver.Tap("receiveBtn");
        driver.WaitFor(WindowModel::CommonRewardView);
        // One more second after the rewards, so that a second request would have reached the
        // server and been counted.
        driver.Advance(1);
    });
    EXPECT_EQ(sent, 1);
}

TEST_F(InviteCodeTest, AnEstablishedPlayerSeesItsCodeAndInviteesAndNoBeInvitedTab) {
    const std::string invitee = SeededPlayer(1).first;
    Server().EditPlayer([&invitee](standin::Player& player) {
        // An account created 30 days ago no longer counts as new, so it invites others and cannot
        // be invited itself.
        player.Role().set_createtime(player.Now() - 30 * 86400);
        // The invited player goes first and the inviter second, which gives this player the one
        // invitee of "1/5" below.
        standin::BindInvite(*player.GetWorld().FindPlayer(invitee), player);
    });
    Manager().SetTabSelect(InviteCodeActivityPanelType::None);
    Refresh();
    EXPECT_EQ(Manager().GetDetailPanelData().GetBtnStatus(), Status::CanInvite);
    ASSERT_EQ(Manager().GetTabListData().size(), 2u);
    EXPECT_EQ(Manager().GetTabListData()[1]->GetPanelType(), InviteCodeActivityPanelType::InviteForPanel);
    EXPECT_TRUE(Manager().GetDetailPanelData().GetInviteForTaskIsAble());
    EXPECT_EQ(Manager().GetDetailPanelData().GetTitleTip(), "邀请列表(1/5)");

    OpenWindow();
    EXPECT_TRUE(driver.Shows("邀请码： " + Manager().GetDetailPanelData().GetInviteCode()));
    EXPECT_FALSE(driver.Shows("受邀任务"));
    // The copy answers from the desktop's clipboard.
    PlatformManager::SetClipboardData("ABC234", [](bool copied) { EXPECT_TRUE(copied); });
    // Read without letting time pass, so the copy has to be done when the call returns. It also
    // catches a callback that never ran.
    EXPECT_EQ(Platform::Clipboard(), "ABC234");

    // One invitee: the first invite-for task is due, and one tap claims it.
    driver.Tap("邀请任务");
    driver.Tap("receiveBtn");
    driver.WaitFor(WindowModel::CommonRewardView);

    // Another account starts again from three tabs and no code.
    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_EQ(Manager().GetTabListData().size(), 3u);
    EXPECT_TRUE(Manager().GetDetailPanelData().GetInviteCode().empty());
    EXPECT_EQ(RedDotManager::getRedDotCount("mainView_InviteCodeActivity"), 0);
}

TEST_F(InviteCodeTest, ALaunchLinkBindsItsCodeOnceAndNotTheOwnOne) {
    driver.WaitUntil("the invite data", [] { return Manager().IsOpen(); });
    PlatformManager::SetQuery({{"inviteCode", "ABCDEF"}, {"formUID", LobbyPlayerDataManager::Instance().Uid()}});
    Manager().TryParsePlatformQuery();
    driver.Advance(0.3f);
    // The query is used up even when the link carries the player's own uid and binds nothing, so
    // it is not tried again later.
    EXPECT_EQ(PlatformManager::GetQuery(), nullptr);
    EXPECT_EQ(Manager().GetDetailPanelData().GetBtnStatus(), Status::CanBeInvite);

    const auto [inviter, code] = SeededPlayer(2);
    PlatformManager::SetQuery({{"inviteCode", code}, {"formUID", inviter}});
    Manager().TryParsePlatformQuery();
    driver.WaitUntil("the bond",
                     [] { return Manager().GetDetailPanelData().GetBtnStatus() == Status::AlreadyBeInvite; });
    EXPECT_EQ(PlatformManager::GetQuery(), nullptr);
}

}  // namespace
}  // namespace wk
