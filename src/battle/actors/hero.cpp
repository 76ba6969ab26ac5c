#include "battle/actors/hero.h"

#include <ranges>
#include <vector>

#include "battle/actors/map_obj.h"
#include "battle/actors/monster.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/round/slg_pvp_round_mgr.h"
#include "battle/skills/skill_base.h"
#include "config/tables/battle_config.h"
#include "config/tables/mode.h"
#include "core/util/time_utils.h"

namespace wk {
namespace {

constexpr char _heroPath[] = "Assets/GameAssets/Prefabs/Character/Hero.prefab";
constexpr int kEnergyPerSecondConfig = 3002;
constexpr int kEnergyPerKillConfig = 3003;
/// [id, skill]: the skill that this condition is for sets off another.
constexpr int kLinkedSkillCondition = 20010;

float EnergyRate(int configId) { return static_cast<float>(Configs::BattleConfig().At(configId).ParamInt); }

/// From rows of [side, display type, x, y, z]; the last that matches counts.
std::optional<Vec3> FindLayout(std::span<const Configs::Array<float>> rows, int side, PlayerCharacterDisplayType type) {
    for (const auto& row : rows | std::views::reverse) {
        if (row[0] == side && Truncate(row[1]) == static_cast<int>(type)) return Vec3(row[2], row[3], row[4]);
    }
    return std::nullopt;
}

void AddSkillsOfCards(std::vector<SkillID>& skills) {
    for (const md::SkillCardSetting& card : SlgPvpRoundMgr::skillCards) {
        const auto skill = static_cast<SkillID>(card.baseskill());
        if (skill != SkillID::None && std::ranges::find(skills, skill) == skills.end()) skills.push_back(skill);
    }
}

}  // namespace

Task<> Hero::OnInit(CharacterDataPtr data, std::shared_ptr<const BattleSaveData> saveData) {
    co_await Player::OnInit(data, saveData);
    if (!co_await LoadAvatar("Hero", _heroPath)) co_return;
    for (int i = 0; i < kFigureCount; ++i) {
        // Each display is given the hero's record, which is all that it reads of the hero.
        co_await _charasList[i].OnInit(avatar.avatarObj(), static_cast<PlayerCharacterDisplayType>(i + 1), data);
        // Torn down during a display's load: going on would give skills and a subscription to a finished hero.
        if (isDestroy) co_return;
    }
    hasFigures_ = true;
    _charasList[kGuard].SetBeRidden(_charasList[kSolider]);

    skillComp->OnInit(*this);
    GiveStartingSkills(saveData != nullptr);
    if (playerType == PlayerType::LocalHero) {
        EventDispatcher::Remove(kOnMonsterDeath, {this, &Hero::OnMonsterDeath});
        EventDispatcher::Add(kOnMonsterDeath, {this, &Hero::OnMonsterDeath});
    }
    _isInit = true;
}

void Hero::GiveStartingSkills(bool isResumed) {
    BattleCharacterData& record = *battleCharacterData;
    const BattleMode mode = BattleMain::curBattleMode;
    // In the backpack mode the grid gives all but the combat skills.
    const bool hasOwnSkills = mode != BattleMode::Bag;
    if (IsRaid(mode) && !isResumed) AddSkillsOfCards(record.initialSkills);
    if (hasOwnSkills) {
        for (const SkillID skill : std::vector(record.initialSkills)) AddSKill(skill, true, false);
    }
    for (const SkillID skill : record.combatSkillList) skillComp->AddCombatSKill(skill);
    if (hasOwnSkills) GiveLockedSkills();
    if (mode == BattleMode::SLGPVPPlayBack || (mode == BattleMode::SLGPVP && !isResumed)) {
        for (const auto& [skill, upgrade] : SlgPvpRoundMgr::GetSkillBuffs()) {
            skillComp->AddBuffSkill(skill, upgrade, false);
        }
    }
}

/// The skills that conditions refer to. Adding a skill changes the record, so it goes by copies.
void Hero::GiveLockedSkills() {
    const auto conditions = battleCharacterData->skillConditionDict;
    for (const auto& [skill, rows] : conditions) {
        if (skillComp->IsHaveSkill(skill)) continue;
        for (const SharedCondition& row : rows) {
            if (row->Count() < 2 || (*row)[0] != kLinkedSkillCondition) continue;
            AddSKill(static_cast<SkillID>(Truncate((*row)[1])), false, false);
        }
    }
    std::vector<SkillID> upgraded;
    for (const auto& [skill, rows] : battleCharacterData->addSkillBuffDict) {
        if (!rows.empty() && !skillComp->IsHaveSkill(skill)) upgraded.push_back(skill);
    }
    for (const SkillID skill : upgraded) AddSKill(skill, false, false);
}

void Hero::OnUpdate() {
    Player::OnUpdate();
    if (playerType != PlayerType::LocalHero && BattleMain::curBattleMode != BattleMode::SLGPVPPlayBack) return;
    BattleCharacterData& record = *battleCharacterData;
    if (record.combatSkillList.empty() || record.IsCombatSkillEnergyFull()) return;
    record.AddCombatSkillEnergy(TimeUtils::deltaTime * EnergyRate(kEnergyPerSecondConfig));
}

// Only a `LocalHero` subscribes (the replayed attacker of a playback is one too), so no other hero's kills reach here.
void Hero::OnMonsterDeath(Monster& mons) {
    if (mons.isExtraMons) return;
    PlayerMgr::mainPlayer->battleCharacterData->AddCombatSkillEnergy(EnergyRate(kEnergyPerKillConfig));
}

void Hero::OnDestroy() {
    Player::OnDestroy();
    hasFigures_ = false;
    for (HeroCharacterDisplay& figure : _charasList) figure.OnDestroy();
    EventDispatcher::RemoveOwner(kOnMonsterDeath, this);
}

/// The marks are read from the mode's row at each layout, where `InitPosAndRotDic` would keep copies of them in
/// `_charaPosDic`, `_charaInRiddenPosDic` and `_charaRotDic`.
void Hero::HandleHeroCharaPos() {
    if (!hasFigures_) return;
    const MapObj* map = BattleRound::GetMapObj(GetPlayerUid());
    const Configs::ModeItem& mode = BattleMain::GetCurBattleModelCfg();
    const auto& marks = _charasList[kSolider].IsRiding() ? mode.PlayerCharacterPosInRidden : mode.PlayerCharacterPos;
    for (const HeroCharacterDisplay& figure : _charasList) {
        const auto type = figure.heroCharacterType;
        const auto mark = FindLayout(marks, Side(), type);
        // A figure with a place but no map to put it on stays as it is, turned as well.
        if (mark && !map) continue;
        if (mark) figure.StandAt(map->ToWorld(*mark));
        figure.trans->SetLocalEulerAngles(FindLayout(mode.PlayerCharactRot, Side(), type).value_or(Vec3(0)));
    }
}

void Hero::OnAddSkill(SkillID skill) {
    const HeroCharacterDisplay* figure = FigureOf(skill);
    if (!figure || figure->IsShown()) return;
    figure->trans->SetActive(true);
    HandleHeroCharaPos();
}

void Hero::OnClearSkill() {
    if (!hasFigures_ || !_charasList[kGatling].IsShown()) return;
    _charasList[kGatling].trans->SetActive(false);
    HandleHeroCharaPos();
}

/// The first display that owns the skill is the only one: each display owns the skills of its own role, so the shows
/// and casts that would visit every owner meet just this one.
const HeroCharacterDisplay* Hero::FigureOf(SkillID skill) const {
    if (!hasFigures_) return nullptr;
    const auto found = std::ranges::find_if(_charasList, [skill](const auto& figure) { return figure.Owns(skill); });
    return found == _charasList.end() ? nullptr : &*found;
}

const PlayerCharacterDisplay* Hero::GetHeroCharacter(PlayerCharacterDisplayType type) const {
    const auto found = std::ranges::find(_charasList, type, &PlayerCharacterDisplay::heroCharacterType);
    return hasFigures_ && found != _charasList.end() ? &*found : nullptr;
}

Vec3 Hero::GetCastSkillPoint(SkillID skill) const {
    const PlayerCharacterDisplay* figure =
        skill == SkillID::None ? GetHeroCharacter(PlayerCharacterDisplayType::Solider) : FigureOf(skill);
    return figure ? figure->castSkillPoint() : CastPointOverMap();
}

Quat Hero::GetHeroCharacterRot(SkillID skill) const {
    const HeroCharacterDisplay* figure = FigureOf(skill);
    return figure ? figure->avatarRot() : Player::GetHeroCharacterRot(skill);
}

void Hero::OnHeroCastSkillForCharaShow(const Monster* mons, const SkillBase& skillBase) {
    const HeroCharacterDisplay* figure = FigureOf(skillBase.skillID);
    if (!figure) return;
    if (mons) figure->AimAt(*mons);
    figure->PlayFire();
    const bool hasGun = BattleMain::curBattleMode == BattleMode::Bag ? skillBase.skillID == SkillID::BraveShoot
                                                                     : skillComp->IsHaveSkill(SkillID::BraveShoot);
    if (hasGun && figure == &_charasList[kSolider]) PlayMuzzleFx(figure->castSkillTrans);
}

}  // namespace wk
