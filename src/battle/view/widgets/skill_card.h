#pragma once

#include <string>
#include <utility>

#include "battle/options/battle_skill_options_mgr.h"
#include "ui/framework/ui_element.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {

using SkillOption = BattleSkillOptionsMgr::SkillOption;
using SkillOptionType = BattleSkillOptionsMgr::SkillOptionType;

/// How a new skill or an upgrade presents itself.
struct SkillFace {
    static SkillFace Of(const SkillOption& option);
    static SkillFace OfUpgrade(int id) { return Of({SkillOptionType::BuffSkill, id}); }

    std::string name;
    std::string desc;
    std::string icon;
    /// The skill that it is, or that it improves.
    SkillID skill{};
};

/// A (kind, id) entry of the skill tree.
inline SkillOption ToOption(const std::pair<int, int>& entry) {
    return {static_cast<SkillOptionType>(entry.first), entry.second};
}
/// Whether the main player has the skill, or has taken the upgrade.
bool IsOwned(const SkillOption& option);

/// A cell with the icon, name and description of a skill or an upgrade.
class SkillCard : public ListItem {
public:
    void SetItemData(const SkillOption& option) { ShowFace(SkillFace::Of(option)); }

protected:
    void ShowFace(const SkillFace& face) const;
};

}  // namespace wk
