#include "battle/view/choice/battle_skill_combine_panel.h"

namespace wk {

void BattleSkillCombinePanel::OnLoadComplete() {
    BindClick("ImageBg", [this] { HideSelf(); });
}

void BattleSkillCombinePanel::OnRefresh() {
    const auto& [needs, excludes] = BattleSkillOptionsMgr::combineBuffSkillDict.at(_curBattleSkillId);
    prerequisites_.Show(needs, [](SkillCard& card, const auto& entry) {
        card.SetItemData(ToOption(entry));
        card.SetActive("LockGroup", !IsOwned(ToOption(entry)));
    });
    combination_->SetItemData({SkillOptionType::BuffSkill, _curBattleSkillId});
    SetActive("Layout/LayoutMutex", !excludes.empty());
    mutexes_.Show(excludes, [](SkillCard& card, const auto& entry) { card.SetItemData(ToOption(entry)); });
}

}  // namespace wk
