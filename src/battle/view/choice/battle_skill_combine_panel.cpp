#include "battle/view/choice/battle_skill_combine_panel.h"

namespace wk {
namespace {

/// A skill (1) or an upgrade (2); a cell of any other kind keeps what it showed before.
bool IsKnownKind(const std::pair<int, int>& entry) {
    const SkillOptionType kind = ToOption(entry).optionType;
    return kind == SkillOptionType::Skill || kind == SkillOptionType::BuffSkill;
}

}  // namespace

void BattleSkillCombinePanel::OnLoadComplete() {
    BindClick("ImageBg", [this] { HideSelf(); });
}

void BattleSkillCombinePanel::OnRefresh() {
    const auto& [needs, excludes] = BattleSkillOptionsMgr::combineBuffSkillDict.at(_curBattleSkillId);
    _preGroupOptionItems.Show(needs, [](SkillCard& card, const auto& entry) {
        if (!IsKnownKind(entry)) return;
        card.SetItemData(ToOption(entry));
        card.SetActive("LockGroup", !IsOwned(ToOption(entry)));  // The prerequisite's lockObj.
    });
    _combineGroupOptionItem->SetItemData({SkillOptionType::BuffSkill, _curBattleSkillId});
    SetActive(_layoutMutex, !excludes.empty());
    _mutexGroupOptionItems.Show(excludes, [](SkillCard& card, const auto& entry) {
        if (IsKnownKind(entry)) card.SetItemData(ToOption(entry));
    });
}

}  // namespace wk
