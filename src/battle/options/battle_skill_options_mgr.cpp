#include "battle/options/battle_skill_options_mgr.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "battle/actors/hero.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/save/battle_save_data.h"
#include "battle/skills/battle_skill_cfg.h"
#include "battle/skills/skill_base.h"
#include "config/tables/battle_config.h"
#include "config/tables/skill_tree.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "engine/base/random.h"

namespace wk {
namespace {

using Mgr = BattleSkillOptionsMgr;
using Upgrades = std::vector<const BattleSkillBuffCfg*>;

/// With more unlocked skills than this, only upgrades are offered.
constexpr int kMaxSkillsForANewOne = 4;
/// Plus the number of unlocked skills, these are the rows with each slot's chance of a new skill.
constexpr int kNewSkillChanceRow = 4000;
constexpr int kTestNewSkillChanceRow = 4010;
constexpr float kDefaultNewSkillChance = 0.5f;
/// Two upgrades of the napalm exclude each other, unless a replacement has brought in a third.
constexpr std::pair kRivalUpgrades{10116, 10124};
constexpr int kRivalsReconciledBy = 10126;

/// What may be offered in this battle.
struct Offer {
    std::vector<SkillID> _unlockSkills;
    /// Each under the first skill that it needs, in table order. An upgrade is kept as its row, which holds all that a
    /// `BuffSkillUnlock` would copy (`skillConditions`, `buffSkillConditions`, `maxCount`, `linkSkills`,
    /// `mutexBattleSkillIDs`), so there is no `_buffSkillUnlockDict` beside it.
    std::map<SkillID, Upgrades> _skillRefDict;
    std::set<int> buffSkillConditionLockDict;
    std::set<int> buffSkillConditionUnLockDict;

    bool Has(const BattleSkillBuffCfg& cfg) const {
        return !buffSkillConditionLockDict.contains(cfg.BattleSkillID) &&
               (cfg.IsLocked != 1 || buffSkillConditionUnLockDict.contains(cfg.BattleSkillID));
    }
} offer;

SkillComp& Skills() {
    if (!PlayerMgr::mainPlayer) throw Error("skill options outside a battle");
    return *PlayerMgr::mainPlayer->skillComp;
}

/// The challenge ignores what the player has unlocked and levelled in the lobby.
bool IgnoresLevels() { return BattleMain::curBattleMode == BattleMode::Challenge; }

void BuildOffer(const BattleCharacterData& data) {
    offer = {};
    for (const auto& [removed, added] : data.buffSkillReplaceList) {
        offer.buffSkillConditionLockDict.insert(removed);
        offer.buffSkillConditionUnLockDict.insert(added);
    }
    for (const SkillBaseCfg& cfg : BattleSkillCfg::SkillBaseCfgs) {
        // `LobbySkillManager::CheckIsUnlock`, reached through the port that the skills feature binds.
        if (IgnoresLevels() || ports::IsSkillUnlocked(cfg.ID, data.curLevel, data.curPassBattleLevel)) {
            offer._unlockSkills.push_back(static_cast<SkillID>(cfg.ID));
        }
    }
    for (const BattleSkillBuffCfg& cfg : BattleSkillCfg::BattleSkillBuffCfgs) {
        if (offer.Has(cfg)) offer._skillRefDict[static_cast<SkillID>(cfg.PreSkillID[0][0])].push_back(&cfg);
    }
}

bool IsOutOfReach(int upgradeId, const BattleCharacterData& data) {
    const BattleSkillBuffCfg* cfg = BattleSkillCfg::BattleSkillBuffCfgs.Find(upgradeId);
    if (!cfg || !offer.Has(*cfg) || IgnoresLevels()) return false;
    return std::ranges::any_of(
        cfg->PreSkillID, [&](const auto& need) { return data.GetSkillLv(static_cast<SkillID>(need[0])) < need[1]; });
}

void BuildCombinations(const BattleCharacterData& data) {
    for (const auto& row : Configs::SkillTree()) {
        if (IsOutOfReach(row.BattleSkillID, data)) continue;
        Mgr::Combination& combination = Mgr::combineBuffSkillDict[row.BattleSkillID];
        for (const auto* need : {&row.PreSkill1, &row.PreSkill2, &row.PreSkill3}) {
            if (need->empty()) continue;
            combination.prerequisites.emplace_back((*need)[0], (*need)[1]);
            Mgr::combineBuffSkillRefDict[(*need)[1]].push_back(row.BattleSkillID);
        }
        for (const auto& mutex : row.MutexSkill) combination.mutexes.emplace_back(mutex[0], mutex[1]);
    }
}

bool IsRivalHeld(int id, const SkillComp& skills) {
    const auto [first, second] = kRivalUpgrades;
    if ((id != first && id != second) || offer.buffSkillConditionUnLockDict.contains(kRivalsReconciledBy)) return false;
    return skills.FindBuffSkill(id == first ? second : first, 1) != nullptr;
}

bool CanTake(const BattleSkillBuffCfg& cfg, const SkillComp& skills) {
    const auto isMaxed = [&](int skillId) {
        const SkillBase* skill = skills.GetSkill(static_cast<SkillID>(skillId));
        return skill && cfg.MaxSkillNumber > 0 && skill->GetBuffSkillCount(cfg.BattleSkillID) >= cfg.MaxSkillNumber;
    };
    const auto hasSkill = [&](const Configs::Array<int>& need) {
        const SkillBase* skill = skills.GetSkill(static_cast<SkillID>(need[0]));
        return skill && (skill->level >= need[1] || IgnoresLevels());
    };
    const auto hasUpgrades = [&](const Configs::Array<int>& need) { return skills.FindBuffSkill(need[0], need[1]); };
    const auto isHeld = [&](int id) { return skills.FindBuffSkill(id, 1); };
    return std::ranges::none_of(cfg.LinkBaseSkill, isMaxed) && std::ranges::all_of(cfg.PreSkillID, hasSkill) &&
           std::ranges::all_of(cfg.PreBattleSkillID, hasUpgrades) &&
           std::ranges::none_of(cfg.MutexBattleSkillId, isHeld) && !IsRivalHeld(cfg.BattleSkillID, skills);
}

/// Upgrades with running weight sums. Removing one leaves the other sums as they are, so its weight passes to the next.
struct Pool : Mgr::BuffSkillCandidates {
    int Total() const { return priorities.empty() ? 0 : priorities.back(); }
    void Add(const BattleSkillBuffCfg& cfg) {
        priorities.push_back(Total() + cfg.BuffPriority);
        ids.push_back(cfg.BattleSkillID);
    }
    int TakeAt(size_t index) {
        const int id = ids[index];
        ids.erase(ids.begin() + static_cast<ptrdiff_t>(index));
        priorities.erase(priorities.begin() + static_cast<ptrdiff_t>(index));
        return id;
    }
    int TakeByRoll(float roll) {
        const auto reached =
            std::ranges::find_if(priorities, [roll](int sum) { return static_cast<float>(sum) >= roll; });
        return TakeAt(reached == priorities.end() ? 0 : reached - priorities.begin());
    }
    void Remove(int id) {
        if (const auto found = std::ranges::find(ids, id); found != ids.end()) TakeAt(found - ids.begin());
    }
};

/// The lower the wall, the likelier the heal.
bool RollWallHeal(const SkillComp& skills) {
    const BattleSkillBuffCfg& heal = BattleSkillCfg::BattleSkillBuffCfgs.At(BattleSkillCfg::kWallHealId);
    const MapObj* map = BattleRound::GetMapObj(PlayerMgr::MainUid());
    // Without a wall there is nothing to heal; failing here would throw away every other upgrade of the request.
    if (!map || skills.GetBuffSkillNum(heal.BattleSkillID) >= heal.MaxSkillNumber) return false;
    const float ratio = static_cast<float>(map->wallData.wallHp) / static_cast<float>(map->wallData.maxWallHp);
    return std::ranges::any_of(heal.ParamInts, [ratio](const Configs::Array<int>& rule) {
        return ratio <= static_cast<float>(rule[0]) / 100 && Random::Global().Range(1, 101) <= rule[1];
    });
}

/// Of upgrades that exclude each other, only one becomes a candidate.
void AdmitExclusive(Pool exclusive, Pool& candidates) {
    while (!exclusive.ids.empty()) {
        const int id = exclusive.TakeByRoll(static_cast<float>(Random::Global().Range(0, exclusive.Total())));
        const BattleSkillBuffCfg& cfg = BattleSkillCfg::BattleSkillBuffCfgs.At(id);
        candidates.Add(cfg);
        for (const int rival : cfg.MutexBattleSkillId) exclusive.Remove(rival);
    }
}

/// Sorts the upgrades filed under one skill that may be taken now into those that exclude others and the rest. Only
/// the candidates' collection asks for it, so it lives here; each upgrade's row gives its mutex group when it is drawn.
void MatchBuffSkillsWithSkillID(SkillID id, const SkillComp& skills, Pool& result, Pool& mutexes) {
    for (const BattleSkillBuffCfg* cfg : offer._skillRefDict[id]) {
        if (CanTake(*cfg, skills)) (cfg->MutexBattleSkillId.empty() ? result : mutexes).Add(*cfg);
    }
}

// Each upgrade is filed under one skill, so none is met twice and no `_tmpBuffSkillSet` has to keep it out.
Pool CollectUpgrades() {
    const SkillComp& skills = Skills();
    Pool candidates;
    Pool exclusive;
    for (const auto& [id, skill] : skills.skillDict) {
        if (skill->isUnlock) MatchBuffSkillsWithSkillID(id, skills, candidates, exclusive);
    }
    if (RollWallHeal(skills)) {
        candidates.ids.insert(candidates.ids.begin(), BattleSkillCfg::kWallHealId);
        candidates.priorities.insert(candidates.priorities.begin(), 0);
    }
    AdmitExclusive(std::move(exclusive), candidates);
    return candidates;
}

/// One drawing of options. A step does nothing once there are enough, or when it has nothing left to draw from.
class Draw {
public:
    explicit Draw(int optionNum) : optionNum(optionNum), owned(Skills().GetNowOwnSkillNum()) {
        if (owned <= kMaxSkillsForANewOne) canOptionalSkills = Mgr::GetCanOptionalSkill();
        canOptionalBuffSkills = {Mgr::GetCanOptionalBuffSkills()};
    }

    std::vector<Mgr::SkillOption> Three() {
        const int slots = Heal() ? 2 : 3;
        const bool isInTest = ports::IsInABTest(EABTestFunc::BattleSkillRefresh);  // `ABTestManager::IsInABTest`
        const auto* row =
            Configs::BattleConfig().Find((isInTest ? kTestNewSkillChanceRow : kNewSkillChanceRow) + owned);
        const bool isSet = row && !row->ParamInt1.empty();
        for (int slot = 0; slot < slots; ++slot) {
            // Found at the slot that lacks its chance, so that the slots before it have drawn as they always do.
            if (isSet && slot >= row->ParamInt1.Count()) {
                throw Error(fmt::format("BattleConfig row {} gives {} new-skill chances for {} options", row->Id,
                                        row->ParamInt1.Count(), slots));
            }
            const float chance = isSet ? static_cast<float>(row->ParamInt1[slot]) / 100 : kDefaultNewSkillChance;
            Random::Global().Value() <= chance ? Skill() : Upgrade();
        }
        for (int i = 0; i < optionNum; ++i) {
            Skill();
            Upgrade();
        }
        if (!skillOptions.empty()) skillOptions.resize(optionNum, Mgr::SkillOption(skillOptions.back()));
        return skillOptions;
    }

    std::vector<Mgr::SkillOption> Four() {
        Skill();
        Upgrade();
        Heal();
        for (int i = 0; i < optionNum; ++i) Upgrade();
        for (int i = 0; i < optionNum; ++i) Skill();
        return skillOptions;
    }

private:
    bool IsFull() const { return std::ssize(skillOptions) >= optionNum; }

    void Skill() {
        if (IsFull() || canOptionalSkills.empty()) return;
        int total = 0;
        for (const Mgr::WeightedSkill& skill : canOptionalSkills) total += skill.weight;
        int roll = Random::Global().Range(0, total);
        auto drawn =
            std::ranges::find_if(canOptionalSkills, [&roll](const auto& skill) { return (roll -= skill.weight) < 0; });
        if (drawn == canOptionalSkills.end()) drawn = canOptionalSkills.begin();
        skillOptions.push_back({Mgr::SkillOptionType::Skill, ToInt(drawn->skillID)});
        canOptionalSkills.erase(drawn);
    }

    void Upgrade() {
        if (IsFull() || canOptionalBuffSkills.ids.empty()) return;
        const float roll = Random::Global().Range(0.0f, static_cast<float>(canOptionalBuffSkills.Total()));
        skillOptions.push_back({Mgr::SkillOptionType::BuffSkill, canOptionalBuffSkills.TakeByRoll(roll)});
    }

    /// A heal that is among the candidates is always shown.
    bool Heal() {
        if (canOptionalBuffSkills.ids.empty() || canOptionalBuffSkills.ids.front() != BattleSkillCfg::kWallHealId)
            return false;
        skillOptions.push_back({Mgr::SkillOptionType::BuffSkill, canOptionalBuffSkills.TakeAt(0)});
        return true;
    }

    int optionNum;
    int owned;
    std::vector<Mgr::WeightedSkill> canOptionalSkills;
    /// Its `priorities` are the `canOptionalBuffSkillPriorities`.
    Pool canOptionalBuffSkills;
    std::vector<Mgr::SkillOption> skillOptions;
};

}  // namespace

void BattleSkillOptionsMgr::OnInit(const BattleSaveData* saveData) {
    OnDestroy();
    const BattleCharacterData& data = *PlayerMgr::mainPlayer->battleCharacterData;
    BuildOffer(data);
    BuildCombinations(data);
    if (!saveData) return;
    for (const SkillSaveData& skill : saveData->skillSaveDatas) {
        for (const int buffSkillId : skill.buffSkillIds) {
            Log::LogInfo("【战局重回】恢复强化技能 {0} {1}", EnumName(skill.skillID), buffSkillId);
            Skills().AddBuffSkill(skill.skillID, buffSkillId, false);
        }
    }
}

void BattleSkillOptionsMgr::OnDestroy() {
    // The whole offer goes with its battle, not only the replacements: the next battle's OnInit builds it afresh
    // anyway.
    offer = {};
    combineBuffSkillDict.clear();
    combineBuffSkillRefDict.clear();
}

std::vector<Mgr::SkillOption> BattleSkillOptionsMgr::GetOptions(int optionNum) {
    // A fault of the tables costs this one choice, not the battle: it is logged and no option is offered. Like every
    // border of this engine, the log takes it at the exception level, with the place where it was thrown.
    std::vector<SkillOption> options;
    if (optionNum == 3) Guarded([&] { options = Draw(3).Three(); });
    if (optionNum == 4) Guarded([&] { options = Draw(4).Four(); });
    return options;
}

std::vector<Mgr::WeightedSkill> BattleSkillOptionsMgr::GetCanOptionalSkill() {
    std::vector<WeightedSkill> skills;
    for (const SkillID id : offer._unlockSkills) {
        if (Skills().IsUnlockSkill(id)) continue;
        const SkillBaseCfg* cfg = BattleSkillCfg::SkillBaseCfgs.Find(ToInt(id));
        skills.push_back({id, cfg ? cfg->BattleAppearRate : 0});
    }
    return skills;
}

Mgr::BuffSkillCandidates BattleSkillOptionsMgr::GetCanOptionalBuffSkills() {
    // On a failure, logged as `GetOptions` logs one, the lists stay empty.
    BuffSkillCandidates candidates;
    Guarded([&] { candidates = CollectUpgrades(); });
    return candidates;
}

void BattleSkillOptionsMgr::Apply(const SkillOption& option) {
    SkillComp& skills = Skills();
    if (option.optionType == SkillOptionType::Skill) {
        PlayerMgr::mainPlayer->AddSKill(static_cast<SkillID>(option.Id), true, true);
    } else if (option.optionType == SkillOptionType::BuffSkill) {
        for (const int skill : BattleSkillCfg::BattleSkillBuffCfgs.At(option.Id).LinkBaseSkill) {
            skills.AddBuffSkill(static_cast<SkillID>(skill), option.Id, true);
        }
    }
}

}  // namespace wk
