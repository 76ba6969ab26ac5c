#pragma once

#include <string>
#include <utility>
#include <vector>

#include "battle/skills/skill_id.h"
#include "config/array.h"
#include "engine/base/ordered_map.h"
#include "proto/city/ctl_city_talent.pb.h"
#include "proto/city/db_city_manage.pb.h"

namespace wk::Configs {
struct BasebuildingLevelItem;
struct PvpMonsterLevelItem;
}  // namespace wk::Configs

namespace wk {

/// The defence of the base that is being raided, and the level that it amounts to.
class SlgPvpRoundMgr {
public:
    using IntRows = Configs::Array<Configs::Array<int>>;

    /// A troop's strength, which stands in for that of its monster row.
    struct SlgMonsterInfo {
        int allocMonsterId = 0;  ///< The troop.
        int monsterId = 0;
        int baseHp = 0;
        int baseAct = 0;
        IntRows entrys;  ///< Null when the troop's level has no row.
    };

    /// Fractions on top of the command post's scales.
    struct MonsterTalent {
        float hp = 0;
        float damage = 0;
    };

    /// Works out the last four fields from `monsterAllocDataDic` and `monsterDataMap`.
    static void RefreshMonsterInfos();
    static int GetRealMonsterId(int troopId);
    static const Configs::PvpMonsterLevelItem* GetLvCfg(int troopId, int level);
    static SlgMonsterInfo PostSlotDataToSlgMonsterinfo(const md::CommandPostSlotData& slot);
    /// Falls back to level 1.
    static const Configs::BasebuildingLevelItem& GetBuildingCfgItem(int level);

    static MonsterTalent GetEnemyMonsterTalent();
    /// A fraction.
    static float GetMyTalentAddAttack();
    /// A percentage.
    static float GetMyTalentAddReward();
    /// The upgrades on the attacker's skill cards.
    static std::vector<std::pair<SkillID, int>> GetSkillBuffs();

    static inline std::string enemyUid;
    static inline bool isRevenge = false;
    static inline int baseLv = 1;
    static inline OrderedMap<int, md::CommandPostWaveData> monsterAllocDataDic;  ///< By wave, from 1.
    static inline OrderedMap<int, md::MonsterData> monsterDataMap;               ///< By troop.
    static inline std::vector<md::CityTalent> enemyTalentList;
    static inline std::vector<md::CityTalent> myTalentList;
    static inline std::vector<md::SkillCardSetting> skillCards;

    static inline OrderedMap<int, SlgMonsterInfo> monsterInfos;  ///< By monster id.
    static inline IntRows monsterAllocCfgs;                      ///< In the form of a level's `EnemyConfig`.
    static inline IntRows monsterBossAllocCfgs;                  ///< In the form of its `BossConfig`.
    static inline Configs::Array<int> levelUpKillNumber;
};

}  // namespace wk
