/*
 * Turns a (kind, id) option into what a card shows and tells whether the hero already has it. Both
 * paths branch on the option's kind, since skills and upgrades sit in separate tables; a kind that
 * is neither gives an empty face and counts as not owned.
 */
#include "battle/view/widgets/skill_card.h"

#include "battle/skills/battle_skill_cfg.h"
#include "battle/view/current_battle.h"

namespace wk {

SkillFace SkillFace::Of(const SkillOption& option) {
    if (option.optionType == SkillOptionType::Skill) {
        const SkillBaseCfg& row = BattleSkillCfg::SkillBaseCfgs.At(option.Id);
        return {row.NameKey, row.BattleDesc, IconAddress(row.Icon), static_cast<SkillID>(row.ID)};
    }
    if (option.optionType == SkillOptionType::BuffSkill) {
        const BattleSkillBuffCfg& row = BattleSkillCfg::BattleSkillBuffCfgs.At(option.Id);
        // The face carries the skill that the upgrade belongs to, not the upgrade's own id.
        return {row.BuffSkillName, row.Desc, IconAddress(row.Icon), static_cast<SkillID>(row.OwnSkillID)};
    }
    return {};
}

bool IsOwned(const SkillOption& option) {
    const SkillComp& skills = CurrentBattle::Skills();
    if (option.optionType == SkillOptionType::Skill) return skills.IsHaveSkill(static_cast<SkillID>(option.Id));
    // Upgrades are counted rather than flagged, so one taken once or three times is owned alike.
    return option.optionType == SkillOptionType::BuffSkill && skills.GetBuffSkillNum(option.Id) > 0;
}

void SkillCard::ShowFace(const SkillFace& face) const {
    // Loaded through the view's resources (its LoadUISpriteAsync), which drop the sprite if the view goes first.
    SetSprite("ImgSkill", face.icon);
    SetText("TextName", face.name);
    SetText("TextDesc", face.desc);
}

}  // namespace wk
