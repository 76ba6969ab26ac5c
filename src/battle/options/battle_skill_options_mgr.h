#pragma once

#include <utility>
#include <vector>

#include "battle/battle_fwd.h"
#include "battle/skills/skill_id.h"
#include "engine/base/ordered_map.h"

namespace wk {

/// Draws the new skills and upgrades that the main player may pick from. Drawing changes nothing.
class BattleSkillOptionsMgr {
public:
    enum class SkillOptionType { None, Skill, BuffSkill };

    struct SkillOption {
        SkillOptionType optionType = SkillOptionType::None;
        int Id = 0;  ///< A `SkillID` or an upgrade's id.

        bool operator==(const SkillOption&) const = default;
    };

    struct WeightedSkill {
        SkillID skillID{};
        int weight = 0;
    };

    /// Upgrade ids, and beside each the sum of the weights so far: the `_tmpBuffSkills` and `_tmpBuffSkillPrioritys`,
    /// made afresh for each request.
    struct BuffSkillCandidates {
        std::vector<int> ids;
        std::vector<int> priorities;
    };

    /// A row of the skill tree: what a combination needs, and what rules it out.
    struct Combination {
        std::vector<std::pair<int, int>> prerequisites;
        std::vector<std::pair<int, int>> mutexes;
    };

    /// Works out what may be offered in this battle, and gives back the upgrades of a save.
    static void OnInit(const BattleSaveData* saveData);
    static void OnDestroy();

    /// Three options (padded with copies when few are left) or up to four; none when nothing is left.
    static std::vector<SkillOption> GetOptions(int optionNum);
    /// A new list, the `_tmpSkills`, for each request.
    static std::vector<WeightedSkill> GetCanOptionalSkill();
    static BuffSkillCandidates GetCanOptionalBuffSkills();
    /// Gives the main player what the option stands for, and tells a team-mate.
    static void Apply(const SkillOption& option);

    static inline OrderedMap<int, Combination> combineBuffSkillDict;
    /// The combinations that a skill or an upgrade leads to.
    static inline OrderedMap<int, std::vector<int>> combineBuffSkillRefDict;
};

}  // namespace wk
