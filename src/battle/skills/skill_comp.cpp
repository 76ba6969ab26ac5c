#include "battle/skills/skill_comp.h"

#include <algorithm>

#include "battle/actors/hero.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/query/scratch_list.h"
#include "battle/skills/battle_skill_cfg.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_data.h"
#include "battle/skills/skill_factory.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"

namespace wk {
namespace {

using SyncType = BattleSkillSyncData::Type;

void HealWall(const Player& owner) {
    const auto& upgrades = owner.playerType == PlayerType::Mercenary ? BattleSkillCfg::MercenaryBattleSkillBuffCfgs
                                                                     : BattleSkillCfg::BattleSkillBuffCfgs;
    const float share = upgrades.At(BattleSkillCfg::kWallHealId).SkillRatio[0] / 100;
    // The owner's own wall: the same map in a one-map battle, and in a two-map battle no wall is filed under no uid.
    if (MapObj* map = BattleRound::GetMapObj(owner.GetPlayerUid())) map->RecoverHpWithPercent(share);
}

SkillBase* Find(const OrderedMap<SkillID, std::shared_ptr<SkillBase>>& skills, SkillID id) {
    const auto* skill = FindValue(skills, id);
    return skill ? skill->get() : nullptr;
}

}  // namespace

std::unique_ptr<SkillComp> SkillComp::Create() {
    if (BattleMain::curBattleMode == BattleMode::Bag) return std::make_unique<MultiSkillComp>();
    return std::make_unique<SkillComp>();
}

void SkillComp::OnUpdate() { ForEachSkill(&SkillBase::OnUpdate); }

void SkillComp::OnLateUpdate() { ForEachSkill(&SkillBase::OnLateUpdate); }

void SkillComp::OnDestroy() {
    ClearAllNowSkills();
    for (const auto& [id, skill] : combatSkillDict) Guarded([&] { skill->OnDestroy(); });
    combatSkillDict.clear();
    // The factory table is the process's, filled once, so it stays; without an owner no skill is made any more.
    owner = nullptr;
}

// Every instance ends in the order it was made, `skillDict`'s and `multiSkillDic`'s alike: in the backpack mode the
// grid's copies of one item do not end one id after another. One that fails to end is logged, and the others still end.
void SkillComp::ClearAllNowSkills() {
    for (const auto& skill : SkillList(skillList)) Guarded([&] { skill->OnDestroy(); });
    skillDict.clear();
    skillList.clear();
    buffSkillNumDict.clear();
}

SkillBase* SkillComp::AddSKill(SkillID id, bool isUnlock) {
    if (isDebugSkillItem) Log::EditorLog("新增技能 {0}", EnumName(id));
    SkillBase* skill = GetSkill(id);
    if (!skill) {
        const std::shared_ptr<SkillBase> created = CreateSkill(id);
        skillDict[id] = created;
        skillList.push_back(created);
        skill = created.get();
    }
    if (isUnlock && !skill->isUnlock) {
        skill->isUnlock = true;
        if (IsLocalHero()) EventDispatcher::Fire(kOnHeroUnlockSkill, *skill);
        owner->battleCharacterData->OnHeroUnlockNewSkill(*skill);
    }
    return skill;
}

SkillBase* SkillComp::AddCombatSKill(SkillID id) {
    if (!combatSkillDict.contains(id)) combatSkillDict.insert({id, CreateSkill(id)});
    SkillBase* skill = GetCombatSkill(id);
    if (IsLocalHero()) EventDispatcher::Fire(kOnHeroUnlockSkill, *skill);
    return skill;
}

BuffSkillBase* SkillComp::AddBuffSkill(SkillID id, int buffSkillId, bool isNeedSync) {
    if (isDebugSkillItem) Log::EditorLog("新增Buff技能 {0} {1}", EnumName(id), buffSkillId);
    // A container closed with its player has no wall left to heal.
    if (owner && id == SkillID::None && buffSkillId == BattleSkillCfg::kWallHealId) HealWall(*owner);
    ++buffSkillNumDict[buffSkillId];
    return Upgrade(GetSkill(id), id, buffSkillId, isNeedSync);
}

bool SkillComp::CastCombatSkill(SkillID id, bool isNeedSync) {
    // A container closed with its player has nobody left to cast for.
    if (!owner) return false;
    SkillBase* skill = GetCombatSkill(id);
    if (!skill) {
        Log::LogError("{0}:{1}:未拥有战技:{2}", EnumName(owner->playerType), owner->GetPlayerUid(), EnumName(id));
        return false;
    }
    if ((skill->nextCastTime - TimeUtils::gameTime) / skill->skillData->castSkillInterval.Value() > 0) {
        Log::LogWarning("{0}战技{1},CD中", owner->battleCharacterData->name, EnumName(id));
        return false;
    }

    const auto cost = static_cast<float>(skill->skillData->skillCfgItem->ConsumeBattleSkillValue);
    const bool isCast = skill->CastSkill();
    // The local hero is `PlayerMgr`'s main hero, so its own record is the main player's.
    if (isCast && IsLocalHero()) owner->battleCharacterData->AddCombatSkillEnergy(-cost);
    // The channel sends only in a team battle with a team-mate, which stands for the check of the mode.
    if (isNeedSync) PlayerMgr::SendSkillSyncMsg({SyncType::CastCombatSkill, owner->GetPlayerUid(), id});
    EventDispatcher::Fire(kOnHeroCastCombatSkill, *owner, id);
    return isCast;
}

SkillBase* SkillComp::GetSkill(SkillID id) const { return Find(skillDict, id); }

SkillBase* SkillComp::GetCombatSkill(SkillID id) const { return Find(combatSkillDict, id); }

bool SkillComp::IsUnlockSkill(SkillID id) const {
    const SkillBase* skill = GetSkill(id);
    return skill && skill->isUnlock;
}

int SkillComp::GetNowOwnSkillNum() const {
    return static_cast<int>(std::ranges::count_if(skillDict, [](const auto& entry) { return entry.second->isUnlock; }));
}

int SkillComp::GetBuffSkillNum(int buffSkillId) const { return ValueOr(buffSkillNumDict, buffSkillId); }

SkillBase* SkillComp::FindBuffSkill(int buffSkillId, int count) const {
    // A skill carries the upgrade only once it has taken it: a count of 0 still asks for one.
    for (const auto& skill : skillList) {
        if (skill->GetBuffSkillCount(buffSkillId) >= std::max(count, 1)) return skill.get();
    }
    return nullptr;
}

std::shared_ptr<SkillBase> SkillComp::CreateSkill(SkillID id) const {
    if (!owner) throw Error("skill " + EnumName(id) + " for a container without an owner");
    std::shared_ptr<SkillBase> skill = SkillFactory::Create(id);
    skill->OnInit(id, *owner);
    return skill;
}

BuffSkillBase* SkillComp::Upgrade(SkillBase* skill, SkillID id, int buffSkillId, bool isNeedSync) {
    BuffSkillBase* upgrade = nullptr;
    if (skill) {
        // Only a team battle with a team-mate sends it: the channel holds the check of the mode.
        if (isNeedSync) PlayerMgr::SendSkillSyncMsg({SyncType::AddBuffSkill, owner->GetPlayerUid(), id, buffSkillId});
        upgrade = skill->AddBuffSkill(buffSkillId);
    }
    if (IsLocalHero()) EventDispatcher::Fire(kOnHeroAddBuff, id, buffSkillId);
    if (!owner) Log::EditorLogErr("添加技能BUFF但是owner为空, {0} {1}", EnumName(id), buffSkillId);
    return upgrade;
}

void SkillComp::CollectSkills(SkillList& skills) const {
    for (const auto& [id, skill] : skillDict) skills.push_back(skill);
    for (const auto& [id, skill] : combatSkillDict) skills.push_back(skill);
}

bool SkillComp::IsLocalHero() const { return owner && owner->playerType == PlayerType::LocalHero; }

void SkillComp::ForEachSkill(void (SkillBase::*step)()) const {
    // A kill can level the hero up, and so add or clear skills in the middle of the walk.
    ScratchList<std::shared_ptr<SkillBase>> skills;
    CollectSkills(skills);
    for (const auto& skill : skills) {
        if (!skill->isDestroy) (*skill.*step)();
    }
}

void MultiSkillComp::ClearAllNowSkills() {
    SkillComp::ClearAllNowSkills();
    multiSkillDic.clear();
}

SkillBase* MultiSkillComp::AddSKill(SkillID id, bool isUnlock) {
    if (isDebugSkillItem) Log::EditorLog("新增技能 {0}", EnumName(id));
    const std::shared_ptr<SkillBase> skill = CreateSkill(id);
    skill->instanceId = ++skillBaseInsId;
    multiSkillDic[id].push_back(skill);
    skillList.push_back(skill);
    if (isUnlock) {
        skill->isUnlock = true;
        owner->battleCharacterData->OnHeroUnlockNewSkill(*skill);
    }
    return skill.get();
}

BuffSkillBase* MultiSkillComp::AddBuffSkill(SkillBase& skill, int buffSkillId, bool isNeedSync) {
    if (isDebugSkillItem) Log::EditorLog("新增Buff技能 {0} {1}", EnumName(skill.skillID), buffSkillId);
    ++buffSkillNumDict[skill.instanceId];
    return Upgrade(&skill, skill.skillID, buffSkillId, isNeedSync);
}

SkillBase* MultiSkillComp::GetSkill(SkillID id) const {
    const SkillList* instances = FindValue(multiSkillDic, id);
    return instances ? std::ranges::max_element(*instances, {}, &SkillBase::level)->get() : nullptr;
}

void MultiSkillComp::CollectSkills(SkillList& skills) const {
    SkillComp::CollectSkills(skills);
    for (const auto& [id, instances] : multiSkillDic) skills.insert(skills.end(), instances.begin(), instances.end());
}

}  // namespace wk
