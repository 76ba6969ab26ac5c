// Ball lightning: a slow ball that drifts about the field, bounces off its edges and shocks what it touches.

#include "battle/actors/map_obj.h"
#include "battle/battle_round.h"
#include "battle/level/level_mgr.h"
#include "battle/skills/skill_kit.h"
#include "core/log/log.h"

namespace wk {
namespace {

using Item = SkillItemID;

constexpr int kLandingWindow = 20;
constexpr float kSplashDelay = 0.3f;
constexpr int kBlackHoleOnFirstHit = 10026;  ///< [2] the black hole
constexpr int kExplodeEveryHits = 10034;     ///< [3] hits
constexpr int kFullSizeSplit = 10035;

/// Nudges a direction off the axes, along which a ball would go to and fro on one line. Zero gives a random one. It
/// needs nothing of a caster, and a travel direction lies in the plane, so it takes the plane part alone.
Vec3 GetMoveOrientation(Vec2 v) {
    constexpr float kNearAxis = 0.95f;
    const Vec2 nudge(0.05f, -0.05f);
    if (v == Vec2(0)) v = Normalized(Random::Global().InsideUnitCircle());
    if (v == Vec2(0)) v = Normalized(Vec2(1, 1));
    if (std::abs(v.x) > kNearAxis) v += v.x > 0 ? -nudge : nudge;
    if (std::abs(v.y) > kNearAxis) v += nudge;
    return {v, 0};
}

class BallLightningCaster final : public SkillCasterBase {
public:
    void OnInit(Monster*, bool isAutoCastSkill) override {
        const MonsterPtr target = isAutoCastSkill ? skillData->FindTarget(0, true, kLandingWindow) : nullptr;
        // Counted only with a target: a ball counted and never thrown would keep the caster alive to the battle's end.
        if (target) SpawnBallLightning(*target);
    }

    /// The main ball, on the target and heading for another monster if there is one.
    void SpawnBallLightning(const Monster& target) {
        const MonsterPtr next = BattleHelper::GetRandomMonster(target.monsterInstanceId, skillData->Uid());
        SpawnBall(target.planePos, Record(Item::BallLightning), next ? next->planePos - target.planePos : Vec3(0));
    }

    /// A small ball out of the item that has hit, at the damage rate of value 6.
    void ConditionSpawnAttackCountSplit(Vec3 pos, const ConditionRow& values) {
        NewSkillItemData ball = skillData->AddSkillItemData(Item::BallLightningAttackCountSplit, false);
        ball.isCanTriggerCondition = false;
        ball.MultiplyDmge(values.ValueOr(6, 1));
        SpawnBall(pos, ball);
    }

    void SpawnSplitBallLightning(Vec2 pos) {
        NewSkillItemData ball = Record(Item::BallLightningSplit);
        if (skillData->HaveCondition(kFullSizeSplit)) ball.dmgeRange = Record(Item::BallLightning).dmgeRange;
        for (int i = 0; i < ball.salvoShotCount; ++i) SpawnBall(Vec3(pos, 0), ball);
    }

    void SpawnBallLightningExplode(Vec2 pos) { SpawnArea(Vec3(pos, 0), Record(Item::BallLightingExplode)); }

    /// A condition's black hole must not give the skill the record, which would leave one behind every ball.
    void SpawnBlackHole(Vec2 pos) {
        constexpr Item kId = Item::BallLightningBlackHole;
        const Vec3 at(pos, 0);
        if (skillData->HaveSkillItemData(kId)) return void(SpawnArea(at, Record(kId)));
        SpawnArea(at, skillData->OnAddSkillItemData(NewSkillItemDataMgr::CreateSkillItemData(kId, *skillData, true)));
    }

    void SpawnThunderStrike(Monster& mons) {
        SpawnQuicken(mons, Record(Item::Thunderstrike));
        After(kSplashDelay, [this, pos = mons.planePos] { SpawnArea(pos, Record(Item::ThunderstrikeSplash)); });
    }

    /// The thin bolt is as strong as the owner's chain lightning has become.
    void SpawnSingleChainLightning(Vec3 castPoint, Monster& mons, int sourceInsID) {
        NewSkillItemData bolt = Record(Item::SingleChainLightning);
        if (const SkillBase* chain = skillData->owner->skillComp->GetSkill(SkillID::ChainLightning)) {
            bolt.dmgeDelta = chain->skillData->GetSkillItemData(Item::ChainLightning).dmgeDelta;
        }
        bolt.castSkillPoint = castPoint;
        bolt.extraParamInt = sourceInsID;
        SpawnQuicken(mons, bolt);
    }

private:
    void SpawnBall(Vec3 pos, NewSkillItemData ball, Vec2 heading = Vec2(0)) {
        ball.moveOrientation = GetMoveOrientation(Normalized(heading));
        SpawnArea(pos, ball);
    }
};

/// The balls, and what they leave standing: black holes, explosions and splashes.
class BallLightningHandler final : public AOESkillItemHandlerBase {
public:
    void OnUpdate() override {
        if (TimeUtils::deltaTime == 0 || !(IsOwnBall() || Is(Item::BallLightningAttackCountSplit))) return;
        Drift();
        if (IsOwnBall()) MaybeFireThinBolt();
    }

    void OnHitResult(const MonsHitResult& result, Monster& mons) override {
        ReportHits(mons);
        if (IsOwnBall() && !mons.IsGone()) MaybeStrike(mons);
        if (Is(Item::BallLightning)) CountHit();
        // Set on every hit, pull or none: only a record that pulls reads it.
        curSkillItemData.pullData.targetPos = Pos();
        AddDebuffs(result, mons);
    }

    void OnComplete() override {
        if (Is(Item::BallLightning) && Has(Item::BallLightningSplit)) Own().SpawnSplitBallLightning(Vec2(Pos()));
        if (IsOwnBall() && Has(Item::BallLightningBlackHole)) Own().SpawnBlackHole(Vec2(Pos()));
    }

private:
    BallLightningCaster& Own() const { return Caster<BallLightningCaster>(); }
    bool Has(Item id) const { return skillData->HaveSkillItemData(id); }
    bool IsOwnBall() const { return Is(Item::BallLightning, Item::BallLightningSplit); }

    void Drift() {
        const MapObj* map = BattleRound::GetMapObj(skillData->Uid());
        // Without its side's map (a battle being torn down) there are no edges to bounce off: the ball waits.
        if (!map) return;
        Vec3& heading = curSkillItemData.moveOrientation;
        Vec3 pos = Pos() + heading * curSkillItemData.moveSpeed() * TimeUtils::deltaTime;
        const float radius = curSkillItemData.dmgeRange.Value() / 2;
        const auto bounce = [radius](float& at, float& direction, float low, float high) {
            if (at > low + radius && at < high - radius) return false;
            at = at <= low + radius ? low + radius : high - radius;
            direction = -direction;
            return true;
        };
        // One edge a frame.
        if (!bounce(pos.x, heading.x, LevelMgr::minMapX, LevelMgr::maxMapX)) {
            bounce(pos.y, heading.y, map->hitPosY, map->maxMapY);
        }
        curSkillItem->logicObj->SetPosition(pos);
    }

    /// The bolt's parameters are [seconds between two, radius].
    void MaybeFireThinBolt() {
        if (!Has(Item::SingleChainLightning) || _nextCastSingleChainLightningTime >= TimeUtils::gameTime) return;
        const NewSkillItemData& bolt = skillData->GetSkillItemData(Item::SingleChainLightning);
        _nextCastSingleChainLightningTime = TimeUtils::gameTime + bolt.Param(0);
        if (const MonsterPtr mons = BattleHelper::GetRandomMonsterWithCircle(Pos(), bolt.Param(1), skillData->Uid())) {
            Own().SpawnSingleChainLightning(curSkillItem->GetLogicObjPos(), *mons, curSkillItem->instanceId);
        }
    }

    void MaybeStrike(Monster& mons) const {
        if (!Has(Item::Thunderstrike)) return;
        const float chance = skillData->GetSkillItemData(Item::Thunderstrike).Param(0);
        if (chance > static_cast<float>(Random::Global().Range(0, 100))) Own().SpawnThunderStrike(mons);
    }

    void CountHit() {
        const bool isFirst = ++_ballLightningDmgeCount == 1;
        for (const ConditionRow& row : skillData->Conditions(kBlackHoleOnFirstHit)) {
            if (isFirst && ItemAt(row, 2) == Item::BallLightningBlackHole) Own().SpawnBlackHole(Vec2(Pos()));
        }
        if (!skillData->HaveCondition(kExplodeEveryHits)) return;
        ++_ballLightningDmgeCountWithExplode;
        for (const ConditionRow& row : skillData->Conditions(kExplodeEveryHits)) {
            // Without the explosion's record there is nothing to set off; the count goes on.
            if (_ballLightningDmgeCountWithExplode < Truncate(row[3]) || !Has(Item::BallLightingExplode)) continue;
            _ballLightningDmgeCountWithExplode = 0;
            Own().SpawnBallLightningExplode(Vec2(Pos()));
        }
    }

    float _nextCastSingleChainLightningTime = 0;
    int _ballLightningDmgeCount = 0;
    int _ballLightningDmgeCountWithExplode = 0;
};

namespace quicken {

/// The strikes and the thin bolts. A thin bolt stays stretched from its moving ball to its target.
class BallLightningHandler final : public QuickenSkillItemHandlerBase {
public:
    void OnSetInitData() override {
        // A strike's delay runs from its set-up, once its logic node is there.
        if (Is(Item::Thunderstrike)) curSkillItem->triggerTime = TimeUtils::gameTime + QuickenSkillItem::kHitDelay;
        curSkillItem->scale = 1;
    }

    void OnInitComplete() override {
        QuickenSkillItemHandlerBase::OnInitComplete();
        OnUpdate();
    }

    void OnUpdate() override {
        const Ref<Node>& bolt = curSkillItem->showObj;
        const SkillItemBase* ball = bolt ? Caster().GetSkillItem(curSkillItemData.extraParamInt) : nullptr;
        if (!ball) return;
        const Vec3 way = curSkillItem->targetPos - ball->GetLogicObjPos();
        bolt->SetPosition(ball->GetLogicObjPos());
        bolt->SetRotation(MyUtils::RotateToTargetRot(way));
        bolt->SetLocalScale({1, glm::length(way), 1});
    }
};

}  // namespace quicken

// It spawns no ballistic items, so its ballistic handler is the base's.
class SkillBallLightning final : public SkillBase {
public:
    WK_SKILL_HANDLER(AOE, BallLightningHandler)
    WK_SKILL_HANDLER(Quicken, quicken::BallLightningHandler)

    void HandleAddSkillItemData(Item id, const ConditionRow&) override {
        if (id == Item::BallLightingExplode) skillData->Unlock(id);
    }

    bool OnCastSkillItem(const ConditionCast& cast) override {
        const MonsterPtr target = skillData->FindTarget();
        if (!target) return false;
        if (!cast.Is(Condition::kOnHit, Item::BallLightningAttackCountSplit)) return true;
        if (!cast.source) Log::LogError("itemInstance为空:{0}", "BallLightningAttackCountSplit");
        // GetCaster makes one when none is live; the test only guards against a caster of another kind.
        if (auto* caster = GetCaster<BallLightningCaster>()) {
            caster->ConditionSpawnAttackCountSplit(cast.source ? cast.source->GetLogicObjPos() : target->planePos,
                                                   cast.values);
        }
        return true;
    }

    bool OnCastSkill() override {
        if (!CastAt<BallLightningCaster>(skillData->FindTarget())) return false;
        castDuration = skillData->GetSkillItemData(Item::BallLightning).TriggerSpan();
        return true;
    }

    void OnAddBuffSkill(const BuffSkillBase& upgrade) override {
        using Ball = NewSkillItemData;
        SkillData& data = *skillData;
        const auto& p = upgrade.skillCfgParam;
        const auto changeBalls = [&data](auto change) {
            data.ModifyItems({Item::BallLightning, Item::BallLightningSplit}, change);
        };
        const auto addDmge = [&] {
            data.mainDeltaPercent += p[0] / 100;
            changeBalls([&p](Ball& ball) { ball.dmgeDelta += p[0] / 100; });
        };

        switch (upgrade.buffSkillID) {
            case 11501: return addDmge();
            case 11502:  // They last longer
                return changeBalls([&p](Ball& ball) { ball.dmgeCountDeltaPercent += p[0] / 100; });
            case 11503: changeBalls([&p](Ball& ball) { ball.SetPull(p[1], p[2]); }); return addDmge();
            case 11504: changeBalls([&p](Ball& ball) { ball.moveSpeedDelta += p[1] / 100; }); return addDmge();
            case 11505: return changeBalls([&p](Ball& ball) { ball.paralysisData.duration.AddDelta(p[0]); });
            case 11506:
                data.mainDmgeRangeDeltaPercent += p[0] / 100;
                return changeBalls([&p](Ball& ball) { ball.dmgeRange.AddDeltaPercent(p[0] / 100); });
            case 11507:
            case 11511: return InheritUpgrades(data.AddSkillItemData(Item::BallLightningSplit, true));
            case 11508: {
                NewSkillItemData& bolt = data.AddSkillItemData(Item::SingleChainLightning, true);
                bolt.salvoShotCount = Truncate(p[0]);
                return bolt.SetParams({p[1], p[2]});
            }
            case 11509:
                data.AddSkillItemData(Item::Thunderstrike, true).SetParams({p[0]});
                return data.Unlock(Item::ThunderstrikeSplash);
            case 11510: return data.Unlock(Item::BallLightningBlackHole);
            default: return;
        }
    }

private:
    void InheritUpgrades(NewSkillItemData& split) const {
        const NewSkillItemData& main = skillData->GetSkillItemData(Item::BallLightning);
        split.dmgeDelta += skillData->mainDeltaPercent;
        split.dmgeRange.AddDeltaPercent(skillData->mainDmgeRangeDeltaPercent);
        split.dmgeRange.AddDelta(skillData->mainDmgeRangeDelta);
        split.dmgeCountDeltaPercent = main.dmgeCountDeltaPercent;
        split.moveSpeedDelta = main.moveSpeedDelta;
        split.isCanPull = main.isCanPull;
        split.pullData = main.pullData;
        split.isCanParalysis = main.isCanParalysis;
        split.paralysisData = main.paralysisData;
    }
};

WK_SKILL(SkillID::BallLightning, SkillBallLightning);

}  // namespace
}  // namespace wk
