#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/defence/defence_building.h"
#include "base/home_base/home_base_enums.h"
#include "config/tables/monster.h"
#include "config/tables/monster_entry.h"
#include "config/tables/pvp_monster_building.h"
#include "config/tables/pvp_monster_config.h"
#include "config/tables/pvp_monster_level.h"
#include "core/item/prop_data.h"
#include "engine/base/ordered_map.h"
#include "proto/city/ctl_city_build.pb.h"
#include "proto/city/ctl_city_manage.pb.h"

// The barracks' monster kinds: every `PvpMonsterConfig` row is one kind the player may field in the base's defence.

namespace wk {

class HomeBaseBuildMapItemData;

/// The barracks building.
inline constexpr int kBarracksBuildId = ToId(BaseBuildTypeEnum::ZombiesBrrack);

/// One trait of a kind, open from a level of the kind.
class TestSubjectEntyData {
public:
    void Init(int entryId, int unlockLevel);
    void SetCurLevel(int level) { m_CurLevel = level; }
    bool IsUnLock() const { return m_CurLevel >= m_UnlockLevel; }
    int UnlockLevel() const { return m_UnlockLevel; }
    int EntryId() const { return m_EntryId; }
    std::string GetEntryName() const;
    std::string GetEntryDes() const;
    std::string GetEntryIcon() const;

private:
    int m_UnlockLevel = 0;
    int m_CurLevel = 0;
    int m_EntryId = 0;
    const Configs::MonsterEntryItem* m_Cfg = nullptr;
};

/// One monster kind with the player's level of it, its timers and its traits.
class ZombieTestSubjectData {
public:
    void UpdateDataWithCfg(const Configs::PvpMonsterConfigItem& cfg);
    /// Does nothing for an id without a row.
    void UpdateDataWithPVPMonsterID(int pvpMonsterID);
    void InitEntryList(const Configs::Array<Configs::Array<int>>& entryShow);
    void UpdateWithSrvInfo(const md::MonsterData& info);

    void SetUnLockStat(bool unlocked) { m_IsUnlock = unlocked; }
    /// The traits keep their level.
    void SetLevel(int level) { m_Level = level; }
    void SetDeployTotalNum(int count) { m_totalDeployNum = count; }

    bool IsUnLock() const { return m_IsUnlock; }
    int Level() const { return m_Level; }
    int MonsterId() const { return m_MonsterId; }
    int64_t LevelUpEndTime() const { return m_levelUpEndTime; }
    int LinkMonsterId() const { return m_LinkMonsterId; }
    ZombieTestSubjectType MonsterTitle() const { return m_MonsterTitle; }
    int UnLockLevel() const { return m_UnLockLevel; }
    int64_t TrainingEndTime() const { return m_TrainningEndTime; }
    int CurrentTrainningNum() const { return m_CurrentTrainningNum; }
    int TotalDeployNum() const { return m_totalDeployNum; }
    const Configs::PvpMonsterConfigItem* Cfg() const { return m_Cfg; }
    const Configs::MonsterItem* LinkMonsterCfg() const { return m_linkMonsterCfg; }

    const Configs::PvpMonsterLevelItem* GetPvpMonsterLevelConfigByLevel(int level) const;
    /// -1 without a level row.
    int GetAttackValByLevel(int level) const;
    /// 0 without a level row.
    int GetHpValByLevel(int level) const;
    bool IsMaxLevel() const;

    const std::optional<std::vector<TestSubjectEntyData>>& GetTestSubjectEntyDatas() const { return m_EntryList; }
    const TestSubjectEntyData* GetTestSubjectEntyDataByLevel(int level) const;

    /// What raising the kind from `level` costs, with the barracks' discount; none at the top level.
    std::optional<std::vector<PropData>> GetConsumePropList(int level) const;
    /// Seconds of the next level-up; 0 at the top level.
    int GetConsumeTimeByLevel() const;
    static int GetConsumeTimeByLevelForTalentTreeVal(int seconds);
    /// A level-up is running.
    bool IsCanAccelerate() const;

    int GetDeployCost() const;
    /// How many fit into so many deploy points; -1 when one costs nothing.
    int GetCanDeployMaxCount(int totalCostNum, int deployNum) const;
    int GetSingleTrainningTime() const;
    std::string GetTrainningTimeStrByNum(int num) const;
    float GetMonsterImgSizeScale() const;

    std::string GetUnlockConditionStr() const;
    std::string GetMonsterNameWithLevel(bool isShowLevel) const;
    std::string GetMonsterTitle() const;
    std::string GetMonsterBgUrl() const;

private:
    void SyncEntryLevels();

    int m_Level = 0;
    int m_MonsterId = 0;
    bool m_IsUnlock = false;
    int64_t m_levelUpEndTime = 0;
    const Configs::PvpMonsterConfigItem* m_Cfg = nullptr;
    std::optional<std::vector<TestSubjectEntyData>> m_EntryList;
    int m_LinkMonsterId = 0;
    const Configs::MonsterItem* m_linkMonsterCfg = nullptr;
    ZombieTestSubjectType m_MonsterTitle = ZombieTestSubjectType::None;
    int m_UnLockLevel = 0;
    int64_t m_TrainningEndTime = 0;
    int m_CurrentTrainningNum = 0;
    int m_totalDeployNum = 0;
};

using ZombieTestSubjectPtr = std::shared_ptr<ZombieTestSubjectData>;
using ZombieTestSubjectList = std::vector<ZombieTestSubjectPtr>;

/// One line of the produced-monster summary.
struct TestSubjectProducedData {
    int ProducedCount = 0;
    std::string MonsterName;
};

/// The barracks: its kinds by category and by id, and the figures of the building's levels.
class ZombiesBrracksData : public DefenceBuilding {
public:
    void Init() { InitZombieTestSubjectData(); }
    void InitZombieTestSubjectData();

    void UpdateBrracksInfoWithSrv(const md::GetMonsterBuildRsp& reply);
    void UpdateBuildData(const md::BuildData& record);
    void UpdateSubjectDataWithSrv(const google::protobuf::RepeatedPtrField<md::Int32MonsterDataEntry>& map);
    void UpdateSingleSubjectDataWithSrv(const md::MonsterData& info);

    HomeBaseBuildMapItemData* GetBuildData() const override;
    int BuildingId() const { return kBarracksBuildId; }

    ZombieTestSubjectData* GetZombieTestSubjectData(int monsterId) const;
    /// The kind as cells hold it; null for an id without a kind.
    ZombieTestSubjectPtr FindZombieTestSubject(int monsterId) const;
    /// The category's own list; null when no kind has it.
    const ZombieTestSubjectList* GetZombieTestSubjectDataList(ZombieTestSubjectType type) const;
    /// Every kind, category by category; the one list is refilled by every call.
    const ZombieTestSubjectList& GetAllZombieTestSubjectDataList();
    /// Always empty: no building reports what it has produced.
    const std::vector<TestSubjectProducedData>& GetProducedInfoList();
    /// The categories in the order of their first kind.
    const std::vector<ZombieTestSubjectType>& Categories() const { return m_Categories; }

    ZombieTestSubjectData* GetUnlockedZombieTestSubjectDataByLevel(int level) const;
    bool IsRewardBeZombieByLevel(int level) const;
    const Configs::PvpMonsterBuildingItem* GetBuildingCfgByLevel(int level) const;
    /// The cut, in percent, of raising monster levels that the barracks has earned up to `level`.
    static float GetCurLevelTotalConsumeReduceRate(int level);
    /// The percent of the normal cost that raising a level costs now.
    float GetDisCountRate() const;

    std::string GetBracksDetail() const;
    std::string GetConsumeStrByLevel(int level) const;
    std::string GetBuildingStatuStr() const;

    /// Seconds of the building's next level-up (of its repair while damaged); -1 without a row.
    int GetConsumeTimeByLevel() const;
    static int GetUpgradeTimeConsumeReduceForTalentTreeVal(int seconds);
    std::optional<std::vector<PropData>> GetConsumePropList(int level) const;
    /// The building has a job, whether or not its time is up.
    bool IsCanAccelerate() const { return GetUpgradeEndTime() > 0; }

private:
    std::map<ZombieTestSubjectType, ZombieTestSubjectList> m_ZombieTestSubjectListDict;
    std::vector<ZombieTestSubjectType> m_Categories;
    std::map<int, ZombieTestSubjectPtr> m_ZombieTestSubjectDict;
    ZombieTestSubjectList m_ZombieTestSubjectList;
    std::vector<TestSubjectProducedData> m_ProducedInfoList;
};

/// Lookups of the monsters that stand for the barracks' kinds.
struct MonsterConfigHelper {
    static const Configs::MonsterItem* GetMonsterConfig(int monsterId);
    /// "" when the kind or its monster has no row.
    static std::string GetMonsterNameByPvpMonsterID(int pvpMonsterID);
};

/// A percentage in at most seven significant digits, without trailing zeros: 5, 2.5.
std::string PercentText(float value);

}  // namespace wk
