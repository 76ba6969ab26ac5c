#include "battle/skills/skill_base.h"

#include <ranges>

#include "battle/actors/player.h"
#include "battle/skills/items/aoe_skill_item.h"
#include "battle/skills/items/ballistic_skill_item.h"
#include "battle/skills/items/quicken_skill_item.h"
#include "battle/skills/skill_caster_base.h"
#include "battle/skills/skill_triggers.h"
#include "core/util/time_utils.h"

namespace wk {
namespace {

SkillBaseCfg RowOf(SkillID id, const Player& player) {
    using Cfg = BattleSkillCfg;
    if (SkillComp::CheckIsCombatSkill(id)) return Cfg::CombatSkillCfgToSkillBaseCfg(Cfg::CombatSkillCfgs.At(ToInt(id)));
    return (player.playerType == PlayerType::Mercenary ? Cfg::MercenarySkillBaseCfgs : Cfg::SkillBaseCfgs)
        .At(ToInt(id));
}

}  // namespace

void SkillBase::OnInit(SkillID id, Player& player) {
    owner = &player;
    skillID = id;
    level = player.battleCharacterData->GetSkillLv(id);
    skillCfgItem = RowOf(id, player);
    skillIconAssetPath = skillCfgItem.Icon;
    skillData = std::make_shared<SkillData>();
    // The hand-over to the data: it is given the skill, and takes from it the owner, `isCombatSkill`, `skillID`,
    // `skillLv`, `skillCfgItem` and `skillBase` itself. It also takes the skill's conditions (`AddCondition`, and the
    // attribute deltas of 10002 and 10060) before the rest of its start-up, which reads them.
    skillData->OnInit(*this);
    if (skillData->isCombatSkill) return;
    EventDispatcher::Add(kOnBattleCDSkillNeedReduceCD, {this, &SkillBase::OnBattleCDSkillNeedReduceCD});
}

void SkillBase::OnUpdate() {
    skillData->OnUpdate();
    if (isUnlock && !skillData->isCombatSkill && TimeUtils::gameTime >= nextCastTime) CastSkill();
    // Each caster's update is guarded: one that throws is logged, and the others still run this frame.
    UpdateNewestFirst(skillCasters);
}

// Not virtual: no skill has late work of its own.
void SkillBase::OnLateUpdate() { skillData->OnLateUpdate(); }

void SkillBase::OnDestroy() {
    isDestroy = true;
    EventDispatcher::RemoveOwner(kOnBattleCDSkillNeedReduceCD, this);
    skillData->OnDestroy();
    const auto casters = std::exchange(skillCasters, {});
    for (const auto& caster : std::views::reverse(casters)) caster->Destroy();
    castDuration = 0;
    isUnlock = false;
    MarkDead();
}

// OnCastSkill and OnAddBuffSkill are protected in this base so that only CastSkill and AddBuffSkill run them, with
// their bookkeeping; the skills make their overrides public. CastSkill itself is not virtual: a skill whose cooldown
// is reckoned otherwise (the brave shoot's bounded interval) overrides CastInterval instead.
bool SkillBase::CastSkill() {
    if (!OnCastSkill()) return false;
    lstCastTime = TimeUtils::gameTime;
    nextCastTime = lstCastTime + CastInterval() + castDuration;
    return true;
}

BuffSkillBase* SkillBase::AddBuffSkill(int buffSkillID) {
    const auto& rows = owner->playerType == PlayerType::Mercenary ? BattleSkillCfg::MercenaryBattleSkillBuffCfgs
                                                                  : BattleSkillCfg::BattleSkillBuffCfgs;
    // The upgrade's own `OnInit`, done here: its id, and its row among those of the owner's kind.
    BuffSkillBase& upgrade = *skillBuffList.emplace_back(std::make_unique<BuffSkillBase>());
    upgrade.buffSkillID = buffSkillID;
    upgrade.cfgItem = rows.Find(buffSkillID);
    if (upgrade.cfgItem) upgrade.skillCfgParam = upgrade.cfgItem->SkillRatio;
    ++skillData->enhanceNum;
    // A faulty row costs the upgrade, and leaves the choice that offered it able to close.
    Guarded([&] { OnAddBuffSkill(upgrade); });
    return &upgrade;
}

int SkillBase::GetBuffSkillCount(int buffSkillID) const {
    return static_cast<int>(std::ranges::count(skillBuffList, buffSkillID, &BuffSkillBase::buffSkillID));
}

bool SkillBase::CheckConditionTriggerNeedLimit(SkillItemID id) {
    const NewSkillItemData* record = FindValue(skillData->skillItemDict, id);
    const int limit = record ? record->cfgItem->CountLimit : 0;
    return limit > 0 && CountLiveItems(id) >= limit;
}

int SkillBase::CountLiveItems(SkillItemID id) const {
    // Every caster is asked: one that is over has seen all its items despawn, so it adds none.
    int count = 0;
    for (const auto& caster : skillCasters) count += caster->CountLiveItems(id);
    return count;
}

std::unique_ptr<AOESkillItemHandlerBase> SkillBase::NewAOEHandler() const {
    return std::make_unique<AOESkillItemHandlerBase>();
}

std::unique_ptr<BallisticSkillItemHandlerBase> SkillBase::NewBallisticHandler() const {
    return std::make_unique<BallisticSkillItemHandlerBase>();
}

// A skill with no quicken handler of its own gets the plain one, condition hooks and all, as its other kinds do.
std::unique_ptr<QuickenSkillItemHandlerBase> SkillBase::NewQuickenHandler() const {
    return std::make_unique<QuickenSkillItemHandlerBase>();
}

float SkillBase::CastInterval() const { return skillData->castSkillInterval.Value(); }

void SkillBase::ShowCast(Monster* target) { owner->OnHeroCastSkillForCharaShow(target, *this); }

// Listed before its start, so that what it spawns there is counted and destroyed with the skill's casters. A start that
// throws is logged and the cast still counts: a faulty row then costs one cooldown, not an error every frame.
void SkillBase::AddCaster(const std::shared_ptr<SkillCasterBase>& caster, Monster* target, bool isAutoCastSkill) {
    skillCasters.push_back(caster);
    caster->skillData = skillData;
    Guarded([&] { caster->OnInit(target, isAutoCastSkill); });
}

SkillCasterBase* SkillBase::FirstLiveCaster() const {
    for (const auto& caster : skillCasters) {
        if (!caster->isOver && !caster->isDestroy) return caster.get();
    }
    return nullptr;
}

// Private, as the event "OnBattleCDSkillNeedReduceCD" is its only caller.
void SkillBase::OnBattleCDSkillNeedReduceCD(float reduceRate) {
    const float interval = skillData->castSkillInterval.Value();
    const float remaining = nextCastTime - TimeUtils::gameTime;
    if (remaining > 0 && interval >= remaining) nextCastTime -= interval * reduceRate;
}

}  // namespace wk
