/*
 * Sends the command post's requests and writes the replies into the one DeployData that the waves
 * also consult for their locks. A request made while the base has no command post fails at once
 * without being sent. On success the data is updated before the event fires, so listeners already
 * read the new state. Init has to come first, as it creates the waves that replies fill.
 */
#include "base/defence/deploy_manager.h"

#include "base/home_base/held_costs.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "net/session/socket_manager.h"

namespace wk {

// Meant to run once: a second call would append another set of waves to the list.
void DeployManager::Init() {
    m_DeployData.Init();
    EventDispatcher::Add(kOnBackToLogIn, {this, &DeployManager::Forget});
}

// Kept, the next account would be shown this one's waves and slots until its own command post was fetched.
void DeployManager::Forget() {
    // A fresh DeployData has no waves, hence the Init after it. Raw wave or slot pointers taken
    // earlier may dangle from here on, so look them up again by index.
    m_DeployData = {};
    m_DeployData.Init();
}

Task<bool> DeployManager::ReqGetCommandPostBuild() {
    if (!m_DeployData.GetBuildData()) co_return false;
    md::GetCommandPostBuild request;
    request.set_buildposition(m_DeployData.BuildingPos());
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_COMMAND_POST_BUILD>(request);
    if (!reply) co_return false;
    m_DeployData.UpdateInfoWithSrv(*reply);
    EventDispatcher::Fire(kGetCommandPostBuildDataSuc);
    co_return true;
}

Task<bool> DeployManager::ReqSetCommandPostSlotMonster(int slotId, int monsterId, int selectNum, int waveId) {
    if (!m_DeployData.GetBuildData()) co_return false;
    md::SetCommandPostSlotMonster request;
    request.set_buildposition(m_DeployData.BuildingPos());
    request.set_slotid(slotId);
    request.set_monsterid(monsterId);
    request.set_selectnum(selectNum);
    request.set_waveid(waveId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_SET_COMMAND_POST_SLOT_MONSTER>(request);
    if (!reply) co_return false;
    // Looked up after the wait and not before, because Forget may have replaced the waves
    // meanwhile. The reply carries the whole wave, so the control power used changes together with
    // the slots.
    if (auto* wave = m_DeployData.GetWaveDataByIndex(waveId); wave && reply->has_wavedata())
        wave->UpdateInfoWithSrvMsg(reply->wavedata());
    EventDispatcher::Fire(kDeployMonsterSuccess);
    co_return true;
}

// The callback is called on each path: with false when there is no building or the request fails,
// otherwise with true.
void DeployManager::ReqUpgradeCommandPostWave(int waveId, Delegate<bool> callback) {
    if (!m_DeployData.GetBuildData()) return callback(false);
    md::UpgradeCommandPostWave request;
    request.set_buildposition(m_DeployData.BuildingPos());
    request.set_waveid(waveId);
    // Held until the reply, so that another wave's upgrade tapped meanwhile is priced on what this one leaves.
    const auto* wave = m_DeployData.GetWaveDataByIndex(waveId);
    // Priced on the next level: a wave at level 3 holds the cost of level 4. The reply handler's
    // copy of the result carries the hold until then.
    const auto spend = HoldCosts(wave ? wave->GetUpgradeComsume(wave->Level() + 1) : std::nullopt);
    SocketManager::SendPbMsg<md::CMD_UPGRADE_COMMAND_POST_WAVE>(
        request, {this, [this, callback, spend](const ReplyOf<md::CMD_UPGRADE_COMMAND_POST_WAVE>& reply) {
                      if (!reply) {
                          // Only a full work queue gets its own event and popup here; other
                          // failures reach the caller just as false.
                          if (reply.status == kStatusWorkersBusy) {
                              EventDispatcher::Fire(kErrorMaxBuildQueue);
                              HomeBaseCommonViewManager::ShowHandleQueueLimitPopView();
                          }
                          return callback(false);
                      }
                      if (auto* wave = m_DeployData.GetWaveDataByIndex(reply->waveid())) {
                          wave->UpdateWaveLevel(reply->level());
                          wave->UpdateEndTime(reply->upgradeendtime());
                          EventDispatcher::Fire(kDeployWaveLevelUpSuccess);
                      }
                      callback(true);
                  }});
}

Task<bool> DeployManager::ReqSetCommandPostMonsterCount(int waveId) {
    if (!m_DeployData.GetBuildData()) co_return false;
    md::SetCommandPostMonsterCount request;
    request.set_waveid(waveId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_SET_COMMAND_POST_MONSTER_COUNT>(request);
    if (!reply) co_return false;
    // Refreshes whichever waves the reply names, which need not be just the one asked for.
    m_DeployData.UpdateWaveData(reply->detaildata());
    EventDispatcher::Fire(kAutoDeployMonsterSucc);
    co_return true;
}

}  // namespace wk
