#include "social/team/team_feature.h"

#include "battle/data/battle_character_data.h"
#include "core/hooks.h"
#include "core/ports.h"
#include "lobby/launch/battle_contributors.h"
#include "lobby/shell/lobby_ports.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "social/team/lobby_team_manager.h"
#include "social/team/team_views.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

LobbyTeamManager& Teams() { return LobbyTeamManager::Instance(); }

void OperateTeam(TeamOperation operation, const std::string& uid, int level, Delegate<int> onReply) {
    Teams().CustomTeamMemberOperateReq(static_cast<md::MEMBER_OPERATE>(operation), uid, level, std::move(onReply));
}

/// The team-mate's name and guild, and everyone's role record, in the team battle's records.
void FillRecord(const BattleEntrant& entrant, BattleCharacterData& record) {
    const std::string& uid = entrant.link.uid();
    const md::RoleInfo* role = Teams().GetTeamMemberRoleInfo(uid);
    record.roleInfo = role ? std::make_shared<const md::RoleInfo>(*role) : nullptr;
    // The player's own record keeps the player's own name and guild, whatever the team's map says.
    if (uid == ports::Uid()) return;
    const auto& roles = Teams().TeamRoleInfos();
    const auto mate = roles.find(uid);
    // Without a team, or before the mate's record has come, the name and guild stay those the level start gave.
    if (!Teams().HasTeam() || mate == roles.end()) return;
    record.name = mate->second.roleinfo().roleinfo().rolename();
    record.clanName = mate->second.clanname();
}

}  // namespace

void RegisterTeamFeature() {
    UIManager::RegisterView<EliteInviteMemberView>(
        {WindowModel::EliteInviteMemberView, "EliteTeam/EliteInviteMemberView"});
    UIManager::RegisterView<EliteInviteNoticePop>(
        {WindowModel::EliteInviteNoticePop, "EliteTeam/EliteInviteNoticePop", WindowSortingLayer::Info});
    Hooks::Add(Phase::PlayerDataInit, 17, [] { Teams().Init(); });
    Hooks::Add(Phase::BattleTabShow, 9, [] { Teams().GetCustomTeamReq(); });
    ports::Team.Bind([] { return Teams().Team(); });
    ports::RequestTeam.Bind([] { Teams().GetCustomTeamReq(); });
    ports::OperateTeam.Bind(OperateTeam);
    BattleContributors::fillRecord.Add(0, FillRecord);
}

}  // namespace wk
