/*
 * Drives invite-code binding over the wire, from the new player's side and the inviter's. The
 * fixture's client accepts codes while a second WireClient logs in to own the code being accepted.
 * Player state is edited directly in the world to reach the needed level or age, then replies and
 * call statuses are checked.
 */
#include <gmock/gmock.h>

#include "proto/activity/ctl_invite_code.pb.h"
#include "proto/map.h"
#include "proto/task/ctl_task.pb.h"
#include "standin/features/invite_code.h"
#include "standin/world.h"
#include "tests/standin/standin_fixture.h"

namespace wk::standin {
namespace {

/// The first be-invited task: pass the third level.
constexpr int kBinderTask = 1281001;

class InviteCodeTest : public StandinTest {
protected:
    /// Changes this test's own player, whoever logged in last.
    void EditMe(const std::function<void(Player&)>& edit) {
        server.Edit([&](World& world) { edit(*world.FindPlayer(client.login.uid())); });
    }
    // Folds every non-zero status into "refused", so the tests don't tell one reason for refusal
    // from another.
    std::string Accept(const std::string& code, const std::string& inviter = {}) {
        md::AcceptInviteCode request;
        request.set_code(code);
        request.set_inviteruid(inviter);
        Call<md::CMD_ACCEPT_INVITE_CODE>(request);
        return client.status == 0 ? "ok" : "refused";
    }
    int ClaimBinderTask() {
        md::GetTaskRewardList claim;
        claim.add_taskidlist(kBinderTask);
        claim.set_tasksystemtype(md::TASK_SYSTEM_TYPE_INVITE_CODE);
        Call<md::CMD_GET_TASK_REWARD_LIST>(claim);
        return client.status;
    }
};

TEST_F(InviteCodeTest, ANewPlayerBindsOneKnownCodeOfAnotherAndItsTasksWaitForIt) {
    WireClient other{server, "other device"};
    const std::string otherCode = InviteCodeOf(other.login.uid());
    const auto mine = Call<md::CMD_GET_INVITE_CODE_DATA>();
    EXPECT_TRUE(mine.isnewplayer());
    EXPECT_EQ(mine.invitecode(), InviteCodeOf(client.login.uid()));
    // Level 5 already exceeds the third level the task asks for, so only the missing binding can
    // keep it disabled.
    EditMe([](Player& player) { player.Role().set_battlelevel(5); });
    // Done but unbound: the task is not offered for claiming, and its claim is refused.
    EXPECT_EQ(TaskData(kBinderTask).rewardgetstatus(), md::REWARD_STATUS_DISABLE);
    EXPECT_NE(ClaimBinderTask(), 0);

    // These refusals must leave the player unbound, or the valid code after them would be refused
    // too.
    EXPECT_EQ(Accept(mine.invitecode()), "refused");
    EXPECT_EQ(Accept("ZZZZZZ"), "refused");
    // The code is real, but the uid sent with it is the accepting player's, not its owner's.
    EXPECT_EQ(Accept(otherCode, client.login.uid()), "refused");
    EXPECT_EQ(Accept(otherCode, other.login.uid()), "ok");
    EXPECT_EQ(Accept(otherCode), "refused");
    EXPECT_EQ(MapGet(Call<md::CMD_GET_INVITE_CODE_DATA>().acceptcodemap(), otherCode), other.login.uid());
    EXPECT_EQ(TaskData(kBinderTask).rewardgetstatus(), md::REWARD_STATUS_UNCLAIMED);
    EXPECT_EQ(ClaimBinderTask(), 0);

    // The binding must also show on the inviter's side, with the accepting player listed once.
    const auto theirs = other.Call<md::CMD_GET_INVITE_CODE_DATA>();
    ASSERT_EQ(theirs.acceptplayerlist_size(), 1);
    EXPECT_EQ(theirs.acceptplayerlist(0).roleinfo().uid(), client.login.uid());
}

TEST_F(InviteCodeTest, APlayerPastItsFirstWeekBindsNoCode) {
    WireClient other{server, "other device"};
    // Eight days is one past the seven-day week; nothing else about the player changes.
    EditMe([](Player& player) { player.Role().set_createtime(player.Now() - 8 * kSecondsPerDay); });
    EXPECT_FALSE(Call<md::CMD_GET_INVITE_CODE_DATA>().isnewplayer());
    EXPECT_EQ(Accept(InviteCodeOf(other.login.uid())), "refused");
}

}  // namespace
}  // namespace wk::standin
