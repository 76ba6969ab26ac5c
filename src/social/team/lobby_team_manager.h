#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "lobby/shell/lobby_ports.h"
#include "net/session/in_flight.h"
#include "net/session/reply.h"
#include "proto/social/ctl_custom_team.pb.h"

namespace wk {

/// The player's two-player team for elite levels, the other member's role record, the team requests and notices.
class LobbyTeamManager : public Singleton<LobbyTeamManager> {
public:
    void Init();

    void InviteJoinTeamReq(const std::string& uid, const md::InviteJoinTeamMessage& invitation,
                           Delegate<const Reply<md::InviteJoinTeamRsp>&> callback, bool isFriend);
    void InviteAllJoinTeamReq(const std::vector<std::string>& uids, const md::InviteJoinTeamMessage& invitation,
                              Delegate<const Reply<md::CustomTeamSendInviteAllPlayerRsp>&> callback, bool isFriend);
    void RefuseInviteReq(const std::string& teamId, const std::string& inviterUid, bool noInviteAgain);
    void JoinCustomTeamReq(const std::string& teamId, const std::string& inviterUid, int battleLevel,
                           md::COSTOM_TEAM_JOIN joinType, Delegate<const Reply<md::JoinCustomTeamRsp>&> callback = {});
    /// Without an id, the player's own team. No callback: the reply lands in the handler registered at start-up, and
    /// those who ask hear its events.
    void GetCustomTeamReq(const std::string& teamId = {});
    /// Always on the team held, so its id is taken from there rather than from the caller. The callback is handed the
    /// status alone (`StatusWithReply`): the callers, across the lobby's ports, only need to know whether the
    /// operation went through. Nothing is sent, and the status is not 0, while another operation is on its way.
    void CustomTeamMemberOperateReq(md::MEMBER_OPERATE operation, const std::string& uid, int battleLevel,
                                    Delegate<int> onStatus = {});
    void GetRecommendPlayerReq(int battleLevel, Delegate<const Reply<md::GetRecommendPlayerRsp>&> callback);

    const std::optional<md::CustomTeam>& TeamData() const { return teamData; }
    const std::map<std::string, md::CustomTeamRole>& TeamRoleInfos() const { return teamRoleInfos; }
    /// A leader still alone is no team.
    static bool HasTeam(const std::optional<md::CustomTeam>& team);
    bool HasTeam() const { return HasTeam(teamData); }
    bool HasTeamInServer() const { return teamData && !teamData->teamid().empty(); }
    bool IsLeader(const std::string& uid) const;
    /// Whether the player leads the team.
    bool IsLeader() const;
    std::string GetTeamLeaderUid() const { return teamData ? teamData->teamleaderuid() : ""; }
    /// Every member, the player included, in the team's order; only the player without a team.
    std::vector<std::string> GetTeamMemberUids() const;
    /// Null when it is not known.
    const md::RoleInfo* GetTeamMemberRoleInfo(const std::string& uid) const;
    /// What the lobby's screens read.
    LobbyTeam Team() const;

private:
    void OnInvited(const std::string& teamId);
    void OnGetCustomTeamRsp(const md::GetCustomTeamRsp& reply);
    void OnJoinCustomTeamRsp(const md::JoinCustomTeamRsp& reply);
    void OnCustomTeamMemberOperateRsp(const Reply<md::CustomTeamMemberOperateRsp>& reply,
                                      const Delegate<int>& onStatus);
    void GetNowTeamTeamInfos();
    /// Only ever asked for the team's other members, by `GetNowTeamTeamInfos`; its reply has a handler of its own.
    void GetCustomTeamRoleReq(const std::vector<std::string>& uids);
    void OnGetCustomTeamRoleRsp(const md::GetCustomTeamRoleRsp& reply);
    void OnInviteJoinTeamRsp(const md::InviteJoinTeamRsp& reply);
    void OnInviteAllJoinTeamRsp(const md::CustomTeamSendInviteAllPlayerRsp& reply);
    void OnNoticeKickMember(const md::NoticeKickMember& notice);
    void OnNoticeRefuseInvite(const md::NoticeRefuseInvite& notice);
    void OnNoticeCustomTeamMemberOperateMessage(const md::NoticeCustomTeamMemberOperateMessage& notice);
    void OnNoticeCustomTeamChange(const md::NoticeCustomTeamChange& notice);
    void OnNoticeInviteJoinTeam(const md::NoticeInviteJoinTeam& notice);
    void OnNoticeCustomTeamRoleChange(const md::NoticeCustomTeamRoleChange& notice);
    void OnNoticeCustomTeamStartBattle();
    /// Drops the account's team, so that a new login never starts a battle with someone else's uids.
    void Forget();

    std::optional<md::CustomTeam> teamData;
    std::map<std::string, md::CustomTeamRole> teamRoleInfos;
    /// A member operation on its way.
    InFlight<> operating;
};

}  // namespace wk
