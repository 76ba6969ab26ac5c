#pragma once

#include "battle/view/widgets/shown.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/monster_item.h"

namespace wk {

/// Introduces a challenge floor for a few seconds. Its argument is called afterwards, and resumes the battle.
class BattleChallengeLevelInfoPanel : public UIPanel {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override { BindClick("BtnSure", &BattleChallengeLevelInfoPanel::Dismiss); }
    void OnShow() override;
    void OnUpdate() override;
    /// Writes the seconds left, and closes the panel at 0.
    void HandleCD();
    void Dismiss();

    CellList<MonsterItem> monsterItems{this, "MonsGroup"};
    CellList<> conditionItems_{this, "MonsEnhanceGroup"};
    float _cdTimer = 0;
    Child<> _textCD{this, "BtnSure/Text"};
    Shown<int> _cdTextTimer;
    Action _callBack;
};

}  // namespace wk
