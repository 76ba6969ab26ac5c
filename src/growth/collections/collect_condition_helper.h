#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/data/condition.h"
#include "growth/collections/collect_enum.h"

namespace wk {

/// The collection's bonuses: star and level scaling, and the sums a server map gives the attack and a battle.
class CollectConditionHelper {
public:
    /// Each star above 1 adds a fifth of the value; base bonuses also grow by 1.2^((level − 1)^0.9).
    static std::vector<float> CalculateConditionsByStarAndLevel(std::span<const float> conditions, int starNum,
                                                                int level, bool isExtra);
    static std::optional<std::vector<float>> GetConditionsByCollectIDWithStarAndLevel(int collectID, int starNum,
                                                                                      int level, bool isExtra);
    static std::optional<std::string> GetOneConditionDesByCollectID(int collectionID, int starNum, int level,
                                                                    bool isExtra);
    static std::optional<std::vector<int>> GetAllUnlockCollectSuitIDBySrvMap(const CollectRecords* map);
    static float GetCurNowCollectAttackVal(const CollectRecords* map);
    static float GetCollectOneAttrAddVal(const CollectRecords* map, int skillType, int readIndex);
    static float GetCurCollectDmgAddRate(const CollectRecords* map);
    static ConditionRows GetCurCollectAbility(const CollectRecords* map);
};

}  // namespace wk
