#include "battle/round/arena_round.h"

#include <algorithm>

#include "battle/actors/hero.h"
#include "battle/actors/player_mgr.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/ranking/ctl_arena.pb.h"

namespace wk {

// Defined here so that the header need not include the messages.
std::vector<md::ArenaBattleFrame> ArenaRoundMgr::winFrames;
std::vector<md::ArenaBattleFrame> ArenaRoundMgr::loserFrames;
md::RoleBaseInfo ArenaRoundMgr::localRoleBaseInfo;
md::RoleBaseInfo ArenaRoundMgr::enemyRoleBaseInfo;

void ArenaRoundMgr::DealFightFrame(const google::protobuf::RepeatedPtrField<md::ArenaBattleFrame>& frames) {
    winFrames.clear();
    loserFrames.clear();
    for (const md::ArenaBattleFrame& frame : frames)
        (CheckIsWin(frame.attackuid()) ? winFrames : loserFrames).push_back(frame);
}

float ArenaRoundMgr::GetAttackWallRate(const std::string& uid) {
    return CheckIsWin(uid) ? 0 : 1 / static_cast<float>(std::max<size_t>(winFrames.size(), 1));
}

// The two heroes of `PlayerMgr::heroList`: the main player's is the local side, the other the enemy, in whatever order
// the list holds them.
void ArenaRound::OnInit(const BattleStartData&) {
    localPlayerUid = PlayerMgr::MainUid();
    if (const Hero* enemy = PlayerMgr::OtherHero()) enemyPlayerUid = enemy->GetPlayerUid();
}

bool ArenaRound::IsWonAtTimeLimit() const { return ArenaRoundMgr::CheckIsWin(localPlayerUid); }

BaseRound::Frame ArenaRound::OnPicksPending() {
    PendingPicks() = 0;
    return Frame::GoesOn;
}

}  // namespace wk
