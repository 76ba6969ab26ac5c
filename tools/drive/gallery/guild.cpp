#include "standin/features/guild.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/ui_main_view.h"
#include "social/guild/guild_manager.h"
#include "tools/drive/accounts.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

/// Two days in a strong seeded guild: the welfare, the boss and the war are open.
const VeteranTrait kVeteran([](standin::Player& player) { standin::guild::JoinSeededGuild(player, 2); });

void NoGuild(standin::Player& player) { standin::guild::ForgetMembership(player); }

void Captain(standin::Player& player) { standin::guild::TakeCaptaincy(player); }

GuildBaseInfoData& LoadedGuild(Driver& driver) {
    GuildBaseInfoData& guild = GuildManager::Instance().GetMyGuildBaseInfo();
    driver.Await(GuildManager::Instance().UpdateGuildInfo());
    driver.Await(guild.InitMemberListAsync());
    return guild;
}

/// The captain's choices on the last member of the list.
void ShowMemberOperations(Driver& driver) {
    const GuildBaseInfoData& guild = LoadedGuild(driver);
    driver.Open(WindowModel::GuildMemberOPTipView, {guild.GetAllMemberInfos().back(), Vec3{}});
}

void GuildTab(Driver& driver) {
    driver.Await(UIManager::GetWindow<UIMainView>(WindowModel::UIMainView)->OnBottomFuncBtnsClick(EFuncType::Guild));
}

const GalleryEntries kEntries{
    {WindowModel::MainGuildView, {false}},
    {.view = WindowModel::MainGuildView, .args = {false}, .account = NoGuild, .variant = "Join"},
    {.view = PanelModel::GuildMainPanel, .show = GuildTab},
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
    {.view = WindowModel::GuildShopView, .account = [](standin::Player& player) { player.Grant(10201060, 860); }},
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
    {.view = WindowModel::GuildBossView,
     .show =
         [](Driver& driver) {
             LoadedGuild(driver);
             driver.Open(WindowModel::GuildBossView);
         }},
};

}  // namespace
}  // namespace wk::drive
