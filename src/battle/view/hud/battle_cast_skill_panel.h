#pragma once

#include <vector>

#include "battle/battle_fwd.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The skill bar: the gun with its ammunition, each skill's cooldown, and the combat skills, which a tap casts.
class BattleCastSkillPanel : public UIPanel {
public:
    class SkillButton;
    class BraveShootItem;
    class TimedSkillItem;

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;

    void InitTeamEliteChat();
    void OnHeroAddSkill(SkillBase& skill);
    void OnHeroAddNormalSkillBraveShoot(SkillBase& skill);
    Task<> OnHeroAddNormalSkill(Ref<SkillBase> skill);
    Task<> OnHeroAddCombatSkill(Ref<SkillBase> skill);
    /// The row's next slot, counted as taken; null when none is left.
    static Ref<TimedSkillItem> TakeSlot(const std::vector<Ref<TimedSkillItem>>& slots, int& taken);
    void OnCombatSkillEnergyChange();

    /// A slot is taken at once, and refreshed once its icon has loaded.
    std::vector<Ref<TimedSkillItem>> _castSkillItems;
    int _loadedSkillNum = 0;
    int _skillNum = 0;
    Ref<BraveShootItem> _braveShootItem;
    std::vector<Ref<TimedSkillItem>> _combatSkillItems;
    int _loadedCombatSkillNum = 0;
    int _combatSkillNum = 0;
    Child<> _btnHandbook{this, "btnHandbook"};
    Child<> _btnMonthCard{this, "btnMonthCard"};
    Child<> _rectCombatSkillEnergy{this, "CombatSkillEnergy"};
    Child<> _textCombatSkillEnergy{this, "CombatSkillEnergy/TextCombatSkillEnergy"};
    /// The chat, made and shown only in a team battle.
    Child<> chatData{this, "TeamChat"};
};

}  // namespace wk
