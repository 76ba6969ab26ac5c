#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_fwd.h"
#include "battle/data/condition.h"
#include "battle/skills/battle_skill_cfg.h"
#include "battle/skills/skill_id.h"
#include "engine/base/object.h"

namespace wk {

class AOESkillItemHandlerBase;
class BallisticSkillItemHandlerBase;
class QuickenSkillItemHandlerBase;
class SkillCasterBase;
struct ConditionCast;

/// One upgrade that a skill has taken.
class BuffSkillBase {
public:
    int buffSkillID = 0;
    /// Its `SkillRatio`; empty when the row is missing.
    Configs::Array<float> skillCfgParam;
    const BattleSkillBuffCfg* cfgItem = nullptr;
};

/// One skill of one player, and its casting cycle. "skill_kit.h" tells how to write one.
class SkillBase : public Object {
public:
    virtual void OnInit(SkillID id, Player& player);
    virtual void OnUpdate();
    void OnLateUpdate();
    virtual void OnDestroy();
    /// False when there is nothing to cast at; the cooldown then does not start.
    bool CastSkill();

    BuffSkillBase* AddBuffSkill(int buffSkillID);
    /// How often the upgrade has been taken: all that the options ask of a `GetBuffSkillList`.
    int GetBuffSkillCount(int buffSkillID) const;

    /// A condition grants the skill an item.
    virtual void HandleAddSkillItemData(SkillItemID id, const ConditionRow& vals) {}
    /// A condition asks the skill for a cast. False makes it ask again at its next event.
    virtual bool OnCastSkillItem(const ConditionCast& cast) { return true; }
    /// Whether as many of these items are alive as their row allows.
    virtual bool CheckConditionTriggerNeedLimit(SkillItemID id);
    int CountLiveItems(SkillItemID id) const;

    /// The behaviour of each item that is spawned from one of this skill's records, whatever the item's id.
    virtual std::unique_ptr<AOESkillItemHandlerBase> NewAOEHandler() const;
    virtual std::unique_ptr<BallisticSkillItemHandlerBase> NewBallisticHandler() const;
    virtual std::unique_ptr<QuickenSkillItemHandlerBase> NewQuickenHandler() const;

    /// The oldest caster that is still at work when it is a T, none when it is of another class, or else a new one
    /// without a target.
    template <class T>
    T* GetCaster() {
        // Mends lost items: a caster that is over is passed by, since an item handed to it would be destroyed with it
        // at its next update.
        SkillCasterBase* first = FirstLiveCaster();
        return first ? dynamic_cast<T*>(first) : &StartCaster<T>(nullptr, false);
    }

    Player* owner = nullptr;
    SkillID skillID{};
    int instanceId = 0;  ///< Tells the backpack mode's copies apart.
    int level = 0;
    bool isUnlock = false;
    bool isDestroy = false;
    /// On the battle clock.
    float lstCastTime = 0;
    float nextCastTime = 0;
    /// How long the present cast keeps the skill busy, before its cooldown starts.
    float castDuration = 0;
    SkillBaseCfg skillCfgItem;
    std::string skillIconAssetPath;
    std::shared_ptr<SkillData> skillData;
    /// In the order taken; a count by id stands in for the `skillBuffDict`.
    std::vector<std::unique_ptr<BuffSkillBase>> skillBuffList;
    /// The oldest first.
    std::vector<std::shared_ptr<SkillCasterBase>> skillCasters;

protected:
    virtual bool OnCastSkill() { return true; }
    /// `enhanceNum` is already counted.
    virtual void OnAddBuffSkill(const BuffSkillBase& buffSkill) {}
    /// Seconds from the end of a cast to the next.
    virtual float CastInterval() const;

    /// Turns the owner towards the monster, if there is one, and shows the cast.
    void ShowCast(Monster* target);
    template <class T, class... Args>
    T& StartCaster(Monster* target, bool isAutoCastSkill, Args&&... args) {
        const auto caster = std::make_shared<T>(std::forward<Args>(args)...);
        AddCaster(caster, target, isAutoCastSkill);
        return *caster;
    }
    /// The usual cast: `return CastAt<MyCaster>(skillData->FindTarget());`. False without a target.
    template <class T, class... Args>
    bool CastAt(const MonsterPtr& target, Args&&... args) {
        if (!target) return false;
        ShowCast(target.get());
        StartCaster<T>(target.get(), true, std::forward<Args>(args)...);
        return true;
    }

private:
    void AddCaster(const std::shared_ptr<SkillCasterBase>& caster, Monster* target, bool isAutoCastSkill);
    SkillCasterBase* FirstLiveCaster() const;
    void OnBattleCDSkillNeedReduceCD(float reduceRate);
};

}  // namespace wk
