#pragma once

#include "battle/skills/skill_base.h"
#include "battle/skills/skill_triggers.h"
#include "engine/base/math.h"

namespace wk {

/// The napalm's own numbers beside its condition triggers.
class SkillData::Napalm final : public SkillData::BaseData {
public:
    void OnDestroy() override {
        isExplodeWithBurn = false;
        BaseData::OnDestroy();
    }

    /// Monsters that die burning explode, whoever set them alight.
    bool isExplodeWithBurn = false;
};

/// Fire bombs that explode on what they hit, and learn to set it alight.
class SkillNapalm final : public SkillBase {
public:
    SkillData::Napalm& NapalmData() const { return static_cast<SkillData::Napalm&>(*skillData->baseData); }

    bool OnCastSkillItem(const ConditionCast& cast) override;
    /// The barrage: a row of bombs from the left edge of the field.
    void CastBallisticSkillItem(SkillItemID id);
    /// A monster that died burning explodes here, with the record of this skill's corpse explosion.
    void CastAOESkillItem(Vec3 position, const NewSkillItemData& record);
    std::unique_ptr<AOESkillItemHandlerBase> NewAOEHandler() const override;
    std::unique_ptr<BallisticSkillItemHandlerBase> NewBallisticHandler() const override;
    bool OnCastSkill() override;
    void OnAddBuffSkill(const BuffSkillBase& upgrade) override;
};

}  // namespace wk
