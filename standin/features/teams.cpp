// Custom teams: a leader invites one player for an elite level; the invitee joins or refuses; the leader starts the
// battle and the mate hears of it. Inviter, names and team ids are the server's, never the client's.

#include "standin/features/teams.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "config/tables/elite_episode_config.h"
#include "config/tables/error_code.h"
#include "engine/text/utf8.h"
#include "proto/map.h"
#include "proto/social/ctl_custom_team.pb.h"
#include "standin/feature.h"
#include "standin/features/battles.h"
#include "standin/features/friends.h"
#include "standin/features/mentoring.h"
#include "standin/features/profile.h"

namespace wk::standin {
namespace {

using namespace Configs;

constexpr int kTeamSize = 2;
/// Characters of an invitation's own words.
constexpr size_t kMostInvitationWords = 50;
constexpr int kMaxRecommended = 10;
constexpr int kDailyBonuses = 3;
/// Seconds before a seeded invitee answers, and before a seeded leader starts once its mate has joined.
constexpr int64_t kSeededAnswerDelay = 3;
/// Seconds of the server's clock between a seeded friend's invitations of a player.
constexpr int64_t kSeededInviteGap = 600;

struct SeededJoin {
    int64_t due = 0;
    std::string teamId;
    std::string seeded;
    WK_STATE(SeededJoin, due, teamId, seeded)
};

struct SeededStart {
    int64_t due = 0;
    std::string teamId;
    std::string mate;
    WK_STATE(SeededStart, due, teamId, mate)
};

struct TeamBook {
    int nextId = 1;
    std::map<std::string, md::CustomTeam> teams;
    std::map<std::string, std::string> teamOf;  ///< uid to team id
    std::vector<SeededJoin> joins;
    std::vector<SeededStart> starts;
    std::map<std::string, std::set<std::string>> invited;  ///< team id to the uids invited and not yet answered
    /// Teams of seeded recruitments kept open while a client may still list one of their cards.
    std::set<std::string> held;
    WK_STATE(TeamBook, nextId, teams, teamOf, joins, starts, invited, held)
};

/// The slot of the server's clock in which a seeded friend last invited the player, and that friend's team.
struct SeededTeamInvitation {
    int64_t slot = 0;
    std::string teamId;
    WK_STATE(SeededTeamInvitation, slot, teamId)
};

/// Those who asked not to be invited again, until they next log in.
struct NoInvitesThisLogin {
    bool refused = false;
    WK_STATE(NoInvitesThisLogin, refused)
};

TeamBook& Book(World& world) { return world.Shared<TeamBook>(); }

md::CustomTeam* TeamOf(World& world, const std::string& uid) {
    TeamBook& book = Book(world);
    const auto id = book.teamOf.find(uid);
    if (id == book.teamOf.end()) return nullptr;
    const auto team = book.teams.find(id->second);
    return team == book.teams.end() ? nullptr : &team->second;
}

/// The team the player shares with someone: a leader whom nobody has joined yet counts as in no team, as the lobby
/// shows it, so it may still be invited and join another.
const md::CustomTeam* SharedTeamOf(World& world, const std::string& uid) {
    const md::CustomTeam* team = TeamOf(world, uid);
    return team && team->customteammembers_size() > 1 ? team : nullptr;
}

std::vector<std::string> Members(const md::CustomTeam& team) {
    std::vector<std::string> uids;
    for (const auto& entry : team.customteammembers()) uids.push_back(entry.value().uid());
    return uids;
}

void AddMember(World& world, md::CustomTeam& team, const std::string& uid) {
    auto& entry = *team.add_customteammembers();
    entry.set_key(static_cast<uint32_t>(team.customteammembers_size()));
    entry.mutable_value()->set_uid(uid);
    entry.mutable_value()->set_posidx(team.customteammembers_size());
    entry.mutable_value()->set_online(true);
    Book(world).teamOf[uid] = team.teamid();
}

void RemoveMember(World& world, md::CustomTeam& team, const std::string& uid) {
    auto& members = *team.mutable_customteammembers();
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&uid](const auto& entry) { return entry.value().uid() == uid; }),
                  members.end());
    Book(world).teamOf.erase(uid);
}

void Disband(World& world, const std::string& teamId) {
    TeamBook& book = Book(world);
    const auto found = book.teams.find(teamId);
    if (found == book.teams.end()) return;
    for (const std::string& uid : Members(found->second)) book.teamOf.erase(uid);
    book.invited.erase(teamId);
    book.held.erase(teamId);
    book.teams.erase(found);
}

/// A team that nobody joined ends, so that its leader may be invited and recommended again.
void DisbandIfAlone(World& world, const std::string& leaderUid) {
    const md::CustomTeam* team = TeamOf(world, leaderUid);
    if (team && team->teamleaderuid() == leaderUid && team->customteammembers_size() == 1)
        Disband(world, team->teamid());
}

md::CustomTeam& TeamLedBy(Player& leader, int level) {
    World& world = leader.GetWorld();
    if (md::CustomTeam* team = TeamOf(world, leader.Uid())) {
        Require(team->teamleaderuid() == leader.Uid(), "只有队长可以邀请队友", ERROR_CODE_MATCH_TEAM_NO_AUTHORIZED);
        team->set_battlelevel(level);
        return *team;
    }
    TeamBook& book = Book(world);
    md::CustomTeam& team = book.teams["t" + std::to_string(book.nextId++)];
    team.set_teamid("t" + std::to_string(book.nextId - 1));
    team.set_teamleaderuid(leader.Uid());
    team.set_needteammembercount(kTeamSize);
    team.set_status(md::CUSTOM_TEAM_CREATING);
    team.set_battlelevel(level);
    AddMember(world, team, leader.Uid());
    return team;
}

void Tell(World& world, const md::CustomTeam& team, const std::vector<std::string>& uids, md::NOTICE_CT_CHANGE change,
          Player& concerned) {
    md::NoticeCustomTeamChange notice;
    *notice.mutable_customteam() = team;
    notice.set_uid(concerned.Uid());
    notice.set_changetype(change);
    notice.set_rolename(concerned.Role().rolename());
    for (const std::string& uid : uids) {
        if (Player* member = world.FindPlayer(uid)) member->Push<md::CMD_NOTICE_CUSTOM_TEAM_CHANGE>(notice);
    }
}

bool CanPlay(Player& player, int level) { return player.Role().battlelevel() >= level; }

/// Checks everything and invites; throws the refusal for one invitee.
void Invite(Player& inviter, const std::string& uid, md::InviteJoinTeamMessage message, std::string& teamId) {
    World& world = inviter.GetWorld();
    const int level = message.battlelevel();
    Require(level >= 1 && CanPlay(inviter, level), "当前关卡尚未解锁!", ERROR_CODE_LEVEL_NOT_MATCH_PLAYER_LEVEL);
    Require(uid != inviter.Uid(), "不能邀请自己");
    Player& invitee = Found(world.FindPlayer(uid));
    Require(invitee.IsSeeded() || world.IsOnline(uid), "对方不在线", ERROR_CODE_CUSTOM_TEAM_INVITE_PLAYER_OFF_LINE);
    Require(!SharedTeamOf(world, uid), "对方已在其他队伍中", ERROR_CODE_CUSTOM_TEAM_INVITE_PLAYER_IN_OTHER_TEAM);
    Require(CanPlay(invitee, level), "对方尚未解锁该关卡", ERROR_CODE_TEAM_LEVEL_NOT_MATCH_PLAYER_LEVEL);
    Require(!invitee.State<NoInvitesThisLogin>().refused, "对方暂不接受邀请", ERROR_CODE_CUSTOM_NO_IDLE);
    md::CustomTeam& team = TeamLedBy(inviter, level);
    Require(team.customteammembers_size() < kTeamSize, "队伍已满", ERROR_CODE_CUSTOM_TEAM_FULL);
    teamId = team.teamid();

    message.set_customteamid(team.teamid());
    message.set_inviteruid(inviter.Uid());
    message.set_invitername(inviter.Role().rolename());
    message.set_teammembercount(kTeamSize);
    message.set_currentmembercount(team.customteammembers_size());
    md::NoticeInviteJoinTeam notice;
    *notice.mutable_message() = message;
    *notice.mutable_inviterroleinfo() = inviter.Role();
    notice.set_inviterolstatus(md::OLSTATUS_ON_LINE);
    notice.set_inviterserverid(inviter.User().servergroupid());
    // What the inviter is to the invitee, so that the invitation names a master or an apprentice.
    notice.set_relationtype(mentoring::RelationTo(invitee, inviter.Uid()));
    invitee.Push<md::CMD_NOTICE_INVITE_JOIN_TEAM>(notice);
    Book(world).invited[team.teamid()].insert(uid);
    if (invitee.IsSeeded()) Book(world).joins.push_back({inviter.Now() + kSeededAnswerDelay, team.teamid(), uid});
}

void InviteOne(Player& player, const md::InviteJoinTeam& request, md::InviteJoinTeamRsp& response) {
    std::string teamId;
    Invite(player, request.inviteesuid(), teams::InvitationAsSent(request.message()), teamId);
    response.set_customteamid(teamId);
}

void InviteAll(Player& player, const md::CustomTeamSendInviteAllPlayer& request,
               md::CustomTeamSendInviteAllPlayerRsp& response) {
    Require(!request.playerlist().empty(), "没有可邀请的玩家");
    Bounded(request.playerlist_size(), 1, kMostLookedUpAtOnce, "邀请的玩家过多");
    const md::InviteJoinTeamMessage invitation = teams::InvitationAsSent(request.message());
    std::string teamId;
    for (const std::string& uid : std::set(request.playerlist().begin(), request.playerlist().end())) {
        md::SendInviteAllPlayerData result;
        result.set_uid(uid);
        try {
            Invite(player, uid, invitation, teamId);
        } catch (const Refusal& refusal) {
            result.set_code(refusal.status);
        }
        MapPut(response.mutable_playerdatamap(), uid, result);
    }
    response.set_customteamid(teamId);
}

/// Whether the team that the player leads is held open for its recruitment cards.
bool LeadsHeldTeam(World& world, const std::string& uid) {
    const md::CustomTeam* team = TeamOf(world, uid);
    return team && team->teamleaderuid() == uid && Book(world).held.contains(team->teamid());
}

/// Tells the inviter that the invitee turned the invitation down.
void TellRefusal(Player& invitee, Player& inviter) {
    md::NoticeRefuseInvite notice;
    notice.set_uid(invitee.Uid());
    notice.set_username(invitee.Role().rolename());
    inviter.Push<md::CMD_NOTICE_REFUSE_INVITE>(notice);
}

void RefuseOne(Player& player, const md::RefuseInvite& request, md::RefuseInviteRsp&) {
    if (request.noinviteagain()) player.State<NoInvitesThisLogin>().refused = true;
    Player* inviter = player.GetWorld().FindPlayer(request.inviteruid());
    // Only an invitee answers: another would end a seeded leader's team, or tell a leader of a refusal never made.
    const md::CustomTeam* team = inviter ? TeamOf(player.GetWorld(), inviter->Uid()) : nullptr;
    auto& invited = Book(player.GetWorld()).invited;
    const auto asked = team ? invited.find(team->teamid()) : invited.end();
    if (asked == invited.end() || asked->second.erase(player.Uid()) == 0) return;
    if (inviter->IsSeeded()) DisbandIfAlone(player.GetWorld(), inviter->Uid());
    TellRefusal(player, *inviter);
}

void JoinTeam(Player& player, const std::string& teamId) {
    World& world = player.GetWorld();
    TeamBook& book = Book(world);
    const auto found = book.teams.find(teamId);
    Require(found != book.teams.end(), "队伍不存在", ERROR_CODE_CUSTOM_TEAM_NO_EXIST);
    md::CustomTeam& team = found->second;
    Require(team.teamleaderuid() != player.Uid() && !SharedTeamOf(world, player.Uid()), "你已在队伍中",
            ERROR_CODE_ALREADY_IN_CUSTOM_TEAM);
    Require(team.customteammembers_size() < kTeamSize, "队伍已满", ERROR_CODE_CUSTOM_TEAM_FULL);
    Require(CanPlay(player, team.battlelevel()), "尚未解锁该关卡", ERROR_CODE_LEVEL_NOT_MATCH_PLAYER_LEVEL);
    // The team of the player's own post or invitation, which nobody took, ends as the player joins another.
    DisbandIfAlone(world, player.Uid());
    AddMember(world, team, player.Uid());
    Tell(world, team, Members(team), md::NOTICE_CT_CHANGE_JOIN, player);
    Player* leader = world.FindPlayer(team.teamleaderuid());
    if (leader && leader->IsSeeded() && !player.IsSeeded())
        book.starts.push_back({player.Now() + kSeededAnswerDelay, team.teamid(), player.Uid()});
}

void Join(Player& player, const md::JoinCustomTeam& request, md::JoinCustomTeamRsp&) {
    std::string teamId = request.customteamid();
    if (teamId.empty()) {
        const md::CustomTeam* team = TeamOf(player.GetWorld(), request.inviteruid());
        Require(team != nullptr, "队伍不存在", ERROR_CODE_CUSTOM_TEAM_NO_EXIST);
        teamId = team->teamid();
    }
    JoinTeam(player, teamId);
}

void Quit(Player& player, md::CustomTeam& team) {
    World& world = player.GetWorld();
    const std::vector<std::string> members = Members(team);
    if (team.teamleaderuid() == player.Uid()) {
        const md::CustomTeam ended = team;
        Disband(world, team.teamid());
        return Tell(world, ended, members, md::NOTICE_CT_CHANGE_DISBAND, player);
    }
    RemoveMember(world, team, player.Uid());
    Tell(world, team, members, md::NOTICE_CT_CHANGE_QUIT, player);
    // A seeded leader left alone with no card of its team listed any more waits for nobody.
    Player* leader = world.FindPlayer(team.teamleaderuid());
    if (leader && leader->IsSeeded() && !Book(world).held.contains(team.teamid())) DisbandIfAlone(world, leader->Uid());
}

void Kick(Player& leader, md::CustomTeam& team, const std::string& uid) {
    Require(team.teamleaderuid() == leader.Uid(), "只有队长可以请离队友", ERROR_CODE_MATCH_TEAM_NO_AUTHORIZED);
    const std::vector<std::string> members = Members(team);
    Require(uid != leader.Uid() && std::ranges::find(members, uid) != members.end(), "对方不在队伍中",
            ERROR_CODE_NO_IN_CUSTOM_TEAM);
    Player& kicked = Found(leader.GetWorld().FindPlayer(uid));
    RemoveMember(leader.GetWorld(), team, uid);
    md::NoticeKickMember notice;
    notice.set_uid(uid);
    notice.set_username(leader.Role().rolename());
    kicked.Push<md::CMD_NOTICE_KICK_MEMBER>(notice);
    Tell(leader.GetWorld(), team, members, md::NOTICE_CT_CHANGE_KICKED, kicked);
}

/// Every member pays the level's entry on starting it, so the leader hears before the battle who cannot.
void RequireTeamEnergy(Player& leader, const md::CustomTeam& team, int level) {
    const Configs::Array<int>& cost = Found(EliteEpisodeConfig().Find(level)).Consumption;
    // A seeded leader never plays the level itself, so only its mate pays.
    if (!leader.IsSeeded()) RequireEntryCost(leader, cost);
    for (const std::string& uid : Members(team)) {
        Player* mate = leader.GetWorld().FindPlayer(uid);
        if (mate == nullptr || mate == &leader || cost.empty()) continue;
        Require(mate->Count(cost[0]) >= cost[1], mate->Role().rolename() + "体力不足");
    }
}

void Start(Player& leader, md::CustomTeam& team, int level) {
    Require(team.teamleaderuid() == leader.Uid(), "只有队长可以开始战斗", ERROR_CODE_MATCH_TEAM_NO_AUTHORIZED);
    Require(team.customteammembers_size() == kTeamSize, "队伍人数不足", ERROR_CODE_CUSTOM_TEAM_INVALID);
    Require(level == team.battlelevel(), "队伍关卡不一致", ERROR_CODE_TEAM_LEVEL_NOT_MATCH_PLAYER_LEVEL);
    RequireTeamEnergy(leader, team, level);
    for (const std::string& uid : Members(team)) {
        if (uid == leader.Uid()) continue;
        if (Player* mate = leader.GetWorld().FindPlayer(uid)) mate->Push<md::CMD_NOTICE_CUSTOM_TEAM_START_BATTLE>({});
    }
}

void Operate(Player& player, const md::CustomTeamMemberOperate& request, md::CustomTeamMemberOperateRsp&) {
    md::CustomTeam* team = TeamOf(player.GetWorld(), player.Uid());
    Require(team != nullptr && (request.customteamid().empty() || request.customteamid() == team->teamid()),
            "队伍不存在", ERROR_CODE_CUSTOM_TEAM_NO_EXIST);
    switch (request.operate()) {
        case md::MEMBER_OPERATE_QUIT: return Quit(player, *team);
        case md::MEMBER_OPERATE_KICK: return Kick(player, *team, request.beoperateduid());
        case md::MEMBER_OPERATE_BATTLE: return Start(player, *team, request.battlelevel());
        default: Refuse("该操作暂未开放");
    }
}

void Get(Player& player, const md::GetCustomTeam&, md::GetCustomTeamRsp& response) {
    if (const md::CustomTeam* team = TeamOf(player.GetWorld(), player.Uid())) *response.mutable_customteam() = *team;
}

/// Those who may be shown online: the connected players and the seeded ones, by uid.
std::vector<Player*> MaybeOnline(World& world) {
    std::vector<Player*> players = world.SeededPlayers();
    std::ranges::copy(world.OnlinePlayers(), std::back_inserter(players));
    std::ranges::sort(players, {}, &Player::Uid);
    const auto repeated = std::ranges::unique(players);
    players.erase(repeated.begin(), repeated.end());
    return players;
}

void Recommend(Player& player, const md::GetRecommendPlayer& request, md::GetRecommendPlayerRsp& response) {
    World& world = player.GetWorld();
    for (Player* other : MaybeOnline(world)) {
        if (response.playerlist_size() >= kMaxRecommended) break;
        if (other->Uid() == player.Uid() || SharedTeamOf(world, other->Uid()) ||
            !CanPlay(*other, request.battlelevel()))
            continue;
        md::UserStatus status = friends::StatusOf(*other);
        if (status.offline()) continue;
        md::BattleRecommendPlayerInfo& info = *response.add_playerlist();
        *info.mutable_rolebaseinfo() = BaseInfoOf(*other);
        *info.mutable_userstatus() = status;
        info.set_serverid(other->User().servergroupid());
    }
    response.set_maxhardbattlelevelteamaddratecount(kDailyBonuses);
}

void Roles(Player& player, const md::GetCustomTeamRole& request, md::GetCustomTeamRoleRsp& response) {
    Bounded(request.playerlist_size(), 0, kMostLookedUpAtOnce);
    for (const std::string& uid : request.playerlist()) {
        Player* other = player.GetWorld().FindPlayer(uid);
        if (!other) continue;
        md::CustomTeamRole role;
        *role.mutable_roleinfo() = BaseInfoOf(*other);
        MapPut(response.mutable_roleinfomap(), uid, role);
    }
}

/// A seeded recruiter keeps to its own team, whose cards still call for a mate: it declines the invitation.
void TurnDown(Player& seeded, const std::string& teamId) {
    TeamBook& book = Book(seeded.GetWorld());
    const auto team = book.teams.find(teamId);
    Player* inviter = team == book.teams.end() ? nullptr : seeded.GetWorld().FindPlayer(team->second.teamleaderuid());
    const auto asked = book.invited.find(teamId);
    if (!inviter || asked == book.invited.end() || asked->second.erase(seeded.Uid()) == 0) return;
    TellRefusal(seeded, *inviter);
}

/// Seeded invitees join once they have thought about it; a seeded recruiter declines.
void SeededJoins(Player& player) {
    TeamBook& book = Book(player.GetWorld());
    std::vector<SeededJoin> ready;
    std::erase_if(book.joins, [&](const SeededJoin& join) {
        const bool isReady = join.due <= player.Now();
        if (isReady) ready.push_back(join);
        return isReady;
    });
    for (const SeededJoin& join : ready) {
        Player* seeded = player.GetWorld().FindPlayer(join.seeded);
        if (!seeded || SharedTeamOf(player.GetWorld(), join.seeded)) continue;
        if (LeadsHeldTeam(player.GetWorld(), join.seeded)) {
            TurnDown(*seeded, join.teamId);
            continue;
        }
        try {
            JoinTeam(*seeded, join.teamId);
        } catch (const Refusal&) {
            // The team has gone or filled up meanwhile: the invitation lapses.
        }
    }
}

/// Seeded leaders start the battle once their mate has joined; a mate short of energy hears of it instead.
void SeededStarts(Player& player) {
    World& world = player.GetWorld();
    TeamBook& book = Book(world);
    std::vector<SeededStart> ready;
    std::erase_if(book.starts, [&](const SeededStart& start) {
        const bool isReady = start.mate == player.Uid() && start.due <= player.Now();
        if (isReady) ready.push_back(start);
        return isReady;
    });
    for (const SeededStart& start : ready) {
        const auto team = book.teams.find(start.teamId);
        Player* leader = team == book.teams.end() ? nullptr : world.FindPlayer(team->second.teamleaderuid());
        // A team for a level that is no elite level has nothing to start; throwing here would fail each request.
        const auto* level = leader ? EliteEpisodeConfig().Find(team->second.battlelevel()) : nullptr;
        if (!level) continue;
        const Configs::Array<int>& cost = level->Consumption;
        if (!cost.empty() && player.Count(cost[0]) < cost[1]) {
            md::NoticeCustomTeamMemberOperateMessage notice;
            notice.set_operatecode(ERROR_CODE_CUSTOM_TEAM_INVITE_PLAYER_ENERGY_NOT_ENOUGH);
            notice.set_operaterolename(player.Role().rolename());
            player.Push<md::CMD_NOTICE_CUSTOM_TEAM_MEMBER_OPERATE_MESSAGE>(notice);
            continue;
        }
        try {
            Start(*leader, team->second, team->second.battlelevel());
        } catch (const Refusal&) {
            // The team changed meanwhile: there is nothing to start.
        }
    }
}

/// The highest elite level up to `reached`, or 0.
int EliteLevelUpTo(int reached) {
    for (int level = reached; level >= 1; --level) {
        if (EliteEpisodeConfig().Find(level)) return level;
    }
    return 0;
}

/// The highest elite level that both have reached, or 0.
int SharedEliteLevel(Player& a, Player& b) {
    return EliteLevelUpTo(std::min(a.Role().battlelevel(), b.Role().battlelevel()));
}

/// Once in each slot of the server's clock, an online seeded friend in no team invites a player who is in no team
/// and has not asked for no invitations; an invitation of the slot before that nobody took lapses.
void SeededInvitations(Player& player) {
    World& world = player.GetWorld();
    SeededTeamInvitation& last = player.State<SeededTeamInvitation>();
    const int64_t slot = player.Now() / kSeededInviteGap;
    if (player.IsSeeded() || slot <= last.slot) return;
    last.slot = slot;
    if (const auto lapsed = Book(world).teams.find(last.teamId); lapsed != Book(world).teams.end())
        DisbandIfAlone(world, lapsed->second.teamleaderuid());
    last.teamId.clear();
    if (SharedTeamOf(world, player.Uid()) || player.State<NoInvitesThisLogin>().refused) return;
    std::vector<Player*> friends;
    for (Player* other : friends::FriendsOf(player)) {
        if (other->IsSeeded() && friends::IsOnline(*other) && !TeamOf(world, other->Uid()) &&
            SharedEliteLevel(player, *other) > 0)
            friends.push_back(other);
    }
    if (friends.empty()) return;
    Player& inviter = *friends.at(slot % friends.size());
    md::InviteJoinTeamMessage message;
    message.set_battlelevel(SharedEliteLevel(player, inviter));
    message.set_message("组队打精英关吧");
    try {
        Invite(inviter, player.Uid(), message, last.teamId);
    } catch (const Refusal&) {
        // The player cannot take it now; the next slot asks again.
    }
}

}  // namespace

std::vector<std::string> teams::MembersLedBy(World& world, const std::string& leaderUid) {
    const md::CustomTeam* team = TeamOf(world, leaderUid);
    if (!team || team->teamleaderuid() != leaderUid) return {};
    return Members(*team);
}

std::string teams::LeadTeam(Player& leader, int level) {
    Require(level >= 1 && CanPlay(leader, level), "当前关卡尚未解锁!", ERROR_CODE_LEVEL_NOT_MATCH_PLAYER_LEVEL);
    return TeamLedBy(leader, level).teamid();
}

md::InviteJoinTeamMessage teams::InvitationAsSent(const md::InviteJoinTeamMessage& sent) {
    md::InviteJoinTeamMessage invitation;
    invitation.set_battlelevel(sent.battlelevel());
    if (sent.message().empty()) return invitation;
    RequireMessage(sent.message(), "邀请内容无效");
    Require(CountCharacters(sent.message()) <= kMostInvitationWords, "邀请内容过长", ERROR_CODE_MAXIMUM_WORDS);
    invitation.set_message(sent.message());
    return invitation;
}

int teams::EliteLevelReached(Player& player) { return EliteLevelUpTo(player.Role().battlelevel()); }

void teams::HoldForCards(World& world, const std::string& leaderUid) {
    const md::CustomTeam* team = TeamOf(world, leaderUid);
    if (team && team->teamleaderuid() == leaderUid) Book(world).held.insert(team->teamid());
}

std::vector<std::string> teams::HeldLeaders(World& world) {
    std::vector<std::string> leaders;
    for (const std::string& id : Book(world).held) {
        if (const auto team = Book(world).teams.find(id); team != Book(world).teams.end())
            leaders.push_back(team->second.teamleaderuid());
    }
    return leaders;
}

void teams::ReleaseUnlisted(World& world, const std::set<std::string>& listed) {
    TeamBook& book = Book(world);
    std::vector<std::string> released;
    std::ranges::set_difference(book.held, listed, std::back_inserter(released));
    for (const std::string& id : released) {
        book.held.erase(id);
        if (const auto team = book.teams.find(id); team != book.teams.end())
            DisbandIfAlone(world, team->second.teamleaderuid());
    }
}

void teams::FormTeam(Player& leader, Player& mate, int level) {
    md::CustomTeam& team = TeamLedBy(leader, level);
    if (!TeamOf(leader.GetWorld(), mate.Uid())) AddMember(leader.GetWorld(), team, mate.Uid());
}

WK_STANDIN_FEATURE(Teams) {
    routes.Handle<md::CMD_INVITE_JOIN_TEAM>(InviteOne);
    routes.Handle<md::CMD_CUSTOM_TEAM_SEND_INVITE_ALL_PLAYER>(InviteAll);
    routes.Handle<md::CMD_REFUSE_INVITE>(RefuseOne);
    routes.Handle<md::CMD_JOIN_CUSTOM_TEAM>(Join);
    routes.Handle<md::CMD_CUSTOM_TEAM_MEMBER_OPERATE>(Operate);
    routes.Handle<md::CMD_GET_CUSTOM_TEAM>(Get);
    routes.Handle<md::CMD_GET_RECOMMEND_PLAYER>(Recommend);
    routes.Handle<md::CMD_GET_CUSTOM_TEAM_ROLE>(Roles);
    routes.On<LoggedIn>([](Player& player, const LoggedIn&) {
        player.State<NoInvitesThisLogin>().refused = false;
        // The first invitation comes in the slot after the login, never at once.
        player.State<SeededTeamInvitation>().slot = player.Now() / kSeededInviteGap;
    });
    routes.On<TimePassed>([](Player& player, const TimePassed&) {
        SeededJoins(player);
        SeededStarts(player);
        SeededInvitations(player);
    });
}

}  // namespace wk::standin
