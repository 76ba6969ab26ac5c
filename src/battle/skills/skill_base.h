#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_fwd.h"
#include "battle/skills/battle_skill_cfg.h"
#include "battle/skills/skill_id.h"
#include "engine/base/object.h"

namespace wk {

/// One upgrade that a skill has taken.
class BuffSkillBase {
public:
    int buffSkillID = 0;
    /// Its `SkillRatio`; empty when the row is missing.
    Configs::Array<float> skillCfgParam;
    const BattleSkillBuffCfg* cfgItem = nullptr;
};

/// One skill of one player, and its casting cycle.
class SkillBase : public Object {
public:
    virtual void OnInit(SkillID id, Player& player);
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnDestroy();
    /// False when there is nothing to cast at; the cooldown then does not start.
    virtual bool CastSkill();

    BuffSkillBase* AddBuffSkill(int buffSkillID);
    /// How often the upgrade has been taken.
    int GetBuffSkillCount(int buffSkillID) const;

    Player* owner = nullptr;
    SkillID skillID{};
    int instanceId = 0;  ///< Tells the backpack mode's copies apart.
    int level = 0;
    bool isUnlock = false;
    bool isDestroy = false;
    /// On the battle clock.
    float lstCastTime = 0;
    float nextCastTime = 0;
    float castDuration = 0;
    SkillBaseCfg skillCfgItem;
    std::shared_ptr<SkillData> skillData;
    /// In the order taken.
    std::vector<std::unique_ptr<BuffSkillBase>> skillBuffList;

protected:
    virtual bool OnCastSkill() { return true; }
    virtual void OnAddBuffSkill(const BuffSkillBase& buffSkill);
};

}  // namespace wk
