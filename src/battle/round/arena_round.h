#pragma once

#include <string>
#include <vector>

#include "battle/round/base_round.h"

namespace md {
class ArenaBattleFrame;
class RoleBaseInfo;
}  // namespace md

namespace wk {

/// The server's verdict on an arena match, which the battle then acts out.
class ArenaRoundMgr {
public:
    /// Sorts the frames by who attacks; set `winUid` first.
    static void DealFightFrame(const google::protobuf::RepeatedPtrField<md::ArenaBattleFrame>& frames);
    static bool CheckIsWin(const std::string& uid) { return uid == winUid; }
    /// The share of this player's wall that one strike takes: the loser's falls after one for each frame of the winner.
    static float GetAttackWallRate(const std::string& uid);

    static std::vector<md::ArenaBattleFrame> winFrames;
    static std::vector<md::ArenaBattleFrame> loserFrames;
    static inline std::string winUid;
    static inline std::string loserUid;
    static md::RoleBaseInfo localRoleBaseInfo;
    static md::RoleBaseInfo enemyRoleBaseInfo;
};

/// A match on two maps, in both arena modes. The players pick no skills.
class ArenaRound : public BaseRound {
public:
    void OnInit(const BattleStartData& startData) override;

    /// The players themselves are found by these when needed, rather than kept as `localPlayer` and `enemyPlayer`.
    std::string localPlayerUid;
    std::string enemyPlayerUid;

private:
    bool IsWonAtTimeLimit() const override;
    Frame OnPicksPending() override;
};

/// The newer arena mode plays by the same rules.
using ArenaNewRound = ArenaRound;

}  // namespace wk
