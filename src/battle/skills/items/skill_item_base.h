#pragma once

#include <memory>
#include <string>

#include "battle/actors/mons_hit.h"
#include "battle/skills/skill_data.h"
#include "battle/skills/skill_item_id.h"
#include "engine/assets/asset_path.h"
#include "engine/base/recycled.h"
#include "engine/scene/node.h"

namespace wk {

class SkillCasterBase;

/// What a skill adds to one of its items. It is made for that item alone, from recycled memory, since a battle makes
/// many a frame; a hook that throws costs only itself.
class SkillItemHandlerBase : public detail::Recycled {
public:
    virtual ~SkillItemHandlerBase() = default;

    /// Before the visual is loaded: the place to set times, `scale` and `assetPath`.
    virtual void OnSetInitData() {}
    /// The item stands in its place, with its visual unless effects are hidden.
    virtual void OnInitComplete() {}
    virtual void OnUpdate() {}
    /// Its nodes still stand.
    virtual void OnDestroy() {}

protected:
    template <class... Ids>
    bool Is(Ids... ids) const {
        return ((skillItemID == ids) || ...);
    }
    /// Both throw when it is no `T`.
    template <class T = SkillCasterBase>
    T& Caster() const {
        return dynamic_cast<T&>(*caster_);
    }
    template <class T>
    T& Skill() const {
        return dynamic_cast<T&>(*skillData->skillBase);
    }
    /// Where the item is now.
    Vec3 Pos() const;

    /// Applies the debuffs of `curSkillItemData`, if the hit has landed on a monster that still lives.
    void AddDebuffs(const MonsHitResult& result, Monster& mons) const;
    /// The damage delta that conditions grant: against a monster that carries some buff, and by chance.
    float BuffBonus(const Monster& mons) const;
    float ChanceBonus() const;
    /// Whether the item may set off conditions, and the skill has this one for it.
    bool Triggers(int conditionId) const;
    /// Each tells the skill's triggers, if they have a condition for this item.
    void ReportCast(int conditionId = Condition::kOnCast) const;
    void ReportHit(Monster& mons) const;
    void ReportFirstHit() const;

    /// The handler's own copy of the item's record.
    NewSkillItemData curSkillItemData;
    SkillItemID skillItemID{};
    /// Also the handler's `skillID`, read as `skillData->skillID` rather than kept twice.
    SkillData* skillData = nullptr;

private:
    friend class SkillItemBase;

    SkillItemBase* item_ = nullptr;
    SkillCasterBase* caster_ = nullptr;
};

/// One thing that a caster spawns: a record, a pooled logic node with a visual below it, and a handler. The kinds
/// extend the start, the update and the end through the hooks below (`SetUp`, `Place`, `Step`, `TearDown`), so
/// `OnInit`, `OnUpdate` and `OnDestroy` are not virtual and the shared order cannot be skipped.
class SkillItemBase : public Object {
public:
    explicit SkillItemBase(SkillItemType kind) : _curSkillItemType(kind) {}

    /// With warm pools it runs to its end inside the call.
    Task<> OnInit(NewSkillItemData record, std::shared_ptr<SkillCasterBase> caster);
    void OnUpdate();
    void OnDestroy();

    /// Replaces the visual and scales the logic node. False when a later load, or the item's end, came first.
    Task<bool> LoadEffectObj(AssetPath path, float newScale);
    /// Zero without a logic node.
    Vec3 GetLogicObjPos() const { return logicObj ? logicObj->Position() : Vec3(0); }
    /// Empty when the item has no caster, skill or owner.
    const std::string& GetOwnerPlayerUid() const;
    /// In the arena the opponent's visuals draw under the player's side.
    void FixSortLayer(const Ref<Node>& visual) const;
    static bool IsCanAddDebuff(const MonsHitResult& result, const Monster& mons);

    /// Unique in the process.
    const int instanceId = ++_latestInstanceId;
    const SkillItemType _curSkillItemType;
    NewSkillItemData newSkillItemData;
    SkillItemID skillItemID{};
    SkillID skillID{};
    // The state that kinds and handlers share is public, so without a leading underscore: `_curTriggerNum`,
    // `_isCanPlayFireAudio`, `_assetPath`, `_scale`, `_logicObj` and `_showObj`.
    bool isInit = false;
    /// Set it to end the item at its next update.
    bool isOver = false;
    bool isDestroy = false;
    int curTriggerNum = 0;
    bool isCanPlayFireAudio = true;

    AssetPath assetPath;
    float scale = 1;
    Ref<Node> logicObj;
    /// Null when effects are hidden.
    Ref<Node> showObj;

protected:
    /// The pooled logic node: `_skillItemAssetPath2` here, the ballistic kind's own `_skillItemAssetPath`.
    virtual const char* LogicObjPath() const;
    /// The kind's own set-up, once the logic node is there. It makes the handler.
    virtual std::unique_ptr<SkillItemHandlerBase> SetUp() = 0;
    virtual void Place() = 0;
    /// Each frame, and with `isStarting` once at the end of the start.
    virtual void Step(bool isStarting) = 0;
    virtual void TearDown() {}
    virtual bool CheckIsNeedPlayOnlyOneSoundOnHit() const { return false; }

    /// The hit record, as the item's own record has it now.
    MonsHitData NewHit() const;
    /// The monster may die, and the item be destroyed, inside the call.
    MonsHitResult Strike(Monster& mons, MonsHitData hit);
    /// Adds a hit to the totals of the skill and its owner, also when the hit has just ended the item (a kill may
    /// end its caster), lest the totals lose a kill. False then: the handler has ended, and nothing may follow.
    [[nodiscard]] bool RecordHit(const MonsHitResult& result, const Monster& mons, bool wasAlive = true);

    std::shared_ptr<SkillCasterBase> _casterBase;

private:
    std::string GetSkillItemReplaceAsset() const;
    void RecycleShowObj();

    static inline int _latestInstanceId = 0;

    std::unique_ptr<SkillItemHandlerBase> handler_;
    MonsHitData _hitData;
    AssetPath _showObjPath;
    int _loadId = 0;
    /// The start sound's handle; 0 while none plays, as the sound manager answers a refused sound.
    int _fireAudioGUID = 0;
};

}  // namespace wk
