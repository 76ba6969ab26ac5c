// The hero's gun: volleys of bullets that learn to split, explode and take on an element.

#include "battle/actors/mons_tracking_point.h"
#include "battle/skills/catalog/brave_shoot_data.h"
#include "battle/skills/skill_kit.h"
#include "config/tables/new_weapon.h"
#include "core/sound/sound_manager.h"

namespace wk {
namespace {

using Item = SkillItemID;
using Attr = SkillAttrDeltaId;

/// Of each list the first that is unlocked is fired, or else the last: elements do not mix.
const SkillData::Items kMainBullets = {Item::BraveShootBurn, Item::BraveShootFrost, Item::BraveShootElectric,
                                       Item::BraveShootStorm, Item::BraveShoot};
const SkillData::Items kSplitBullets = {Item::BraveShootFrostSplit, Item::BraveShootElectricSplit,
                                        Item::BraveShootStormSplit, Item::BraveShootSplit};

/// The hero needs this long to raise the gun.
constexpr float kAimTime = 0.1f;
constexpr float kBlastDelay = 0.1f;
constexpr int kBlastFxMs = 200;
constexpr float kCrossSplit = 2;
/// [id, skill, attribute, minimum, maximum], with -1 for no bound.
constexpr int kAttrLimit = 10061;

Item FirstUnlocked(const SkillData& skill, SkillData::Items kinds) {
    return *std::find_if(kinds.begin(), kinds.end() - 1, [&](Item id) { return skill.IsUnlockSkillItemData(id); });
}

/// One pull of the trigger, and all that its bullets set off.
class BraveShootCaster final : public SkillCasterBase {
public:
    void OnInit(Monster* target, bool) override {
        // Mends a crash: the caster that a barrage makes has no target to aim a volley at.
        if (!target) return;
        if (auto& forced = skillData->braveShoot->nextCastSkillItemIDQueue; !forced.empty()) {
            _nextCastSkillItemID = forced.front();
            forced.pop_front();
        }
        After(kAimTime, [this, aim = target->planePos] {
            SoundManager::Instance().PlaySound(Record(FirstUnlocked(*skillData, kMainBullets)).fireAudio);
            Volley([this, aim](int) { SpawnMainBullet(skillData->salvoShotNum, aim); });
        });
    }

    /// The split bullets of a main bullet's hit, flying out around its heading `up`, and never back into the monster
    /// that they came out of.
    void SpawnSubBullet(Vec3 up, Vec3 hitPos, int sourceMonsInsID, Item kind) {
        SpawnSplit(hitPos, WithReloadBonus(kind), up, sourceMonsInsID);
    }

    /// The blast of a main bullet, or with `isSplit` of a split one, if the skill has that kind.
    void SpawnExplode(Vec2 triggerPos, bool isSplit) {
        const Item kind = isSplit ? Item::BraveShootSplitExplode : Item::BraveShootExplode;
        if (!skillData->HaveSkillItemData(kind)) return;
        After(Record(kind).Param(0),
              [this, pos = Vec3(triggerPos, 0), blast = WithReloadBonus(kind)] { SpawnArea(pos, blast); });
    }

    /// A volley of `salvoCount` bullets side by side, at the point where the target stood at the cast.
    void SpawnMainBullet(int salvoCount, Vec3 aim) {
        Item kind = FirstUnlocked(*skillData, kMainBullets);
        // A forced kind that the skill lacks is fired all the same, from a record made locked.
        if (_nextCastSkillItemID != Item::None)
            kind = skillData->AddSkillItemData(_nextCastSkillItemID, false).skillItemID;
        SpawnShots(skillData->CastPoint(), WithReloadBonus(kind),
                   SalvoOrientations(salvoCount, static_cast<float>(skillData->salvoShotAngle), aim));
    }

private:
    NewSkillItemData WithReloadBonus(Item kind) const {
        NewSkillItemData record = Record(kind);
        record.dmgeDelta += skillData->braveShoot->dmgeDelta();
        return record;
    }

    Item _nextCastSkillItemID = Item::None;
};

/// A bullet: at a hit it may explode and split.
class BraveShootHandler final : public BallisticSkillItemHandlerBase {
public:
    void OnSetInitData() override {
        curSkillItem->isCanBounce = true;
        // The cast has already made the sound of the shot.
        curSkillItem->isCanPlayFireAudio = !IsMain();
    }

    bool OnTrigger(Monster& mons, MonsHitData&) override { return !(IsSplit() && IsLocked(mons)); }

    void OnHitResult(const MonsHitResult& result, Monster& mons, Vec3 contact) override {
        ReportHit(mons);
        if (Triggers(Condition::kOnFirstHit)) ReportFirstHit();

        auto& caster = Caster<BraveShootCaster>();
        if (IsSplit()) caster.SpawnExplode(Vec2(contact), true);
        if (IsMain()) {
            const Vec3 up(curSkillItem->orientation, 0);
            caster.SpawnExplode(Vec2(contact), false);
            if (IsFirstHit() && skillData->HaveSkillItemData(Item::BraveShootSplit)) {
                caster.SpawnSubBullet(up, contact, mons.monsterInstanceId, FirstUnlocked(*skillData, kSplitBullets));
            }
            if (mons.isDeath && skillData->HaveSkillItemData(Item::BraveShootNoEnhanceSplit)) {
                caster.SpawnSubBullet(up, contact, mons.monsterInstanceId, Item::BraveShootNoEnhanceSplit);
            }
        }
        AddDebuffs(result, mons);
    }

private:
    bool IsMain() const { return std::ranges::count(kMainBullets, skillItemID) > 0 || Is(Item::BraveshootBulletChat); }
    bool IsSplit() const { return std::ranges::count(kSplitBullets, skillItemID) > 0; }
};

namespace aoe {

/// The explosion of a bullet. It sets off no conditions and leaves no debuffs.
class BraveShootHandler final : public AOESkillItemHandlerBase {
public:
    void OnSetInitData() override { TriggerAfter(kBlastDelay); }
    /// Each hit counts as one more trigger of the blast.
    void OnHitResult(const MonsHitResult&, Monster&) override { ++curSkillItem->curTriggerNum; }
    void OnComplete() override {
        skillData->PlayFx(curSkillItemData.hitFx, {.position = Pos(), .lifeTime = kBlastFxMs});
    }
    bool IsNeedPlayEffectInComplete() const override { return true; }
};

}  // namespace aoe

class SkillBraveShoot final : public SkillBase {
public:
    WK_SKILL_HANDLER(Ballistic, BraveShootHandler)
    WK_SKILL_HANDLER(AOE, aoe::BraveShootHandler)

    void OnInit(SkillID id, Player& player) override {
        SkillBase::OnInit(id, player);
        const Configs::NewWeaponItem& gun = *skillData->braveShoot->weaponItemCfg;
        NewSkillItemData& bullet = skillData->AddSkillItemData(Item::BraveShoot, true);
        bullet.fireFx = gun.FireFx;
        bullet.fireAudio = gun.ShotSound;
    }

    void HandleAddSkillItemData(Item id, const ConditionRow&) override {
        if (id == Item::BraveShootNoEnhanceSplit) skillData->AddSkillItemData(id, true);
    }

    bool OnCastSkillItem(const ConditionCast& cast) override {
        CastSkillItem(cast.skillItemID, cast.values);
        return true;
    }

    /// The barrage: a row of plain bullets across the field, which cost no ammunition. `values` goes on with [6] count.
    void CastSkillItem(Item id, const ConditionRow& values) {
        if (id != Item::BraveshootBulletChat) return;
        NewSkillItemData bullet = skillData->GetSkillItemData(Item::BraveShoot);
        bullet.skillItemID = Item::BraveshootBulletChat;
        bullet.pierceCount = DeltaValInt(1);
        bullet.catapultCount = {};
        bullet.isCanTriggerCondition = false;
        // GetCaster makes one when none is live; the test only guards against a caster of another kind.
        if (auto* caster = GetCaster<BraveShootCaster>()) caster->SpawnBarrage(Truncate(values[6]), bullet);
        ShowCast(nullptr);
    }

    /// Conditions may hold the interval between a least and a most, whatever upgrades have made of it.
    float CheckCDIsInLimiteVal(float interval) const {
        for (const ConditionRow& row : skillData->Conditions(kAttrLimit)) {
            const auto attr = static_cast<Attr>(Truncate(row[2]));
            if (SkillAt(row, 1) != skillID || (attr != Attr::SkillCDDelta && attr != Attr::SkillCDDeltaPercent))
                continue;
            interval = row[4] == -1 ? std::max(interval, row[3]) : Clamp(interval, row[3], row[4]);
        }
        return interval;
    }

    bool OnCastSkill() override {
        if (skillData->braveShoot->isReloading) return false;
        const MonsterPtr marked = MarkedMonster();
        if (!CastAt<BraveShootCaster>(marked ? marked : skillData->FindTarget())) return false;
        skillData->braveShoot->CostAmmo();
        return true;
    }

    /// The monster that the player has tapped, while it is in range.
    MonsterPtr MarkedMonster() const {
        const auto& marker = MonsTrackingPoint::instance;
        const MonsterPtr mons = marker ? MonsterMgr::GetMonster(marker->curTrackingMonsIntanceId) : nullptr;
        if (!mons || mons->IsGone()) return nullptr;
        const float distance = glm::distance(owner->planePos, mons->GetPlaneBottomPos());
        return distance <= skillData->attackRange.Value() ? mons : nullptr;
    }

    void OnAddBuffSkill(const BuffSkillBase& upgrade) override {
        SkillData& gun = *skillData;
        const auto& p = upgrade.skillCfgParam;
        // The main bullets' damage: a step of 0 is no upgrade.
        const auto mainDamage = [&gun](float percent) {
            if (percent != 0) gun.AddDmgePercent(kMainBullets, percent);
        };
        static const std::map<int, Item> kUnlocks = {
            {10004, Item::BraveShootSplit},         {10007, Item::BraveShootExplode},
            {10010, Item::BraveShootSplitExplode},  {10013, Item::BraveShootBurn},
            {10025, Item::BraveShootBurn},          {10016, Item::BraveShootFrost},
            {10022, Item::BraveShootFrost},         {10017, Item::BraveShootElectric},
            {10023, Item::BraveShootElectric},      {10018, Item::BraveShootStorm},
            {10024, Item::BraveShootStorm},         {10019, Item::BraveShootFrostSplit},
            {10020, Item::BraveShootElectricSplit}, {10021, Item::BraveShootStormSplit}};
        if (const Item* item = FindValue(kUnlocks, upgrade.buffSkillID)) gun.AddSkillItemData(*item, true);

        switch (upgrade.buffSkillID) {
            case 10001:  // Damage
            case 10808: return mainDamage(p[0]);
            case 10002:  // More bullets side by side
            case 10015:
                gun.salvoShotAngle = Truncate(p[2]);
                gun.HandleDynamicAddAttr(Attr::SalveCountDelta, Item::None, Truncate(p[0]));
                return mainDamage(p[1]);
            case 10003:  // More bullets in a row
            case 10014: gun.AddMultishot(RoundToInt(p[0]), p[2]); return mainDamage(p[1]);
            case 10004:  // Splitting
                return gun.AddAttr(Attr::MoveType, kSplitBullets, BattleHelper::kAimedSplit);
            case 10005:  // Damage of all bullets
            case 10011: gun.AddDmgePercent(kSplitBullets, p[0]); return mainDamage(p[0]);
            case 10006:  // Splitting crosswise
                gun.AddAttr(Attr::MoveType, kSplitBullets, kCrossSplit);
                return gun.AddAttr(Attr::ItemSalveCount, kSplitBullets, Truncate(p[0]));
            case 10008:  // Wider explosions
                return gun.HandleDynamicAddAttr(Attr::DmgeRangeDeltaPercent, Item::BraveShootExplode, p[0] / 100);
            case 10009:  // Stronger explosions
                return gun.AddDmgePercent({Item::BraveShootExplode}, p[0]);
            case 10012:  // Rate of fire
                return gun.HandleDynamicAddAttr(Attr::SkillCDDeltaPercent, Item::None, p[0] / 100);
            default: return;
        }
    }

private:
    /// The base cast (CastSkill) with the interval clamped.
    float CastInterval() const override { return CheckCDIsInLimiteVal(SkillBase::CastInterval()); }
};

WK_SKILL(SkillID::BraveShoot, SkillBraveShoot);

}  // namespace
}  // namespace wk
