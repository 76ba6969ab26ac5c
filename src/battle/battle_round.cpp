#include "battle/battle_round.h"

#include "battle/actors/hero.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/mercenary.h"
#include "battle/actors/mons_tracking_point.h"
#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_main.h"
#include "battle/level/level_mgr.h"
#include "battle/options/battle_skill_options_mgr.h"
#include "battle/round/arena_round.h"
#include "battle/round/bag_round.h"
#include "battle/round/boss_round.h"
#include "battle/round/challenge_round.h"
#include "battle/round/gold_rush_round.h"
#include "battle/round/guild_pvp_round.h"
#include "battle/round/normal_round.h"
#include "battle/round/slg_pvp_round.h"
#include "battle/round/team_elite_round.h"
#include "battle/round/trial_round.h"
#include "battle/save/battle_save.h"
#include "battle/save/battle_save_data.h"
#include "core/analytics/ta_manager.h"
#include "core/app_events.h"
#include "core/effect/effect_item.h"
#include "core/effect/effect_sorting.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/res/res_helper.h"
#include "core/scene/logic_scene_manager.h"
#include "core/scene/scene_roots.h"
#include "core/sound/sound_manager.h"
#include "core/util/time_utils.h"
#include "engine/base/time.h"
#include "engine/template/template.h"
#include "net/events.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

std::string MapPath(const std::string& variant) {
    return Format("Assets/GameAssets/Prefabs/Map/Map{0}.prefab", variant);
}

template <class Players>
void PlaceOnMap(const Players& players) {
    for (const auto& player : players) {
        player->OnMapLoadedComplete();
        player->HandleHeroCharaPos();
    }
}

}  // namespace

Task<> BattleRound::OnInit(BattleStartData startData) {
    Reset(startData);
    const int generation = generation_;
    const BattleSaveData* saveData = startData.saveData.get();

    BattleCharacterDataMgr::OnInit(saveData);
    BattleWallDataMgr::OnInit();
    PlayerMgr::OnInit();
    co_await PlayerMgr::SpawnHero(startData.saveData);
    co_await PlayerMgr::SpawnMercenary();
    co_await LoadMaps();
    ThrowIfLeft(generation);
    PlaceOnMap(PlayerMgr::heroList);
    PlaceOnMap(PlayerMgr::mercenaryList);
    LevelMgr::OnInit(saveData);
    BattleSkillOptionsMgr::OnInit(saveData);
    round_ = BaseRound::Create(startData.battleMode);
    roundMode_ = startData.battleMode;
    round_->OnInit(startData);
    _isInit = true;

    EventDispatcher::Add(kBeforeQuitGameToLogin, &OnNeedQuitToLogin);
    EventDispatcher::Add(kOnMonsterDeath, &OnMonsterDieToRecord);
    EventDispatcher::Add(kGameEnterBackground, &BattleSave::GameEnterBackground);
    EventDispatcher::Add(kGameSelectSkill, &BattleSave::GameEnterBackground);
    TATrackLevelStart();
}

void BattleRound::OnUpdate() {
    const float deltaTime = TimeUtils::deltaTime;
    if (!_isInit || isOver || deltaTime == 0) return;
    const std::shared_ptr<BaseRound> round = round_;
    round->OnUpdate();
    if (isOver) return;
    _curRoundTime += deltaTime;
    BattleCharacterDataMgr::OnUpdate();
}

void BattleRound::OnLateUpdate() {
    if (_isInit && !isOver) PlayerMgr::OnLateUpdate();
}

void BattleRound::OnDestroy() {
    ++generation_;
    battleRoundId.clear();
    for (const auto& [uid, map] : mapObjs) Guarded([&] { map->OnQuitRound(); });
    mapObjs.clear();
    for (const std::string& path : std::exchange(mapPaths, {})) ResHelper::UnloadAsset(path);
    mainPlayerMap = nullptr;

    // One step that fails must not leave the others' state to the next battle.
    for (const auto step :
         {&LevelMgr::OnDestroy, &PlayerMgr::OnDestroy, &MonsterMgr::OnDestroy, &BattleSkillOptionsMgr::OnDestroy,
          &BattleCharacterDataMgr::OnDestroy, &BattleWallDataMgr::OnDestroy}) {
        Guarded(step);
    }
    if (round_) Guarded([] { round_->OnDestroy(); });

    EventDispatcher::Remove(kBeforeQuitGameToLogin, &OnNeedQuitToLogin);
    EventDispatcher::Remove(kOnMonsterDeath, &OnMonsterDieToRecord);
    EventDispatcher::Remove(kGameEnterBackground, &BattleSave::GameEnterBackground);
    EventDispatcher::Remove(kGameSelectSkill, &BattleSave::GameEnterBackground);

    killMonsterDic.clear();
    curSavaData = nullptr;
    _isInit = isResumeRound = false;
    isOver = true;
    _curRoundTime = 0;
    _lstPlaySpeed = 1;
}

template <class T>
T* BattleRound::RoundOf(BattleMode mode) {
    // Each mode has a class of its own, or shares the base rules. Only the running mode's slot answers: a round kept
    // from an earlier battle would report that battle's state.
    return roundMode_ == mode ? static_cast<T*>(round_.get()) : nullptr;
}

NormalRound* BattleRound::normalRound() { return RoundOf<NormalRound>(BattleMode::Normal); }
ChallengeRound* BattleRound::challengeRound() { return RoundOf<ChallengeRound>(BattleMode::Challenge); }
BaseRound* BattleRound::eliteRound() { return RoundOf<BaseRound>(BattleMode::Elite); }
TeamEliteRound* BattleRound::teamEliteRound() { return RoundOf<TeamEliteRound>(BattleMode::TeamElite); }
GuildBossRound* BattleRound::guildBossRound() { return RoundOf<GuildBossRound>(BattleMode::GuildBoss); }
ArenaRound* BattleRound::arenaRound() { return RoundOf<ArenaRound>(BattleMode::Arena); }
SlgPvpRound* BattleRound::slgPvpRound() { return RoundOf<SlgPvpRound>(BattleMode::SLGPVP); }
SLGPvpPlayBackRound* BattleRound::slgPvpRoundPlayBack() {
    return RoundOf<SLGPvpPlayBackRound>(BattleMode::SLGPVPPlayBack);
}
WorldBossRound* BattleRound::worldBossRound() { return RoundOf<WorldBossRound>(BattleMode::WorldBoss); }
BagRound* BattleRound::bagRound() { return RoundOf<BagRound>(BattleMode::Bag); }
GoldRushRound* BattleRound::goldRushRound() { return RoundOf<GoldRushRound>(BattleMode::GoldRush); }
HeroTrialRound* BattleRound::heroTrialRound() { return RoundOf<HeroTrialRound>(BattleMode::HeroTrial); }
WeaponTrialRound* BattleRound::weaponTrialRound() { return RoundOf<WeaponTrialRound>(BattleMode::WeaponTrial); }
GuildPvpRound* BattleRound::guildPvpRound() { return RoundOf<GuildPvpRound>(BattleMode::GuildPVP); }
BaseRound* BattleRound::collectionRound() { return RoundOf<BaseRound>(BattleMode::CollectionTrial); }
BaseRound* BattleRound::ruinsRound() { return RoundOf<BaseRound>(BattleMode::Ruins); }
ArenaRound* BattleRound::arenaNewRound() { return RoundOf<ArenaRound>(BattleMode::ArenaNew); }

MapObj* BattleRound::GetMapObj(const std::string& uid) {
    if (!BattleMain::IsMultiMapMode()) return mainPlayerMap.Get();
    const Ref<MapObj>* map = FindValue(mapObjs, uid);
    return map ? map->Get() : nullptr;
}

void BattleRound::ThrowIfLeft(int generation) {
    if (generation != generation_) throw Error("the battle was left during its set-up");
}

void BattleRound::OverGame(bool isWin, bool isQuit) {
    isOver = true;
    isMidQuit = isQuit;
    const int generation = generation_;
    EventDispatcher::Fire(kOverGame, isWin, isQuit);
    // A listener that has already left the battle restored the speed; pausing now would freeze the lobby.
    if (generation == generation_) PauseGame();
    BattleSave::DelBattleRoundSaveData();
}

Task<> BattleRound::QuitToLobby() {
    Leave();
    const int generation = generation_;
    co_await GuardedTask(UIManager::OpenWindow(WindowModel::BattleToLobbyLoadingView));
    // A return to login may have left the battle meanwhile, even one whose tear-down led here: no lobby comes then to
    // close the loading screen, which would cover the login screen.
    if (generation != generation_) {
        UIManager::CloseWindow(WindowModel::BattleToLobbyLoadingView);
        co_return;
    }
    co_await LogicSceneManager::Instance().ChangeScene(SceneType::Lobby);
}

void BattleRound::OnNeedQuitToLogin() {
    if (!std::exchange(isOver, true)) EventDispatcher::Fire(kOverGameNotNormal, false, true);
    Leave();
}

void BattleRound::PauseGame() {
    ChangePlaySpeed(0);
    EventDispatcher::Fire(kPauseGame);
    SoundManager::Instance().PauseSounds(ESoundVolumeType::SFX);
}

void BattleRound::ResumeGame() {
    ChangePlaySpeed(_lstPlaySpeed);
    EventDispatcher::Fire(kResumeGame);
    SoundManager::Instance().ResumeSounds(ESoundVolumeType::SFX);
}

void BattleRound::ResumeIfPaused() {
    if (IsPause()) ResumeGame();
}

bool BattleRound::IsPause() { return Time::TimeScale() == 0; }

void BattleRound::ChangePlaySpeed(float timeScale) {
    if (!IsPause()) _lstPlaySpeed = Time::TimeScale();
    Time::SetTimeScale(timeScale);
    playSpeed = timeScale;
}

const char* BattleRound::GetOrderLayer(const std::string& uid) {
    return BattleMain::curBattleMode == BattleMode::Arena && uid != PlayerMgr::MainUid() ? "Bottom" : "Default";
}

void BattleRound::FixEffectOrderLayer(EffectItemBase* item, const std::string& uid) {
    if (BattleMain::curBattleMode != BattleMode::Arena || uid.empty() || !item) return;
    Utils::SetBattleEffectOrderLayer(item->EffectObj(), GetOrderLayer(uid));
}

bool BattleRound::IsLRSettingNeedHide(ELowRenderSettings key) { return ValueOr(lowRnderSettingHides, key); }

void BattleRound::Reset(const BattleStartData& startData) {
    ++generation_;
    round_ = nullptr;
    roundMode_ = BattleMode::None;
    _isInit = isOver = false;
    battleRoundId = startData.battleRoundId;
    curSavaData = startData.saveData;
    isResumeRound = curSavaData != nullptr;
    _curRoundTime = isResumeRound ? curSavaData->battleRoundTime : 0;
    killMonsterDic = isResumeRound ? curSavaData->shortPointKillDic : OrderedMap<int, int>();
}

Task<> BattleRound::LoadMaps() {
    // Without a main player no map could be placed and the level-start track would read no one's record, so the
    // set-up ends here in every mode rather than loading the arena's own map under the lobby's uid.
    if (!PlayerMgr::mainPlayer) {
        Log::LogToServer("--空的PlayerMgr.mainPlayer");
        throw Error("the local player takes no part in this battle");
    }
    co_await LoadMapObj(PlayerMgr::MainUid(), MapPath(""));
    if (BattleMain::IsMultiMapMode()) {
        co_await LoadMapObj(ArenaRoundMgr::enemyRoleBaseInfo.roleinfo().uid(),
                            MapPath(Format("{0}1", EnumName(BattleMain::curBattleMode))));
    }
}

// No save record or map index is passed: the map is given `curSavaData`, and every map has index 0. The wall and
// mercenary set-ups in OnInit take no save record either, since they read nothing from it. Private, and it hands back
// no map: only the set-up loads maps, and what it loaded is found in `mapObjs` and `mainPlayerMap`.
Task<> BattleRound::LoadMapObj(std::string uid, std::string path) {
    const int generation = generation_;
    const auto asset = co_await ResHelper::LoadAssetAsync<Template>(path);
    // Listed at once, found or not: a failed load holds its address too, which the tear-down gives back.
    if (generation == generation_) {
        mapPaths.push_back(path);
    } else {
        ResHelper::UnloadAsset(path);
    }
    ThrowIfLeft(generation);
    // The battle cannot run without its map; ending the set-up spares the heroes' placing on a null map.
    if (!asset) throw Error("the map " + path + " did not load");
    if (mapObjs.contains(uid)) throw Error("two maps for player " + uid);

    // It is listed before it has loaded its pictures, so that a tear-down in between finds it.
    const Ref<MapObj> map = asset->Instantiate(SceneRoots::RootTrans)->Get<MapObj>();
    mapObjs[uid] = map;
    co_await map->OnEnterRound(curSavaData, uid);
    ThrowIfLeft(generation);
    map->SetMapYParam(uid);
    if (uid == PlayerMgr::MainUid()) mainPlayerMap = map;
}

// Private, as is TATrackLevelStart: only the set-up calls them, this one as the listener of "OnMonsterDeath".
void BattleRound::OnMonsterDieToRecord(Monster& mons) { ++killMonsterDic[mons.monsterId]; }

void BattleRound::TATrackLevelStart() {
    const BattleMode mode = BattleMain::curBattleMode;
    if (mode == BattleMode::SLGPVPPlayBack) return;
    const BattleCharacterData& hero = *PlayerMgr::mainPlayer->battleCharacterData;
    std::vector<int> mercenaries;
    for (const auto& mercenary : PlayerMgr::mercenaryList)
        mercenaries.push_back(mercenary->battleCharacterData->mercenaryId);

    // The properties go in this order, the guild's name second where there is one.
    TAProperties properties{{"level_id", LevelMgr::curLevelData ? LevelMgr::curLevelData->levelNum : 0}};
    // The launcher has put the guild's name into the record.
    if (mode == BattleMode::GuildBoss) properties["clan_name"] = hero.GetGuildName();
    properties["level_type"] = TAManager::LevelTypeOf(ToInt(mode));
    properties["guard_id"] = hero.guardId;
    properties["hero_id"] = hero.characterId;
    properties["weapon_id"] = hero.weaponId;
    properties["soldier_list"] = mercenaries;
    TAManager::track(TAEvent::level_start, std::move(properties));
}

void BattleRound::Leave() {
    MonsTrackingPoint::Dismiss();
    BattleLaunchState::lastBattleTime = 0;
    ResumeIfPaused();
    ChangePlaySpeed(1);
    EventDispatcher::Fire(kBattleQuitToLobby);
}

}  // namespace wk
