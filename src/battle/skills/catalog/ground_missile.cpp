// The combat skill that launches a salvo of missiles from the wall.

#include "battle/skills/catalog/bombardment.h"
#include "engine/tween/ease.h"

namespace wk {
namespace {

constexpr float kLeastFlightTime = 0.8f;
/// The share of the flight that is spent climbing (the rest, the `downTime`, shrinks it), and the scales at its start,
/// its top (`_maxScale`) and its end (`_minScale`). It is posed by that share, so `_height`, `_maxPosY`, `_jumpPower`,
/// `_realMaxPosY`, `_timer` and the candidates of a catapult throw (`catapultFindMonsList`) have no part in it.
constexpr float kClimb = 0.65f;
constexpr float kInitScale = 0.5f;  // `_initScale`, and the item's `_scale`
constexpr float kMaxScale = 1.3f;
constexpr float kMinScale = 0.4f;
constexpr float kLaunchDepth = -7;
constexpr float kImpactDepth = -1;
constexpr float kPitchDegrees = 120;

/// A missile: it climbs, pitches over and dives onto its target. Its flight is posed frame by frame and its node is
/// recycled with the item, so no OnDestroy stops or hides it.
class GTGMissileHandler final : public LandingHandler {
public:
    // Every item of this skill is a missile: its caster spawns nothing else, and its items set off no conditions that
    // could bring another, so there is no plain branch of timed triggers.
    void OnSetInitData() override {
        curSkillItem->scale = kInitScale;  // Its `_scale`: the missile loads at its launch size.
        Launch(std::max(FlightTime(), kLeastFlightTime));
    }

private:
    void Pose(Node& body, float progress) const override {
        const Vec2 from = curSkillItemData.castSkillPoint;
        const Vec2 to = curSkillItem->targetPos;
        body.SetPosition(Lerp(Vec3(from, kLaunchDepth), Vec3(to, kImpactDepth), ApplyEase(Ease::InOutSine, progress)));
        body.SetLocalScale(progress < kClimb ? Lerp(kInitScale, kMaxScale, progress / kClimb)
                                             : Lerp(kMaxScale, kMinScale, (progress - kClimb) / (1 - kClimb)));
        const float pitch = glm::radians(kPitchDegrees * ApplyEase(Ease::InCirc, progress));
        body.SetRotation(MyUtils::RotateToTargetRot(Vec3(to - from, 0)) * glm::angleAxis(pitch, Vec3(1, 0, 0)));
    }
};

// The caster's OnInit, and the skill's OnCastSkill and HandleAddSkillItemData, are the shared salvo's, and its nested
// data SkillData::GTGMissileData is the plain SkillData::BaseData, which carries only the conditions. It has no
// OnDestroy: its candidates and the base's `_beHitMonsSet` go with the caster, which is never reused.
using GTGMissileCaster = SalvoCasterOf<SkillItemID::GTGMissile>;
using SkillGTGMissile = SalvoSkill<GTGMissileCaster, GTGMissileHandler, GrantedItems::AddedWhenMissing>;

WK_SKILL(SkillID::GTGMissile, SkillGTGMissile);

}  // namespace
}  // namespace wk
