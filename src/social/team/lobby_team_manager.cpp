/*
 * Keeps the client's copy of the player's custom team and sends the requests that concern it. Init
 * registers the handlers; after that, replies and server notices update teamData, which holds the
 * team and its members, and teamRoleInfos, which holds the members' records by uid. A team taken
 * from the server leads to a second request for the records of the other members. Events tell the
 * rest of the client about changes, and the start of a battle is built from the stored team.
 */
#include "social/team/lobby_team_manager.h"

#include <algorithm>
#include <memory>

#include "activities/fishing/fishing_activity_manager.h"
#include "config/enums/error_code.h"
#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/text/plain_text.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/common/db_reward.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// An operation answered with this status means that the stored team is out of date, so the team is
// asked for again.
constexpr int kTeamGoneStatus = Configs::ERROR_CODE_CUSTOM_TEAM_NO_EXIST;
// Both codes lead to the same toast about lacking stamina.
constexpr int kLacksEnergy = 90912;
constexpr int kLacksEnergyToo = 50005;
constexpr int kBattleTabJump = 1;
/// The status handed to the caller of an operation not sent, which no answer of the server has.
constexpr int kNotSent = -1;

/// The team's toasts carry their text alone.
void Toast(std::string text) { UIManager::OpenWindow(WindowModel::CommonMsgView, {std::move(text)}); }

bool InLobby() { return LogicSceneManager::Instance().CurSceneType() == SceneType::Lobby; }

/// Windows during which an invitation would be in the way; it is dropped then.
bool IsBusy() {
    using enum WindowModel;
    // EliteInviteNoticePop is in the list itself, so a second invitation is dropped while the
    // first is still on screen.
    for (const WindowModel window :
         {LoginView, StoryPlayView, UILoadingView, LevelFailHelpPopView, EliteInviteNoticePop,
          MainBattleModelSelectView, ArenaMainView, ArenaLoadingView, SmashGoldEggsMainView, TurtleMatchGameMainView,
          PlunderMainView, PlunderSearchView, PlunderEnemyDetailView}) {
        // A window may exist without being active, and such a window does not count as busy.
        const auto open = UIManager::GetWindow(window);
        if (open && open->IsActive()) return true;
    }
    // Fishing, a running guide and any scene other than the lobby also count as busy, whatever
    // windows are open.
    return FishingActivityManager::MyFishingStatus() || GuideManager::Instance().IsGuiding() || !InLobby();
}

}  // namespace

// The replies of the requests sent below are handled in their own callbacks, all of them sent from here; the
// apply notices (1000014, 1000015) carry nothing that the client uses and get no handler.
void LobbyTeamManager::Init() {
    SocketManager::RegisteHandler<md::CMD_JOIN_CUSTOM_TEAM>({this, &LobbyTeamManager::OnJoinCustomTeamRsp});
    SocketManager::RegisteHandler<md::CMD_GET_CUSTOM_TEAM>({this, &LobbyTeamManager::OnGetCustomTeamRsp});
    SocketManager::RegisteHandler<md::CMD_GET_CUSTOM_TEAM_ROLE>({this, &LobbyTeamManager::OnGetCustomTeamRoleRsp});
    SocketManager::RegisteHandler<md::CMD_NOTICE_CUSTOM_TEAM_CHANGE>(
        {this, &LobbyTeamManager::OnNoticeCustomTeamChange});
    SocketManager::RegisteHandler<md::CMD_NOTICE_INVITE_JOIN_TEAM>({this, &LobbyTeamManager::OnNoticeInviteJoinTeam});
    SocketManager::RegisteHandler<md::CMD_NOTICE_KICK_MEMBER>({this, &LobbyTeamManager::OnNoticeKickMember});
    SocketManager::RegisteHandler<md::CMD_NOTICE_REFUSE_INVITE>({this, &LobbyTeamManager::OnNoticeRefuseInvite});
    SocketManager::RegisteHandler<md::CMD_NOTICE_CUSTOM_TEAM_ROLE_CHANGE>(
        {this, &LobbyTeamManager::OnNoticeCustomTeamRoleChange});
    // The notice is dropped because the battle is started from the stored team, not from the
    // message.
    SocketManager::RegisteHandler<md::CMD_NOTICE_CUSTOM_TEAM_START_BATTLE>(
        {this, [this](const md::NoticeCustomTeamStartBattle&) { OnNoticeCustomTeamStartBattle(); }});
    SocketManager::RegisteHandler<md::CMD_NOTICE_CUSTOM_TEAM_MEMBER_OPERATE_MESSAGE>(
        {this, &LobbyTeamManager::OnNoticeCustomTeamMemberOperateMessage});
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyTeamManager::Forget});
}

// Another account logging in must not find the last one's team, nor its members' records.
void LobbyTeamManager::Forget() {
    teamData.reset();
    teamRoleInfos.clear();
}

// Stores the team id that an invitation's reply brings. Without a team it creates one with the
// player as leader and no members, so later operations have an id to send while HasTeam stays
// false until members arrive. If a team is already stored, only its id is replaced.
void LobbyTeamManager::OnInvited(const std::string& teamId) {
    if (teamId.empty()) return;
    if (!teamData) {
        teamData.emplace();
        teamData->set_teamleaderuid(ports::Uid());
    }
    teamData->set_teamid(teamId);
}

void LobbyTeamManager::InviteJoinTeamReq(const std::string& uid, const md::InviteJoinTeamMessage& invitation,
                                         Delegate<const Reply<md::InviteJoinTeamRsp>&> callback, bool isFriend) {
    md::InviteJoinTeam request;
    request.set_inviteesuid(uid);
    *request.mutable_message() = invitation;
    request.set_isfriend(isFriend);
    SocketManager::SendPbMsg<md::CMD_INVITE_JOIN_TEAM>(
        request, {this, [this, callback](const Reply<md::InviteJoinTeamRsp>& reply) {
                      // The id is stored before the caller's callback runs, so the callback
                      // already finds it. The callback also runs for a failed reply, which leaves
                      // teamData untouched.
                      if (reply) OnInviteJoinTeamRsp(*reply);
                      if (callback) callback(reply);
                  }});
}

void LobbyTeamManager::InviteAllJoinTeamReq(const std::vector<std::string>& uids,
                                            const md::InviteJoinTeamMessage& invitation,
                                            Delegate<const Reply<md::CustomTeamSendInviteAllPlayerRsp>&> callback,
                                            bool isFriend) {
    md::CustomTeamSendInviteAllPlayer request;
    // All the players go into one request, and the single reply carries the team id just as for
    // one invitation.
    for (const std::string& uid : uids) request.add_playerlist(uid);
    *request.mutable_message() = invitation;
    request.set_isfriend(isFriend);
    SocketManager::SendPbMsg<md::CMD_CUSTOM_TEAM_SEND_INVITE_ALL_PLAYER>(
        request, {this, [this, callback](const Reply<md::CustomTeamSendInviteAllPlayerRsp>& reply) {
                      if (reply) OnInviteAllJoinTeamRsp(*reply);
                      if (callback) callback(reply);
                  }});
}

void LobbyTeamManager::RefuseInviteReq(const std::string& teamId, const std::string& inviterUid, bool noInviteAgain) {
    md::RefuseInvite request;
    request.set_customteamid(teamId);
    request.set_inviteruid(inviterUid);
    request.set_noinviteagain(noInviteAgain);
    SocketManager::SendPbMsg<md::CMD_REFUSE_INVITE>(request);
}

void LobbyTeamManager::JoinCustomTeamReq(const std::string& teamId, const std::string& inviterUid, int battleLevel,
                                         md::COSTOM_TEAM_JOIN joinType,
                                         Delegate<const Reply<md::JoinCustomTeamRsp>&> callback) {
    md::JoinCustomTeam request;
    request.set_customteamid(teamId);
    request.set_inviteruid(inviterUid);
    request.set_jointype(joinType);
    request.set_battlelevel(battleLevel);
    // The callback belongs to this call alone. The handler registered in Init for the same
    // command, OnJoinCustomTeamRsp, fires the event and switches the tab.
    SocketManager::SendPbMsg<md::CMD_JOIN_CUSTOM_TEAM>(request, std::move(callback));
}

void LobbyTeamManager::GetCustomTeamReq(const std::string& teamId) {
    md::GetCustomTeam request;
    // An empty id leaves the field unset. No callback is passed: the answer is handled by
    // OnGetCustomTeamRsp.
    if (!teamId.empty()) request.set_customteamid(teamId);
    SocketManager::SendPbMsg<md::CMD_GET_CUSTOM_TEAM>(request);
}

// Sends one operation on the stored team. The status reaches onStatus either with the reply or at
// once as kNotSent, so the caller hears the outcome in both cases.
void LobbyTeamManager::CustomTeamMemberOperateReq(md::MEMBER_OPERATE operation, const std::string& uid, int battleLevel,
                                                  Delegate<int> onStatus) {
    md::CustomTeamMemberOperate request;
    // Without a stored team the id is sent empty rather than read from an empty optional.
    request.set_customteamid(teamData ? teamData->teamid() : "");
    request.set_operate(operation);
    request.set_beoperateduid(uid);
    request.set_battlelevel(battleLevel);
    // One operation at a time: a kick or start tapped while a dissolve is on its way names a team that is ending.
    const bool sent = operating.Send<md::CMD_CUSTOM_TEAM_MEMBER_OPERATE>(
        {}, request, {this, [this, onStatus](const Reply<md::CustomTeamMemberOperateRsp>& reply) {
                          OnCustomTeamMemberOperateRsp(reply, onStatus);
                      }});
    // A refused send gets no reply, so the caller would wait for a status that never comes.
    if (!sent && onStatus) onStatus(kNotSent);
}

void LobbyTeamManager::OnCustomTeamMemberOperateRsp(const Reply<md::CustomTeamMemberOperateRsp>& reply,
                                                    const Delegate<int>& onStatus) {
    // If the answer to this request carries no team, OnGetCustomTeamRsp clears the stored copy.
    if (reply.status == kTeamGoneStatus) GetCustomTeamReq();
    if (reply) EventDispatcher::Fire(kOnCustomTeamMemberOperateRsp);
    // Outside the success check, so a failed operation reports its status too, while the event
    // above is fired only for a successful one.
    if (onStatus) onStatus(reply.StatusWithReply());
}

// The reply's content is not used: teamData is filled by OnNoticeCustomTeamChange or
// OnGetCustomTeamRsp. The tab switch is limited to the lobby, so a join confirmed in another scene
// does not jump.
void LobbyTeamManager::OnJoinCustomTeamRsp(const md::JoinCustomTeamRsp&) {
    EventDispatcher::Fire(kOnJoinCustomTeamRsp);
    if (InLobby()) ViewHelper::jumpTo(kBattleTabJump);
}

void LobbyTeamManager::GetRecommendPlayerReq(int battleLevel,
                                             Delegate<const Reply<md::GetRecommendPlayerRsp>&> callback) {
    md::GetRecommendPlayer request;
    request.set_battlelevel(battleLevel);
    SocketManager::SendPbMsg<md::CMD_GET_RECOMMEND_PLAYER>(request, std::move(callback));
}

// A leader alone does not count as a team, which is the state after inviting someone who has not
// joined. With leader A, the members {A} give false, {A, B} give true, and {B} gives true because
// the one member listed is not the leader.
bool LobbyTeamManager::HasTeam(const std::optional<md::CustomTeam>& team) {
    if (!team || team->teamid().empty() || team->customteammembers().empty()) return false;
    if (team->customteammembers_size() >= 2) return true;
    return team->customteammembers(0).value().uid() != team->teamleaderuid();
}

// HasTeam must be tested first: it guards the read of teamData. It also means that a leader still
// alone is not reported as leader.
bool LobbyTeamManager::IsLeader(const std::string& uid) const { return HasTeam() && teamData->teamleaderuid() == uid; }

bool LobbyTeamManager::IsLeader() const { return IsLeader(ports::Uid()); }

// Never returns an empty list when there is no team: the player alone is the answer then. With a
// team, the player is included through the member list.
std::vector<std::string> LobbyTeamManager::GetTeamMemberUids() const {
    if (!HasTeam()) return {ports::Uid()};
    std::vector<std::string> uids;
    for (const auto& entry : teamData->customteammembers()) uids.push_back(entry.value().uid());
    return uids;
}

// The player's own record comes from LobbyPlayerDataManager and needs no team. Others are matched
// by the uid inside the record, not by the map key. The pointer leads into teamRoleInfos, so do
// not keep it past a role update or Forget; null means that no record is held.
const md::RoleInfo* LobbyTeamManager::GetTeamMemberRoleInfo(const std::string& uid) const {
    if (uid == ports::Uid()) return LobbyPlayerDataManager::Instance().RoleInfo();
    if (!HasTeam()) return nullptr;
    for (const auto& [key, role] : teamRoleInfos) {
        if (role.roleinfo().roleinfo().uid() == uid) return &role.roleinfo().roleinfo();
    }
    return nullptr;
}

// Builds a copy that later changes here do not touch; each role is copied into its own shared
// record. Without a team the result is empty.
LobbyTeam LobbyTeamManager::Team() const {
    LobbyTeam team;
    if (!HasTeamInServer()) return team;
    team.leaderUid = teamData->teamleaderuid();
    for (const auto& entry : teamData->customteammembers()) team.memberUids.push_back(entry.value().uid());
    team.battleLevel = teamData->battlelevel();
    // Copies all the records held, and only Forget removes records. The map can therefore name
    // players who are no longer members, so take membership from memberUids.
    for (const auto& [uid, role] : teamRoleInfos) {
        team.roles[uid] = std::make_shared<const md::RoleBaseInfo>(role.roleinfo());
    }
    return team;
}

void LobbyTeamManager::OnGetCustomTeamRsp(const md::GetCustomTeamRsp& reply) {
    // No team in the reply means that the player has none. This is the branch that fires
    // kOnGetCustomTeamRsp; a team that is stored is announced by kOnCustomTeamRoleInfoChange once
    // the records arrive.
    if (!reply.has_customteam()) {
        teamData.reset();
        return EventDispatcher::Fire(kOnGetCustomTeamRsp);
    }
    const md::CustomTeam& team = reply.customteam();
    const std::string me = ports::Uid();
    // The leader is tested apart from the member list, so a team still counts as the player's own
    // when the list does not name them.
    const bool isMine =
        team.teamleaderuid() == me ||
        std::ranges::any_of(team.customteammembers(), [&me](const auto& entry) { return entry.value().uid() == me; });
    // A team can be asked for by any id, so a reply may describe someone else's. Storing it would
    // replace the player's own.
    if (!isMine) return;
    teamData = team;
    GetNowTeamTeamInfos();
}

// Asks for the records of the others only, as the player's own is kept elsewhere. For the members
// {me, B} it asks for B; for {me} it sends nothing.
void LobbyTeamManager::GetNowTeamTeamInfos() {
    if (!teamData) return;
    std::vector<std::string> uids;
    for (const auto& entry : teamData->customteammembers()) {
        if (entry.value().uid() != ports::Uid()) uids.push_back(entry.value().uid());
    }
    if (!uids.empty()) GetCustomTeamRoleReq(uids);
}

void LobbyTeamManager::GetCustomTeamRoleReq(const std::vector<std::string>& uids) {
    md::GetCustomTeamRole request;
    for (const std::string& uid : uids) request.add_playerlist(uid);
    SocketManager::SendPbMsg<md::CMD_GET_CUSTOM_TEAM_ROLE>(request);
}

void LobbyTeamManager::OnGetCustomTeamRoleRsp(const md::GetCustomTeamRoleRsp& reply) {
    // Merges by uid: records named in the reply are replaced and the rest stay.
    for (const auto& entry : reply.roleinfomap()) teamRoleInfos[entry.key()] = entry.value();
    EventDispatcher::Fire(kOnCustomTeamRoleInfoChange);
}

void LobbyTeamManager::OnInviteJoinTeamRsp(const md::InviteJoinTeamRsp& reply) { OnInvited(reply.customteamid()); }

void LobbyTeamManager::OnInviteAllJoinTeamRsp(const md::CustomTeamSendInviteAllPlayerRsp& reply) {
    OnInvited(reply.customteamid());
}

void LobbyTeamManager::OnNoticeKickMember(const md::NoticeKickMember& notice) {
    // Only tells the player. The stored team is dropped by OnNoticeCustomTeamChange when it gets a
    // change of the kicked kind.
    if (InLobby()) Toast("您被" + PlainText(notice.username()) + "请离了队伍");
}

void LobbyTeamManager::OnNoticeRefuseInvite(const md::NoticeRefuseInvite& notice) {
    // Shown only while no team has formed. A player whose invitations are still open counts as
    // without one, since HasTeam needs members.
    if (InLobby() && !HasTeam()) Toast(PlainText(notice.username()) + "拒绝了您的邀请");
}

void LobbyTeamManager::OnNoticeCustomTeamMemberOperateMessage(const md::NoticeCustomTeamMemberOperateMessage& notice) {
    // Other operation codes are ignored here.
    if (notice.operatecode() == kLacksEnergy || notice.operatecode() == kLacksEnergyToo)
        Toast(PlainText(notice.operaterolename()) + "体力不足");
}

void LobbyTeamManager::OnNoticeCustomTeamChange(const md::NoticeCustomTeamChange& notice) {
    // Must be read before teamData is overwritten below: the leave and disband toasts depend on
    // the team held until now.
    const bool hadTeam = HasTeam();
    const bool aboutMe = notice.uid() == ports::Uid();
    if (hadTeam) {
        if (notice.changetype() == md::NOTICE_CT_CHANGE_QUIT)
            Toast(aboutMe ? "队伍已解散" : PlainText(notice.rolename()) + "离开了队伍");
        if (notice.changetype() == md::NOTICE_CT_CHANGE_DISBAND) Toast("队伍已解散");
    }
    teamData = notice.customteam();
    GetNowTeamTeamInfos();
    switch (notice.changetype()) {
        // A kick shows no toast here, because OnNoticeKickMember has its own.
        case md::NOTICE_CT_CHANGE_QUIT:
        case md::NOTICE_CT_CHANGE_KICKED:
        case md::NOTICE_CT_CHANGE_DISBAND: teamData.reset(); break;
        // Not tied to hadTeam: a leader alone has no team by HasTeam, so the first member to join
        // would otherwise go unannounced.
        case md::NOTICE_CT_CHANGE_JOIN: Toast(PlainText(notice.rolename()) + "加入了队伍"); break;
        default: break;
    }
    // Fired last, so that listeners read the team as it stands after the change.
    EventDispatcher::Fire(kOnNoticeCustomTeamChange);
}

void LobbyTeamManager::OnNoticeInviteJoinTeam(const md::NoticeInviteJoinTeam& notice) {
    // The invitation is not queued, so it does not appear once the player is free again.
    if (IsBusy()) return;
    UIManager::OpenWindow(WindowModel::EliteInviteNoticePop, {notice});
}

void LobbyTeamManager::OnNoticeCustomTeamRoleChange(const md::NoticeCustomTeamRoleChange& notice) {
    // A notice without the record names no hero either: copying its hero 0 would take the member's hero away.
    if (notice.has_roleinfo()) {
        // Members are found by the uid inside the role record: a profile without it would lose the member, so only
        // the hero is taken then.
        if (notice.roleinfo().roleinfo().has_roleinfo()) {
            teamRoleInfos[notice.uid()] = notice.roleinfo();
        } else if (const auto found = teamRoleInfos.find(notice.uid()); found != teamRoleInfos.end()) {
            // A hero for a member without a stored record is dropped, since an entry holding only
            // a hero could not be found by uid.
            found->second.set_currenthero(notice.roleinfo().currenthero());
        }
    }
    EventDispatcher::Fire(kOnCustomTeamRoleInfoChange);
}

void LobbyTeamManager::OnNoticeCustomTeamStartBattle() {
    // HasTeam guards the reads of teamData below. A notice that arrives during a battle is
    // ignored, so it does not start a second one.
    if (!HasTeam() || LogicSceneManager::Instance().CheckCurSceneIsFight()) return;
    // Level, members and leader all come from the stored team, and the member list includes the
    // player.
    LobbyBattleLevelManager::StartBattleLevel(teamData->battlelevel(), {}, md::BATTLE_LEVEL_TYPE_HARD,
                                              GetTeamMemberUids(), teamData->teamleaderuid());
}

}  // namespace wk
