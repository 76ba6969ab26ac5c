#pragma once

#include <map>
#include <memory>
#include <vector>

#include "battle/battle_fwd.h"
#include "battle/skills/skill_id.h"
#include "engine/base/ordered_map.h"

namespace wk {

/// The skills of one hero or mercenary: it makes them, drives them and hands them their upgrades.
/// Only the clear, the adding of a skill and the look-up are virtual: the backpack container drives its instances
/// through `CollectSkills`, and `IsHaveSkill` and `IsUnlockSkill` go through `GetSkill`.
class SkillComp {
public:
    /// The kind of container that the current mode needs.
    static std::unique_ptr<SkillComp> Create();
    static constexpr bool CheckIsCombatSkill(SkillID id) { return id > SkillID::Max && id < SkillID::CombatMax; }
    /// Writes a debug line for each skill and upgrade that is added, in builds that keep such lines. Its twin switch
    /// `isDebugSkill` turned nothing on, so it is not kept.
    static inline bool isDebugSkillItem = true;

    virtual ~SkillComp() = default;

    void OnInit(Player& player) { owner = &player; }
    void OnUpdate();
    void OnLateUpdate();
    void OnDestroy();
    /// Ends all but the combat skills.
    virtual void ClearAllNowSkills();

    /// A locked skill does not cast by itself. Throws for an id that is no skill.
    virtual SkillBase* AddSKill(SkillID id, bool isUnlock);
    SkillBase* AddCombatSKill(SkillID id);
    /// Null when the skill is not held, as with the wall heal, whose skill is `None`.
    BuffSkillBase* AddBuffSkill(SkillID id, int buffSkillId, bool isNeedSync);
    /// Takes the energy from the local hero, but does not check that there is enough.
    bool CastCombatSkill(SkillID id, bool isNeedSync);

    /// Null when not held.
    virtual SkillBase* GetSkill(SkillID id) const;
    template <class T>
    T* GetSkill(SkillID id) const {
        return dynamic_cast<T*>(GetSkill(id));
    }
    SkillBase* GetCombatSkill(SkillID id) const;
    bool IsHaveSkill(SkillID id) const { return GetSkill(id) != nullptr; }
    bool IsUnlockSkill(SkillID id) const;
    /// The number of unlocked skills.
    int GetNowOwnSkillNum() const;
    int GetBuffSkillNum(int buffSkillId) const;
    /// The first skill that has taken the upgrade at least `count` times.
    SkillBase* FindBuffSkill(int buffSkillId, int count) const;

    Player* owner = nullptr;
    /// Every instance but the combat skills, in the order they were added.
    std::vector<std::shared_ptr<SkillBase>> skillList;
    /// One of each id; the backpack mode leaves it empty. Its keys are the ids added since the last clear, which a
    /// `skillIDSet` would only repeat.
    OrderedMap<SkillID, std::shared_ptr<SkillBase>> skillDict;
    OrderedMap<SkillID, std::shared_ptr<SkillBase>> combatSkillDict;

protected:
    using SkillList = std::vector<std::shared_ptr<SkillBase>>;

    std::shared_ptr<SkillBase> CreateSkill(SkillID id) const;
    BuffSkillBase* Upgrade(SkillBase* skill, SkillID id, int buffSkillId, bool isNeedSync);
    /// The skills to drive, in order.
    virtual void CollectSkills(SkillList& skills) const;

    std::map<int, int> buffSkillNumDict;

private:
    bool IsLocalHero() const;
    void ForEachSkill(void (SkillBase::*step)()) const;
};

/// The backpack mode's container, in which each item is an instance of its own.
class MultiSkillComp : public SkillComp {
public:
    using SkillComp::AddBuffSkill;
    using SkillComp::GetSkill;

    void ClearAllNowSkills() override;
    SkillBase* AddSKill(SkillID id, bool isUnlock) override;
    BuffSkillBase* AddBuffSkill(SkillBase& skill, int buffSkillId, bool isNeedSync);
    /// The first instance of the highest level.
    SkillBase* GetSkill(SkillID id) const override;
    /// Every instance of each skill, by id.
    const OrderedMap<SkillID, SkillList>& MultiSkillDic() const { return multiSkillDic; }

private:
    void CollectSkills(SkillList& skills) const override;

    OrderedMap<SkillID, SkillList> multiSkillDic;
    int skillBaseInsId = 0;
};

}  // namespace wk
