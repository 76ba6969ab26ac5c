#include "battle/actors/map_obj.h"

#include "battle/actors/cast_skill_range.h"
#include "battle/actors/hero.h"
#include "battle/actors/monster.h"
#include "battle/actors/player_mgr.h"
#include "battle/actors/wall_hud.h"
#include "battle/battle_events.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "battle/level/level_mgr.h"
#include "battle/round/gold_rush_round.h"
#include "battle/round/guild_pvp_round.h"
#include "battle/save/battle_save_data.h"
#include "config/tables/backpack_mode.h"
#include "config/tables/challenge_mode.h"
#include "config/tables/clan_boss_level.h"
#include "config/tables/clan_pvp.h"
#include "config/tables/collection_dungeon_config.h"
#include "config/tables/episode_config.h"
#include "config/tables/fortress.h"
#include "config/tables/global_base_config.h"
#include "config/tables/gold_dungeon_config.h"
#include "config/tables/hero_dungeon_config.h"
#include "config/tables/map_config.h"
#include "config/tables/mode.h"
#include "config/tables/ruins_dungeon_config.h"
#include "config/tables/weapon_dungeon_config.h"
#include "config/tables/world_boss_level.h"
#include "core/effect/effect_helper.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/scene/camera_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sprite/sprite.h"
#include "engine/template/registry.h"

namespace wk {
namespace {

constexpr int kDefaultMapId = 1;
constexpr int kGoldWallConfig = 741;
/// Above the map's centre.
constexpr float kHitLineHeight = 1.9f;
constexpr int kRevivalFxMs = 1000;
constexpr char kRevivalFx[] = "Assets/Art/EffectNew/Prefabs/Battle/fx_Wall_resurgence.prefab";
constexpr char kHealFx[] = "Assets/Art/EffectNew/Prefabs/Battle/fx_Wall_hp.prefab";
constexpr char kInvincibleFx[] = "Assets/Art/EffectNew/Prefabs/Battle/fx_Wall_shield.prefab";

bool IsMode(BattleMode mode) { return BattleMain::curBattleMode == mode; }

int LevelMapId() {
    const auto in = [](const auto& table, int key = BattleSceneData::curLevelNum) {
        const auto* row = table.Find(key);
        return row ? row->MapId : kDefaultMapId;
    };
    // clang-format off
    switch (BattleMain::curBattleMode) {
        case BattleMode::Challenge: return in(Configs::ChallengeMode());
        case BattleMode::GuildBoss: return in(Configs::ClanBossLevel());
        case BattleMode::WorldBoss: return in(Configs::WorldBossLevel());
        case BattleMode::Bag: return in(Configs::BackpackMode());
        case BattleMode::GoldRush: return in(Configs::GoldDungeonConfig());
        case BattleMode::HeroTrial: return in(Configs::HeroDungeonConfig());
        case BattleMode::WeaponTrial: return in(Configs::WeaponDungeonConfig());
        case BattleMode::GuildPVP: return in(Configs::ClanPVP(), GuildPvpRoundMgr::ChallengeID);
        case BattleMode::CollectionTrial: return in(Configs::CollectionDungeonConfig());
        case BattleMode::Ruins: return in(Configs::RuinsDungeonConfig());
        default: return in(Configs::EpisodeConfig());
    }
    // clang-format on
}

const Configs::MapConfigItem& LevelMap() {
    const int mapId = LevelMapId();
    if (const auto* row = Configs::MapConfig().Find(mapId)) return *row;
    Log::LogError("关卡地图ID配置错误, mapId:{0}--临时使用默认", mapId);
    return Configs::MapConfig().At(kDefaultMapId);
}

const Configs::FortressItem& FortressOf(int wallId) {
    const auto* row = Configs::Fortress().Find(wallId);
    if (!row) row = Configs::Fortress().FindIf([](const auto& fortress) { return fortress.IsDefault == 1; });
    if (!row) throw Error("the Fortress table has no default row");
    return *row;
}

/// The gold rush's thieves slip past the wall's reductions, and heal nothing when they are killed.
bool IsGoldThief(const Monster* mons) {
    const GoldRushRound* round = mons && IsMode(BattleMode::GoldRush) ? BattleRound::goldRushRound() : nullptr;
    return round && round->CheckIsSpecialMonster(mons->monsterId);
}

/// The hit goes to the attacker itself, so it carries no `mons` of its own.
void StrikeBack(Monster* mons, float damage) {
    // A hit that no monster dealt has nobody to strike back at; a charge it takes is spent all the same.
    if (!mons) return;
    mons->DoHit({.dmgeType = DmgeType::Wall,
                 .battleCharacterData = BattleCharacterDataMgr::mergeData.get(),
                 .dmgeVal = Saturate<int64_t>(std::abs(damage))});
}

/// A marker draws itself when it is enabled.
void ShowMarker(Node& marker, bool isShow) {
    marker.SetActive(false);
    if (!isShow) return;
    marker.SetPosition(PlayerMgr::mainPlayer->planePos);
    marker.SetActive(true);
}

}  // namespace

// The template links the parts that an `Init` would look up by name ("HudShieldGroup", "Wall/EffectNode"), once, as
// the map is made.
WK_TEMPLATE_COMPONENT(MapObj, [](MapObj& map, const Attributes& in) {
    in.Read("center", map.centerPosTrans);
    in.Read("ground", map.mapSprite);
    in.Read("wall", map.wallTrans);
    in.Read("effects", map.effectNode);
    in.Read("hud", map.hud);
    in.Read("rangeCircle", map.castSkillRangeCircle);
    in.Read("rangeLine", map.castSkillRangeRect);
});

void MapObj::Relink(const CloneMap& clones) {
    clones.Apply(centerPosTrans, wallTrans, effectNode, castSkillRangeCircle, castSkillRangeRect, mapSprite, hud);
}

void MapObj::Update() { hud->ShowQueuedChange(wallData); }

Task<> MapObj::OnEnterRound(std::shared_ptr<const BattleSaveData> saveData, std::string sideUid) {
    uid = BattleMain::IsMultiMapMode() ? std::move(sideUid) : PlayerMgr::MainUid();
    if (IsMode(BattleMode::Arena) && uid != PlayerMgr::MainUid()) {
        // The opponent has the upper half of the screen.
        const Vec3 at = GetNode()->Position();
        const float middle = CameraMgr::MainCamera->ScreenToWorldPoint({Screen::Size() * 0.5f, 0}).y;
        GetNode()->SetPosition({at.x, middle, at.y});
    }

    wallData = saveData ? saveData->wallData.ToWallData() : WallData();
    if (!saveData) wallData.OnInit(uid);
    DressWall();
    hud->Show(wallData, !BattleMain::IsMultiMapMode() || uid == ports::Uid());
    RefreshSheildShows();

    // Sprites come from atlases that are already loaded, so nothing is shown before its picture and no later entry
    // can overtake this one: there is no load to await and no `_id` to compare. Nor is a path kept to unload later
    // (`mapSpritePath`, `wallRenderPath`), or the row (`_curMapConfigItem`).
    const Configs::MapConfigItem& map = LevelMap();
    mapSprite->sprite = Sprite::Find(map.MapRes);
    SoundManager::Instance().PlayBGM(map.MapBgm);
    EventDispatcher::Add(kOnWallBeHit, {this, &MapObj::OnWallBeHit});
    EventDispatcher::Add(kHeroBattleLvUp, {this, &MapObj::OnHeroBattleLvUp});
    co_return;
}

void MapObj::DressWall() {
    if (IsMode(BattleMode::GoldRush)) {
        hud->wallSprite->sprite = Sprite::Find(Configs::GlobalBaseConfig().At(kGoldWallConfig).StringPara);
        return;
    }
    const Configs::FortressItem& fortress = FortressOf(wallData.wallId);
    hud->wallSprite->sprite = Sprite::Find(fortress.InsidePic);
    const Vec3 at = wallTrans->LocalPosition();
    wallTrans->SetLocalPosition({at.x, fortress.InGameOffset, at.z});
}

// No index of the side is taken: the lines depend on whose side it is, not on its place among the maps.
void MapObj::SetMapYParam(const std::string& sideUid) {
    const int side = sideUid == ports::Uid() ? 0 : 1;
    for (const auto& row : BattleMain::GetCurBattleModelCfg().MapYArry) {
        if (row[0] != side) continue;
        maxMapY = ToWorld({0, row[1], 0}).y;
        monsSpawnMapY = ToWorld({0, row[2], 0}).y;
    }
    hitPosY = ToWorld({0, kHitLineHeight, 0}).y;
}

// The map goes with its round: each round makes its own, so neither an `inited` nor an `_isDestroy` flag is kept.
// Destroying the node ends its tweens and takes the bars, markers, kill counters and queued changes with it, so none
// is hidden, reset or cleared first.
void MapObj::OnQuitRound() {
    EventDispatcher::RemoveOwner(kOnWallBeHit, this);
    EventDispatcher::RemoveOwner(kHeroBattleLvUp, this);
    GetNode()->SetActive(false);
    GetNode()->Destroy();
}

Vec2 MapObj::centerPos() const { return {0, centerPosTrans->Position().y}; }

Vec3 MapObj::ToWorld(Vec3 fromCenter) const { return centerPosTrans->TransformPoint(fromCenter); }

void MapObj::ShowCastSkillRangeCircle(bool isShow, float radius) {
    castSkillRangeCircle->Get<CastSkillRangeCircle>()->radius = radius;
    ShowMarker(*castSkillRangeCircle, isShow);
}

void MapObj::ShowCastSkillRangeRect(bool isShow, float height) {
    castSkillRangeRect->Get<CastSkillRangeRect>()->height = height;
    ShowMarker(*castSkillRangeRect, isShow);
}

// Hits

void MapObj::OnWallBeHit(int val, Monster* mons, WallHitType wallHitType, const std::string& sideUid) {
    // Both walls listen, in the new arena too: only the struck side takes the hit.
    if (BattleMain::IsMultiMapMode() && sideUid != uid) return;
    if (wallData.IsLock() && ports::IsGameManager()) return;

    int change = Mitigate(val, mons, wallHitType);
    int shieldLoss = 0;
    if (IsMode(BattleMode::Bag) && change < 0) {
        const int shield = wallData.wallShield;
        // The label tells of the shield only while it holds.
        if (shield + change > 0) shieldLoss = change;
        AddSheild(change);
        change = std::min(shield + change, 0);
    }

    const bool isInvincible = BattleCharacterDataMgr::mergeData->remainInvinceTime > 0;
    if (!isInvincible) wallData.wallHp = std::max(wallData.wallHp + change, 0);
    if (wallHitType == WallHitType::ChallengeBossHit) wallData.maxWallHp = std::max(wallData.maxWallHp + change, 1);
    if (wallData.wallHp != 0) BattleWallDataMgr::onWallBeHit.Fire(change, mons, wallHitType);

    hud->QueueChange(isInvincible ? 0 : change, shieldLoss);
    if (change != 0) hud->Shudder(mons && mons->IsBoss());
    if (wallData.wallHp <= 0) TryRevive();
}

int MapObj::Mitigate(int val, Monster* mons, WallHitType wallHitType) {
    if (wallData.wallProbabilityImmune > 0 && Random::Global().Value() <= wallData.wallProbabilityImmune) return 0;
    if (val >= 0) return 0;
    if (auto& charges = wallData.immuneReflectList; !charges.empty()) {
        const float charge = charges.back();
        charges.pop_back();
        StrikeBack(mons, BattleCharacterDataMgr::mergeData->GetTotalAttackVal(0, SkillID::None) * charge);
        return 0;
    }
    if (wallHitType != WallHitType::ChallengeBossHit && wallData.wallReflectPercentDmge > 0) {
        StrikeBack(mons, wallData.wallReflectPercentDmge * val);
    }
    if (IsMode(BattleMode::Arena) || IsGoldThief(mons)) return val;

    if (wallData.wallHPReducePercent < 0) val = Saturate((wallData.wallHPReducePercent + 1) * val);
    const int flatReduction = BattleWallDataMgr::OfSide(uid).wallHPReduce;
    if (val < 0 && flatReduction < 0) val -= flatReduction;
    return std::min(val, 0);
}

bool MapObj::CheckIsCanRevival() {
    const RevivalAbilityData& revival = BattleCharacterDataMgr::mergeData->battleSpecialCondition.RevivalAbility;
    return revival.revivalsLeft > 0 && Random::Global().Value() <= revival.chance;
}

void MapObj::TryRevive() {
    if (!CheckIsCanRevival()) return;
    BattleCharacterData& defender = *BattleCharacterDataMgr::mergeData;
    RevivalAbilityData& revival = defender.battleSpecialCondition.RevivalAbility;

    ports::RevivalInBattleReq(LevelMgr::curLevelData->levelNum, BattleLaunchState::lastBattleType, 1);
    revival.revivalsLeft -= 1;
    RecoverHpWithPercent(revival.hpShare);
    defender.AddTotalDmageRate(revival.dmgeRateAdd);
    defender.remainInvinceTime = revival.invincibleTime;

    if (BattleRound::IsLRSettingNeedHide(ELowRenderSettings::HideEffect)) return;
    const auto play = [this](const char* path, int milliseconds) {
        EffectHelper::PlayEffectByFull(path, {.position = effectNode->Position(), .lifeTime = milliseconds});
    };
    play(kRevivalFx, kRevivalFxMs);
    if (revival.hpShare > 0) play(kHealFx, kRevivalFxMs);
    // A life time of 0 would keep the dome for good.
    if (revival.invincibleTime >= 1) play(kInvincibleFx, Truncate(revival.invincibleTime) * 1000);
}

// Recovery

void MapObj::OnKilledMons(Monster& mons) {
    const bool counts = !IsGoldThief(&mons);
    if (mons.monsType > MonsterType::Common) {
        if (counts && !mons.isExtraMons) RecoverHpWithPercent(wallData.wallRecoverHpKillBoss);
        return;
    }
    if (mons.monsType != MonsterType::Common) return;
    for (const auto& rule : wallData.wallRecoverHpKillMonsList) {
        int& kills = _addHokillMonsRecordCache[rule.kills];
        if (++kills < rule.kills) continue;
        kills = 0;
        if (counts) RecoverHp(rule.hp);
    }
}

void MapObj::RecoverHp(int val) {
    if (val < 1) return;
    const int rise = std::min(val, wallData.maxWallHp - wallData.wallHp);
    wallData.wallHp += rise;
    if (rise >= 1) hud->QueueChange(rise);
}

void MapObj::RecoverHpWithPercent(float share) { RecoverHp(Saturate(std::nearbyint(wallData.maxWallHp * share))); }

void MapObj::RecoverToInitMaxHp() {
    wallData.maxWallHp = wallData.initMaxWallHp;
    RecoverHp(wallData.maxWallHp);
}

void MapObj::AddSheild(int val) {
    wallData.wallShield += Clamp(val, -wallData.wallShield, wallData.maxWallShield - wallData.wallShield);
    RefreshSheildShows();
}

void MapObj::RefreshSheildShows() {
    // Only the bag mode's template has a shield bar.
    if (IsMode(BattleMode::Bag)) hud->ShowShield(wallData);
}

}  // namespace wk
