#include "battle/actors/mercenary.h"

#include "battle/actors/map_obj.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/skills/skill_base.h"
#include "config/tables/mercenary_battle_skill_buff.h"
#include "config/tables/mercenary_config.h"
#include "config/tables/mode.h"

namespace wk {
namespace {

/// Its _mercenaryPath.
constexpr char kAvatarPath[] = "Assets/GameAssets/Prefabs/Character/Mercenary.prefab";

/// From rows of [side, slot, x, y, z]; the first that matches counts.
Vec3 SlotLayout(std::span<const Configs::Array<float>> rows, int side, int slot) {
    const auto row = std::ranges::find_if(rows, [=](const auto& r) { return r[0] == side && r[1] == slot; });
    return row == rows.end() ? Vec3(0) : Vec3((*row)[2], (*row)[3], (*row)[4]);
}

}  // namespace

Task<> Mercenary::OnInit(CharacterDataPtr data, std::shared_ptr<const BattleSaveData> saveData) {
    co_await Player::OnInit(data, saveData);
    if (!co_await LoadAvatar("Mercenary", kAvatarPath)) co_return;
    // The display is a `Mercenary` one by its class, and reads nothing of the mercenary but its record.
    co_await _chara.OnInit(avatar.avatarObj(), data);
    // Torn down while its figure loaded, it must not fill the skill container that its tear-down has ended.
    if (isDestroy) co_return;
    hasFigure_ = true;

    skillComp->OnInit(*this);
    for (const SkillID skill : std::vector(data->initialSkills)) AddSKill(skill, true, false);
    GiveQualityUpgrades();
    _isInit = true;
}

void Mercenary::GiveQualityUpgrades() {
    // Each row is [least quality, upgrade].
    for (const auto& row : Configs::MercenaryConfig().At(battleCharacterData->mercenaryId).SkillBuffConfig) {
        if (row.Count() < 2 || row[0] > battleCharacterData->mercenaryQuality) continue;
        const auto* upgrade = Configs::MercenaryBattleSkillBuff().Find(row[1]);
        if (!upgrade) continue;
        for (const int skill : upgrade->LinkBaseSkill)
            skillComp->AddBuffSkill(static_cast<SkillID>(skill), row[1], false);
    }
}

void Mercenary::OnDestroy() {
    Player::OnDestroy();
    hasFigure_ = false;
    _chara.OnDestroy();
}

void Mercenary::HandleHeroCharaPos() {
    const MapObj* map = BattleRound::GetMapObj(GetPlayerUid());
    // One torn down before its figure arrived, or whose owner has no map, has nothing to stand on a mark.
    if (!hasFigure_ || !map) return;
    // The slot's layout is read where it is used rather than kept from the set-up (its InitPosAndRotDic).
    const Configs::ModeItem& mode = BattleMain::GetCurBattleModelCfg();
    const Vec3 initMapPos = SlotLayout(mode.MercenaryPos, Side(), posIndex);
    const Vec3 initRot = SlotLayout(mode.MercenaryRot, Side(), posIndex);
    _chara.StandAt(map->ToWorld(initMapPos));
    _chara.trans->SetLocalEulerAngles(initRot);
}

Vec3 Mercenary::GetCastSkillPoint(SkillID) const { return hasFigure_ ? _chara.castSkillPoint() : CastPointOverMap(); }

Quat Mercenary::GetHeroCharacterRot(SkillID skill) const {
    return hasFigure_ ? _chara.avatarRot() : Player::GetHeroCharacterRot(skill);
}

const PlayerCharacterDisplay* Mercenary::GetHeroCharacter(PlayerCharacterDisplayType) const {
    return hasFigure_ ? &_chara : nullptr;
}

void Mercenary::OnHeroCastSkillForCharaShow(const Monster* mons, const SkillBase& skillBase) {
    // Only one torn down lacks its figure here: a cast reported late has nothing to fire.
    if (!hasFigure_) return;
    if (!_chara.isHaveWeapon) return _chara.PlayFire();
    if (!mons || skillBase.skillID != SkillID::BraveShoot) return;
    _chara.AimAt(*mons);
    _chara.PlayFire();
    PlayMuzzleFx(_chara.castSkillTrans);
}

}  // namespace wk
