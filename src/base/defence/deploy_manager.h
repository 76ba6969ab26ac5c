#pragma once

#include "base/defence/deploy_data.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "engine/task/task.h"
#include "lobby/guide/guide_events.h"

namespace wk {

/// The command centre and its waves have been refreshed.
inline const Event<> kGetCommandPostBuildDataSuc{"GetCommandPostBuildDataSuc"};
// A slot set fires kDeployMonsterSuccess, a refill kAutoDeployMonsterSucc.
/// A wave's level-up has started or ended.
inline const Event<> kDeployWaveLevelUpSuccess{"DeployWaveLevelUpSuccess"};

/// The client's one owner of the command centre's waves and of its traffic with the server. Every request needs the
/// command centre on the map and ends with false, unsent, without it.
class DeployManager : public Singleton<DeployManager> {
public:
    void Init();

    DeployData& GetDeployData() { return m_DeployData; }
    bool IsUnlockTargetWaveIndex(int index) const { return m_DeployData.IsUnlockTargetWaveIndex(index); }
    std::string GetUnlockTargetWaveIndexTipsStr(int index) const {
        return m_DeployData.GetUnlockTargetWaveIndexTipsStr(index);
    }

    Task<bool> ReqGetCommandPostBuild();
    /// A count of 0 empties the slot.
    Task<bool> ReqSetCommandPostSlotMonster(int slotId, int monsterId, int selectNum, int waveId);
    void ReqUpgradeCommandPostWave(int waveId, Delegate<bool> callback = {});
    /// Refills the wave from the barracks.
    Task<bool> ReqSetCommandPostMonsterCount(int waveId);

private:
    /// A return to login: the next account starts with empty waves.
    void Forget();

    DeployData m_DeployData;
};

}  // namespace wk
