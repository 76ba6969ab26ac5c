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

    Child<> _btnContinue{this, "ContentGroup/BtnContinue"};
    Child<> _btnQuit{this, "ContentGroup/BtnQuit"};
    Child<> _titleObj{this, "ContentGroup/Title"};
    Child<> _textDescTitle{this, "ContentGroup/TextDescTitle"};
    /// The damage dealt to the boss.
    Child<> _textDesc{this, "ContentGroup/BossDamage/TextDesc"};
    Child<SkillDamageList> damage_{this, "ContentGroup/SkillDmgeGroup"};
};

}  // namespace wk
