#pragma once

#include <map>
#include <memory>
#include <memory_resource>
#include <string>

#include "battle/battle_fwd.h"
#include "battle/buffs/buff_id.h"
#include "engine/base/delegate.h"
#include "engine/base/math.h"
#include "engine/task/task.h"

namespace wk {

/// All monsters of the battle: by instance id, and for each side in order of threat.
/// A despawned monster stays in memory until the next update, so a `Monster&` is good across a hit.
class MonsterMgr {
public:
    static Task<> OnInit(std::shared_ptr<const BattleSaveData> saveData);
    static void OnUpdate();
    static void OnDestroy();

    /// Null, with an error in the log, for an unknown id or for two maps and no uid. With one map the uid is ignored.
    /// The level's total is the caller's business.
    static MonsterPtr SpawnMonster(int monsterId, Vec3 pos, bool isExtraMons, const std::string& playerUid);
    static void DespawnMonster(Monster& monster, bool isKilled);

    static MonsterPtr GetMonster(int monsInstanceId);
    /// The side's live list, the most threatening first; with one map, the only list. Hits change it: copy it first.
    /// There is no `auto` flag: with one map every uid means the main player's list, and with two only the side's own
    /// list is asked for; an unknown side gives an empty list, never none.
    static const MonsterList& GetMonsterList(const std::string& playerUid = {});

    // Targets for a skill, among the monsters of its owner's side that heroes can see.

    /// The one at position `rank` if it is in range, else any in range up to that position or `maxRandomRange`.
    static MonsterPtr FindInAttackRangeMaxThreatMons(const SkillData& skillData, float range, int rank = 0,
                                                     bool isRandom = false, int maxRandomRange = 0);
    /// Replaces `result` with the most threatening in range.
    static void FindInAttackRangeMaxThreatMons(const SkillData& skillData, int matchNum, MonsterList& result);
    /// Replaces `result` with `matchNum` random draws, less the repeats.
    static void FindInAttackRangeMons(const SkillData& skillData, int matchNum, MonsterList& result);
    /// For rectangular ranges: the `rank`th within `angle` of straight up, else any within it, else any in range.
    static MonsterPtr FindMaxThreatMonsWithAngle(const SkillData& skillData, float angle, int rank);
    /// The most threatening in range that lacks the buff, or else that has it.
    static MonsterPtr FindMaxThreatMonsWithAngleNoBuff(const SkillData& skillData, BuffID buffID);

    // Called by the monsters.
    static void HandleMonsterThreat(Monster& mons);
    static void OnMonsMove(Monster& mons, Vec3 moveDelta) { onMonsMoveAct.Fire(mons, moveDelta); }
    static void OnMonsAddBuff(Monster& mons, BuffID buffID);
    static void OnMonsRemoveBuff(Monster& mons, BuffID buffID);

    /// The map's entries, reused: a battle spawns and kills many monsters a frame. It keeps what the most monsters
    /// alive at once needed.
    static inline std::pmr::unsynchronized_pool_resource monsterEntries_;
    /// By ascending instance id.
    static inline std::pmr::map<int, MonsterPtr> monsters{&monsterEntries_};
    /// With the number of monsters that now carry the buff. All three lose their listeners when the battle ends.
    static inline Signal<Monster&, BuffID, int> onMonsAddBuffAct, onMonsRemoveBuffAct;
    static inline Signal<Monster&, Vec3> onMonsMoveAct;

private:
    struct Side;

    static Side& SideOf(const std::string& playerUid);
    static void Remove(Monster& monster);

    /// No `CollectMons` fills a `_collectMonsIds`, as nothing would read it; nor is there a `monsterDamageCacheDic`, as
    /// a collider's node carries its monster's `DamageableMonster` itself.
    static std::map<std::string, Side> monsterDic;
    static inline MonsterList despawned_;
    static inline std::map<BuffID, int> _inBuffMonsNumDict;
    static inline int monsterInstanceId = 0;
};

}  // namespace wk
