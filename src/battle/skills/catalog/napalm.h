#pragma once

#include "battle/skills/skill_base.h"
#include "engine/base/math.h"

namespace wk {

/// Fire bombs that explode on what they hit, and learn to set it alight.
class SkillNapalm final : public SkillBase {
public:
    /// A monster has died burning here, whoever set it alight: it explodes for each hero who has learned that.
    static void CastAOESkillItem(Vec3 pos);

    bool OnCastSkillItem(const ConditionCast& cast) override;
    /// The barrage: a row of bombs from the left edge of the field.
    bool CastBallisticSkillItem(SkillItemID id);
    std::unique_ptr<AOESkillItemHandlerBase> NewAOEHandler() const override;
    std::unique_ptr<BallisticSkillItemHandlerBase> NewBallisticHandler() const override;

private:
    bool OnCastSkill() override;
    void OnAddBuffSkill(const BuffSkillBase& upgrade) override;

    bool isExplodeWithBurn = false;
};

}  // namespace wk
