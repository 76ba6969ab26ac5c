#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/defence/defence_building.h"
#include "base/defence/zombies_brracks_data.h"
#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/guide/guide_events.h"
#include "proto/city/ctl_city_manage.pb.h"

namespace wk {

class HomeBaseBuildDataBase;
class HomeBaseBuildMapItemData;
class HomeBaseZombieProctionFacilityBuildData;

/// One training facility, by its position; the kinds in training are the barracks'.
class ZombieProductionFacilityData : public DefenceBuilding {
public:
    explicit ZombieProductionFacilityData(int posId);
    ~ZombieProductionFacilityData() override;

    void UpdateInfoWithSrvMsg(const md::GetTrainMonsterBuildRsp& reply);
    void UpdateBuildData(const md::BuildData& record);
    void UpdateMonsterData(const google::protobuf::RepeatedPtrField<md::Int32MonsterDataEntry>& monsters);

    int BuildingPos() const { return m_BuildingPos; }
    int SelectMonsterId() const { return m_SelectMonsterId; }
    HomeBaseBuildMapItemData* GetBuildData() const override;
    int BuildingId() const;

    // 0 (or -1, none) unless the position holds the training facility, the energy factory: its capacities are its
    // skill-card rows, its upgrade the home base's own.
    int GetMaxTrainingCount(int level) const;
    int GetMaxCapacity(int level) const;
    int GetUpgradeTimeConsume(int level) const;
    std::optional<std::vector<PropData>> GetConsumePropList(int level) const;

    /// The monsters the facility holds: every kind's count in training.
    int GetHadProcducedCount() const;
    /// How many more of the kind may be ordered; below 0 when more train than the cap allows.
    int GetCanProducCount(int monsterId) const;
    /// What one monster of the kind costs to train; none without a cost.
    static std::optional<std::vector<PropData>> GetTrainningConsumePropList(int monsterId);
    const ZombieTestSubjectList& GetAllMonsterInfo() const;

private:
    const HomeBaseZombieProctionFacilityBuildData* Kind() const;
    /// The facility's building kind on the home base, which prices its upgrade.
    const HomeBaseBuildDataBase* Building() const;

    int m_BuildingPos;
    int m_SelectMonsterId = 0;
    /// Made when first asked for, once the tables are in.
    mutable std::unique_ptr<HomeBaseZombieProctionFacilityBuildData> m_FacilityKind;
};

/// The training facilities' records and their two requests.
class ZombieProductionFacilityManager : public Singleton<ZombieProductionFacilityManager> {
public:
    void Init();

    /// The position's record, made on first use.
    ZombieProductionFacilityData& GetZombieProductionFacilityDataByPosId(int posId);
    Task<bool> ReqGetTrainMonsterBuild(int posId);
    Task<bool> ReqStartTrainMonster(int num, int posID, int monsterId, bool isGuide);

private:
    /// A return to login: the next account's facilities are read afresh.
    void Forget() { m_productionDic.clear(); }

    std::map<int, std::unique_ptr<ZombieProductionFacilityData>> m_productionDic;
};

}  // namespace wk
