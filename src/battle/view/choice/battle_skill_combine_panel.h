#pragma once

#include "battle/view/widgets/skill_card.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Previews a combination: what it needs, what it gives, and what it rules out. Its argument is the upgrade's id.
class BattleSkillCombinePanel : public UIPanel {
private:
    void OnInit(const Args& args) override { _curBattleSkillId = args.Get<int>(0); }
    void OnLoadComplete() override;
    void OnRefresh() override;

    CellList<SkillCard> prerequisites_{this, "Layout/LayoutSkill/PreGroup"};
    Child<SkillCard> combination_{this, "Layout/LayoutSkill/CombineGroup"};
    CellList<SkillCard> mutexes_{this, "Layout/LayoutMutex/MutexGroup"};
    int _curBattleSkillId = 0;
};

}  // namespace wk
