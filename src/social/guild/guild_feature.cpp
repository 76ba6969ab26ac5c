#include "social/guild/guild_feature.h"

#include "battle/data/battle_character_data.h"
#include "core/hooks.h"
#include "lobby/launch/battle_contributors.h"
#include "lobby/launch/launch_ports.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "social/guild/create_guild_view.h"
#include "social/guild/guild_boss_damage_rank_view.h"
#include "social/guild/guild_boss_view.h"
#include "social/guild/guild_donate_view.h"
#include "social/guild/guild_enum.h"
#include "social/guild/guild_lobby_view.h"
#include "social/guild/guild_manager.h"
#include "social/guild/guild_task_view.h"
#include "social/guild/guild_welfare_view.h"
#include "social/guild/join_guild_panel.h"
#include "social/guild/main_guild_view.h"
#include "social/guild/manage_guild_view.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

GuildManager& Manager() { return GuildManager::Instance(); }

void BindPorts() {
    ports::FetchMyGuild.Bind([] { return Manager().ReqGetMyGuildBaseInfoAsync(); });
    ports::GuildBossLevelId.Bind([] { return Manager().GetGuildData().guildBossBattleData().GetBossLevelId(); });
}

/// The boss buff raises the attack in guild-boss battles; every participant's link says how many layers it has.
float BossBuffRate(const BattleEntrant& entrant) {
    if (entrant.mode != BattleMode::GuildBoss) return 0;
    return GuildManager::GetGuildBossCondition(entrant.link.bossid(), entrant.link.bossenhancementnum(),
                                               GuildEnum::ATTACK_ATTRIBUTE_ID);
}

void NameOwnGuild(const BattleEntrant& entrant, BattleCharacterData& record) {
    if (entrant.link.uid() != LobbyPlayerDataManager::Instance().Uid()) return;
    record.clanName = Manager().GetMyGuildBaseInfo().guildName();
}

void RegisterViews() {
    UIManager::RegisterView<MainGuildView>(WindowModel::MainGuildView);
    UIManager::RegisterPanel<JoinGuildPanel>(PanelModel::JoinGuildPanel);
    UIManager::RegisterPanel<GuildMainPanel>(PanelModel::GuildMainPanel);
    UIManager::RegisterView<CreateGuildView>(WindowModel::CreateGuildView);
    UIManager::RegisterView<GuildLobbyView>(WindowModel::GuildLobbyView);
    UIManager::RegisterView<GuildMemberOPTipView>(WindowModel::GuildMemberOPTipView);
    UIManager::RegisterView<GuildLevelDetailView>(WindowModel::GuildLevelDetailView);
    UIManager::RegisterView<GuildDonateView>(WindowModel::GuildDonateView);
    UIManager::RegisterView<GuildBossView>(WindowModel::GuildBossView);
    UIManager::RegisterView<ManageGuildView>(WindowModel::ManageGuildView);
    UIManager::RegisterView<GuildWelfareView>(WindowModel::GuildWelfareView);
    UIManager::RegisterView<GuildTaskView>(WindowModel::GuildTaskView);
    UIManager::RegisterView<GuildBossTaskView>(WindowModel::GuildBossTaskView);
    UIManager::RegisterView<GuildBossDamageRankView>(WindowModel::GuildBossDamageRankView);
}

}  // namespace

void RegisterGuildFeature() {
    BindPorts();
    RegisterViews();
    Hooks::Add(Phase::ManagerInit, 25, [] { Manager().OnInit(); });
    Hooks::Add(Phase::BattleTabShow, 29, [] { Manager().ReqGuildInfo(); });
    BattleContributors::attackRate.Add(1, BossBuffRate);
    BattleContributors::fillRecord.Add(0, NameOwnGuild);
}

}  // namespace wk
