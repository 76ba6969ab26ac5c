#pragma once

#include <span>

#include "battle/data/attack_attr.h"
#include "battle/data/condition.h"
#include "core/singleton.h"
#include "engine/task/task.h"

namespace md {
enum BATTLE_LEVEL_TYPE : int;
}  // namespace md

namespace wk {

/// The player's equipment, and the attack and the battle bonuses that it adds up to.
class LobbyChipManager : public Singleton<LobbyChipManager> {
public:
    /// The attack that every player has; what each growth system adds comes on top of it.
    float GetPlayerNowEquipAct() const;

    /// The loadout in use, from 1 to 3.
    // TODO(equipment): the stash reply names it.
    int GetCurrentPackageId() const { return 1; }

    /// Adds each value of `merge` to that of the same attribute in `target`.
    static void MergeDmgAttriDic(OrderedMap<AttackAttr, float>& target, const OrderedMap<AttackAttr, float>& merge);
    /// Puts each row in front of those with the same condition id, leaving out the ids of `needSkipCondition`.
    static void MergeConditionDic(ConditionMap& target, std::span<const ConditionRow> needMerge,
                                  std::span<const int> needSkipCondition = {});

    /// Tells the server that the wall has revived.
    Task<> RevivalInBattleReq(int level, md::BATTLE_LEVEL_TYPE levelMode, int revivalCnt);
};

}  // namespace wk
