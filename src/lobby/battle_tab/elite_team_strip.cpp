#include "lobby/battle_tab/elite_team_strip.h"

#include "core/ports.h"
#include "core/text/number_text.h"
#include "core/text/text_utils.h"
#include "engine/base/ordered_map.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/player/db_user.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/head_item.h"

namespace wk {
namespace {

std::string LeftUid(const LobbyTeam& team) { return team.HasTeam() ? team.leaderUid : ports::Uid(); }

// The member operations are free functions so that the leave question can run them without a strip.
void OnBtnKickTeamClick(int level) {
    const LobbyTeam team = ports::Team();
    if (team.HasTeam()) ports::OperateTeam(TeamOperation::Kick, team.MateOf(team.leaderUid), level, {});
}

void Quit(int level) {
    if (ports::Team().HasTeamInServer()) ports::OperateTeam(TeamOperation::Quit, ports::Uid(), level, {});
}

}  // namespace

bool CheckShowLeaveTeamPop(const LevelSelection& selection) {
    const LobbyTeam team = ports::Team();
    if (!team.HasTeam() || selection.Mode() != LobbyLevelType::Elite) return false;
    // The operation names the team's own level, which the selection still shows while the question stands.
    const int level = team.battleLevel;
    // The team manager's IsLeader, read from the team record that the port hands over.
    if (team.leaderUid == ports::Uid()) {
        ViewHelper::showComfirmView("选择其他关卡将会请离队友，是否继续?", [level] { OnBtnKickTeamClick(level); });
    } else {
        ViewHelper::showComfirmView("选择其他关卡将会离开队伍，是否继续?", [level] { Quit(level); });
    }
    return true;
}

void OnBtnExitTeamClick(const LevelSelection& selection) { Quit(selection.CurSelectLevelIndex() + 1); }

void EliteTeamStrip::OnInit() {
    BindClick("rectLeader/rectHasTeam/btnDissolveTeam", &EliteTeamStrip::OnBtnDissolveTeamClick);
    BindClick("rectMember/rectHasMember/btnExitTeam", [this] { Quit(SelectedLevel()); });
    BindClick("rectMember/rectHasMember/btnKickTeam", [this] { OnBtnKickTeamClick(SelectedLevel()); });
    BindClick("rectMember/btnInvite", &EliteTeamStrip::OnBtnInviteClick);
    // A tap on either head opens that player's information through the head itself, so the places need no buttons
    // (btnTeamRoleL, btnTeamRoleR and their OnBtnTeamRoleLClick, OnBtnTeamRoleRClick) and no role pictures
    // (imgLeaderRole, imgMemberRole); the fight value's backing (rectMemberAct) is the template's alone.
}

void EliteTeamStrip::RefreshEliteTeamUI() {
    SetActive(IsElite());
    if (!IsElite()) return;
    const LobbyTeam team = ports::Team();
    const bool leads = team.leaderUid == ports::Uid();  // IsLeader
    // The leader's place holds nothing but the dissolve button (btnDissolveTeam), so it shows for the leader alone.
    SetActive("rectLeader/rectHasTeam", team.HasTeam() && leads);
    // Alone, the right place offers only the invitation, so it waits for the invitation window's feature.
    SetActive("rectMember", team.HasTeam() || UIManager::IsRegistered(WindowModel::EliteInviteMemberView));
    SetActive("rectMember/btnInvite", !team.HasTeam());
    SetActive("rectMember/rectHasMember", team.HasTeam());
    SetActive("rectMember/rectHasMember/btnKickTeam", leads);
    SetActive("rectMember/rectHasMember/btnExitTeam", !leads);
    // The leader's start button is left to the start rule, which also asks for a passed level: shown here it would
    // offer a level the leader cannot play, without its cost.
    RefreshEliteTeamRoleImg();
}

// The two heads (leaderHeadItemView, memberHeadItemView) are the template's own widgets, found by their paths.
void EliteTeamStrip::RefreshEliteTeamRoleImg() {
    const LobbyTeam team = ports::Team();
    ShowPlayer({"rectLeader/myHeadItem", "rectLeader/textLeaderUid", "rectLeader/textLeaderAct"}, team, LeftUid(team));
    if (!team.HasTeam()) return;
    ShowPlayer({"rectMember/rectHasMember/memberHeadItem", "rectMember/rectHasMember/textMemberUid",
                "rectMember/rectHasMember/textMemberAct"},
               team, team.MateOf(team.leaderUid));
}

void EliteTeamStrip::ShowPlayer(const Place& place, const LobbyTeam& team, const std::string& uid) {
    using Player = LobbyPlayerDataManager;
    const bool isSelf = uid == ports::Uid();
    // The player's own place, the leader's included, comes from the own record, which the team's copy only repeats.
    const auto* record = FindValue(team.roles, uid);
    const md::RoleInfo* role = isSelf ? Player::Instance().RoleInfo() : record ? &(*record)->roleinfo() : nullptr;
    if (!role) return;
    const Ref<HeadItem> head = GetWidget<HeadItem>(place.head);
    head->SetDataByRoleInfo(*role);
    head->infoViewForceUpdate = true;
    SetText(place.name, PlainText(role->rolename()));
    // The player's own name takes the own colour in either place, in a team too: a place keeps the colour it was last
    // drawn with, which after a change of team would be another player's.
    SetColor(place.name, isSelf ? Player::GetMineUserNameColor() : Player::getUserNameColor(record->get()));
    SetText(place.fightValue,
            "战力：<color=#D9CD00>" + MyUtils::FormatCombatEffectVal(role->bestfightvalue()) + "</color>");
}

void EliteTeamStrip::OnBtnDissolveTeamClick() { Quit(SelectedLevel()); }

void EliteTeamStrip::OnBtnInviteClick() {
    if (ports::PlayerPassLevel() < SelectedLevel()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"当前关卡尚未解锁!"});
        return;
    }
    UIManager::OpenWindow(WindowModel::EliteInviteMemberView, {SelectedLevel()});
}

}  // namespace wk
