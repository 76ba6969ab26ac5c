#pragma once

#include <vector>

#include "battle/battle_fwd.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The skill bar: the gun with its ammunition, each skill's cooldown, and the combat skills, which a tap casts.
class BattleCastSkillPanel : public UIPanel {
public:
    class SkillButton;

private:
    void OnLoadComplete() override;
    void OnUpdate() override;

    void InitTeamEliteChat();
    void OnHeroAddSkill(SkillBase& skill);
    void OnHeroAddNormalSkillBraveShoot(SkillBase& skill);
    void OnHeroAddNormalSkill(SkillBase& skill);
    void OnHeroAddCombatSkill(SkillBase& skill);
    /// Gives the skill the row's next slot, if there is one left.
    template <class Button>
    void TakeSlot(const char* row, int& taken, SkillBase& skill);
    void OnCombatSkillEnergyChange();

    std::vector<Ref<SkillButton>> buttons_;
    int _skillNum = 0;
    int _combatSkillNum = 0;
};

}  // namespace wk
