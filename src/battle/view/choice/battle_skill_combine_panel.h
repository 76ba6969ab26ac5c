#pragma once

#include "battle/view/widgets/skill_card.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Previews a combination: what it needs, what it gives, and what it rules out. Its argument is the upgrade's id.
class BattleSkillCombinePanel : public UIPanel {
private:
    void OnInit(const Args& args) override { _curBattleSkillId = args.Get<int>(0); }
    void OnLoadComplete() override;
    /// Its fill at each show, and also when it is opened for another combination while it shows, which would
    /// otherwise go on showing the first.
    void OnRefresh() override { ShowCombination(); }
    void OnHide() override;
    Task<> ShowCombination();
    /// False when the panel has been hidden, has gone or has begun a later show while the icon loaded.
    Task<bool> FillItem(Ref<SkillCard> item, SkillOption option, int show);

    /// The _layoutSkill block holds the _preGroupTrans and _combineGroupTrans, the _layoutMutex the _mutexGroupTrans.
    Child<> _layoutMutex{this, "Layout/LayoutMutex"};
    /// Each item is an `OptionItem` (its imgSkill, textName, textDesc and, for a prerequisite, the lockObj).
    CellList<SkillCard> _preGroupOptionItems{this, "Layout/LayoutSkill/PreGroup"};
    Child<SkillCard> _combineGroupOptionItem{this, "Layout/LayoutSkill/CombineGroup"};
    CellList<SkillCard> _mutexGroupOptionItems{this, "Layout/LayoutMutex/MutexGroup"};
    int _curBattleSkillId = 0;
    int showCount_ = 0;
};

}  // namespace wk
