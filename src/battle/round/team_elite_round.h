#pragma once

#include <string>

#include "battle/round/base_round.h"

namespace wk {

/// Two players behind one wall. The battle does not stop for a choice.
class TeamEliteRound : public BaseRound {
public:
    void OnInit(const BattleStartData& startData) override;
    void OnDestroy() override;

    /// The heroes themselves, the `hero` and the `player`, are found by these uids (`PlayerMgr::GetPlayer`), so the
    /// round holds no reference that could outlive them.
    std::string heroUid;
    std::string playerUid;  ///< The team-mate's.
    bool playerLeaved = false;

private:
    Frame OnPicksPending() override;
};

}  // namespace wk
