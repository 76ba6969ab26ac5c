#include "battle/skills/items/skill_item_base.h"

#include "battle/actors/monster.h"
#include "battle/actors/player.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/query/battle_helper.h"
#include "battle/skills/skill_caster_base.h"
#include "battle/skills/skill_triggers.h"
#include "config/tables/monster.h"
#include "config/tables/skill_item.h"
#include "core/effect/effect_sorting.h"
#include "core/res/res_helper.h"
#include "core/sound/sound_manager.h"
#include "engine/base/random.h"

namespace wk {
namespace {

/// [id, skill, 0 for every item, items..., index into the row's `ReplaceFireFx`]
constexpr int kReplaceVisual = 10059;

MonsHitData HitOf(const NewSkillItemData& record, BattleCharacterData& chara) {
    return {.dmgeType = DmgeType::Skill,
            .criticalRate = record.criticalRate.Value(),
            .criticalDmgeRatio = record.criticalDmgeRatio.Value(),
            .skillID = record.skillID,
            .skillLv = record.skillLv,
            .attackAttrIds = record.attackAttrIds,
            .totalAttackVal = chara.GetTotalAttackVal(record.attackAttrIds, record.skillID),
            .chipAttrDelta = chara.GetChipAttrDelta(record.attackAttrIds),
            .battleCharacterData = &chara,
            .isCanBeImmuse = record.isCanBeImmused};
}

}  // namespace

Vec3 SkillItemHandlerBase::Pos() const { return item_->GetLogicObjPos(); }

void SkillItemHandlerBase::AddDebuffs(const MonsHitResult& result, Monster& mons) const {
    if (SkillItemBase::IsCanAddDebuff(result, mons)) BattleHelper::AddDebuffToMons(&mons, curSkillItemData, *skillData);
}

float SkillItemHandlerBase::BuffBonus(const Monster& mons) const {
    float bonus = 0;
    for (const ConditionRow& row : skillData->Conditions(Condition::kBonusAgainstBuff)) {
        if (!SkillItemUtils::IsMatchSkillItemID(skillItemID, ItemAt(row, 2))) continue;
        if (mons.buffComp.IsHaveBuff(static_cast<BuffID>(Truncate(row[3])))) bonus += row[4];
    }
    return bonus;
}

float SkillItemHandlerBase::ChanceBonus() const {
    float bonus = 0;
    for (const ConditionRow& row : skillData->Conditions(Condition::kBonusByChance)) {
        if (!SkillItemUtils::IsMatchSkillItemID(skillItemID, ItemAt(row, 2))) continue;
        if (row[4] >= static_cast<float>(Random::Global().Range(1, 101))) bonus += row[5];
    }
    return bonus;
}

bool SkillItemHandlerBase::Triggers(int conditionId) const {
    return curSkillItemData.isCanTriggerCondition &&
           skillData->GetConditionVal(conditionId, skillData->skillID, skillItemID);
}

void SkillItemHandlerBase::ReportCast(int conditionId) const {
    if (curSkillItemData.isAutoCast && Triggers(conditionId)) skillData->baseData->OnCastSkillItem(skillItemID);
}

void SkillItemHandlerBase::ReportHit(Monster& mons) const {
    if (Triggers(Condition::kOnHit)) skillData->baseData->OnHitMons(mons, skillItemID, *item_);
}

// No monster is passed: the first-hit actions of the skill's triggers read none.
void SkillItemHandlerBase::ReportFirstHit() const {
    if (BattleHelper::CheckIsFirstHitMons(item_->instanceId)) skillData->baseData->OnFirstHitMons(skillItemID);
}

Task<> SkillItemBase::OnInit(NewSkillItemData record, std::shared_ptr<SkillCasterBase> caster) {
    newSkillItemData = std::move(record);
    skillItemID = newSkillItemData.skillItemID;
    skillID = newSkillItemData.skillID;
    _casterBase = std::move(caster);
    // The hit is taken as the owner stands at the spawn, before the logic node has come.
    const bool hasRecord = Guarded([this] {
        if (!newSkillItemData.skillData) throw Error("a skill item without a record");
        _hitData = HitOf(newSkillItemData, *newSkillItemData.skillData->owner->battleCharacterData);
    });

    // The pooled `LoadGameObjectAsync` bound to this item: one destroyed meanwhile is unwound at this wait, and its
    // node goes back to the pool.
    logicObj = co_await ResHelper::LoadGameObjectFor(this, LogicObjPath(), {}, true, false);
    // An item that cannot start still ends, so that its caster does.
    isOver = !hasRecord || !Guarded([this] {
        if (!logicObj) throw Error("a skill item without a logic node");
        assetPath = GetSkillItemReplaceAsset();
        if (assetPath.Empty()) assetPath = newSkillItemData.fireFx;
        scale = newSkillItemData.dmgeRange.Value();
        handler_ = SetUp();
        // The handlers' shared `OnSetInitData` step: the item, its own copy of the record and the ids.
        handler_->curSkillItemData = newSkillItemData;
        handler_->skillItemID = skillItemID;
        handler_->skillData = newSkillItemData.skillData;
        handler_->item_ = this;
        handler_->caster_ = _casterBase.get();
    });
    if (isOver) co_return;

    Guarded([this] { handler_->OnSetInitData(); });
    // A hook may have ended the item, and the logic node may go with its scene while the visual loads: an item in
    // either state is neither placed nor started.
    if (isDestroy || !co_await LoadEffectObj(assetPath, scale) || !logicObj) co_return;
    Place();
    if (newSkillItemData.fireAudio != 0 && isCanPlayFireAudio) {
        _fireAudioGUID =
            SoundManager::Instance().PlaySound(newSkillItemData.fireAudio, 0, CheckIsNeedPlayOnlyOneSoundOnHit());
    }
    Guarded([this] { handler_->OnInitComplete(); });
    // Nor does one that this last hook has ended trigger.
    if (!isDestroy) Step(true);
    isInit = true;
}

void SkillItemBase::OnUpdate() {
    // The node goes first when a scene is cleared away.
    if (isOver || (logicObj.WasSet() && !logicObj)) OnDestroy();
    if (isInit && !isDestroy) Step(false);
}

// An item is made for one use and dies here: only its nodes go back to pools, so none of its state is reset.
void SkillItemBase::OnDestroy() {
    if (std::exchange(isDestroy, true)) return;
    if (_fireAudioGUID != 0) SoundManager::Instance().StopSound(_fireAudioGUID);
    if (handler_) Guarded([this] { handler_->OnDestroy(); });
    _casterBase->skillData->baseData->OnItemDestroyed(instanceId);
    TearDown();
    RecycleShowObj();
    if (const Ref<Node> node = std::exchange(logicObj, {})) {
        // The pool sets its scale back to 1.
        ResHelper::RecycleGameObject(LogicObjPath(), node);
        node->SetActive(true);
    }
    MarkDead();
}

Task<bool> SkillItemBase::LoadEffectObj(AssetPath path, float newScale) {
    // Also without a visual: the scale is the size of a flying item's trigger.
    if (logicObj) logicObj->SetLocalScale(newScale);
    if (BattleRound::IsLRSettingNeedHide(ELowRenderSettings::HideEffect)) co_return true;

    const int loadId = ++_loadId;
    // A kind without a visual of its own has nothing to load; a load still under way is stale all the same.
    if (path.Empty()) co_return true;
    const Ref<Node> node = co_await ResHelper::LoadGameObjectFor(this, path, {}, true, false);
    // Also when the logic node went with its scene while the visual loaded: there is nothing to hang it under.
    if (loadId != _loadId || isDestroy || !logicObj) {
        ResHelper::RecycleGameObject(path.Text(), node);
        co_return false;
    }
    // A visual that could not be loaded is logged by the loader; the item still flies and strikes, unseen.
    if (!node) co_return true;
    // A visual loaded before goes back to its pool rather than staying under the node.
    RecycleShowObj();
    showObj = node;
    _showObjPath = path;
    node->SetParent(logicObj);
    node->SetLocalPosition(Vec3(0));
    node->SetLocalEulerAngles(Vec3(0));
    node->SetLocalScale(1);
    FixSortLayer(node);
    co_return true;
}

void SkillItemBase::FixSortLayer(const Ref<Node>& visual) const {
    if (BattleMain::curBattleMode != BattleMode::Arena) return;
    Utils::SetBattleEffectOrderLayer(visual, BattleRound::GetOrderLayer(GetOwnerPlayerUid()));
}

const std::string& SkillItemBase::GetOwnerPlayerUid() const {
    static const std::string kNobody;
    return _casterBase && _casterBase->skillData ? _casterBase->skillData->Uid() : kNobody;
}

bool SkillItemBase::IsCanAddDebuff(const MonsHitResult& result, const Monster& mons) {
    return result.isCanHit && !mons.IsGone();
}

const char* SkillItemBase::LogicObjPath() const {
    return "Assets/GameAssets/Prefabs/Items/SkillItems/SkillItem2.prefab";
}

MonsHitData SkillItemBase::NewHit() const {
    MonsHitData hit = _hitData;
    hit.skillRatio = newSkillItemData.dmgeRatio.Value();
    hit.skillBattleDelta = newSkillItemData.dmgeDelta;
    return hit;
}

MonsHitResult SkillItemBase::Strike(Monster& mons, MonsHitData hit) {
    const auto [chance, multiplier] = hit.battleCharacterData->dmageRateXRatio;
    if (chance > 0 && Random::Global().Value() <= chance) hit.skillRatio *= multiplier;
    return mons.DoHit(hit);
}

bool SkillItemBase::RecordHit(const MonsHitResult& result, const Monster& mons, bool wasAlive) {
    SkillData& skill = *_casterBase->skillData;
    // A skill torn down with its hero, whose items land after it, has no totals left to add to.
    if (!skill.owner) return !isDestroy;
    const int64_t dealt = result.GetAllDmge();
    skill.totalDmge += static_cast<double>(dealt);
    ++skill.totalDmgeNum;
    if (wasAlive && mons.isDeath) ++skill.totalKilledMonsNum;

    BattleCharacterData& chara = *skill.owner->battleCharacterData;
    chara.totalDmge += static_cast<double>(dealt);
    const bool countsForSeason = mons.monsterCfgItem && !mons.monsterCfgItem->ShortSeasonExcludeMonster;
    if (dealt != 0 && !result.isExtraMons && countsForSeason) chara.attruibuteDmgDic[_hitData.attackAttrIds] += dealt;
    return !isDestroy;
}

// Private: the start picks the replacement for every kind, so no kind asks for it.
std::string SkillItemBase::GetSkillItemReplaceAsset() const {
    int index = -1;
    for (const ConditionRow& row : newSkillItemData.skillData->Conditions(kReplaceVisual)) {
        const bool isForAll = row[2] < 1;
        bool isListed = false;
        for (int i = 3; i < row.Count() - 1; ++i) isListed |= ItemAt(row, i) == skillItemID;
        if (isForAll || isListed) index = Truncate(row.back());
        if (isForAll) break;
    }
    const auto* row = index < 0 ? nullptr : Configs::SkillItem().Find(ToInt(skillItemID));
    return row ? row->ReplaceFireFx.ValueOr(index, "") : "";
}

void SkillItemBase::RecycleShowObj() {
    const Ref<Node> node = std::exchange(showObj, {});
    if (!node) return;
    // The pool is shared by path, so the visual goes back unturned; the pool resets its scale.
    node->SetLocalEulerAngles(Vec3(0));
    ResHelper::RecycleGameObject(std::exchange(_showObjPath, {}).Text(), node);
}

}  // namespace wk
