#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/port.h"
#include "engine/task/task.h"

namespace md {
class RoleBaseInfo;
}

// What the lobby's screens ask of the features that plug into them, and hear from them.
namespace wk {

/// The player's team for elite levels; empty when there is none.
struct LobbyTeam {
    bool HasTeamInServer() const { return !leaderUid.empty(); }
    /// A leader who is still alone does not count as a team.
    bool HasTeam() const { return HasTeamInServer() && !MateOf(leaderUid).empty(); }
    /// The first member other than `uid`, or an empty text.
    std::string MateOf(const std::string& uid) const {
        for (const std::string& member : memberUids) {
            if (member != uid) return member;
        }
        return {};
    }

    std::string leaderUid;
    std::vector<std::string> memberUids;
    int battleLevel = 0;
    /// By uid, as far as they have arrived: the team manager's `teamRoleInfos`.
    std::map<std::string, std::shared_ptr<const md::RoleBaseInfo>> roles;
};

enum class TeamOperation { Quit = 3, Kick = 5, Battle = 6 };

/// What the points competition means for one campaign level.
struct LevelCompetition {
    /// The level is in an open competition that wants its tip shown before a start.
    bool wantsTip = false;
    /// The level's energy may be multiplied now.
    bool canChangePower = false;
    int energyRate = 1;
    /// What is left of the bonus period.
    int64_t bonusSeconds = 0;
};

inline const Event<> kOnJoinCustomTeamRsp{"OnJoinCustomTeamRsp"};
inline const Event<> kOnNoticeCustomTeamChange{"OnNoticeCustomTeamChange"};
inline const Event<> kOnGetCustomTeamRsp{"OnGetCustomTeamRsp"};
inline const Event<> kOnCustomTeamMemberOperateRsp{"OnCustomTeamMemberOperateRsp"};
inline const Event<> kOnCustomTeamRoleInfoChange{"OnCustomTeamRoleInfoChange"};
inline const Event<> kRefreshShortPointSuccess{"RefreshShortPointSuccess"};
inline const Event<> kOnShopPanelOpen{"OnShopPanelOpen"};
/// The player joined a guild, or left or lost it; the battle tab redraws its guild buttons.
inline const Event<> kGuildJoinSuccNotice{"GUILD_JOIN_SUCC_NOTICE"};
inline const Event<> kGuildRemovedNotice{"GUILD_REMOVED_NOTICE"};
/// The guild war's state has come.
inline const Event<> kGetClanBattleInfoRsp{"GetClanBattleInfoRsp"};

namespace ports {

inline Port<LobbyTeam()> Team;
inline Port<void()> RequestTeam;
/// `onReply` gets the server's status, 0 only for success with a reply (`AnyReply::StatusWithReply`).
inline Port<void(TeamOperation operation, const std::string& uid, int level, Delegate<int> onReply)> OperateTeam;

inline Port<LevelCompetition(int level)> CompetitionOfLevel;
inline Port<void()> RequestCompetition;
inline Port<void()> NoteCompetitionTipShown;

/// Whether the card is on offer, and the offer of it, with the hint of what it unlocks.
inline Port<bool(int cardId)> IsMonthCardOffered;
inline Port<void(int cardId)> OfferMonthCard;

// The guild binds these, and fires the guild events above when the guild or its war changes.
/// The war is open, and the player joined the guild at least a day ago.
inline Port<bool()> CanJoinGuildWar;
inline Port<Task<>()> FetchMyGuild;

/// The ruins bind these: whether its entrance is open, and that the player has looked in.
inline Port<bool()> IsRuinsEnterOpen;
inline Port<void()> NoteRuinsEnterViewed;

/// The host's welfare binds this: it asks again for its desktop and common-use tasks when the battle tab redraws.
inline Port<void()> RefreshHostTasks;

}  // namespace ports
}  // namespace wk
