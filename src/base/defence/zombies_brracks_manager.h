#pragma once

#include "base/defence/zombies_brracks_data.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "engine/task/task.h"

namespace wk {

/// The kinds have been refreshed from the server.
inline const Event<> kZombieBrrackAllMonsterInfo{"ZombieBrrackAllMonsterInfo"};
/// A kind's level-up has started.
inline const Event<> kZombieBrrackUpgradeSuccess{"ZombieBrrackUpgradeSuccess"};
/// A countdown of a kind of that category has run out.
inline const Event<int> kZombieItemTimeOver{"ZombieItemTimeOver"};

/// The client's one owner of the barracks' kinds and of its traffic with the server.
class ZombiesBrracksMananger : public Singleton<ZombiesBrracksMananger> {
public:
    void OnInit();

    ZombiesBrracksData& GetZombiesBrracksData() { return m_ZombiesBrracksData; }
    const ZombieTestSubjectList* GetZombieTestSubjectDataList(ZombieTestSubjectType type) const {
        return m_ZombiesBrracksData.GetZombieTestSubjectDataList(type);
    }
    const ZombieTestSubjectList& GetAllZombieTestSubjectDataList() {
        return m_ZombiesBrracksData.GetAllZombieTestSubjectDataList();
    }
    ZombieTestSubjectData* GetZombieTestSubjectData(int monsterId) const {
        return m_ZombiesBrracksData.GetZombieTestSubjectData(monsterId);
    }
    const std::vector<TestSubjectProducedData>& GetProducedInfoList() {
        return m_ZombiesBrracksData.GetProducedInfoList();
    }
    float GetDataDisCouteRate() const { return m_ZombiesBrracksData.GetDisCountRate(); }

    /// False without sending when the base has no barracks.
    Task<bool> ReqGetMonsterBuildInfo();
    Task<bool> ReqGetAllMonsterInfo();
    void ReqUpgradeMonster(int monsterId, Delegate<bool> callback = {});

private:
    /// A return to login: the next account's kinds start locked.
    void Forget();

    ZombiesBrracksData m_ZombiesBrracksData;
};

}  // namespace wk
