#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/defence/defence_building.h"
#include "base/home_base/home_base_enums.h"
#include "config/tables/basebuilding_level.h"
#include "config/tables/defend_team_level.h"
#include "core/item/prop_data.h"
#include "proto/city/ctl_city_build.pb.h"
#include "proto/city/ctl_city_manage.pb.h"

// The command centre's defence: a fixed number of waves, each with three slots of one monster kind and a count, held
// within the wave's control power.

namespace wk {

class HomeBaseBuildMapItemData;
class HomeBaseBasebuildingBuildData;
class ZombieTestSubjectData;

/// The command centre.
inline constexpr int kCommandCenterBuildId = ToId(BaseBuildTypeEnum::CommandCenter);
/// The `GlobalBaseConfig` row that holds the number of waves.
inline constexpr int MaxWaveNumCfgID = 716;
/// The slots of every wave.
inline constexpr int kDeploySlotCount = 3;

/// One slot of a wave: a kind and how many of it.
class DeploySlotData {
public:
    explicit DeploySlotData(int slotId) : m_SlotId(slotId) {}

    void UpdateInfoWithSrvMsg(const md::CommandPostSlotData& info);
    void ResetData() { m_MonsterId = m_SelectNum = 0; }

    int SlotId() const { return m_SlotId; }
    int MonsterId() const { return m_MonsterId; }
    int SelectNum() const { return m_SelectNum; }
    bool IsEmpty() const { return m_MonsterId == 0; }
    /// The barracks' kind of the slot; null for an empty slot or an unknown kind.
    ZombieTestSubjectData* GetMonsterData() const;

private:
    int m_SlotId = -1;
    int m_MonsterId = 0;
    int m_SelectNum = 0;
};

using DeploySlotPtr = std::shared_ptr<DeploySlotData>;

/// One defence wave: its level, the control power used and its slots.
class DeployWaveData {
public:
    explicit DeployWaveData(int waveIndex);

    void InitSlotDataMap();
    void UpdateInfoWithSrvMsg(const md::CommandPostWaveData& info);
    void UpdateWaveLevel(int level) { m_Level = level; }
    void UpdateEndTime(int64_t endTime) { m_upgradeEndTime = endTime; }

    int WaveIndex() const { return m_WaveIndex; }
    int Level() const { return m_Level; }
    int HadUseCostNum() const { return m_HadUseCostNum; }
    int64_t UpgradeEndTime() const { return m_upgradeEndTime; }
    /// The budget at the current level less what the slots use; may be 0 or below.
    int CanUseCostNum() const { return GetCurWaveEnergyMaxCost() - m_HadUseCostNum; }
    const std::vector<DeploySlotPtr>& GetDeploySlotDatas() const { return m_DeploySlotDataList; }
    DeploySlotData* GetSlot(int slotId) const;

    const Configs::DefendTeamLevelItem* GetDefendTeamLevelItemByLevel(int level) const;
    int GetWaveEnergyCost(int level) const;
    int GetCurWaveEnergyMaxCost() const { return GetWaveEnergyCost(m_Level); }
    std::string GetCurWaveEnergyCostStr() const;
    std::string GetCurWaveEnergyCostStrWithMax() const;
    /// What reaching `level` costs; none without a row.
    std::optional<std::vector<PropData>> GetUpgradeComsume(int level) const;
    bool IsTopLevel() const;
    /// Seconds of the next level-up; 0 at the top level.
    int GetConsumeTime() const;
    /// A level-up is running.
    bool IsUpgrading() const;
    std::string GetWaveDescStr() const;
    bool IsUnlock() const;
    std::string GetUnlockTipsStr() const;
    /// The command centre's level that opens the wave; 0 when no level does.
    int GetUnlockLevel() const;
    bool IsDeployMonster() const;
    bool IsHadDeployMonster(int monsterId) const;
    int GetDeployMonsterNum(int monsterId) const;

private:
    int m_WaveIndex;
    int m_Level = 1;
    int m_HadUseCostNum = 0;
    int64_t m_upgradeEndTime = 0;
    std::map<int, DeploySlotPtr> m_DeploySlotDataMap;
    std::vector<DeploySlotPtr> m_DeploySlotDataList;
};

using DeployWavePtr = std::shared_ptr<DeployWaveData>;

/// The command centre as a building and its waves.
class DeployData : public DefenceBuilding {
public:
    void Init() { InitWaveDataDic(); }
    void InitWaveDataDic();

    void UpdateInfoWithSrv(const md::GetCommandPostBuildRsp& reply);
    void UpdateBuildData(const md::BuildData& record);
    void UpdateWaveData(const md::CommandPostData& data);

    HomeBaseBuildMapItemData* GetBuildData() const override;
    int BuildingLevel() const { return Level(); }
    int BuildingId() const { return kCommandCenterBuildId; }
    DeployWaveData* GetWaveDataByIndex(int index) const;
    const std::vector<DeployWavePtr>& GetWaveDataList() const { return m_WaveDataList; }
    bool IsDeployed() const;

    bool IsUnlockTargetWaveIndex(int index) const;
    /// Empty when the command centre has no kind.
    std::string GetUnlockTargetWaveIndexTipsStr(int index) const;
    /// 0 when no level opens it, or the command centre has no kind.
    int GetUnlockTargetWaveIndexLevel(int index) const;

    // The figures of a command-centre level; -1 without the command centre's kind.
    int GetHpValByLevel(int level) const;
    int GetAttackValByLevel(int level) const;
    int GetMonsterWaveCntByLevel(int level) const;
    int GetExtraConsumeByLevel(int level) const;
    float GetLootRate(int level) const;
    int GetLootLimite(int level) const;
    int GetUpgradeTimeConsume(int level) const;
    std::optional<std::vector<PropData>> GetConsumRewards(int level) const;

    int64_t GetBuildHandleEndTime() const { return GetUpgradeEndTime(); }
    std::string GetBuildTitle() const { return GetBuildingName(); }

private:
    const HomeBaseBasebuildingBuildData* Kind() const;
    /// A figure of the command centre's kind; -1 without the kind.
    int Figure(int (HomeBaseBasebuildingBuildData::*figure)(int) const, int level) const;
    const Configs::BasebuildingLevelItem* Row(int level) const;

    std::map<int, DeployWavePtr> m_WaveDataDic;
    std::vector<DeployWavePtr> m_WaveDataList;
};

}  // namespace wk
