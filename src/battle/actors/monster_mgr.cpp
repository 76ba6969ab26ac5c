#include "battle/actors/monster_mgr.h"

#include <algorithm>
#include <cstdint>
#include <memory_resource>
#include <ranges>

#include "battle/actors/boss.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/mons_tracking_point.h"
#include "battle/actors/player.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_main.h"
#include "battle/level/level_mgr.h"
#include "battle/query/scratch_list.h"
#include "battle/save/battle_save_data.h"
#include "battle/skills/skill_data.h"
#include "config/tables/monster.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "engine/base/immortal.h"
#include "engine/base/prefetch.h"
#include "engine/base/random.h"

namespace wk {
namespace {

// Threat comes in bands: strong monsters near the wall, common ones striking it, then all others by their distance.
constexpr float kNearWallDist = 6;
constexpr float kStrongNearWallThreat = 2000000;
constexpr float kStrikingThreat = 1000000;
constexpr float kThreatPerWallDist = -1000000;

/// A query's scratch list, in place of the shared `_tmpMonsList` and `_tmpMonsList2`: nesting cannot spoil it.
using Candidates = ScratchList<Monster*>;

/// How far ahead the walks over a crowd ask for its monsters, which lie all over memory, and how much of each.
constexpr int kMonstersAhead = 6;
constexpr std::size_t kMonsterBytes = 256;
/// The update asks for the lives of a monster's nodes once the monster has come, and for the nodes once they have.
constexpr int kLivesAhead = 4;
constexpr int kNodesAhead = 2;
/// How far, on average for each monster, the threat order's keys may be moved in all to put it right before it is
/// sorted afresh: the newcomers, and those that passed others since the last frame, are each moved to their place.
constexpr std::size_t kMostStepsPerKey = 16;
/// How far back a key out of order is looked for one place at a time before its place is found by halving.
constexpr int kNearSteps = 8;

void AskForLives(const Monster& mons) {
    Prefetch(mons.obj().Identity());
    Prefetch(mons.avatar.avatarObj().Identity());
}

void AskForNodes(const Monster& mons) {
    if (const Node* body = mons.obj().Get()) Prefetch(body, sizeof(Node));
    if (const Node* look = mons.avatar.avatarObj().Get()) Prefetch(look, sizeof(Node));
}

/// Only the memory of monsters is pooled, so each is a new object with nothing left over from an earlier one. The pool
/// keeps what the most monsters alive at once took.
struct MonsterMemory : std::pmr::unsynchronized_pool_resource {};

MonsterPtr Create(MonsterType type) {
    const bool hasHud = type == MonsterType::Elite || type == MonsterType::Boss || type == MonsterType::ChallengeBoss;
    std::pmr::memory_resource* memory = &Immortal<MonsterMemory>();
    return hasHud ? MonsterPtr(std::allocate_shared<Boss>(std::pmr::polymorphic_allocator<Boss>(memory)))
                  : std::allocate_shared<Monster>(std::pmr::polymorphic_allocator<Monster>(memory));
}

/// Ascending in the order of threat: the higher threat first, then the older monster. Unique to its monster, and so
/// a `MonsThreatValComparison` (and `Monster::CompareTo`) with the ties broken.
std::uint64_t ThreatKey(const Monster& mons) {
    const std::uint32_t threat = static_cast<std::uint32_t>(mons.threatVal) ^ 0x80000000u;
    return std::uint64_t{~threat} << 32 | static_cast<std::uint32_t>(mons.monsterInstanceId);
}

/// Each of the three is done even when another fails.
void ReportKill(Monster& monster) {
    Guarded([&] { LevelMgr::HandleMonsKilled(monster); });
    Guarded([&] {
        SoundManager& sounds = SoundManager::Instance();
        const int killSound = monster.monsterCfgItem->KillSound;
        // A row without a kill sound holds 0, which names no sound.
        if (killSound > 0 && !sounds.CheckSoundPlayByAudioId(killSound)) sounds.PlaySound(killSound);
    });
    // `LobbyMonsterManager::CheckReportFirstKill`, through the port that the lobby binds.
    Guarded([&] { ports::ReportMonsterKill(monster.monsterId); });
}

const MonsterList& MonstersFor(const SkillData& skill) {
    return MonsterMgr::GetMonsterList(skill.owner->GetPlayerUid());
}

bool IsTargetable(const Monster& mons) { return !mons.IsGone() && !mons.isIgnoredByHero && !mons.isEntering; }

bool IsInRange(const Monster& mons, const SkillData& skill, float range) {
    const Vec3 way = mons.GetPlaneBottomPos() - skill.owner->planePos;
    if (skill.attackType == SkillAttackType::Rectangle) return std::abs(way.y) <= range;
    return skill.attackType == SkillAttackType::Circle && glm::length(way) <= range;
}

/// The monsters that the skill can aim at, the most threatening first.
auto TargetsOf(const SkillData& skill) {
    return MonstersFor(skill) | std::views::filter([&skill](const MonsterPtr& mons) {
               return IsTargetable(*mons) && IsInRange(*mons, skill, skill.attackRange.Value());
           });
}

/// Sorts keys that are nearly in order: each that is out of place is moved back at once to where it belongs. Once that
/// would move them more than `kMostStepsPerKey` places a key in all, it stops, with the keys still all there but not in
/// order, and answers false.
template <class Key>
bool SortNearlySorted(std::vector<Key>& keys) {
    std::size_t budget = kMostStepsPerKey * keys.size();
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        if (key == keys.begin() || !(*key < key[-1])) continue;
        const Key moved = *key;
        // Most have passed a neighbour or two and are found by stepping back; a newcomer may go far, found by halving.
        auto place = key - 1;
        for (int step = 1; step < kNearSteps && place != keys.begin() && moved < place[-1]; ++step) --place;
        if (place != keys.begin() && moved < place[-1]) place = std::upper_bound(keys.begin(), place, moved);
        const auto steps = static_cast<std::size_t>(key - place);
        if (steps > budget) return false;
        budget -= steps;
        std::move_backward(place, key, key + 1);
        *place = moved;
    }
    return true;
}

MonsterPtr PickAny(const Candidates& candidates) {
    if (candidates.empty()) return nullptr;
    return Shared(candidates[Random::Global().Range(0, static_cast<int>(candidates.size()))]);
}

}  // namespace

/// One side's list. The despawned are swept out when it is next read, so a mass kill costs one pass.
struct MonsterMgr::Side {
    MonsterList& Living() {
        if (std::exchange(hasGaps, false)) std::erase_if(list, [](const MonsterPtr& m) { return m->isDespawned_; });
        return list;
    }

    /// Reads each monster once and sorts small keys, which the frame's largest crowds cannot afford otherwise.
    void SortByThreat() {
        MonsterList& living = Living();
        keys.clear();
        for (std::uint32_t i = 0; i < living.size(); ++i) {
            if (i + kMonstersAhead < living.size()) Prefetch(&living[i + kMonstersAhead]->threatVal);
            keys.emplace_back(ThreatKey(*living[i]), i);
        }
        // The list is last frame's order with the newcomers at its end: most keys are already in place.
        if (!SortNearlySorted(keys)) std::ranges::sort(keys);
        if (std::ranges::all_of(keys, [index = 0u](const auto& entry) mutable { return entry.second == index++; })) {
            return;
        }
        for (const auto& [key, index] : keys) sorted.push_back(std::move(living[index]));
        living.swap(sorted);
        sorted.clear();
    }

    MonsterList list;
    bool hasGaps = false;
    // Scratch space for the sort, kept to spare allocations.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keys;
    MonsterList sorted;
};

std::map<std::string, MonsterMgr::Side> MonsterMgr::monsterDic;

MonsterMgr::Side& MonsterMgr::SideOf(const std::string& playerUid) {
    static const std::string kOnlySide;
    return monsterDic[BattleMain::IsMultiMapMode() ? playerUid : kOnlySide];
}

Task<> MonsterMgr::OnInit(std::shared_ptr<const BattleSaveData> saveData) {
    if (saveData) {
        for (const MonsterSaveData& saved : saveData->monsterSaveDatas) {
            if (const auto mons = SpawnMonster(saved.monsterId, saved.pos, saved.isExtraMons, {}))
                mons->SetHp(saved.hp);
        }
    }
    co_await MonsTrackingPoint::Create();
}

void MonsterMgr::OnUpdate() {
    despawned_.clear();
    for (Side& side : monsterDic | std::views::values) {
        // A snapshot, since one monster's update may kill or spawn others.
        Candidates snapshot;
        for (const MonsterPtr& mons : side.Living()) snapshot.push_back(mons.get());
        for (auto i = std::ssize(snapshot) - 1; i >= 0; --i) {
            if (i >= kMonstersAhead) Prefetch(snapshot[i - kMonstersAhead], kMonsterBytes);
            if (i >= kLivesAhead) AskForLives(*snapshot[i - kLivesAhead]);
            if (i >= kNodesAhead) AskForNodes(*snapshot[i - kNodesAhead]);
            Monster* mons = snapshot[i];
            // One monster's fault is logged and costs the others nothing: the rest of the side still moves and strikes.
            Guarded([mons] { mons->OnUpdate(); });
        }
        side.SortByThreat();
    }
}

void MonsterMgr::OnDestroy() {
    onMonsAddBuffAct.Clear();
    onMonsRemoveBuffAct.Clear();
    onMonsMoveAct.Clear();
    while (!monsters.empty()) Remove(*monsters.begin()->second);
    monsterDic.clear();
    despawned_.clear();
    _inBuffMonsNumDict.clear();
    monsterInstanceId = 0;
    // Also here, for a battle left without a quit (a failed set-up): the instance ids start again at 0, and a kept
    // marker would aim the next battle's gun at whichever monster takes its old id.
    MonsTrackingPoint::Dismiss();
}

MonsterPtr MonsterMgr::SpawnMonster(int monsterId, Vec3 pos, bool isExtraMons, const std::string& playerUid) {
    const Configs::MonsterItem* row = Configs::Monster().Find(monsterId);
    if (!row) {
        Log::LogError("不存在于配表中的怪物id:{0}", monsterId);
        // None rather than a monster that is never set up, which a caller would aim at and strike.
        return nullptr;
    }
    const bool hasTwoMaps = BattleMain::IsMultiMapMode();
    // Checked before an id is given, so that no refused monster stays registered.
    if (hasTwoMaps && playerUid.empty()) {
        Log::LogError("多地图的模式产怪未分配Uid!");
        return nullptr;
    }

    const MonsterPtr mons = Create(static_cast<MonsterType>(row->Type));
    const std::string& owner = hasTwoMaps ? playerUid : PlayerMgr::MainUid();
    // Listed once its set-up has started well: one that throws would stay listed, never come, and hold the level open.
    if (!Guarded([&] { mons->OnInit(++monsterInstanceId, monsterId, pos, isExtraMons, owner); })) {
        mons->OnDestroy();
        return nullptr;
    }
    monsters.emplace_hint(monsters.end(), mons->monsterInstanceId, mons);
    SideOf(owner).list.push_back(mons);
    if (mons->IsBoss()) EventDispatcher::Fire(kOnBossCreat, *mons);
    return mons;
}

void MonsterMgr::DespawnMonster(Monster& monster, bool isKilled) {
    // Once only: a second call for the same monster would count its kill again and tear it down twice.
    if (std::exchange(monster.isDespawned_, true)) return;
    SideOf(monster.ownPlayerUid).hasGaps = true;
    if (isKilled) ReportKill(monster);
    Remove(monster);
}

void MonsterMgr::Remove(Monster& monster) {
    monster.isDespawned_ = true;
    despawned_.push_back(Shared(&monster));
    if (BattleLogicArea::isOpen) BattleLogicArea::OnMonsterDespawn(monster);
    Guarded([&] { monster.OnDestroy(); });
    monsters.erase(monster.monsterInstanceId);
}

MonsterPtr MonsterMgr::GetMonster(int monsInstanceId) {
    const auto found = monsters.find(monsInstanceId);
    return found == monsters.end() ? nullptr : found->second;
}

const MonsterList& MonsterMgr::GetMonsterList(const std::string& playerUid) { return SideOf(playerUid).Living(); }

// The monster's `mapObj` is its side's `BattleRound::GetMapObj` (`ownPlayerUid`), looked up once when it was set up.
void MonsterMgr::HandleMonsterThreat(Monster& mons) {
    if (!mons.mapObj) return;
    const bool isCommon = mons.monsType == MonsterType::Common;
    float band = mons.wallDist * kThreatPerWallDist;
    if (!isCommon && mons.wallDist <= kNearWallDist) band = kStrongNearWallThreat;
    if (isCommon && mons.IsInAttackRange()) band = kStrikingThreat;
    mons.threatVal = Truncate(band - glm::distance(mons.mapObj->centerPos(), Vec2(mons.planePos)) * 100);
}

void MonsterMgr::OnMonsAddBuff(Monster& mons, BuffID buffID) {
    onMonsAddBuffAct.Fire(mons, buffID, ++_inBuffMonsNumDict[buffID]);
}

void MonsterMgr::OnMonsRemoveBuff(Monster& mons, BuffID buffID) {
    const auto count = _inBuffMonsNumDict.find(buffID);
    if (count != _inBuffMonsNumDict.end()) onMonsRemoveBuffAct.Fire(mons, buffID, --count->second);
}

MonsterPtr MonsterMgr::FindInAttackRangeMaxThreatMons(const SkillData& skillData, float range, int rank, bool isRandom,
                                                      int maxRandomRange) {
    const MonsterList& list = MonstersFor(skillData);
    Candidates inRange;
    for (int index = 0; index < std::ssize(list); ++index) {
        const MonsterPtr& mons = list[index];
        if (!IsTargetable(*mons)) continue;
        if (IsInRange(*mons, skillData, range)) {
            if (!isRandom && index == rank) return mons;
            inRange.push_back(mons.get());
        }
        if (index >= std::max(maxRandomRange, rank)) break;
    }
    return PickAny(inRange);
}

void MonsterMgr::FindInAttackRangeMaxThreatMons(const SkillData& skillData, int matchNum, MonsterList& result) {
    // Emptied even when the side has no monsters, so that a caller never strikes the targets of its last cast.
    result.clear();
    for (const MonsterPtr& mons : TargetsOf(skillData)) {
        result.push_back(mons);
        if (std::ssize(result) >= matchNum) break;
    }
}

// No `isRandom` argument: the draws are random whatever a caller would ask.
void MonsterMgr::FindInAttackRangeMons(const SkillData& skillData, int matchNum, MonsterList& result) {
    // Emptied even when the side has no monsters, as above.
    result.clear();
    Candidates inRange;
    for (const MonsterPtr& mons : TargetsOf(skillData)) inRange.push_back(mons.get());
    for (int draw = 0; draw < matchNum && !inRange.empty(); ++draw) {
        MonsterPtr drawn = PickAny(inRange);
        if (std::ranges::find(result, drawn) == result.end()) result.push_back(std::move(drawn));
    }
}

MonsterPtr MonsterMgr::FindMaxThreatMonsWithAngle(const SkillData& skillData, float angle, int rank) {
    if (skillData.attackType != SkillAttackType::Rectangle) return nullptr;
    Candidates inAngle, inRange;
    for (const MonsterPtr& mons : TargetsOf(skillData)) {
        if (Angle(mons->planePos - skillData.owner->planePos, kUp) <= angle) {
            if (std::ssize(inAngle) == rank) return mons;
            inAngle.push_back(mons.get());
        }
        inRange.push_back(mons.get());
    }
    return PickAny(inAngle.empty() ? inRange : inAngle);
}

MonsterPtr MonsterMgr::FindMaxThreatMonsWithAngleNoBuff(const SkillData& skillData, BuffID buffID) {
    // The dead are passed over too: a skill aimed at one would be spent on nothing.
    MonsterPtr firstInRange;
    for (const MonsterPtr& mons : TargetsOf(skillData)) {
        if (!mons->buffComp.IsHaveBuff(buffID)) return mons;
        if (!firstInRange) firstInRange = mons;
    }
    return firstInRange;
}

}  // namespace wk
