#include <gmock/gmock.h>

#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "social/guild/guild_manager.h"
#include "social/guild/guild_war_manager.h"
#include "standin/clock.h"
#include "standin/features/guild.h"
#include "tests/support/client_test.h"
#include "tools/drive/battle_bot.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

GuildBaseInfoData& MyGuild() { return GuildManager::Instance().GetMyGuildBaseInfo(); }

class GuildJourney : public ClientTest {
protected:
    /// Through the battle tab's guild button, which is the war's for a member who may join the war.
    void OpenGuild(const char* button = "btnGuild") {
        driver.Tap(button);
        driver.WaitFor(WindowModel::MainGuildView);
    }
    void DismissRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.5f);
    }
};

TEST_F(GuildJourney, AFoundedGuildLetsInASeededApplicant) {
    EnterLobby(standin::guild::ForgetMembership);
    OpenGuild();
    driver.WaitFor(PanelModel::JoinGuildPanel);
    driver.Tap("btnCreate");
    driver.WaitFor(WindowModel::CreateGuildView);
    driver.Type("nameInput", "晨星守卫");
    driver.Type("sloganInput", "欢迎新人");
    driver.Tap("rightArr");
    driver.Tap("createBtn");
    driver.WaitForClosed(WindowModel::CreateGuildView);
    driver.WaitFor(PanelModel::GuildMainPanel);
    EXPECT_EQ(MyGuild().guildName(), "晨星守卫");
    EXPECT_EQ(MyGuild().guildBadge(), "2");

    driver.Tap("btnLobby");
    driver.WaitFor(WindowModel::GuildLobbyView);
    driver.Tap("manageBtn");
    driver.WaitFor(WindowModel::ManageGuildView);
    driver.WaitForText("同意");
    driver.Tap("btnAgree");
    driver.WaitUntil("the new member", [] { return MyGuild().memberCount() == 2; });
    driver.Tap("closeBtn");
    driver.WaitForClosed(WindowModel::ManageGuildView);
    driver.Advance(1);
    EXPECT_EQ(MyGuild().GetAllMemberInfos().size(), 2u);
}

TEST_F(GuildJourney, AGuildFoundBySearchIsJoinedAtOnce) {
    EnterLobby(standin::guild::ForgetMembership);
    OpenGuild();
    driver.WaitFor(PanelModel::JoinGuildPanel);
    driver.Type("searchInput", "疾风");
    driver.Tap("btnSearch");
    driver.WaitForText("疾风旅团");
    driver.Tap("btnApply");
    driver.WaitFor(PanelModel::GuildMainPanel);
    EXPECT_EQ(MyGuild().guildName(), "疾风旅团");
    EXPECT_TRUE(LobbyPlayerDataManager::Instance().IsJoinGuild());
}

TEST_F(GuildJourney, ADonationTheWelfareAndABossFightShowInTheRanking) {
    EnterLobby();
    OpenGuild("btnGuildWar");
    driver.WaitFor(PanelModel::GuildMainPanel);
    driver.Tap("btnDonate");
    driver.WaitFor(WindowModel::GuildDonateView);
    const int donations = GuildManager::Instance().GetGuildData().GetGuildDonateData().RemainDonateCount();
    driver.Tap("donateBtn");
    DismissRewards();
    EXPECT_EQ(GuildManager::Instance().GetGuildData().GetGuildDonateData().RemainDonateCount(), donations - 1);
    driver.Tap("closeBtn");
    driver.WaitForClosed(WindowModel::GuildDonateView);

    driver.Tap("btnWelfare");
    driver.WaitFor(WindowModel::GuildWelfareView);
    driver.Tap("bargainBtn");
    driver.WaitForText("剩余砍价次数：0");
    driver.Tap("buyBtn");
    DismissRewards();
    EXPECT_TRUE(GuildManager::Instance().GetGuildData().guildWelfareData().IsBuyWelfare());
    driver.Tap("closeBtn");
    driver.WaitForClosed(WindowModel::GuildWelfareView);

    driver.Tap("btnBoss");
    driver.WaitFor(WindowModel::GuildBossView);
    driver.Tap("challengeBtn");
    PlayBattle(driver);
    // Back from the boss, the lobby shows the guild and its boss again.
    driver.WaitFor(WindowModel::GuildBossView);
    EXPECT_GT(GuildManager::Instance().GetGuildData().guildBossBattleData().TodayPersonDamage(), 0);
    driver.Tap("guildBossDamageRankBtn");
    driver.WaitFor(WindowModel::GuildBossDamageRankView);
    driver.Tap("personDamageBtn");
    driver.WaitUntil("the own place", [] {
        const auto mine = GuildManager::Instance().GetGuildData().guildRankData().GetSelfGuildRankData(
            md::CLAN_RANK_TYPE_PERSONAL_DAMAGE);
        return mine && mine->Rank() > 0;
    });
    EXPECT_TRUE(driver.Shows(LobbyPlayerDataManager::Instance().Name()));
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

TEST_F(GuildJourney, TheWarDaysBonusIsRaisedWhileThePlayersPrepareAndOnlyStationedMembersAttack) {
    // The first war day of the coming week, while the guilds prepare.
    standin::Clock& clock = Server().GetClock();
    clock.Set(standin::Clock::StartOfDay(standin::Clock::DayOf(clock.NextMonday()) + 1) + 10 * 3600);
    EnterLobby();
    OpenGuild("btnGuildWar");
    driver.Tap("公会战");
    driver.WaitFor(WindowModel::GuildWarMainView);
    driver.WaitForText("/25");

    driver.Tap("bottom/btnDonate");
    driver.WaitFor(WindowModel::GuildPVPDonateView);
    driver.WaitForText("剩余次数:3");
    for (int left = 2; left >= 0; --left) {
        driver.Tap("content/coin/btnDonate");
        driver.WaitForText("剩余次数:" + std::to_string(left));
    }
    driver.Tap("content/diamond/btnDonate");
    driver.WaitForText("当前增幅等级：2");
    driver.Tap("content/closeBtn");
    driver.WaitForClosed(WindowModel::GuildPVPDonateView);
    const int bonus = GuildWarManager::Instance().GetGuildWarData().m_GuildPvpDonateData.GetCurDamageIncrease();
    driver.WaitForText("最终伤害+ " + std::to_string(bonus) + "%");

    // The battle begins while the window is open: it asks again and offers the attack.
    clock.Advance(24 * 3600);
    ServerManager::SetServerTime(clock.Now());
    driver.WaitForText("剩余挑战次数：3");
    driver.Tap("bottom/btnStart");
    driver.WaitForText("未驻守的玩家无法进行挑战");
    EXPECT_FALSE(driver.IsOpen(WindowModel::GuildWarChallengeView));
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

TEST_F(GuildJourney, AMemberTakesATowerThenFightsForItAndSeesItsScoreRise) {
    standin::Clock& clock = Server().GetClock();
    clock.Set(standin::Clock::StartOfDay(standin::Clock::DayOf(clock.NextMonday()) + 1) + 10 * 3600);
    EnterLobby();
    OpenGuild("btnGuildWar");
    driver.Tap("公会战");
    driver.WaitFor(WindowModel::GuildWarMainView);
    driver.WaitForText("/25");
    driver.Tap("field/selfTowers/tower2/btnTower");
    driver.WaitFor(WindowModel::GuildWarDefendView);
    driver.Tap("content/bottom/btnDefend");
    driver.WaitForText("已驻守");
    driver.Tap("content/closeBtn");
    driver.WaitForClosed(WindowModel::GuildWarDefendView);

    clock.Advance(24 * 3600);
    ServerManager::SetServerTime(clock.Now());
    driver.WaitForText("剩余挑战次数：3");
    GuildWarData& war = GuildWarManager::Instance().GetGuildWarData();
    const int before = war.GetMyRoutineBattleScore(md::CLAN_BATTLE_ROUTINE_MID);
    driver.Tap("bottom/btnStart");
    driver.WaitFor(WindowModel::GuildWarChallengeView);
    driver.Tap("content/btnChallenge");
    PlayBattle(driver);
    // Back from the fight, the lobby shows the war again, with the tower's new score.
    driver.WaitFor(WindowModel::GuildWarMainView);
    driver.WaitUntil("the tower's score",
                     [&] { return war.GetMyRoutineBattleScore(md::CLAN_BATTLE_ROUTINE_MID) > before; });
    EXPECT_EQ(war.m_clanBattleFightTimes, 2);
    driver.WaitForText("积分\n" + std::to_string(war.GetMyRoutineBattleScore(md::CLAN_BATTLE_ROUTINE_MID)));
}

}  // namespace
}  // namespace wk
