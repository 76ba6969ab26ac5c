#pragma once

#include <initializer_list>
#include <map>
#include <ranges>
#include <string>

#include "battle/battle_fwd.h"
#include "battle/data/delta_val.h"
#include "battle/skills/skill_condition.h"
#include "battle/skills/skill_id.h"
#include "battle/skills/skill_item_data.h"
#include "config/enums/skill_attribute.h"
#include "engine/base/object.h"

namespace wk {

class EffectItemBase;
struct EffectParams;
struct SkillBaseCfg;

/// How a skill's range is measured: as a distance, or as a height above its owner.
enum class SkillAttackType { None, Circle, Rectangle };

/// Where a change comes from. The last kind is also kept for the battle's save.
enum class BattleDynamicAddAttrSource { None, BuffSkill, BattleDynamicDeltaStaticSave };

/// The numbers of one skill of one player, as upgrades and conditions have changed them.
class SkillData : public Object {
public:
    /// The condition triggers, in "skill_triggers.h". The skills with no data of their own use this plain kind:
    /// SkillData::BallLightning, SkillData::CrazyThunder, SkillData::Electromagnetic, SkillData::FallingStone,
    /// SkillData::FocusLaser, SkillData::FrostNova, SkillData::GrenadeWholesale, SkillData::RainStorm,
    /// SkillData::Storm and SkillData::Tornado.
    class BaseData;
    /// The gun's magazine, in "catalog/brave_shoot_data.h".
    class BraveShoot;
    /// Whether burning monsters explode, in "catalog/napalm.h".
    class Napalm;
    using Items = std::initializer_list<SkillItemID>;

    static constexpr int kThreatWindow = 4;

    /// Takes the owner, id, level and row from the skill.
    void OnInit(SkillBase& skill);
    void OnUpdate();
    void OnLateUpdate();
    void OnDestroy();

    // Item records

    bool HaveSkillItemData(SkillItemID id) const { return skillItemDict.contains(id); }
    bool IsUnlockSkillItemData(SkillItemID id) const;
    /// The first of these that the skill has, or else the last.
    SkillItemID FirstHeld(Items ids) const;
    /// A copy of the stored record, or an empty one (item 0, no row) when the skill has none.
    NewSkillItemData GetSkillItemData(SkillItemID id) const;
    /// Makes the record when it is missing. It unlocks, but never locks.
    NewSkillItemData& AddSkillItemData(SkillItemID id, bool isUnlock);
    void Unlock(SkillItemID id) { AddSkillItemData(id, true); }
    void SetSkillItemData(const NewSkillItemData& record) { skillItemDict[record.skillItemID] = record; }
    /// Gives a new record the deltas that were recorded before it.
    NewSkillItemData OnAddSkillItemData(NewSkillItemData record) const;
    /// Changes those of the records that the skill has. Unlike an attribute, it does not reach later ones.
    template <class F>
    void ModifyItems(Items ids, F change) {
        for (const SkillItemID id : ids) {
            if (NewSkillItemData* record = FindValue(skillItemDict, id)) change(*record);
        }
    }
    template <class F>
    void ModifyItem(SkillItemID id, F change) {
        ModifyItems({id}, change);
    }

    // Attributes

    /// Applies a delta now, and to records made later. Item 0 is the skill itself, or else all its items.
    void HandleDynamicAddAttr(SkillAttrDeltaId id, SkillItemID item, float value,
                              BattleDynamicAddAttrSource source = BattleDynamicAddAttrSource::BuffSkill);
    void AddAttr(SkillAttrDeltaId id, Items items, float value);
    /// The `Dmge` attribute, in whole percent: an upgrade's `HandleDynamicAddAttr` from `BuffSkill` for each item. A
    /// zero changes nothing.
    void AddDmgePercent(Items items, float percent);
    void AddMultishot(int shots, float interval);
    /// These two only record.
    void AddSkillAttrDeltaVal(SkillAttrDeltaId id, float value) { skillAttrDeltaDict[id] += value; }
    void AddSkillItemAttrDeltaVal(SkillAttrDeltaId id, SkillItemID item, float value) {
        skillItemAttrDeltaDict[id][item] += value;
    }

    // Conditions

    void AddCondition(int conditionId, SharedCondition row) { conditionDict[conditionId].push_back(std::move(row)); }
    bool HaveCondition(int conditionId) const { return GetCondition(conditionId) != nullptr; }
    /// Null when the skill has none of that id.
    const SharedConditions* GetCondition(int conditionId) const { return FindValue(conditionDict, conditionId); }
    /// The rows of that id, to loop over.
    auto Conditions(int conditionId) const {
        static const SharedConditions kNone;
        const SharedConditions* rows = GetCondition(conditionId);
        return std::views::transform(rows ? *rows : kNone, [](const SharedCondition& row) -> auto& { return *row; });
    }
    /// The first row of the id that names the skill, and the item or 0, at those positions; null when none does.
    ConditionRow* GetConditionVal(int conditionId, SkillID skill, SkillItemID item, int skillIDIndex = 1,
                                  int skillItemIndex = 2) const;
    /// The same for the id's first row alone, which may name the item anywhere in a range.
    ConditionRow* GetConditionVal(int conditionId, SkillID skill, SkillItemID item, int skillIDIndex,
                                  int skillItemStartIndex, int skillItemEndIndex) const;

    // The owner and the field

    /// Empty once destroyed.
    const std::string& Uid() const;
    Vec3 CastPoint() const;
    /// The monster of that rank in threat if it is in range, else or with `isRandom` any among the first `window`: the
    /// `FindInAttackRangeMaxThreatMons` of the skill's own attack range.
    MonsterPtr FindTarget(int rank = 0, bool isRandom = false, int window = kThreatWindow) const;
    /// A random living monster in the circle, or null.
    MonsterPtr RandomMonsterNear(Vec2 center, float radius, int exceptMonsInsID = 0) const;
    /// Plays an effect on the owner's side, in its arena layer even where none is asked for, so that an opponent's
    /// never covers ours. Null for an empty path, or when effects are hidden.
    std::shared_ptr<EffectItemBase> PlayFx(std::string_view path, const EffectParams& params) const;
    /// An effect that no one moves or clears: one that is made of bursts shares its instance with the others.
    void PlayBurstFx(std::string_view path, Vec3 position, int lifeTime) const;

    Player* owner = nullptr;
    Ref<SkillBase> skillBase;
    const SkillBaseCfg* skillCfgItem = nullptr;
    SkillID skillID{};
    int skillLv = 0;
    bool isCombatSkill = false;
    SkillAttackType attackType = SkillAttackType::None;
    DeltaValFloat attackRange;
    DeltaValFloat castSkillInterval;
    int multishotNum = 1;
    float multishotInterval = 0;
    int salvoShotNum = 1;
    int salvoShotAngle = 0;

    // Sums of upgrades, which some skills hand on to the items that they unlock later.
    float mainDeltaPercent = 0;
    int pierceCountDelta = 0;
    float mainDmgeRangeDeltaPercent = 0;
    float mainDmgeRangeDelta = 0;
    float mainDmgeCountDeltaPercent = 0;
    int mainDmgeCountDelta = 0;
    float centerRangeDelta = 0;
    float centerDmgeDelta = 0;
    float moveSpeedDelta = 0;

    /// Every skill has one, since its items report their hits to it: the napalm's and the gun's own kinds, else the
    /// plain triggers. It stands for the nested `braveShoot`, `napalm`, `frostShoot`, `thunderstrike`,
    /// `chainLightning`, `barrel`, `pulseLaser`, `focusLaser`, `frostNova`, `fallingStone`, `tornado`,
    /// `electromagnetic`, `grenade`, `storm`, `ballLightning`, `grenadeWholesale`, `gtgMissile` (a
    /// `SkillData::GTGMissileData`), `stgMissile` (a `SkillData::STGMissileData`), `rainStorm` and `crazyThunder`.
    std::shared_ptr<BaseData> baseData;
    /// Null but for the gun, where it is `baseData` too.
    std::shared_ptr<BraveShoot> braveShoot;
    /// In the order they were added, so it is the `skillItemList` as well.
    OrderedMap<SkillItemID, NewSkillItemData> skillItemDict;

    double totalDmge = 0;
    int totalDmgeNum = 0;
    int totalKilledMonsNum = 0;
    int enhanceNum = 0;    ///< The number of upgrades taken.
    float unlockTime = 0;  ///< Seconds for which the skill has been unlocked.

private:
    void ApplyRecordedSkillAttrs();
    void RecordAttrCondition(const ConditionRow& vals);
    /// Both read the condition's id from the row's first element.
    void HandleSpecialCondition(const ConditionRow& vals);
    void HandleAddSkillBuffCondition(const ConditionRow& vals);
    void GrantLockedSkill(SkillID id);
    void RestoreSave();

    /// Both apply in the order first recorded: one attribute may set what another adds to.
    OrderedMap<SkillAttrDeltaId, float> skillAttrDeltaDict;
    OrderedMap<SkillAttrDeltaId, OrderedMap<SkillItemID, float>> skillItemAttrDeltaDict;
    std::map<int, SharedConditions> conditionDict;
};

}  // namespace wk
