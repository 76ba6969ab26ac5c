#include "standin/features/guild.h"
#include "config/enums/item_type.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/ui_main_view.h"
#include "net/login/server_manager.h"
#include "proto/instance/ctl_instance.pb.h"
#include "social/guild/guild_manager.h"
#include "social/guild/guild_war_manager.h"
#include "standin/clock.h"
#include "standin/features/backpack.h"
#include "tools/drive/accounts.h"
#include "tools/drive/gallery.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

/// The guild's own currency, which its shop takes, and how much of it the veteran has kept.
constexpr int kGuildCoin = 10201060;
constexpr int kGuildCoinsHeld = 860;

/// Two days in a strong seeded guild, with the coins of a few weeks' donations: the welfare, the boss and the war are
/// open.
const VeteranTrait kVeteran([](standin::Player& player) {
    standin::guild::JoinSeededGuild(player, 2);
    player.Grant(kGuildCoin, kGuildCoinsHeld);
});

void NoGuild(standin::Player& player) { standin::guild::ForgetMembership(player); }

void Captain(standin::Player& player) { standin::guild::TakeCaptaincy(player); }

/// Today's new member, for whom the welfare and the war are still locked.
void JustJoined(standin::Player& player) {
    standin::guild::ForgetMembership(player);
    standin::guild::JoinSeededGuild(player, 0);
}

GuildBaseInfoData& LoadedGuild(Driver& driver) {
    GuildBaseInfoData& guild = GuildManager::Instance().GetMyGuildBaseInfo();
    driver.Await(GuildManager::Instance().UpdateGuildInfo());
    driver.Await(guild.InitMemberListAsync());
    return guild;
}

/// The day's boss after the player has strengthened the guild's buff: its bonus, layer and time left all read.
void ShowEnhancedBoss(Driver& driver) {
    LoadedGuild(driver);
    driver.Await(GuildManager::Instance().ReqGuildBossBattleEnhAsync());
    driver.Open(WindowModel::GuildBossView);
    driver.WaitForText("攻击力+5%");
}

/// The captain's choices on the member below him, as a tap on the member's head in the lobby shows them.
void ShowMemberOperations(Driver& driver) {
    driver.Open(WindowModel::GuildLobbyView);
    const std::vector<Ref<Node>> heads = FindTargets("GuildMemberListItem/HeadItem");
    if (heads.size() < 2) throw Failure("the guild lobby lists fewer than two members");
    driver.TapAt(ReachablePoint(heads[1]).value());
    driver.WaitFor(WindowModel::GuildMemberOPTipView);
}

void GuildTab(Driver& driver) {
    driver.Await(UIManager::GetWindow<UIMainView>(WindowModel::UIMainView)->OnBottomFuncBtnsClick(EFuncType::Guild));
}

/// The day of the coming Monday.
int64_t ComingMonday(Driver& driver) { return standin::Clock::DayOf(driver.Server().GetClock().NextMonday()); }

/// Moves both clocks to that day at that hour.
void SetWarClock(Driver& driver, int64_t day, int hour) {
    standin::Clock& clock = driver.Server().GetClock();
    clock.Set(standin::Clock::StartOfDay(day) + hour * 3600);
    ServerManager::SetServerTime(clock.Now());
}

/// The war day of the coming week at that hour: 1 prepares, 2 fights. The player took the middle tower and raised the
/// bonus a level while the guilds prepared.
std::function<void(Driver&)> ShowWar(int weekday, int hour) {
    return [weekday, hour](Driver& driver) {
        const int64_t monday = ComingMonday(driver);
        SetWarClock(driver, monday + weekday - (weekday % 2 == 0 ? 1 : 0), 10);
        LoadedGuild(driver);
        driver.Await(GuildWarManager::Instance().SetRoutineReq(md::CLAN_BATTLE_ROUTINE_MID));
        for (const auto kind : {md::DONATE_CLAN_BATTLE_TYPE_DIAMOND, md::DONATE_CLAN_BATTLE_TYPE_COIN,
                                md::DONATE_CLAN_BATTLE_TYPE_COIN, md::DONATE_CLAN_BATTLE_TYPE_COIN}) {
            driver.Await(GuildWarManager::Instance().ReqDonateClanBattle(kind));
        }
        // Let the donations' toasts fade.
        driver.Advance(3);
        SetWarClock(driver, monday + weekday, hour);
        driver.Open(WindowModel::GuildWarMainView);
        driver.WaitUntil("the towers", [] {
            return !GuildWarManager::Instance().GetGuildWarData().m_GuildWarRoutineData.m_enemyMemberDatasDic.empty();
        });
    };
}

/// The bonus while the guilds prepare, after one coin donation.
void ShowWarDonations(Driver& driver) {
    SetWarClock(driver, ComingMonday(driver) + 1, 10);
    LoadedGuild(driver);
    driver.Await(GuildWarManager::Instance().ReqDonateClanBattle(md::DONATE_CLAN_BATTLE_TYPE_COIN));
    driver.Advance(3);
    driver.Open(WindowModel::GuildPVPDonateView);
    driver.WaitForText("剩余次数:2");
}

/// The captain's middle tower while the guilds prepare, with one member hidden from the enemy.
void ShowOwnTower(Driver& driver) {
    SetWarClock(driver, ComingMonday(driver) + 1, 10);
    LoadedGuild(driver);
    GuildWarManager& war = GuildWarManager::Instance();
    driver.Await(war.SetRoutineReq(md::CLAN_BATTLE_ROUTINE_BOT));
    driver.Await(war.GetClanBattleInfo());
    driver.Await(war.GetMyOrEnemyClanBattleMemberInfo(false));
    const auto members = war.GetGuildWarData().m_GuildWarRoutineData.GetMyMemberShowList(md::CLAN_BATTLE_ROUTINE_BOT);
    const std::string& me = LobbyPlayerDataManager::Instance().Uid();
    for (const md::ClanBattleMember& member : members.value_or(GuildWarMembers{})) {
        if (member.uid() == me) continue;
        driver.Await(war.CaptainHideMemberReq(member.uid(), true, md::CLAN_BATTLE_ROUTINE_BOT));
        break;
    }
    GuildWarTowerSingleData tower(true);
    tower.SetTowerIndex(md::CLAN_BATTLE_ROUTINE_BOT);
    driver.Open(WindowModel::GuildWarDefendView, {tower});
    driver.WaitForText("以上成员对敌方隐藏");
}

/// An enemy tower during the battle, with its members' scores.
void ShowEnemyTower(Driver& driver) {
    SetWarClock(driver, ComingMonday(driver) + 2, 15);
    driver.Await(GuildWarManager::Instance().GetClanBattleInfo());
    GuildWarTowerSingleData tower(false);
    tower.SetTowerIndex(md::CLAN_BATTLE_ROUTINE_TOP);
    driver.Open(WindowModel::GuildWarDefendView, {tower});
    driver.WaitForText("积分：");
}

/// The season's standing after the war days of the week so far, late in the week unless told another day.
GuildWarData& ShowSeason(Driver& driver, int weekday = 5, int hour = 10) {
    SetWarClock(driver, ComingMonday(driver) + weekday, hour);
    GuildWarManager& war = GuildWarManager::Instance();
    driver.Await(war.GetClanBattleInfo());
    driver.Await(war.GetClanBattleSeasonData());
    return war.GetGuildWarData();
}

constexpr int kWarCoin = ToInt(EItemType::GuildPVPCoin);

/// War coins to spend, and the bag's first levels won, which open the rune stones.
/// War coins to spend, and as many of the bag's levels won.
void StockWarShop(standin::Player& player, int bagLevelsWon) {
    constexpr int kCoins = 640;
    player.Grant(kWarCoin, kCoins);
    md::UpdateInstanceResult won;
    won.set_battleoutcome(md::BATTLE_OUTCOME_VICTORY);
    for (int level = 1; level <= bagLevelsWon; ++level) standin::backpack::RecordResult(player, level, won);
}

void OpenWarShop(Driver& driver) {
    driver.Open(WindowModel::GuildPVPShopView);
    driver.WaitForText("磁暴核心");
    driver.Advance(0.3f);
}
constexpr int kFireCoin = ToInt(EItemType::FireCoin);

const GalleryEntries kEntries{
    {WindowModel::MainGuildView, {false}},
    // With the filter off and the list fetched again, so that the guilds that approve their applicants are listed: a
    // page of them, with the small guilds that the free players have founded.
    {.view = WindowModel::MainGuildView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::MainGuildView, {false});
             driver.Tap("applyToggle");
             driver.Tap("btnChange");
             driver.Advance(0.3f);
         },
     .account =
         [](standin::Player& player) {
             NoGuild(player);
             standin::guild::FoundSmallGuilds(player.GetWorld());
         },
     .variant = "Join"},
    {.view = PanelModel::GuildMainPanel, .show = GuildTab},
    {.view = PanelModel::GuildMainPanel, .show = GuildTab, .account = JustJoined, .variant = "JustJoined"},
    {.view = PanelModel::JoinGuildPanel, .show = GuildTab, .account = NoGuild},
    {.view = WindowModel::CreateGuildView, .account = NoGuild},
    {WindowModel::GuildLobbyView},
    {.view = WindowModel::GuildLobbyView, .account = Captain, .variant = "Captain"},
    {.view = WindowModel::GuildLobbyView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::GuildLobbyView);
             driver.Tap("histroyInfoBtn");
         },
     .variant = "History"},
    {.view = WindowModel::GuildMemberOPTipView, .show = ShowMemberOperations, .account = Captain},
    {WindowModel::GuildLevelDetailView},
    {WindowModel::GuildDonateView},
    {.view = WindowModel::ManageGuildView,
     .show =
         [](Driver& driver) {
             LoadedGuild(driver);
             driver.Open(WindowModel::ManageGuildView);
         },
     .account = Captain},
    {WindowModel::GuildWelfareView},
    {.view = WindowModel::GuildShopView},
    {WindowModel::GuildTaskView},
    {WindowModel::GuildBossTaskView},
    {.view = WindowModel::GuildBossDamageRankView,
     .show =
         [](Driver& driver) {
             LoadedGuild(driver);
             driver.Open(WindowModel::GuildBossDamageRankView);
         }},
    {.view = WindowModel::GuildBossDamageRankView,
     .show =
         [](Driver& driver) {
             LoadedGuild(driver);
             driver.Open(WindowModel::GuildBossDamageRankView);
             driver.Tap("personDamageBtn");
         },
     .variant = "Members"},
    {.view = WindowModel::GuildBossView, .show = ShowEnhancedBoss},
    {.view = WindowModel::GuildWarMainView, .show = ShowWar(1, 15)},
    {.view = WindowModel::GuildWarMainView, .show = ShowWar(2, 15), .variant = "Battle"},
    {.view = WindowModel::GuildWarMainView, .show = ShowWar(2, 23), .variant = "Summary"},
    {.view = WindowModel::GuildPVPDonateView, .show = ShowWarDonations},
    {.view = WindowModel::GuildWarDefendView, .show = ShowOwnTower, .account = Captain},
    {.view = WindowModel::GuildWarDefendView, .show = ShowEnemyTower, .variant = "Enemy"},
    {.view = WindowModel::GuildPVPRecordView,
     .show =
         [](Driver& driver) {
             SetWarClock(driver, ComingMonday(driver) + 4, 23);
             driver.Open(WindowModel::GuildPVPRecordView);
             driver.WaitForText("胜场");
         }},
    {.view = WindowModel::GuildWarChallengeView,
     .show =
         [](Driver& driver) {
             ShowWar(2, 15)(driver);
             driver.Tap("bottom/btnStart");
             driver.WaitFor(WindowModel::GuildWarChallengeView);
         }},
    {.view = WindowModel::GuildWarLevelInfoView,
     // At the hour the war's main window shows, so that both read the same rank.
     .show = [](Driver& driver) { driver.Open(WindowModel::GuildWarLevelInfoView, {&ShowSeason(driver, 1, 15)}); }},
    {.view = WindowModel::GuildPVPCardBuyView,
     .show =
         [](Driver& driver) {
             ShowSeason(driver);
             driver.Open(WindowModel::GuildPVPCardBuyView);
         }},
    {.view = WindowModel::GuildPVPCardBuyView,
     .show =
         [](Driver& driver) {
             ShowSeason(driver);
             driver.Await(GuildWarManager::Instance().ReqClanBattleBuyCard(0));
             driver.Advance(3);
             driver.Open(WindowModel::GuildPVPCardBuyView);
             driver.WaitForText("已购买");
         },
     .account = [](standin::Player& player) { player.Grant(kFireCoin, 300); },
     .variant = "Bought"},
    // Six of the bag's levels open every goods of the shop; with three, its rune stones still wait.
    {.view = WindowModel::GuildPVPShopView,
     .show = OpenWarShop,
     .account = [](standin::Player& player) { StockWarShop(player, 6); }},
    {.view = WindowModel::GuildPVPShopView,
     .show = OpenWarShop,
     .account = [](standin::Player& player) { StockWarShop(player, 3); },
     .variant = "BagLocked"},
    {.view = WindowModel::GuildPVPRankView,
     .show =
         [](Driver& driver) {
             ShowSeason(driver);
             driver.Open(WindowModel::GuildPVPRankView);
             driver.WaitForText("公会战排行");
         }},
    {.view = WindowModel::GuildPVPRankView,
     .show =
         [](Driver& driver) {
             ShowSeason(driver);
             driver.Open(WindowModel::GuildPVPRankView);
             driver.Tap("content/btnWeek");
         },
     .variant = "Week"},
};

}  // namespace
}  // namespace wk::drive
