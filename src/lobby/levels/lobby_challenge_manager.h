#pragma once

#include <optional>

#include "core/event.h"
#include "core/singleton.h"
#include "proto/battle/ctl_battlelevel.pb.h"

namespace wk {

inline const Event<> kLobbyChallengeBattleDataRefresh{"LobbyChallengeBattleDataRefresh"};

/// The player's record of the challenge tower, and the red dot of its entry.
class LobbyChallengeManager : public Singleton<LobbyChallengeManager> {
public:
    void Init();
    void GetChallengeBattleDataReq();
    /// Tells the server that the player has seen the entry.
    void GetViewChallengeBattleReq();
    void UpdateChallengeRedDotDatas();
    bool IsChallengeEnterOpen() const;
    /// A run begins one floor below the one reached.
    int StartFloor() const;

    std::optional<md::GetChallengeBattleDataRsp> challengeBattleData;
};

}  // namespace wk
