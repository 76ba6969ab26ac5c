#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/actors/hero.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "battle/battle_screen.h"
#include "battle/level/level_mgr.h"
#include "battle/options/battle_skill_options_mgr.h"
#include "config/tables/monster.h"
#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "standin/features/battles.h"
#include "standin/features/raid_frames.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/direct_battle.h"

namespace wk {

/// A logged-in client that goes straight into battles, past an empty lobby and without the battle window.
/// Shape `Record()` and the tables, then `Start`. For the real window, clear `BattleScreen::isHeadless` first.
class BattleTest : public ClientTest {
protected:
    struct Outcome {
        bool isWin = false;
        bool isQuit = false;
        bool operator==(const Outcome&) const = default;
    };

    void SetUp() override {
        drive::LoginWithoutLobby(driver);
        BattleScreen::isHeadless = true;
        ports::ReportBattleLevel.Bind(
            [this](int level, int lv) { reports.push_back(fmt::format("level {} lv {}", level, lv)); });
        ports::ReportChallengeFloor.Bind([this](int floor) { reports.push_back(fmt::format("floor {}", floor)); });
        ports::ReportStageStart.Bind(
            [this](int, int stage, int boss) { reports.push_back(fmt::format("stage {} boss {}", stage, boss)); });
        EventDispatcher::Add(kOverGame, [this](bool isWin, bool isQuit) { outcome = Outcome{isWin, isQuit}; });
    }

    /// The local player's combat record. Each battle has a new one.
    static BattleCharacterData& Record() { return *BattleCharacterDataMgr::hero(); }
    static LevelData& Level() { return *Running(LevelMgr::curLevelData); }
    static WallData& Wall() { return BattleRound::mainPlayerMap->wallData; }
    static SkillComp& Skills() { return *Running(PlayerMgr::mainPlayer)->skillComp; }

    /// Sets the battle up; its first frame is the driver's next.
    void Start(BattleMode mode = BattleMode::Normal, int level = 1, std::shared_ptr<const BattleSaveData> save = {}) {
        outcome.reset();
        drive::EnterBattle(driver, {"round", std::move(save), mode}, level);
        Server().Edit([](standin::World& world) { JoinRound(standin::Found(world.FindPlayer(ports::Uid()))); });
    }

    /// Puts a player in the battle on the stand-in's side too, as the request that starts it would: only its players
    /// may send to it.
    static void JoinRound(standin::Player& player) {
        player.State<standin::RunningBattle>().roundId = "round";
        player.GetWorld().Shared<standin::RaidFrames>("round").attackerUid = ports::Uid();
    }

    /// An empty field that stays empty, and a hero without skills.
    void StartTraining() {
        Disarm();
        BattleSceneData::isTrainning = true;
        Start();
        // Monsters made to order keep the HP they are given, whatever the first level's scale.
        Level().hpAddRate = 1;
    }

    /// Before `Start`: the hero will not shoot.
    static void Disarm() { Record().defaultSkill = SkillID::None; }

    void Leave() { drive::LeaveBattle(driver); }

    /// Answers every choice with the first option.
    static void PickAutomatically() {
        const auto pick = [](const Action& done) {
            const auto options = BattleSkillOptionsMgr::GetOptions(3);
            if (!options.empty()) BattleSkillOptionsMgr::Apply(options.front());
            done();
        };
        EventDispatcher::Add(kNeedHeroBattleLvUp, pick);
        EventDispatcher::Add(kOnNeedSelectBuffSkill, pick);
    }

    /// Adds a kind of monster that stands still, has no buffs, and has a unit box around its position.
    static void AddDummy(int id, MonsterType type = MonsterType::Common, int64_t hp = 100) {
        Configs::MonsterItem row = *Configs::Monster().begin();
        row.ID = id;
        row.Type = ToInt(type);
        row.Hp = hp;
        row.MoveSpeed = 0;
        row.MonsAttrEntry = {};
        row.ColOffsetSize = {{0, 0}, {1, 1}};
        row.MonsterScore = row.ClanPVPScore = 10;
        AddRows(Configs::Monster(), {row});
    }

    /// Spawns an extra monster and waits for its body.
    MonsterPtr Spawn(int id, Vec2 pos = {0, 0}) {
        MonsterPtr mons = LevelMgr::SpawnExtraMonster(id, Vec3(pos, 0), ports::Uid());
        for (int frame = 0; frame < 3; ++frame) driver.Step();
        return mons;
    }

    /// Takes exactly that much HP.
    static MonsHitResult Hurt(const MonsterPtr& mons, int64_t damage) {
        return mons->DoHit({.dmgeType = DmgeType::Addition, .battleCharacterData = &Record(), .dmgeVal = damage});
    }

    /// Lets the bosses on their way in reach the field, where they can be hit; a boss due in this frame too. One that
    /// appears on the line it stands on has come in once its body has loaded.
    void LetBossesIn() {
        driver.Step();
        driver.WaitUntil("the bosses to come in", [] {
            return std::ranges::all_of(MonsterMgr::GetMonsterList(),
                                       [](const MonsterPtr& mons) { return mons->obj() && !mons->isEntering; });
        });
    }

    static void KillAll() {
        for (const MonsterPtr& mons : MonsterList(MonsterMgr::GetMonsterList())) Hurt(mons, mons->hp);
    }

    /// The last "OverGame".
    std::optional<Outcome> outcome;
    /// What the launcher would have told the server: "level 1 lv 2", "floor 3", "stage 1 boss 0".
    std::vector<std::string> reports;

private:
    template <class T>
    static T* Running(const std::shared_ptr<T>& part) {
        if (!part) throw Error("no battle is running");
        return part.get();
    }
};

}  // namespace wk
