/*
 * Times whole frames of a running battle at two crowd sizes, and reports beside the time what a
 * frame allocates, hits, kills and draws, and how many times the engine-less floor it costs. The
 * driver is logged in at first use and shared by the runs, until StopBattleClient drops it. A run
 * enters a battle, warms it up, and then repeats PlayFrame, which tops up the crowd before it
 * steps and renders the engine. The counters read the battle's own state, so they are filled in
 * before the battle is left.
 */
#include "bench/battle_bench.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "battle/actors/hero.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "battle/battle_screen.h"
#include "battle/level/level_mgr.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_caster_base.h"
#include "battle/skills/skill_data.h"
#include "battle/skills/skill_item_id.h"
#include "bench/allocation_count.h"
#include "bench/floor_frame.h"
#include "config/tables/monster.h"
#include "engine/base/random.h"
#include "engine/engine.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "tools/drive/direct_battle.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kBullets = 300;
constexpr int kWarmUpFrames = 180;
constexpr int kMonsterKinds = 3;

/// The one client of the process, which the battles share.
std::unique_ptr<drive::Driver>& Client() {
    // Handed out by reference, so that StopBattleClient can destroy the driver at a chosen moment
    // instead of at the program's exit.
    static std::unique_ptr<drive::Driver> client;
    return client;
}

drive::Driver& LoggedInDriver() {
    if (!Client()) {
        Client() = std::make_unique<drive::Driver>();
        drive::LoginWithoutLobby(*Client());
    }
    return *Client();
}

int LiveMonsters() { return static_cast<int>(MonsterMgr::monsters.size()); }

// To be called only within a battle, when the main player exists and has this skill.
SkillBase& Gun() { return *PlayerMgr::mainPlayer->skillComp->GetSkill(SkillID::BraveShoot); }

Vec3 AnywhereBetween(float lowY, float highY) {
    return {Random::Global().Range(LevelMgr::minMonsSpawnMapX, LevelMgr::maxMonsSpawnMapX),
            Random::Global().Range(lowY, highY), 0};
}

/// Replaces the monsters that have died and the bullets that are spent, and keeps the wall standing.
void Replenish(int monsters) {
    MapObj& map = *BattleRound::mainPlayerMap;
    // Set again before each frame, so that damage to the wall never adds up over frames and cannot
    // end the battle.
    map.wallData.wallHp = map.wallData.maxWallHp = std::numeric_limits<int>::max();
    // Only the shortfall is spawned: with 300 wanted and 296 alive, i runs from 296 to 299 and
    // four monsters come.
    for (int i = LiveMonsters(); i < monsters; ++i) {
        const int kind = Configs::Monster().begin()[Random::Global().Range(0, kMonsterKinds)].ID;
        LevelMgr::SpawnExtraMonster(kind, AnywhereBetween(0, map.monsSpawnMapY), map.uid);
    }
    // The extra bullets join the gun's latest shot, whose caster knows what to do with them.
    if (Gun().skillCasters.empty()) return;
    // The copied pointer shares ownership, so the caster lives through the loop even if the gun
    // lets go of it.
    const std::shared_ptr<SkillCasterBase> caster = Gun().skillCasters.back();
    NewSkillItemData bullet = Gun().skillData->GetSkillItemData(SkillItemID::BraveShoot);
    bullet.moveOrientation = kUp;
    for (int i = Gun().CountLiveItems(SkillItemID::BraveShoot); i < kBullets; ++i) {
        caster->SpawnBallistic(AnywhereBetween(map.hitPosY - 3, map.hitPosY), bullet);
    }
}

void PlayFrame(int monsters) {
    Replenish(monsters);
    // A fixed step, so that a slow machine plays the same amount of game time in a frame as a fast
    // one.
    Engine::Step(1.0 / 60);
    Graphics::Render();
}

/// One whole frame of a real battle with so many monsters and 300 bullets, the spawning that keeps them up included.
void BattleFrame(benchmark::State& state) {
    const int monsters = static_cast<int>(state.range(0));
    drive::Driver& driver = LoggedInDriver();
    BattleScreen::isHeadless = false;
    BattleSceneData::isTrainning = true;
    drive::EnterBattle(driver, {.battleMode = BattleMode::Elite}, 1);
    // 180 frames of 1/60 s are three seconds of battle. The first of them spawns the whole crowd,
    // which would otherwise weigh on the measured frames.
    for (int frame = 0; frame < kWarmUpFrames; ++frame) PlayFrame(monsters);

    // The floor is timed on either side of the frames, to share their moment's load.
    const double floorBefore = FloorFrameMilliseconds(monsters);
    // These totals already include the warm-up, so only their growth from here on is reported.
    const int killsBefore = LevelMgr::curLevelData->killedMonsNum;
    const int hitsBefore = Gun().skillData->totalDmgeNum;
    // WALLKEEP_ALLOCATION_STACKS=1 writes where the frames allocate, to find what to pool.
    const bool keepStacks = std::getenv("WALLKEEP_ALLOCATION_STACKS") != nullptr;
    // Walking the stack at each allocation takes time of its own, so frame times from a run that
    // keeps stacks do not compare with those of a run that does not.
    KeepAllocationStacks(keepStacks);
    const std::size_t allocationsBefore = AllocationCount();
    const double start = ThreadMilliseconds();
    for (auto _ : state) PlayFrame(monsters);
    const double frameMilliseconds = (ThreadMilliseconds() - start) / static_cast<double>(state.iterations());
    // Read before the floor is timed again and the counters are filled in, since both allocate.
    const std::size_t allocations = AllocationCount() - allocationsBefore;
    // Stopped before the second floor, whose arrays would otherwise appear among the battle's
    // stacks.
    KeepAllocationStacks(false);
    const double floorMilliseconds = (floorBefore + FloorFrameMilliseconds(monsters)) / 2;
    if (keepStacks) PrintAllocationStacks(state.iterations());

    // The library divides such a counter by the iterations: 1200 hits in 600 frames are reported
    // as 2.
    const auto perFrame = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
    state.counters["allocations"] = perFrame(static_cast<double>(allocations));
    state.counters["hits"] = perFrame(Gun().skillData->totalDmgeNum - hitsBefore);
    state.counters["kills"] = perFrame(LevelMgr::curLevelData->killedMonsNum - killsBefore);
    state.counters["floorMs"] = floorMilliseconds;
    // Both are processor time of this thread: a frame of 10 ms over floors of 1.5 and 2.5 ms gives
    // 10 / 2 = 5.
    state.counters["timesFloor"] = frameMilliseconds / floorMilliseconds;
    state.counters["drawCalls"] = Graphics::Stats().drawCalls;
    state.counters["sorted"] = Graphics::Stats().sorted;
    state.counters["nodes"] = Scene::NodeCount();
    // The last frame may have killed monsters and spent bullets after it was topped up. Filling up
    // again makes the two counts below show the crowd that a frame starts with.
    Replenish(monsters);
    state.counters["monsters"] = LiveMonsters();
    state.counters["bullets"] = Gun().CountLiveItems(SkillItemID::BraveShoot);
    drive::LeaveBattle(driver);
    driver.CheckLog();
}

}  // namespace

// Does nothing if no battle was run, since the pointer is then still null.
void StopBattleClient() { Client().reset(); }

// With the iterations fixed, the library does not call BattleFrame several times over to find a
// suitable number, so a size does not pay for extra logins, battles and warm-ups.
void RegisterBattleBenchmarks() {
    benchmark::RegisterBenchmark("BattleFrame", BattleFrame)
        ->Arg(300)
        ->Arg(1500)
        ->Iterations(600)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace wk
