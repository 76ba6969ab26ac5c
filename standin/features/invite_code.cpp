// Invite codes. Every player has a code of six characters made from the uid. A player in the first week of the role
// may bind one other player's code, once; the binder's tasks (tier 1 of the invite-code tasks) can be claimed from
// then on, and the inviter's (tier 2) once someone has bound the inviter's code, which counts for the inviter whether
// online or not. See docs/STANDIN.md.

#include <string>
#include <vector>

#include "config/enums/task_behavior.h"
#include "config/tables/task_list.h"
#include "proto/activity/ctl_invite_code.pb.h"
#include "proto/map.h"
#include "proto/task/db_task.pb.h"
#include "standin/feature.h"
#include "standin/features/invite_code.h"
#include "standin/features/profile.h"
#include "standin/features/tasks.h"
#include "standin/world.h"

namespace wk::standin {
namespace {

constexpr int kNewPlayerDays = 7;
constexpr int kCodeLength = 6;
/// Letters and digits that cannot be mistaken for each other.
constexpr std::string_view kCodeLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
/// The invite-code tasks' `IntParam`: the binder's tier and the inviter's.
constexpr int kBinderTier = 1, kInviterTier = 2;

struct InviteBond {
    std::string boundCode;
    std::string inviter;
    std::vector<std::string> accepted;
    WK_STATE(InviteBond, boundCode, inviter, accepted)
};

std::string CodeOf(const std::string& uid) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a: stable from run to run
    for (const char c : uid) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::string code;
    for (int i = 0; i < kCodeLength; ++i, hash /= kCodeLetters.size()) code += kCodeLetters[hash % kCodeLetters.size()];
    return code;
}

bool IsNewPlayer(const Player& player) { return player.DayNumber() <= kNewPlayerDays; }

/// The code is a digest of the uid, so the uids are read and only the owner is opened.
Player* OwnerOf(World& world, const std::string& code) {
    for (const auto& [uid, listing] : world.GetDirectory().All()) {
        if (CodeOf(uid) != code) continue;
        if (Player* owner = world.FindPlayer(uid)) return owner;
    }
    return nullptr;
}

}  // namespace

std::string InviteCodeOf(const std::string& uid) { return CodeOf(uid); }

void BindInvite(Player& invitee, Player& inviter) {
    InviteBond& bond = invitee.State<InviteBond>();
    bond.boundCode = CodeOf(inviter.Uid());
    bond.inviter = inviter.Uid();
    inviter.State<InviteBond>().accepted.push_back(invitee.Uid());
    inviter.Publish(Did{Configs::TASK_BEHAVIOR_INVITE_FRIEND_NUMBER});
}

namespace {

void GetData(Player& player, const md::GetInviteCodeData&, md::GetInviteCodeDataRsp& response) {
    const InviteBond& bond = player.State<InviteBond>();
    response.set_isopen(true);
    response.set_isnewplayer(IsNewPlayer(player));
    response.set_invitecode(CodeOf(player.Uid()));
    if (!bond.boundCode.empty()) MapPut(response.mutable_acceptcodemap(), bond.boundCode, bond.inviter);
    for (const std::string& uid : bond.accepted) {
        Player* invitee = player.GetWorld().FindPlayer(uid);
        if (!invitee) continue;
        md::RoleBaseInfo& info = *response.add_acceptplayerlist() = BaseInfoOf(*invitee);
        info.set_servergroupid(invitee->User().servergroupid());
    }
}

void Accept(Player& player, const md::AcceptInviteCode& request, md::AcceptInviteCodeRsp&) {
    InviteBond& bond = player.State<InviteBond>();
    Require(IsNewPlayer(player), "仅限新玩家填写邀请码");
    Require(bond.boundCode.empty(), "已经填写过邀请码");
    Require(request.code() != CodeOf(player.Uid()), "不能填写自己的邀请码");
    Player* inviter = OwnerOf(player.GetWorld(), request.code());
    Require(inviter != nullptr, "邀请码不存在");
    Require(request.inviteruid().empty() || request.inviteruid() == inviter->Uid(), "邀请码与邀请人不符");
    BindInvite(player, *inviter);
}

/// A tier's tasks wait for its side of a bond: until then they are not done, so the client offers no claim of them.
void LockTier(Player& player, const TaskLockAsked& asked) {
    if (asked.row.TaskSystem != md::TASK_SYSTEM_TYPE_INVITE_CODE) return;
    const InviteBond& bond = player.State<InviteBond>();
    if (asked.row.IntParam == kBinderTier && bond.boundCode.empty()) *asked.locked = true;
    if (asked.row.IntParam == kInviterTier && bond.accepted.empty()) *asked.locked = true;
}

}  // namespace

WK_STANDIN_FEATURE(InviteCode) {
    routes.Handle<md::CMD_GET_INVITE_CODE_DATA>(GetData);
    routes.Handle<md::CMD_ACCEPT_INVITE_CODE>(Accept);
    routes.On<TaskLockAsked>(LockTier);
}

}  // namespace wk::standin
