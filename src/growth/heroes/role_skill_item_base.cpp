#include "growth/heroes/role_skill_item_base.h"

#include "config/tables/hero_skill_config.h"
#include "core/log/log.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {

bool RoleSkillItemBase::SetData(int skillId) {
    const auto* skill = Configs::HeroSkillConfig().Find(skillId);
    if (!skill) {
        Log::LogError("错误的人物技能id:{0}", skillId);
        return false;
    }
    skillId_ = skillId;
    SetText("textDesc", skill->SkillDesc);
    // The resource component keeps the taskIds: the latest wins, so a late icon never covers a newer one. The icon
    // lies below the interface's texture folder, which a table may also write out in full.
    SetSprite("imgIcon", IconAddress(skill->Icon), {.hideUntilLoaded = true});
    return true;
}

}  // namespace wk
