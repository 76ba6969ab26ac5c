#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "core/ports.h"
#include "engine/ui/selectable.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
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
    // Closes the reward window directly rather than by a tap, then lets half a second pass before
    // the caller touches the window beneath.
    void DismissRewards() {
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.5f);
    }
    // Fetched afresh at each use, so a condition that is polled sees the latest war data.
    GuildWarData& War() { return GuildWarManager::Instance().GetGuildWarData(); }
    /// From the coming week's first war day, while the guilds prepare: the player takes the middle tower, and once
    /// the battle is on fights one attack for it, back to the war's window. Returns the tower's score before the fight.
    int FightFromTheMiddleTower() {
        standin::Clock& clock = Server().GetClock();
        OpenGuild("btnGuildWar");
        driver.Tap("公会战");
        driver.WaitFor(WindowModel::GuildWarMainView);
        driver.WaitForText("/25");
        driver.Tap("field/selfTowers/tower2/btnTower");
        driver.WaitFor(WindowModel::GuildWarDefendView);
        driver.Tap("content/bottom/btnDefend");
        // The tower must be held before time moves on: a player who is not stationed is refused
        // the attack once the battle is on.
        driver.WaitForText("已驻守");
        driver.Tap("content/closeBtn");
        driver.WaitForClosed(WindowModel::GuildWarDefendView);

        // From 10 hours into the first war day to the same hour of the next, when the battle is
        // on. The client is given the new time as well, or it would go on showing the preparation.
        clock.Advance(24 * 3600);
        ServerManager::SetServerTime(clock.Now());
        driver.WaitForText("剩余挑战次数：3");
        // Read after the battle has begun but before the attack, so that any later rise comes from
        // after this point.
        const int before = War().GetMyRoutineBattleScore(md::CLAN_BATTLE_ROUTINE_MID);
        driver.Tap("bottom/btnStart");
        driver.WaitFor(WindowModel::GuildWarChallengeView);
        driver.Tap("content/btnChallenge");
        PlayBattle(driver);
        driver.WaitFor(WindowModel::GuildWarMainView);
        return before;
    }
    // Callers run this before EnterLobby, so that the lobby loads with the war already preparing.
    // The day is the one after the coming Monday, 10 hours in.
    void StartOnTheFirstWarDay() {
        standin::Clock& clock = Server().GetClock();
        clock.Set(standin::Clock::StartOfDay(standin::Clock::DayOf(clock.NextMonday()) + 1) + 10 * 3600);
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
    // One step to the right moves the badge on to the one saved as "2", which is checked below.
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
    // The founder and the accepted applicant make two. The member list itself is checked later,
    // after the window has closed and a second has passed.
    driver.WaitUntil("the new member", [] { return MyGuild().memberCount() == 2; });
    driver.Tap("closeBtn");
    driver.WaitForClosed(WindowModel::ManageGuildView);
    driver.Advance(1);
    EXPECT_EQ(MyGuild().GetAllMemberInfos().size(), 2u);
}

// Applying leads straight to the guild's main panel, with no approval in between, unlike the
// applicant of the founded guild who has to be accepted.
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

// Fires the join notice by hand after hiding the buttons and their strip. Both have to be put away
// first, or the closing checks would pass without the notice doing anything.
TEST_F(GuildJourney, AGuildNoticeThatBringsBackAGuildButtonBringsBackItsStrip) {
    EnterLobby();
    const Ref<UIBase> lobby = UIManager::GetWindow(WindowModel::UIMainView);
    const Ref<Node> strip = lobby->GetPanel(PanelModel::MainBattlePanel)->GetNode()->Get("functionBg");
    // As when none of its buttons was due: the strip is put away with them.
    for (const auto& button : strip->ChildList()) button->SetActive(false);
    strip->SetActive(false);
    EventDispatcher::Fire(kGuildJoinSuccNotice);
    EXPECT_TRUE(std::ranges::any_of(strip->ChildList(), &Node::ActiveSelf));
    EXPECT_TRUE(strip->ActiveSelf());
}

TEST_F(GuildJourney, ADonationTheWelfareAndABossFightShowInTheRanking) {
    EnterLobby();
    OpenGuild("btnGuildWar");
    driver.WaitFor(PanelModel::GuildMainPanel);
    driver.Tap("btnDonate");
    driver.WaitFor(WindowModel::GuildDonateView);
    // Compared with the count after donating, so the test does not depend on how many donations a
    // day allows.
    const int donations = GuildManager::Instance().GetGuildData().GetGuildDonateData().RemainDonateCount();
    driver.Tap("donateBtn");
    DismissRewards();
    EXPECT_EQ(GuildManager::Instance().GetGuildData().GetGuildDonateData().RemainDonateCount(), donations - 1);
    driver.Tap("closeBtn");
    driver.WaitForClosed(WindowModel::GuildDonateView);

    driver.Tap("btnWelfare");
    driver.WaitFor(WindowModel::GuildWelfareView);
    driver.Tap("bargainBtn");
    // The bargain has to be settled before buying; the count reaching 0 shows that it is.
    driver.WaitForText("剩余砍价次数：0");
    driver.Tap("buyBtn");
    DismissRewards();
    EXPECT_TRUE(GuildManager::Instance().GetGuildData().guildWelfareData().IsBuyWelfare());
    driver.Tap("closeBtn");
    driver.WaitForClosed(WindowModel::GuildWelfareView);

    driver.Tap("btnBoss");
    const Ref<Node> boss = driver.WaitFor(WindowModel::GuildBossView);
    // The challenge is offered once the day's record has come.
    driver.WaitUntil("the challenge offered", [&boss] {
        return boss->Find("content/bottom/btn/challengeBtn")->Get<Selectable>()->Interactable();
    });
    driver.Tap("challengeBtn");
    PlayBattle(driver);
    // Back from the boss, the lobby shows the guild and its boss again.
    driver.WaitFor(WindowModel::GuildBossView);
    EXPECT_GT(GuildManager::Instance().GetGuildData().guildBossBattleData().TodayPersonDamage(), 0);
    driver.Tap("guildBossDamageRankBtn");
    driver.WaitFor(WindowModel::GuildBossDamageRankView);
    driver.Tap("personDamageBtn");
    // The player's entry may be absent, or have no place yet, until the ranking arrives, so the
    // pointer is tested before its rank.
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

// This player donates but never takes a tower, so the attack is offered when the battle opens and
// then turned down with a message.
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
    // Three coin donations, awaited as 2, 1 and 0 left. Waiting for each count keeps a tap from
    // overtaking the one before it.
    for (int left = 2; left >= 0; --left) {
        driver.Tap("content/coin/btnDonate");
        driver.WaitForText("剩余次数:" + std::to_string(left));
    }
    driver.Tap("content/diamond/btnDonate");
    driver.WaitForText("当前增幅等级：2");
    driver.Tap("content/closeBtn");
    driver.WaitForClosed(WindowModel::GuildPVPDonateView);
    // The percentage is taken from the client's data instead of being fixed here, so this checks
    // that the war window shows the bonus the data holds.
    const int bonus = GuildWarManager::Instance().GetGuildWarData().m_GuildPvpDonateData.GetCurDamageIncrease();
    driver.WaitForText("最终伤害+ " + std::to_string(bonus) + "%");

    // The battle begins while the window is open: it asks again and offers the attack.
    clock.Advance(24 * 3600);
    ServerManager::SetServerTime(clock.Now());
    driver.WaitForText("剩余挑战次数：3");
    driver.Tap("bottom/btnStart");
    // The refusal is a message window, and the challenge window must not have opened behind it.
    driver.WaitFor(WindowModel::CommonMsgView);
    EXPECT_TRUE(driver.Shows("未驻守的玩家无法进行挑战"));
    EXPECT_FALSE(driver.IsOpen(WindowModel::GuildWarChallengeView));
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

TEST_F(GuildJourney, AMemberTakesATowerThenFightsForItAndSeesItsScoreRise) {
    StartOnTheFirstWarDay();
    EnterLobby();
    const int before = FightFromTheMiddleTower();
    // Back from the fight, the lobby shows the war again, with the tower's new score.
    driver.WaitUntil("the tower's score",
                     [&] { return War().GetMyRoutineBattleScore(md::CLAN_BATTLE_ROUTINE_MID) > before; });
    // One of the three attacks has been used.
    EXPECT_EQ(War().m_clanBattleFightTimes, 2);
    driver.WaitForText("积分\n" + std::to_string(War().GetMyRoutineBattleScore(md::CLAN_BATTLE_ROUTINE_MID)));
}

// Follows one war day to its end: fight, settlement, record, mailed coins, purchase. The order
// matters, since the mail comes only after the day is settled.
TEST_F(GuildJourney, AFoughtWarDayIsSettledInTheRecordsAndItsMailedRewardIsSpentInTheWarShop) {
    constexpr int kWarCoin = ToInt(EItemType::GuildPVPCoin);
    StartOnTheFirstWarDay();
    // 150 coins cover the 120 spent in the shop by themselves, so the purchase does not hang on
    // the size of the mailed reward.
    EnterLobby([](standin::Player& player) { player.Grant(kWarCoin, 150); });
    FightFromTheMiddleTower();

    // The window stays open across the battle's end, asks again and shows the day's result and its match.
    standin::Clock& clock = Server().GetClock();
    // 23 hours into the day of the fight, which is late enough for the battle to be over and its
    // summary to be due.
    clock.Set(standin::Clock::StartOfDay(clock.Today()) + 23 * 3600);
    ServerManager::SetServerTime(clock.Now());
    driver.WaitUntil("the settled day", [&] { return War().m_clanBattleType == md::CLAN_BATTLE_TYPE_SUMMARY; });
    driver.Tap("warInfo/btnSeasonInfo");
    driver.WaitFor(WindowModel::GuildPVPRecordView);
    // The record window opens before its data is in; the first session must be settled before the
    // front record is read.
    driver.WaitUntil("the records", [&] { return War().m_GuildPVPRecordData.IsSummarySession(1); });
    const GuildPVPRecordSingleRecord& match = War().m_GuildPVPRecordData.m_RecordList.front();
    driver.WaitForText(std::to_string(match.m_Clan1Result) + " : " + std::to_string(match.m_Clan2Result));
    driver.Tap("content/closeBtn");
    driver.WaitForClosed(WindowModel::GuildPVPRecordView);
    UIManager::CloseWindow(WindowModel::GuildWarMainView);
    UIManager::CloseWindow(WindowModel::MainGuildView);
    driver.Advance(0.5f);

    // The day's reward comes by mail, in war coins.
    const int64_t coins = ports::ItemCount(kWarCoin);
    // The icon list may already be open, so the menu is tapped only when it is not.
    if (!driver.IsOpen(WindowModel::LobbyIconContainView)) driver.Tap("菜单");
    driver.Tap("邮件");
    driver.WaitFor(WindowModel::EmailView);
    driver.Tap("公会战奖励");
    driver.WaitFor(WindowModel::EmailDetailView);
    driver.Tap("btnSure");
    DismissRewards();
    EXPECT_GT(ports::ItemCount(kWarCoin), coins);
    UIManager::CloseWindow(WindowModel::EmailView);
    UIManager::CloseWindow(WindowModel::LobbyIconContainView);
    driver.Advance(0.5f);

    // The war shop sells for them.
    OpenGuild("btnGuildWar");
    driver.Tap("公会战");
    driver.WaitFor(WindowModel::GuildWarMainView);
    driver.Tap("Bot/btnShop");
    driver.WaitFor(WindowModel::GuildPVPShopView);
    driver.WaitForText("磁暴核心");
    // Read again here because the mailed reward has changed the balance since the last reading.
    const int64_t before = ports::ItemCount(kWarCoin);
    driver.Tap("buyBtn");
    driver.WaitFor(WindowModel::ShopBuySelectNumView);
    driver.Tap("btnBuy");
    DismissRewards();
    EXPECT_EQ(ports::ItemCount(kWarCoin), before - 120);
    // The shop's own display must follow the purchase too, not just the item count.
    driver.WaitForText(std::to_string(before - 120));
}

}  // namespace
}  // namespace wk
