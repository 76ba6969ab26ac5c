#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "config/array.h"

namespace wk::Configs {
struct BattleSkillBuffItem;
}

// The rules of skill cards live in the tables. A skill card is a `BattleSkillBuff` row whose `CardBlock` is not 1; it
// belongs to the base skill named by its `OwnSkill`, costs its `CardCost` in plunder energy when equipped and takes
// `CardTimeCost` seconds to make. A slot holds at most `MaxSkillNumber` copies of it; its `PreSkillID` lobby-skill
// levels unlock it, its `PreBattleSkillID` cards must stand beside it in the same plan, and its `MutexBattleSkillId`
// cards exclude it there.

namespace wk {

/// Lookups over the skill-card columns. A missing row gives the empty value: no operation fails.
class SkillConfigHelper {
public:
    static std::string GetNameByBattleSkillId(int cardId);
    static std::string GetDescByBattleSkillId(int cardId);
    static std::string GetSkillIconByBattleSkillId(int cardId);
    static int GetSkillCostByBattleSKillId(int cardId);
    static int GetSkillBuffEquipMaxCount(int cardId);
    /// [card id, count] pairs that must be equipped in the same plan; null without a row.
    static const Configs::Array<Configs::Array<int>>* GetPreSkillIDByBattleSkillID(int cardId);
    static const Configs::Array<int>* GetMutexSKillIdByBattleSkillId(int cardId);
    /// The cards that name this one among their prerequisites; null when none does.
    static const std::vector<int>* GetDependencyBuffIDByPreSkillId(int cardId);
    /// Builds the reverse prerequisite map again from the table.
    static void InitPreSkillIDToBuffIDDic();

    static std::string GetBaseSkillNameBySkillId(int baseSkillId);
    static std::string GetBaseSkillIconBySkillId(int baseSkillId);
    /// The gun-collection score that a level of lobby skill 101 stands for; 0 without a row.
    static float GetCollectionScoreByLevel(int level);

    static bool IsCard(const Configs::BattleSkillBuffItem& row);
    /// A picture column as an asset address: the texture folder is put before a bare file name.
    static std::string TexturePath(std::string_view column);

private:
    static std::map<int, std::vector<int>>& _preSKillIDToBuffIDDic();
};

}  // namespace wk
