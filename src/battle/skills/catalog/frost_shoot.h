#pragma once

#include "battle/skills/skill_base.h"
#include "engine/base/math.h"

namespace wk {

/// Salvos of piercing icicles, which learn to freeze and to split. The records say all that the bullets do, so there
/// is no nested SkillData::FrostShoot with a copy of it (`isCanFreeze`, `freezeDuration`, `isCanFrostbite`,
/// `isSubCanFrostbite`, `frostbiteParams`, `isClusterFrost`, `clusterSubNum`, `clusterAssetPath`, `splitBulletNum`,
/// `splitBulletMoveType`, `splitBulletAssetPath`, `splitBulletDmgeRatio`, `splitBulletDmgeDelta`), which nothing would
/// read: the skill has the plain SkillData::BaseData.
class SkillFrostShoot final : public SkillBase {
public:
    /// So many split bullets out of one point, aimed at the monsters around it.
    void FireSubBullet(int splitBulletNum, Vec3 initPos);

    void HandleAddSkillItemData(SkillItemID id, const ConditionRow& vals) override;
    bool OnCastSkillItem(const ConditionCast& cast) override;
    /// The barrage: a ragged row of main bullets across the field.
    void CastSkillItem(SkillItemID id, const ConditionRow& values);
    std::unique_ptr<AOESkillItemHandlerBase> NewAOEHandler() const override;
    std::unique_ptr<BallisticSkillItemHandlerBase> NewBallisticHandler() const override;
    bool OnCastSkill() override;
    void OnAddBuffSkill(const BuffSkillBase& upgrade) override;

private:
    void AddClusterFrost();
};

}  // namespace wk
