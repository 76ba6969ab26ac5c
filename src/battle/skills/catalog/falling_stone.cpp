// Meteors that fall straight onto the field, and the combat skill whose missiles come down the same way.

#include "battle/skills/catalog/bombardment.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

using Item = SkillItemID;
using Attr = SkillAttrDeltaId;

const SkillData::Items kStones = {Item::FallingStone, Item::FallingStoneBurn};

constexpr float kDropHeight = 18;
constexpr float kMissileLinger = 0.7f;

/// The look of a fall: the stone comes down, and gives way to the impact.
class FallingStoneBullet final : public Component {
public:
    void OnInit(Vec3 pos, float speed) {
        initPos.x = pos.x;
        initPos.z = 0;
        moveSpeed = speed;
        targetPos = pos;
        moveTime = 0;
        moveTotalTime = glm::distance(initPos, pos) / speed;
        isPlay = true;
        Show(0);
    }

    void Update() override {
        if (!isPlay) return;
        moveTime += TimeUtils::deltaTime;
        const float t = moveTime / moveTotalTime;
        isPlay = t <= 1;
        Show(t);
    }

    void OnDisable() override {
        // A visual torn down with its scene may lose its parts before it is disabled.
        for (const Ref<Node>& part : {stoneObj, explodeObj}) {
            if (part) part->SetActive(false);
        }
    }

    Ref<Node> stoneObj;
    Ref<Node> explodeObj;
    /// Its height is where every fall starts; the landing is timed from the same height.
    Vec3 initPos{0, kDropHeight, 0};
    float moveSpeed = 0;
    Vec3 targetPos{0};
    float moveTotalTime = 0;
    float moveTime = 0;
    bool isPlay = true;

private:
    void Show(float t) const {
        stoneObj->SetPosition(Lerp(initPos, targetPos, Clamp01(t)));
        stoneObj->SetActive(isPlay);
        explodeObj->SetActive(!isPlay);
    }
};

WK_TEMPLATE_COMPONENT(FallingStoneBullet, [](FallingStoneBullet& look, const Attributes& in) {
    in.Read("stoneObj", look.stoneObj);
    in.Read("explodeObj", look.explodeObj);
});

/// A stone or a missile, which hits hardest at its centre, or the ashes that it leaves.
class FallingStoneHandler final : public AOESkillItemHandlerBase {
public:
    void OnSetInitData() override {
        if (IsAshes()) return QueueTriggers();
        TriggerAfter((kDropHeight - curSkillItem->targetPos.y) / curSkillItemData.moveSpeed());
    }

    void OnInitComplete() override {
        ReportCast();
        const Ref<Node>& visual = curSkillItem->showObj;
        if (const auto look = visual ? visual->GetComponent<FallingStoneBullet>() : nullptr)
            look->OnInit(Pos(), curSkillItemData.moveSpeed());
    }

    void OnBeforeHit(Monster& mons, MonsHitData& hit) override {
        AOESkillItemHandlerBase::OnBeforeHit(mons, hit);
        // Three parameters tell the centre: diameter, growth and bonus. The missile's follow those of its salvo.
        const int centre = Is(Item::STGMissile) ? 2 : 0;
        const auto& params = curSkillItemData.paramFloat;
        if (IsAshes() || !params || params->Count() <= centre + 2) return;  // a drop without a centre
        const float bonus = curSkillItemData.Param(centre + 2);
        if (bonus != 0 && IsInCore(mons, Pos(), curSkillItemData, centre)) hit.skillBattleDelta += bonus;
    }

    void OnComplete() override {
        if (Is(Item::FallingStoneBurn)) SpawnFallingStoneAshes();
        if (Is(Item::STGMissile)) SpawnMissileAshes();
        if (Is(Item::STGMissile, Item::STGMissileAshes)) curSkillItem->overTimeDelta = kMissileLinger;
    }

private:
    bool IsAshes() const { return Is(Item::FallingStoneAshes, Item::STGMissileAshes); }

    /// The caster's SpawnFallingStoneAshes, here since the sky missiles share this handler and leave ashes of their
    /// own through a caster of another class; the place is where the item landed.
    void SpawnFallingStoneAshes() const { LeaveAshes(skillData->GetSkillItemData(Item::FallingStoneAshes)); }
    /// The missile caster's SpawnMissileAshes, here as the shared salvo caster has no steps of this skill; the place is
    /// where the missile landed.
    void SpawnMissileAshes() const {
        // Made unlocked when missing; a record the skill has keeps its lock.
        if (!skillData->HaveSkillItemData(Item::STGMissileAshes))
            skillData->AddSkillItemData(Item::STGMissileAshes, true);
        LeaveAshes(skillData->GetSkillItemData(Item::STGMissileAshes));
    }

    void LeaveAshes(const NewSkillItemData& ashes) const {
        Caster().After(ashes.Param(0), [&caster = Caster(), ashes, pos = Pos()] { caster.SpawnArea(pos, ashes); });
    }
};

/// One cast, and the shower that goes on through its cooldown. A caster that a condition has made casts too. It has no
/// OnDestroy: the shower's fields go with it, since a caster is never reused.
class FallingStoneCaster final : public BombardCaster {
public:
    /// The monster that the cast found is not taken, nor the flag: each stone finds its own.
    void OnInit(Monster*, bool) override {
        Volley([this](int) { SpawnFallingStone(skillData->FindTarget()); });
        if (!skillData->HaveSkillItemData(Item::FallingStoneShower)) return;
        const float gap = Record(Item::FallingStoneShower).dmgeInterval;
        const float span = skillData->castSkillInterval.Value() - gap;
        _fallingDownShowerEndTime = TimeUtils::gameTime + span;
        // A cooldown of 0 would make the count -1 and take a stone off the total that the volley counted.
        _curRemainCastShowerNum = std::max(Truncate(span / gap), 0);
        AddSkillItemTotalNum(_curRemainCastShowerNum);
    }

    void OnUpdate() override {
        SkillCasterBase::OnUpdate();
        const float now = TimeUtils::gameTime;
        if (now > _fallingDownShowerEndTime) WriteOff(std::exchange(_curRemainCastShowerNum, 0));
        if (isDestroy || _curRemainCastShowerNum == 0 || now < _nextCastShowerTime) return;
        --_curRemainCastShowerNum;
        WriteOff();
        if (const MonsterPtr target = skillData->FindTarget()) {
            _nextCastShowerTime = now + Record(Item::FallingStoneShower).dmgeInterval;
            SpawnArea(target->planePos, Record(Item::FallingStoneShower));
        }
    }

    /// The drops that a condition asks for, each on the top threat of its moment. The request comes whole, for its item
    /// id and values; the monster that the hook found is not passed, as each drop finds its own.
    void ConditionSpawnFallingStone(const ConditionCast& cast) {
        ConditionDrop(cast, [this] { return skillData->FindTarget(); });
    }

    /// A stone of the cast on the monster; a burning one once the skill has it. Nothing without a monster.
    void SpawnFallingStone(const MonsterPtr& target) {
        if (!target) return;
        const bool burns = skillData->IsUnlockSkillItemData(Item::FallingStoneBurn);
        NewSkillItemData stone = Record(burns ? Item::FallingStoneBurn : Item::FallingStone);
        stone.isAutoCast = true;
        SpawnArea(target->planePos, stone);
    }

private:
    float _fallingDownShowerEndTime = 0;
    float _nextCastShowerTime = 0;
    int _curRemainCastShowerNum = 0;
};

class SkillFallingStone final : public SkillBase {
public:
    WK_SKILL_HANDLER(AOE, FallingStoneHandler)

    bool OnCastSkillItem(const ConditionCast& cast) override {
        if (!skillData->FindTarget()) return false;
        const bool burns = cast.Is(Condition::kOnCast, Item::FallingStoneBurn);
        if (burns) AddBurningStone(false);
        if (burns || cast.Is(Condition::kOnHit, Item::FallingStone)) {
            // Null only for a live caster of another class, which this skill never makes.
            if (auto* caster = GetCaster<FallingStoneCaster>()) caster->ConditionSpawnFallingStone(cast);
        }
        return true;
    }

    enum BuffSkillID {
        None = 0,
        AttackDelta = 11001,
        MoveSpeedDelta,
        CenterDmgeDelta,
        Multishot1,
        Multishot2,
        DmgeRangeDelta,
        Thump,
        BurnFallingStone,
        AshesDmgeDelta,
        AshesDurationDelta,
        FallingStoneShower,
    };

    bool OnCastSkill() override { return CastAt<FallingStoneCaster>(skillData->FindTarget()); }

    /// A change of 0 is applied as any other: it adds nothing, so nothing need skip it.
    void OnAddBuffSkill(const BuffSkillBase& upgrade) override {
        SkillData& stone = *skillData;
        const auto& p = upgrade.skillCfgParam;
        switch (upgrade.buffSkillID) {
            case AttackDelta: return stone.AddDmgePercent(kStones, p[0]);
            case MoveSpeedDelta:
                stone.AddAttr(Attr::MoveSpeedDelta, kStones, p[1] / 100);
                return stone.AddDmgePercent(kStones, p[0]);
            case CenterDmgeDelta: return stone.AddAttr(Attr::ParamFloat2Delta, kStones, p[0] / 100);
            case Multishot1:
            case Multishot2: return stone.AddMultishot(Truncate(p[0]), p[1]);
            case DmgeRangeDelta:
                stone.AddAttr(Attr::DmgeRangeDeltaPercent,
                              {Item::FallingStone, Item::FallingStoneBurn, Item::FallingStoneAshes}, p[0] / 100);
                return stone.AddAttr(Attr::ParamFloat1Delta, kStones, p[0] / 100);
            case Thump: stone.AddAttr(Attr::StunDelta, kStones, p[1]); return stone.AddDmgePercent(kStones, p[0]);
            case BurnFallingStone: return AddBurningStone(true);
            case AshesDmgeDelta:
                return stone.ModifyItem(Item::FallingStoneAshes, [&](auto& ashes) { ashes.dmgeDelta += p[0] / 100; });
            case AshesDurationDelta:
                return stone.ModifyItem(Item::FallingStoneAshes, [&](auto& ashes) {
                    // Ashes that burn in no time gain no extra ticks from a longer burn.
                    if (ashes.dmgeInterval > 0) ashes.dmgeCountDelta += Truncate(p[0] / ashes.dmgeInterval);
                });
            case FallingStoneShower: stone.AddSkillItemData(Item::FallingStoneShower, true); return;
            default: return;
        }
    }

private:
    void AddBurningStone(bool unlock) {
        skillData->AddSkillItemData(Item::FallingStoneBurn, unlock);
        skillData->AddSkillItemData(Item::FallingStoneAshes, unlock);
    }
};

/// The missiles from the sky land as the stones do; the skill's HandleAddSkillItemData is the shared salvo's, and its
/// nested data SkillData::STGMissileData is the plain SkillData::BaseData, which carries only the conditions.
using STGMissileCaster = SalvoCasterOf<Item::STGMissile>;
using STGMissileHandler = FallingStoneHandler;
using SkillSTGMissile = SalvoSkill<STGMissileCaster, STGMissileHandler, GrantedItems::AddedWhenMissing>;

WK_SKILL(SkillID::FallingStone, SkillFallingStone);
WK_SKILL(SkillID::STGMissile, SkillSTGMissile);

}  // namespace
}  // namespace wk
