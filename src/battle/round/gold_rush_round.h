#pragma once

#include <map>

#include "battle/round/base_round.h"

namespace wk {

/// The gold rush, whose thieves take a share of the wall and vanish.
class GoldRushRound : public BaseRound {
public:
    void OnInit(const BattleStartData& startData) override;
    void OnDestroy() override;

    /// 0 for an ordinary monster.
    float GetSpecialMonsterWallDmgRate(int monsterId) const;
    bool CheckIsSpecialMonster(int monsterId) const { return GetSpecialMonsterWallDmgRate(monsterId) > 0; }

private:
    std::map<int, float> monsterRateDmgDic;
};

}  // namespace wk
