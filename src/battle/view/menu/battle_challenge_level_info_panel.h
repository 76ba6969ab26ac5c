#pragma once

#include "battle/view/widgets/shown.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/monster_item.h"

namespace wk {

/// Introduces a challenge floor for a few seconds. Its argument is called afterwards, and resumes the battle.
class BattleChallengeLevelInfoPanel : public UIPanel {
public:
    /// Writes the seconds left, and closes the panel at 0.
    void HandleCD();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override { BindClick("BtnSure", &BattleChallengeLevelInfoPanel::Dismiss); }
    void OnShow() override;
    void OnUpdate() override;
    void Dismiss();
    /// One condition after another, each once its icon has come; a hide, or a later show, ends the walk.
    Task<> ShowConditions();

    CellList<MonsterItem> monsterItems{this, "MonsGroup"};
    CellList<> conditionItems{this, "MonsEnhanceGroup"};
    int showCount_ = 0;
    float _cdTimer = 0;
    Child<> _textCD{this, "BtnSure/Text"};
    Shown<int> _cdTextTimer;
    Action _callBack;
};

}  // namespace wk
