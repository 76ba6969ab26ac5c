// Tornadoes that wander from monster to monster and drag them along.

#include "battle/query/battle_helper.h"
#include "battle/skills/catalog/bombardment.h"
#include "core/log/log.h"
#include "engine/base/random.h"

namespace wk {
namespace {

using Item = SkillItemID;

const SkillData::Items kTornadoes = {Item::Tornado, Item::BigTornado, Item::LightningTornado};

/// [id, skill, seconds that a kill adds, optionally the most kills that count for one item]
constexpr int kProlongOnKill = 10006;
/// With so many alive, the skill's own cast waits.
constexpr int kMostTornadoes = 3;
constexpr float kStrikeDelay = 0.05f;
constexpr float kStrikeLinger = 0.1f;
/// Squared distance under which a tornado stands on the point it moved to.
constexpr float kArrived = 1e-10f;

/// The kinds that a cast drops.
bool IsCastKind(Item id) { return id == Item::Tornado || id == Item::LightningTornado; }

/// The tornadoes of one cast, and what they leave.
class TornadoCaster final : public SkillCasterBase {
public:
    void OnInit(Monster*, bool isAutoCastSkill) override {
        if (!isAutoCastSkill) return;
        for (int rank = 0; rank < Record(Item::Tornado).salvoShotCount; ++rank)
            SpawnTornado(skillData->FindTarget(rank));
    }

    void SpawnTornado(const MonsterPtr& target) {
        if (target) SpawnArea(target->planePos, Record(skillData->FirstHeld({Item::LightningTornado, Item::Tornado})));
    }

    void SpawnBigTornado(Vec3 pos) { SpawnArea(pos, Record(Item::BigTornado)); }
    void SpawnTornadoLightning(Vec3 pos) { SpawnArea(pos, Record(Item::TornadoLightning)); }

    /// Gives each live tornado more triggers. A cast that still waits for them waits as much longer.
    void AddSkillDmgeCount(int triggers);

    /// An extra tornado that a condition asks for; one from a hit is as strong as the condition says.
    void ConditionSpawnAttackCountSplit(Vec3 pos, int conditionId, const ConditionRow& values) {
        NewSkillItemData extra = skillData->AddSkillItemData(Item::TornadoAttackCountSplit, false);
        extra.isCanTriggerCondition = false;
        if (conditionId == Condition::kOnHit) extra.MultiplyDmge(values.ValueOr(6, 1));
        SpawnArea(pos, extra);
    }
};

/// A tornado of any kind, or a strike of its lightning.
class TornadoHandler final : public AOESkillItemHandlerBase {
public:
    void OnSetInitData() override {
        _curTargetPos = curSkillItem->targetPos;
        if (Is(Item::TornadoLightning)) return TriggerAfter(kStrikeDelay);
        QueueTriggers();  // From now, the item's `_startTime`.
        const std::deque<float>& times = curSkillItem->stepTriggers;
        // A row of no triggers queues none: kills then prolong it from now.
        _endTime = times.empty() ? TimeUtils::gameTime : times.back();
    }

    /// That many more triggers after the item's last, at its interval.
    void AddStepTrigger(int triggers) {
        for (int i = 0; i < triggers; ++i) {
            _endTime += curSkillItemData.dmgeInterval;
            curSkillItem->stepTriggers.push_back(_endTime);
        }
    }

    void OnUpdate() override {
        if (Is(Item::BigTornado, Item::TornadoLightning)) return;
        const Vec3 ahead = _curTargetPos - Pos();
        if (glm::dot(ahead, ahead) < kArrived) PickNextStop();
        curSkillItem->logicObj->SetPosition(
            MoveTowards(Pos(), _curTargetPos, curSkillItemData.moveSpeed() * TimeUtils::deltaTime));
        if (!Is(Item::LightningTornado) || _nextSpawnLightningTime > TimeUtils::gameTime) return;
        _nextSpawnLightningTime =
            TimeUtils::gameTime + skillData->GetSkillItemData(Item::TornadoLightning).dmgeInterval;
        Caster<TornadoCaster>().SpawnTornadoLightning(Pos());
    }

    void OnTrigger(MonsterList& targets) override {
        FindInRange(targets);
        if (!Is(Item::TornadoLightning)) return;
        // A negative limit in the table strikes nobody rather than dropping targets without end.
        const int most = std::max(Truncate(curSkillItemData.Param(0)), 0);
        while (std::ssize(targets) > most) {
            targets.erase(targets.begin() + Random::Global().Range(0, static_cast<int>(targets.size())));
        }
    }

    /// Here the bonus by chance holds only in the eye, whose diameter is the condition's element 3.
    void OnBeforeHit(Monster& mons, MonsHitData& hit) override {
        AOESkillItemHandlerBase::OnBeforeHit(mons, hit);
        for (const ConditionRow& row : skillData->Conditions(Condition::kBonusByChance)) {
            if (!IsCastKind(skillItemID) || glm::distance(Vec2(mons.planePos), Vec2(Pos())) >= row[3] * 0.5f) continue;
            if (Truncate(row[4]) >= Random::Global().Range(1, 101)) hit.skillBattleDelta += row[5];
        }
    }

    /// Each hit counts as one more trigger of the tornado.
    void OnHitResult(const MonsHitResult& result, Monster& mons) override {
        ++curSkillItem->curTriggerNum;
        // Every kind pulls to its own centre: the split tornado's pull would otherwise aim at the map's origin.
        curSkillItemData.pullData.targetPos = Pos();
        AOESkillItemHandlerBase::OnHitResult(result, mons);
        if (mons.isDeath && (IsCastKind(skillItemID) || Is(Item::TornadoLightning))) Prolong();
    }

    // A handler is made for each item and ends with it, so `_addDurationLimiteCnt` needs no reset here.
    void OnComplete() override {
        if (IsCastKind(skillItemID) && skillData->HaveSkillItemData(Item::BigTornado)) {
            Caster<TornadoCaster>().SpawnBigTornado(Pos());
        }
        if (Is(Item::TornadoLightning)) curSkillItem->overTimeDelta = kStrikeLinger;
    }

private:
    /// One of the monsters a hop away, or else the one drawn from all the owner's when it still stands. With none it
    /// stays, and looks again next frame.
    void PickNextStop() {
        ScratchList<MonsterPtr> found;  // The `_tmpFindTargetMonsList`.
        FindHopCandidates(curSkillItemData, _curTargetPos, found);
        if (found.empty()) {
            // Drawn again past a boss still coming in, whom the tornado could not touch: its hop would be spent on
            // nothing.
            const MonsterPtr any = BattleHelper::GetRandomMonster(0, skillData->Uid());
            if (any && !any->IsGone()) found.push_back(any);
        }
        if (found.empty()) return;
        _curTargetPos = found[Random::Global().Range(0, static_cast<int>(found.size()))]->planePos;
    }

    void Prolong() {
        for (const ConditionRow& row : skillData->Conditions(kProlongOnKill)) {
            if (!_addDurationLimiteCnt && row.Count() > 3) _addDurationLimiteCnt = Truncate(row[3]);
            if (_addDurationLimiteCnt && (*_addDurationLimiteCnt)-- <= 0) continue;
            Caster<TornadoCaster>().AddSkillDmgeCount(Truncate(row[2] / curSkillItemData.dmgeInterval));
        }
    }

    Vec3 _curTargetPos{0};
    float _nextSpawnLightningTime = 0;
    /// When the last queued trigger falls.
    float _endTime = 0;
    /// How many more of this item's kills may prolong the tornadoes; empty for no limit.
    std::optional<int> _addDurationLimiteCnt;
};

void TornadoCaster::AddSkillDmgeCount(int triggers) {
    // Nothing for 0; nor for a negative count from the table, which would shorten the cast's wait.
    if (triggers <= 0) return;
    bool isProlonged = false;
    for (const auto& item : skillItemList) {
        if (!IsCastKind(item->skillItemID) || item->isOver || item->isDestroy) continue;
        // A tornado still waiting for its logic node has no handler yet, and so is not prolonged.
        if (auto* tornado = dynamic_cast<TornadoHandler*>(static_cast<AOESkillItem&>(*item).Handler())) {
            tornado->AddStepTrigger(triggers);
            isProlonged = true;
        }
    }
    SkillBase& skill = *skillData->skillBase;
    const float interval = skillData->castSkillInterval.Value();
    if (!isProlonged || skill.nextCastTime - TimeUtils::gameTime <= interval) return;
    skill.castDuration += Record(Item::Tornado).dmgeInterval * static_cast<float>(triggers);
    skill.nextCastTime = skill.lstCastTime + interval + skill.castDuration;
}

class SkillTornado final : public SkillBase {
public:
    WK_SKILL_HANDLER(AOE, TornadoHandler)

    bool CheckConditionTriggerNeedLimit(Item id) override {
        if (id == Item::TornadoAttackCountSplit) skillData->AddSkillItemData(id, false);
        return SkillBase::CheckConditionTriggerNeedLimit(id);
    }

    bool OnCastSkillItem(const ConditionCast& cast) override {
        // The gun's empty magazine asks this way, as every condition does: for a tornado of the cast, within any
        // range, while fewer than [4] roam.
        if (cast.conditionId == Condition::kOnEmptyMagazine) {
            CastAOESkillItem(std::numeric_limits<float>::max(), cast.skillItemID, Truncate(cast.values[4]));
            return true;
        }
        const MonsterPtr target = skillData->FindTarget();
        if (!target) return false;
        if (cast.skillItemID != Item::TornadoAttackCountSplit) return true;
        if (CheckConditionTriggerNeedLimit(cast.skillItemID)) return false;

        // Only a hit or a first hit calls one up; another condition that names it does nothing.
        const bool isFromHit = cast.conditionId == Condition::kOnHit;
        if (!isFromHit && cast.conditionId != Condition::kOnFirstHit) return true;
        if (isFromHit && !cast.source) Log::LogError("itemInstance为空:{0}", ToInt(cast.skillItemID));
        // Without the hitting item it starts at the monster's feet, on the ground plane as the first-hit one does.
        const Vec3 pos = isFromHit && cast.source ? cast.source->GetLogicObjPos() : target->planePos;
        // GetCaster makes one when none is live; the test only guards against a caster of another kind.
        if (auto* caster = GetCaster<TornadoCaster>())
            caster->ConditionSpawnAttackCountSplit(pos, cast.conditionId, cast.values);
        return true;
    }

    /// One more tornado within `range`, unless `most` are alive.
    void CastAOESkillItem(float range, Item id, int most) {
        if (id != Item::Tornado || LiveTornadoes() >= most) return;
        const MonsterPtr target =
            MonsterMgr::FindInAttackRangeMaxThreatMons(*skillData, range, 0, false, SkillData::kThreatWindow);
        if (!target) return;
        // As for the split tornado: the test is for a caster of another kind.
        if (auto* caster = GetCaster<TornadoCaster>()) caster->SpawnTornado(target);
    }

    bool OnCastSkill() override {
        if (LiveTornadoes() >= kMostTornadoes) return false;
        const MonsterPtr target = skillData->FindTarget();
        if (target) castDuration = skillData->GetSkillItemData(Item::Tornado).TriggerSpan();
        return CastAt<TornadoCaster>(target);
    }

    void OnAddBuffSkill(const BuffSkillBase& upgrade) override {
        SkillData& wind = *skillData;
        const auto& p = upgrade.skillCfgParam;
        const SkillData::Items castKinds = {Item::Tornado, Item::LightningTornado};
        switch (upgrade.buffSkillID) {
            case 11101:  // Damage
                if (p[0] != 0) wind.AddDmgePercent(kTornadoes, p[0]);
                return;
            case 11102:  // Duration
                return wind.ModifyItems(kTornadoes, [&](auto& item) { item.dmgeCountDeltaPercent += p[0] / 100; });
            case 11103:  // Speed
                wind.ModifyItem(Item::Tornado, [&](auto& item) { item.moveSpeedDelta += p[0] / 100; });
                return wind.ModifyItems(kTornadoes, [&](auto& item) { item.dmgeCountDeltaPercent += p[1] / 100; });
            case 11104:  // Size
                wind.mainDmgeRangeDeltaPercent += p[0] / 100;
                return wind.ModifyItems(castKinds, [&](auto& item) { item.dmgeRange.AddDeltaPercent(p[0] / 100); });
            case 11105:  // A big one stays behind
                AddKind(Item::BigTornado);
                return;
            case 11106:  // More of them, for another time
            case 11109: {
                const int count =
                    Truncate((1 + p[0] / 100) * static_cast<float>(wind.GetSkillItemData(Item::Tornado).dmgeBseCount));
                wind.ModifyItems(kTornadoes, [count](auto& item) { item.dmgeBseCount = count; });
                return wind.ModifyItems(castKinds, [&](auto& item) { item.salvoShotCount += Truncate(p[1]); });
            }
            case 11107: return AddLightning();
            case 11108:  // Pull
                return wind.ModifyItems(kTornadoes, [&](auto& item) { item.pullData.forceDelta += p[0] / 100; });
            default: return;
        }
    }

private:
    int LiveTornadoes() const { return CountLiveItems(Item::Tornado) + CountLiveItems(Item::LightningTornado); }

    /// It lasts and pulls as the plain tornado has learned to.
    NewSkillItemData& AddKind(Item id) {
        const NewSkillItemData plain = skillData->GetSkillItemData(Item::Tornado);
        NewSkillItemData& kind = skillData->AddSkillItemData(id, true);
        kind.dmgeBseCount = plain.dmgeBseCount;
        kind.dmgeCountDeltaPercent += plain.dmgeCountDeltaPercent;
        kind.pullData.forceDelta += plain.pullData.forceDelta;
        return kind;
    }

    void AddLightning() {
        NewSkillItemData& tornado = AddKind(Item::LightningTornado);
        tornado.salvoShotCount = skillData->GetSkillItemData(Item::Tornado).salvoShotCount;
        tornado.dmgeRange.AddDeltaPercent(skillData->mainDmgeRangeDeltaPercent);
        tornado.dmgeRange.AddDelta(skillData->mainDmgeRangeDelta);
        skillData->Unlock(Item::TornadoLightning);
    }
};

WK_SKILL(SkillID::Tornado, SkillTornado);

}  // namespace
}  // namespace wk
