#include "battle/view/hud/battle_gm_group.h"

#include "battle/actors/map_obj.h"
#include "battle/auto_battle_mgr.h"
#include "battle/skills/battle_skill_cfg.h"
#include "battle/view/current_battle.h"
#include "config/tables/monster.h"
#include "core/format.h"
#include "core/game_const.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/player/db_user.pb.h"

namespace wk {
namespace {

constexpr float kQuickClickSeconds = 0.5f;
constexpr int kClicksToOpen = 5;
constexpr int kMonsterSlots = 6;
constexpr int kFullHeal = 999999;
constexpr int kNoTimer = -1;

bool IsTester() {
    const md::UserInfo* user = LobbyPlayerDataManager::Instance().UserInfo();
    return GameConst::ClientType != EBuildType::Master || (user && user->gamemangertag() >= 1);
}

void Spawn(int monsterId) {
    const float x = Random::Global().Range(LevelMgr::minMonsSpawnMapX, LevelMgr::maxMonsSpawnMapX);
    // Asked for with isExtraMons false, yet every monster spawned outside the wave plan is an extra one, so the call
    // takes no flag; it still adds to the level's total, and the level is not won before this one dies. The row is
    // the local player's map: where a battle has one map per player, an empty uid names none of them.
    LevelMgr::SpawnExtraMonster(monsterId, {x, CurrentBattle::Map().monsSpawnMapY, 0}, PlayerMgr::MainUid());
}

}  // namespace

void BattleGMGroup::OpenWith(const Ref<Node>& button) {
    button->SetActive(IsTester());
    // Bound whether shown or not: a hidden button takes no taps.
    BindClick(button, &BattleGMGroup::OnButtonClick);
}

void BattleGMGroup::OnButtonClick() {
    const float now = TimeUtils::realtimeSinceStartup;
    _btnGMNum = now - std::exchange(_lstBtnGMTime, now) > kQuickClickSeconds ? 1 : _btnGMNum + 1;
    if (_btnGMNum >= kClicksToOpen) HandleBattleGMGroup();
}

const std::string& BattleGMGroup::Typed(const char* input) const { return Get<InputField>(input)->GetText(); }

void BattleGMGroup::Type(const char* input, const std::string& text) const { Get<InputField>(input)->SetText(text); }

void BattleGMGroup::HandleBattleGMGroup() {
    SetActive(true);
    BindClick("BtnClose", [this] { SetActive(false); });
    SetUpHero();
    SetUpMonsters();
    SetUpWall();
    SetUpSpeed();
    Get<Toggle>("AutoBattleGroup/Toggle")->SetIsOnWithoutNotify(AutoBattleMgr::isOpen);
    BindToggle("AutoBattleGroup/Toggle", [](bool isOn) { AutoBattleMgr::isOpen = isOn; });
}

void BattleGMGroup::SetUpHero() {
    std::vector<std::string> names;
    _skillOptionsSelect.clear();
    for (const SkillBaseCfg& row : BattleSkillCfg::SkillBaseCfgs) {
        _skillOptionsSelect.push_back(row.ID);
        names.push_back(Format("{0}_{1}", row.ID, row.NameKey));
    }
    const Ref<Dropdown> choice = Get<Dropdown>("AddSkillsGroup/DropdownSelectSkill");
    choice->SetOptions(std::move(names));
    // The choice is the drop-down's index at the tap, which it keeps over a rebuild: what is shown is what is added.
    BindClick("AddSkillsGroup/BtnSure", [this, choice] {
        const auto skill = static_cast<SkillID>(_skillOptionsSelect.at(choice->Value()));
        CurrentBattle::MainHero().AddSKill(skill, true, true);
        Log::LogInfo("添加技能 {0}", EnumName(skill));
    });

    Type("HeroAttack/InputHeroAttack", ToText(CurrentBattle::Record().attackVal));
    BindClick("HeroAttack/BtnSure", [this] {
        if (const auto attack = ParseInt(Typed("HeroAttack/InputHeroAttack")))
            CurrentBattle::Record().attackVal = *attack;
    });
}

void BattleGMGroup::SetUpMonsters() {
    std::vector<std::string> names;
    _monsOptionsSelect.clear();
    for (const auto& row : Configs::Monster()) {
        _monsOptionsSelect.push_back(row.ID);
        names.push_back(Format("{0}_{1}", row.ID, row.Name));
    }
    Get<Dropdown>("OneClickFullScreenMons/DropdownSelectMons")->SetOptions(names);
    Type("OneClickFullScreenMons/InputMonsStages", "100");
    Type("OneClickFullScreenMons/InputMonsSpawnInterval", "0.7");
    Type("OneClickFullScreenMons/InputMonsSpawnNumPerStage", "15");
    BindClick("OneClickFullScreenMons/BtnSure", &BattleGMGroup::StartStream);

    names.insert(names.begin(), "空");
    for (int slot = 0; slot < kMonsterSlots; ++slot) HandleGMSpawnMons(slot, names);
    BindClick("SpawnMonsGroup/BtnSpawn1", [this] { SpawnFromSlots(1); });
    BindClick("SpawnMonsGroup/BtnSpawn10", [this] { SpawnFromSlots(10); });
    BindClick("SpawnMonsGroup/BtnSpawnCustomNumMons", [this] { SpawnAtRandom(); });
}

// Given the slot and the list's entries rather than the "SpawnMonsGroup" node: the entries are made once for all six.
void BattleGMGroup::HandleGMSpawnMons(int slot, const std::vector<std::string>& names) {
    Dropdown& choice = *Get<Dropdown>(Format("SpawnMonsGroup/DropdownSelectMons{0}", slot));
    // The slots keep their monsters from one opening to the next.
    if (!choice.Options().empty()) return;
    choice.SetOptions(names);
    choice.onValueChanged.Add({this, [this, slot](int option) {
                                   if (option > 0) {
                                       selectMonsIDs[slot] = _monsOptionsSelect.at(option - 1);
                                   } else {
                                       selectMonsIDs.erase(slot);
                                   }
                               }});
}

// The stream runs on a view timer (TimerMgr::Add, TimerMgr::Remove through StartTimer and StopTimer), which ends
// with the title bar.
void BattleGMGroup::StartStream() {
    StopTimer(std::exchange(_onclickFullScreenMonsTimerId, kNoTimer));
    const auto stages = ParseInt(Typed("OneClickFullScreenMons/InputMonsStages"));
    const auto perStage = ParseInt(Typed("OneClickFullScreenMons/InputMonsSpawnNumPerStage"));
    const auto interval = ParseFloat(Typed("OneClickFullScreenMons/InputMonsSpawnInterval"));
    if (!stages || !perStage || !interval || _monsOptionsSelect.empty()) return;

    streamStagesLeft_ = *stages;
    // As for the skill, the monster is the one the drop-down shows, kept over a rebuild.
    const int monsterId = _monsOptionsSelect.at(Get<Dropdown>("OneClickFullScreenMons/DropdownSelectMons")->Value());
    const auto spawnStage = [this, monsterId, count = *perStage] {
        // A stream outlasts its battle's end, and monsters spawned then would land on a finished field.
        for (int i = 0; i < count && !BattleRound::isOver; ++i) Spawn(monsterId);
        if (--streamStagesLeft_ <= 0) StopTimer(std::exchange(_onclickFullScreenMonsTimerId, kNoTimer));
    };
    _onclickFullScreenMonsTimerId = StartTimer(0, spawnStage, true, *interval);
}

void BattleGMGroup::SpawnFromSlots(int rounds) const {
    for (int round = 0; round < rounds; ++round) {
        for (const auto& [slot, monsterId] : selectMonsIDs) Spawn(monsterId);
    }
}

void BattleGMGroup::SpawnAtRandom() const {
    if (selectMonsIDs.empty()) return;
    for (int left = ParseInt(Typed("SpawnMonsGroup/InputSpawnMonsNum")).value_or(0); left > 0; --left) {
        const int pick = Random::Global().Range(0, static_cast<int>(selectMonsIDs.size()));
        Spawn(std::next(selectMonsIDs.begin(), pick)->second);
    }
}

void BattleGMGroup::SetUpWall() {
    const auto setLock = [this](bool isLock) {
        CurrentBattle::Map().SetLock(isLock);
        SetActive("RecoverHPGroup/BtnLockHp/lockFlagImg", isLock);
        SetText("RecoverHPGroup/BtnLockHp/lockHpText", isLock ? "关闭锁血" : "开启锁血");
    };
    // The flag is drawn from the wall's own lock, so a reopened group never reads "unlocked" over a locked wall.
    setLock(CurrentBattle::Map().wallData.IsLock());
    BindClick("RecoverHPGroup/BtnLockHp", [setLock] { setLock(!CurrentBattle::Map().wallData.IsLock()); });
    BindClick("RecoverHPGroup/BtnRecoverHp", [] { CurrentBattle::Map().RecoverHp(kFullHeal); });
}

void BattleGMGroup::SetUpSpeed() {
    Type("GameSpeedGroup/InputGameSpeed", _gameSpeed > 0 ? ToText(BattleRound::playSpeed) : "5");
    BindClick("GameSpeedGroup/BtnSure", [this] {
        const auto speed = ParseFloat(Typed("GameSpeedGroup/InputGameSpeed"));
        if (!speed) return;
        _gameSpeed = *speed;
        BattleRound::ChangePlaySpeed(_gameSpeed);
    });
}

}  // namespace wk
