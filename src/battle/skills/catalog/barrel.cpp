// Barrels that roll up the field from the wall, and the tanks that they become.

#include "battle/actors/map_obj.h"
#include "battle/battle_round.h"
#include "battle/level/level_mgr.h"
#include "battle/skills/skill_kit.h"
#include "core/timer_mgr.h"
#include "engine/base/random.h"

namespace wk {
namespace {

using Item = SkillItemID;
using Attr = SkillAttrDeltaId;

/// Of these, the first that the skill has is rolled.
const SkillData::Items kKinds = {Item::BurnBarrelTank, Item::BarrelTank, Item::BurnBarrel, Item::Barrel};
/// What upgrades reach: those of numbers, and those of debuffs and speed.
const SkillData::Items kAllFive = {Item::Barrel, Item::BurnBarrel, Item::BarrelTank, Item::BurnBarrelTank,
                                   Item::BarrelTankCannon};
const SkillData::Items kBodies = {Item::Barrel, Item::BurnBarrel, Item::BarrelTank};

enum RollerParam { kFrozenBonus, kSpeedAfterHit, kSlowTime };

/// [id, skill, item or 0, percent of the items that cannot be intercepted]
constexpr int kUnstoppable = 10056;
/// [id, skill, barrels, share of the wall's HP that earns them]
constexpr int kOnWallDamage = 20010;
/// The upgrade whose interval also paces the barrels of that condition.
constexpr int kMultishotUpgrade = 10607;

/// Barrels start this far behind the line where monsters strike, and open fire this far beyond it.
constexpr float kRunUp = 1;
constexpr float kFiringLine = 0.1f;
constexpr float kDefaultCannonInterval = 2.5f;
constexpr float kRowDelay = 1;
constexpr int kShellFxMs = 1000;

bool IsTank(Item id) { return id == Item::BarrelTank || id == Item::BurnBarrelTank; }
float WidthOf(const NewSkillItemData& body) { return body.cfgItem->ColOffsetSize[1][0] * body.dmgeRange.Value(); }

const MapObj& MapOf(const std::string& uid) {
    const MapObj* map = BattleRound::GetMapObj(uid);
    if (!map) throw Error("a barrel without a map");
    return *map;
}

/// A shell never flies beyond the field. Given the shell's record, since the caster times a salvo by it too.
float GetBarrelTankCannonFlyTime(const NewSkillItemData& shell) {
    const float room = MapOf(shell.skillData->Uid()).maxMapY - shell.castSkillPoint.y;
    return std::min(shell.cfgItem->CenterRange, room) / shell.moveSpeed();
}

/// What is higher up the field is drawn behind, as deep as the height `depthY` puts it.
void PlaceInDepth(Node& body, Vec2 pos, float depthY) { body.SetPosition(Vec3(pos, Monster::DepthAt(depthY))); }

/// Barrels, and all that they set off.
class BarrelCaster final : public SkillCasterBase {
public:
    void OnInit(Monster*, bool isAutoCastSkill) override {
        if (isAutoCastSkill) SpawnBarrels(skillData->multishotNum, skillData->multishotInterval, true);
    }

    /// Also the extra volley of the second `OnInit` (…, isExtraBarrel, isCastByOther): the skill starts an idle caster
    /// and calls this with the volley's numbers, as the one `OnInit` slot serves every caster.
    void SpawnBarrels(int count, float interval, bool isAutoCast) {
        Volley(count, interval, [this, isAutoCast](int rank) {
            if (const MonsterPtr target = skillData->FindTarget(rank, rank > 1)) SpawnBarrel(*target, isAutoCast);
        });
    }

    /// The barrel of the skill's best kind, rolling up the lane of the target.
    void SpawnBarrel(const Monster& target, bool isAutoCast) {
        NewSkillItemData barrel = Record(skillData->FirstHeld(kKinds));
        barrel.isAutoCast = isAutoCast;
        Start(LaneOf(target, barrel), barrel);
    }

    void SpawnMechDollBarrel(const Monster& target) {
        // Added unlocked when missing; a record the skill has keeps its lock.
        if (!skillData->HaveSkillItemData(Item::BarrelMechDoll))
            skillData->AddSkillItemData(Item::BarrelMechDoll, true);
        NewSkillItemData doll = Record(Item::BarrelMechDoll);
        doll.isAutoCast = false;
        doll.isCanTriggerCondition = false;
        Start(LaneOf(target, doll), doll);
    }

    /// Plain barrels side by side, from the left edge to the right one or just beyond. Given the one value that it
    /// reads of the condition's values, the damage rate.
    void SpawnBarrelBulletChat(float dmgeRate) {
        NewSkillItemData barrel = Record(Item::Barrel);
        barrel.MultiplyDmge(dmgeRate);
        const float step = WidthOf(barrel);
        // Mends a hang: a barrel of no width would never reach the right edge.
        if (step <= 0) return;
        const float y = MapOf(skillData->Uid()).hitPosY - kRunUp;
        for (int i = 0; i <= CeilToInt(LevelMgr::mapWidth / step); ++i) {
            Start({LevelMgr::minMapX + step * static_cast<float>(i), y, 0}, barrel);
        }
    }

    /// At the roller's point of contact, which lies on the ground.
    void SpawnBarrelExplode(Vec3 pos) { Start(pos, Record(Item::BarrelExplode)); }

    /// The shells of a salvo leave evenly over the flight of one. The count is the shell record's `salvoShotCount`,
    /// read here rather than passed by each gun.
    void SpawnBarrelTankCannon(Vec3 pos) {
        NewSkillItemData shell = Record(Item::BarrelTankCannon);
        shell.castSkillPoint = pos;
        shell.moveOrientation = kUp;
        const float gap = GetBarrelTankCannonFlyTime(shell) / static_cast<float>(shell.salvoShotCount);
        Volley(shell.salvoShotCount, gap, [this, shell](int) { SpawnArea(shell.castSkillPoint, shell); });
    }

    /// The percentage of the hits of an item that no intercept stops.
    int GetImmuseRate(Item id) const {
        const ConditionRow* row = skillData->GetConditionVal(kUnstoppable, skillData->skillID, id);
        return row ? Truncate((*row)[3]) : 0;
    }

private:
    /// At the wall below the monster, and wholly on the screen.
    static Vec3 LaneOf(const Monster& target, const NewSkillItemData& body) {
        // A body wider than the field rolls down its middle.
        const float reach = std::max((BattleRound::battleRoundWidth - WidthOf(body)) / 2, 0.f);
        return {Clamp(target.pos.x, -reach, reach), MapOf(target.ownPlayerUid).hitPosY - kRunUp, 0};
    }

    void Start(Vec3 pos, NewSkillItemData record) {
        record.moveOrientation = kUp;
        if (skillData->HaveCondition(kUnstoppable)) {
            record.isCanBeImmused = GetImmuseRate(record.skillItemID) >= Random::Global().Range(1, 100);
        }
        if (IsTank(record.skillItemID) || record.skillItemID == Item::BarrelExplode) {
            SpawnArea(pos, record);
        } else {
            SpawnBallistic(pos, record);
        }
    }
};

/// The gun that every barrel and tank carries once the skill has shells. The time of its next salvo stands for the
/// `_lastFireTime`, and the shell row's interval, read at each salvo, for the `_barrelTankCannonFireInterval`.
class Cannon {
public:
    void SpawnCannon(BarrelCaster& caster, Vec3 pos) {
        const SkillData& skill = *caster.skillData;
        if (TimeUtils::gameTime < nextFireTime_ || !skill.HaveSkillItemData(Item::BarrelTankCannon)) return;
        if (pos.y < MapOf(skill.Uid()).hitPosY + kFiringLine) return;
        const SkillItemCfg& shell = *skill.GetSkillItemData(Item::BarrelTankCannon).cfgItem;
        nextFireTime_ = TimeUtils::gameTime + shell.ParamFloat.ValueOr(0, kDefaultCannonInterval);
        caster.SpawnBarrelTankCannon(pos);
    }

private:
    /// Each item has its own: one carried over from an earlier item would hold back this one's first salvo.
    float nextFireTime_ = 0;
};

/// A barrel or the mech doll: each hit slows it for a moment. Its hits set off no conditions.
class BarrelHandler final : public BallisticSkillItemHandlerBase {
public:
    void OnInitComplete() override { ReportCast(); }

    void OnUpdate() override {
        PlaceInDepth(*curSkillItem->logicObj, Pos(), Pos().y);
        // The record's speed is the one it started at, its `_orignalMoveSpeed`.
        if (_slowEndTime < TimeUtils::gameTime) curSkillItem->moveSpeed = curSkillItemData.moveSpeed();
        cannon_.SpawnCannon(Caster<BarrelCaster>(), Pos());
    }

    bool OnTrigger(Monster& mons, MonsHitData& hit) override {
        if (mons.buffComp.IsHaveBuff(BuffID::Freeze)) hit.skillBattleDelta += curSkillItemData.Param(kFrozenBonus);
        return true;
    }

    void OnHitResult(const MonsHitResult& result, Monster& mons, Vec3 contact) override {
        if (IsFirstHit() && !Is(Item::BarrelMechDoll) && skillData->HaveSkillItemData(Item::BarrelExplode)) {
            Caster<BarrelCaster>().SpawnBarrelExplode(contact);
        }
        _slowEndTime = TimeUtils::gameTime + curSkillItemData.Param(kSlowTime);
        curSkillItem->moveSpeed = curSkillItemData.moveSpeed() * curSkillItemData.Param(kSpeedAfterHit);
        AddDebuffs(result, mons);
    }

private:
    Cannon cannon_;
    /// Each item has its own handler, so a slow-down never passes on to the next barrel taken from the pool.
    float _slowEndTime = 0;
};

namespace aoe {

/// A tank that grinds up the field, or a shell. A barrel's explosion is only for show, and never triggers.
class BarrelHandler final : public AOESkillItemHandlerBase {
public:
    void OnSetInitData() override {
        if (!IsTank(skillItemID)) return;
        const int count = GetBarrelTankDmgeCount();
        for (int i = 1; i <= count; ++i) TriggerAfter(curSkillItemData.dmgeInterval * static_cast<float>(i));
    }

    /// A shell's flight is timed from when it stands in place with its visual, as its move starts only then.
    void OnInitComplete() override {
        AOESkillItemHandlerBase::OnInitComplete();
        if (Is(Item::BarrelTankCannon)) TriggerAfter(GetBarrelTankCannonFlyTime(curSkillItemData));
    }

    void OnUpdate() override {
        if (IsTank(skillItemID)) cannon_.SpawnCannon(Caster<BarrelCaster>(), Pos());
        Move();
    }

    void OnTrigger(MonsterList& targets) override {
        const float size = curSkillItemData.dmgeRange.Value();
        // The box turns with the tank, and nothing turns a tank: it drives straight up the field.
        if (IsTank(skillItemID))
            return BattleHelper::FindMonsWithBox(Pos(), {size * 2, size}, 0, skillData->Uid(), targets);
        BattleHelper::FindMonsWithCircle(Pos(), size, skillData->Uid(), targets);
    }

    void OnComplete() override {
        if (!Is(Item::BarrelTankCannon)) return;
        curSkillItem->isOver = true;
        // In the arena the burst too goes on its player's sorting layer, as every skill effect does.
        skillData->PlayFx(curSkillItemData.cfgItem->ParamString,
                          {.position = Pos(), .scale = curSkillItemData.dmgeRange.Value(), .lifeTime = kShellFxMs});
    }

    /// Along the record's heading, up the field when it has none. The depth is that of where it stood before this
    /// frame's move.
    void Move() {
        Vec3& heading = curSkillItemData.moveOrientation;
        if (heading == Vec3(0)) heading = kUp;
        const Vec2 from = Pos();
        PlaceInDepth(*curSkillItem->logicObj,
                     from + Vec2(heading) * curSkillItemData.moveSpeed() * TimeUtils::deltaTime, from.y);
    }

    /// One hit an interval, all the way to the far end; of the handler's own record.
    int GetBarrelTankDmgeCount() const {
        if (curSkillItemData.dmgeInterval <= 0 || curSkillItemData.moveSpeed() <= 0) return 0;
        const MapObj& map = MapOf(skillData->Uid());
        return FloorToInt((map.maxMapY - map.hitPosY) / curSkillItemData.moveSpeed() / curSkillItemData.dmgeInterval);
    }

private:
    Cannon cannon_;
};

}  // namespace aoe

class SkillBarrel final : public SkillBase {
public:
    WK_SKILL_HANDLER(Ballistic, BarrelHandler)
    WK_SKILL_HANDLER(AOE, aoe::BarrelHandler)

    // The two listeners hold the skill weakly and end with it, so no OnDestroy removes them.
    void OnInit(SkillID id, Player& player) override {
        SkillBase::OnInit(id, player);
        MonsterMgr::onMonsMoveAct.Add({this, &SkillBarrel::OnMonsMove});
        if (skillData->HaveCondition(kOnWallDamage))
            BattleWallDataMgr::onWallBeHit.Add({this, &SkillBarrel::OnWallBeHit});
    }

    void HandleAddSkillItemData(Item id, const ConditionRow&) override {
        if (id == Item::BarrelExplode) skillData->Unlock(id);
    }

    bool OnCastSkillItem(const ConditionCast& cast) override {
        if (cast.conditionId == Condition::kOnCast) return CastBallisticSkillItem(cast.skillItemID, cast.values);
        if (CheckConditionTriggerNeedLimit(cast.skillItemID)) return false;
        if (!cast.Is(Condition::kOnFirstHit, Item::BarrelMechDoll)) return true;
        const MonsterPtr target = skillData->FindTarget(SkillData::kThreatWindow, true);
        if (!target) return false;
        // GetCaster makes one when none is live; the test only guards against a caster of another kind.
        if (auto* caster = GetCaster<BarrelCaster>()) caster->SpawnMechDollBarrel(*target);
        return true;
    }

    /// The row of barrels, a moment after the cast.
    bool CastBallisticSkillItem(SkillItemID id, const ConditionRow& values) {
        if (id != Item::BarrelBulletChat) return true;
        const auto roll = [this, rate = values[6]] {
            skillData->AddSkillItemData(Item::BarrelBulletChat, false);
            // As for the mech doll: the check is for a caster of another kind.
            if (auto* caster = GetCaster<BarrelCaster>()) caster->SpawnBarrelBulletChat(rate);
        };
        TimerMgr::Add(kRowDelay, {this, roll});
        return true;
    }

    /// The barrels that answer a monster near the wall.
    struct ExtraVolley {
        float extraBarrelCastDist;
        int extraBarrelNum;
        float extraBarrelMultiInterval;
        float extraBarrelInterval;
    };

    bool OnCastSkill() override { return CastAt<BarrelCaster>(skillData->FindTarget()); }

    void OnMonsMove(Monster& mons, Vec3) { TryCastExtraBarrel(mons); }

    void OnWallBeHit(int change, Monster* mons, WallHitType) {
        // Mends a crash: a wall may lose hit points to no monster.
        if (!mons) return;
        if (change < 0 && mons->ownPlayerUid == skillData->Uid()) {
            recordWallReduceHpRate -=
                static_cast<float>(change) / static_cast<float>(MapOf(mons->ownPlayerUid).wallData.maxWallHp);
            SpawnBarrelByWallHpReduce();
        }
        TryCastExtraBarrel(*mons);
    }

    /// The skill's, as it holds the lost share that sets the count; the caster's part, the barrels at their pace, is
    /// its `SpawnBarrels`.
    void SpawnBarrelByWallHpReduce() {
        for (const ConditionRow& row : skillData->Conditions(kOnWallDamage)) {
            // Mends a hang: a share of no more than 0 could be taken off for ever. The shares are counted by one
            // division, not by taking one off after another, which drifts in floats (ten tenths would earn nine).
            const int times = SkillAt(row, 1) == skillID && row[3] > 0 ? Truncate(recordWallReduceHpRate / row[3]) : 0;
            if (times < 1) continue;
            recordWallReduceHpRate -= static_cast<float>(times) * row[3];
            const BattleSkillBuffCfg* pace = BattleSkillCfg::BattleSkillBuffCfgs.Find(kMultishotUpgrade);
            // As for the mech doll: the check is for a caster of another kind.
            if (auto* caster = GetCaster<BarrelCaster>()) {
                // A row may give a fraction of a barrel a share: the fractions of all the shares add up.
                caster->SpawnBarrels(Truncate(static_cast<float>(times) * row[2]), pace ? pace->SkillRatio[1] : 0,
                                     true);
            }
        }
    }

    /// Given the monster that came near, whose distance from the wall both of its callers would test first.
    void TryCastExtraBarrel(const Monster& near) {
        if (!hasExtraBarrel || near.wallDist > extra_.extraBarrelCastDist ||
            nextExtraBarrelCastTime >= TimeUtils::gameTime)
            return;
        if (!skillData->FindTarget()) return;
        StartCaster<BarrelCaster>(nullptr, false)
            .SpawnBarrels(extra_.extraBarrelNum, extra_.extraBarrelMultiInterval, false);
        nextExtraBarrelCastTime = TimeUtils::gameTime + extra_.extraBarrelInterval;
    }

    /// A change of 0 is applied as any other: it adds nothing, so nothing need skip it.
    void OnAddBuffSkill(const BuffSkillBase& upgrade) override {
        SkillData& barrel = *skillData;
        const auto& p = upgrade.skillCfgParam;
        switch (upgrade.buffSkillID) {
            case 10601:  // Damage
                return barrel.AddDmgePercent(kAllFive, p[0]);
            case 10602:  // Stunning
                barrel.ModifyItems(kBodies, [&](auto& body) { body.SetStun(p[2], p[1] / 100); });
                return barrel.AddAttr(Attr::RepelDelta, kAllFive, p[0] / 100);
            case 10603:  // Weakening
                return barrel.ModifyItems(
                    kBodies, [&](auto& body) { body.SetVulnerability(p[0], AttackAttr::All, p[1] / 100); });
            case 10604:  // Speed
                barrel.AddAttr(Attr::MoveSpeedDelta, kBodies, p[0] / 100);
                return barrel.castSkillInterval.AddDeltaPercent(p[1] / 100);
            case 10605:  // A longer slow-down
                return barrel.ModifyItems(kBodies,
                                          [&](auto& body) { body.commonSlowDownData.duration.AddDelta(p[0]); });
            case 10606:  // Size
                return barrel.AddAttr(Attr::DmgeRangeDeltaPercent, kAllFive, p[0] / 100);
            case 10607:  // More barrels, at a price
            case 10608: barrel.AddMultishot(Truncate(p[0]), p[1]); return barrel.AddDmgePercent(kAllFive, p[2]);
            case 10609:  // Weight
                barrel.AddAttr(Attr::DmgeRangeDeltaPercent, kAllFive, p[1] / 100);
                barrel.AddAttr(Attr::RepelDelta, kAllFive, p[2] / 100);
                return barrel.AddDmgePercent(kAllFive, p[0]);
            case 10610:  // Guarding the wall
                hasExtraBarrel = true;
                extra_ = ExtraVolley{p[0], Truncate(p[1]), p[2], p[3]};
                return;
            case 10611:  // Against the frozen
                return barrel.ModifyItems(kBodies, [&](auto& body) { body.Param(kFrozenBonus) = p[0] / 100; });
            case 10612:  // Burning
                if (barrel.HaveSkillItemData(Item::BarrelTank)) AddKind(Item::BurnBarrelTank);
                return AddKind(Item::BurnBarrel);
            case 10613:  // More barrels
            case 10614: return barrel.AddMultishot(Truncate(p[0]), p[1]);
            case 10615:  // Tanks
                return AddKind(Item::BarrelTank);
            case 10616:  // The cannon
                return barrel.Unlock(Item::BarrelTankCannon);
            case 10617:  // Larger salvos
                barrel.AddSkillItemData(Item::BarrelTankCannon, true).salvoShotCount += Truncate(p[0]);
                return;
            default: return;
        }
    }

    /// It takes over the plain barrel's debuffs, and shares its parameters from now on.
    void AddKind(Item id) {
        const NewSkillItemData plain = skillData->GetSkillItemData(Item::Barrel);
        NewSkillItemData& kind = skillData->AddSkillItemData(id, true);
        const auto inherited = [](auto& r) {
            return std::tie(r.isCanStun, r.stunData, r.isCanRepel, r.repelData, r.isCanCommonSlowDown,
                            r.commonSlowDownData, r.isCanVulnerability, r.vulnerabilityData, r.paramFloat);
        };
        inherited(kind) = inherited(plain);
    }

private:
    // The skill's nested data (`SkillData::Barrel`): only this skill reads it, so the skill holds it. Nothing resets it
    // at the end (its OnDestroy), as a skill is not used again once destroyed.
    bool hasExtraBarrel = false;
    ExtraVolley extra_{};
    float nextExtraBarrelCastTime = 0;
    /// The share of the wall that has been lost and not yet answered with barrels.
    float recordWallReduceHpRate = 0;
};

WK_SKILL(SkillID::Barrel, SkillBarrel);

}  // namespace
}  // namespace wk
