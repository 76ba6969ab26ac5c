#include "growth/heroes/role_skill_item_base.h"

#include "config/tables/hero_skill_config.h"
#include "core/log/log.h"

namespace wk {

bool RoleSkillItemBase::SetData(int skillId) {
    const auto* skill = Configs::HeroSkillConfig().Find(skillId);
    if (!skill) {
        Log::LogError("错误的人物技能id:{0}", skillId);
        return false;
    }
    skillId_ = skillId;
    SetText("textDesc", skill->SkillDesc);
    // The framework's sprite setter lets the latest request win, so a late icon never covers a newer one.
    SetSprite("imgIcon", skill->Icon, {.hideUntilLoaded = true});
    return true;
}

}  // namespace wk
