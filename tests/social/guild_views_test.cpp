#include <gmock/gmock.h>

#include "lobby/player/lobby_player_data_manager.h"
#include "social/guild/guild_manager.h"
#include "standin/features/guild.h"
#include "standin/player.h"
#include "standin/world.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

GuildBaseInfoData& MyGuild() { return GuildManager::Instance().GetMyGuildBaseInfo(); }

class GuildViewsTest : public ClientTest {
protected:
    void EnterAs(const drive::AccountEdit& edit) {
        EnterLobby(edit);
        driver.Await(GuildManager::Instance().UpdateGuildInfo());
        driver.Await(MyGuild().InitMemberListAsync());
    }

    GuildMemberPtr MemberWhere(const std::function<bool(const GuildMemberInfoData&)>& test) {
        for (const GuildMemberPtr& member : MyGuild().GetAllMemberInfos()) {
            if (test(*member)) return member;
        }
        throw std::runtime_error("no such member");
    }

    void OpenOperations(const GuildMemberPtr& member) {
        driver.Open(WindowModel::GuildMemberOPTipView, {member, Vec3{}});
    }

    std::vector<std::string> ShownOperations() { return driver.TextsIn("opTab"); }
};

TEST_F(GuildViewsTest, TheOperationsFollowThePlayersTitleAndTheMembers) {
    EnterAs(standin::guild::TakeCaptaincy);
    const GuildMemberPtr vice = MemberWhere([](const auto& m) { return m.IsSubCaptain(); });
    const GuildMemberPtr plain = MemberWhere([](const auto& m) { return !m.IsSubCaptain() && !m.IsCaptain(); });
    const GuildMemberPtr self = MemberWhere([](const auto& m) { return m.IsMySelf(); });

    struct Case {
        GuildMemberPtr member;
        std::vector<std::string> shown;
    };
    // The guild has two vice captains, so nobody can be appointed.
    for (const Case& c : {Case{vice, {"查看信息", "转让会长", "撤销副会长", "移出公会"}},
                          Case{plain, {"查看信息", "转让会长", "移出公会"}}, Case{self, {"查看信息"}}}) {
        OpenOperations(c.member);
        EXPECT_THAT(ShownOperations(), testing::ElementsAreArray(c.shown)) << c.member->GetUID();
        driver.Tap("btnClose");
        driver.WaitForClosed(WindowModel::GuildMemberOPTipView);
    }
}

TEST_F(GuildViewsTest, AMemberWithMarkupInTheNameCanStillBeRemoved) {
    EnterAs(standin::guild::TakeCaptaincy);
    const GuildMemberPtr plain = MemberWhere([](const auto& m) { return !m.IsSubCaptain() && !m.IsMySelf(); });
    const std::string uid = plain->GetUID();
    Server().Edit([uid](standin::World& world) {
        world.FindPlayer(uid)->Role().set_rolename("<link=\"x|https://example.com|\">坏人</link>");
    });
    driver.Await(MyGuild().InitMemberListAsync());
    OpenOperations(MyGuild().GetGuildMemberInfoDataByUID(uid));
    driver.Tap("kickOutBtn");
    driver.WaitFor(WindowModel::CommonMsgPopView);
    driver.Tap("btnSure");
    driver.WaitUntil("the removal", [&uid] { return !MyGuild().GetGuildMemberInfoDataByUID(uid); });
    driver.Advance(0.5f);
    driver.Await(MyGuild().InitMemberListAsync());
    EXPECT_FALSE(MyGuild().GetGuildMemberInfoDataByUID(uid));
}

TEST_F(GuildViewsTest, AnAcceptedPlayerSeesTheGuildHomeInPlaceOfTheJoinPage) {
    EnterAs(standin::guild::ForgetMembership);
    driver.Open(WindowModel::MainGuildView, {false});
    driver.WaitForText("加入公会");
    driver.Tap("btnQuickJoin");
    driver.WaitForText("公会功能");
    EXPECT_TRUE(LobbyPlayerDataManager::Instance().IsJoinGuild());
    EXPECT_FALSE(MyGuild().guildName().empty());
}

TEST_F(GuildViewsTest, TheChangeButtonPagesOnAndThrottles) {
    EnterAs(standin::guild::ForgetMembership);
    driver.Open(WindowModel::MainGuildView, {false});
    driver.WaitForText("加入公会");
    // Three open guilds make one short page: the next change starts over and shows the same three.
    driver.Tap("btnChange");
    driver.Advance(0.5f);
    EXPECT_TRUE(driver.Shows("赤焰军团"));
    driver.Tap("btnChange");
    driver.WaitForText("您操作太频繁了");
}

}  // namespace
}  // namespace wk
