#pragma once

#include "battle/view/widgets/skill_damage_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The pause menu: what each skill has dealt, what has been earned so far, and the way out.
class BattleMenuPanel : public UIPanel {
private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void Quit();

    Child<SkillDamageList> damage_{this, "ContentGroup/SkillDmgeGroup"};
};

}  // namespace wk
