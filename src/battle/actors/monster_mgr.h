#pragma once

#include <map>
#include <memory>
#include <string>

#include "battle/battle_fwd.h"
#include "engine/base/math.h"
#include "engine/task/task.h"

namespace wk {

/// All monsters of the battle: by instance id, and for each side in order of threat.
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
    static const MonsterList& GetMonsterList(const std::string& playerUid = {});

    /// By ascending instance id.
    static inline std::map<int, MonsterPtr> monsters;
};

}  // namespace wk
