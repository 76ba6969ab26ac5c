/*
 * Keeps the barracks' kinds in step with the server. Each request is sent from here, and a good
 * reply is written into the one data object before events or callbacks tell the views, so
 * listeners read the new state. A failed reply leaves that data as it was. Returning to login
 * replaces the data with a freshly initialised set.
 */
#include "base/defence/zombies_brracks_manager.h"

#include "base/home_base/held_costs.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "net/session/socket_manager.h"

namespace wk {

void ZombiesBrracksMananger::OnInit() {
    m_ZombiesBrracksData.Init();
    EventDispatcher::Add(kOnBackToLogIn, {this, &ZombiesBrracksMananger::Forget});
}

// Kept, the next account would be shown this one's monster levels and unlocks until its own were fetched.
void ZombiesBrracksMananger::Forget() {
    m_ZombiesBrracksData = {};
    // The fresh object holds no kinds until Init fills it. A shared pointer taken earlier keeps
    // its old kind, which later replies no longer reach.
    m_ZombiesBrracksData.Init();
}

Task<bool> ZombiesBrracksMananger::ReqGetMonsterBuildInfo() {
    // The request names the barracks by its map position, so it needs the building's map item
    // first.
    const auto* item = m_ZombiesBrracksData.GetBuildData();
    if (!item) co_return false;
    md::GetMonsterBuild request;
    request.set_buildposition(item->GetBuildPosID());
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_MONSTER_BUILD>(request);
    if (!reply) co_return false;
    m_ZombiesBrracksData.UpdateBrracksInfoWithSrv(*reply);
    co_return true;
}

Task<bool> ZombiesBrracksMananger::ReqGetAllMonsterInfo() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ALL_MONSTER_DATA>();
    if (!reply) co_return false;
    m_ZombiesBrracksData.UpdateSubjectDataWithSrv(reply->monsterdatamap());
    EventDispatcher::Fire(kZombieBrrackAllMonsterInfo);
    co_return true;
}

void ZombiesBrracksMananger::ReqUpgradeMonster(int monsterId, Delegate<bool> callback) {
    md::UpgradeMonster request;
    request.set_monsterid(monsterId);
    // Held until the reply, so that another kind's level-up tapped meanwhile is priced on what this one leaves.
    const auto* kind = m_ZombiesBrracksData.GetZombieTestSubjectData(monsterId);
    // Priced from the kind's current level; an id without a kind holds nothing, yet the request
    // still goes out. The reply handler captures the result without reading it, only to keep it
    // alive.
    const auto spend = HoldCosts(kind ? kind->GetConsumePropList(kind->Level()) : std::nullopt);
    SocketManager::SendPbMsg<md::CMD_UPGRADE_MONSTER>(
        request, {this, [this, callback, spend](const ReplyOf<md::CMD_UPGRADE_MONSTER>& reply) {
                      if (!reply) {
                          // Only busy workers get a popup here; other failures reach just the
                          // callback.
                          if (reply.status == kStatusWorkersBusy) {
                              EventDispatcher::Fire(kErrorMaxBuildQueue);
                              HomeBaseCommonViewManager::ShowHandleQueueLimitPopView();
                          }
                          return callback(false);
                      }
                      // A reply without the kind's data still counts as success, leaving the
                      // stored kind unchanged.
                      if (reply->has_monsterinfo())
                          m_ZombiesBrracksData.UpdateSingleSubjectDataWithSrv(reply->monsterinfo());
                      EventDispatcher::Fire(kZombieBrrackUpgradeSuccess);
                      callback(true);
                  }});
}

}  // namespace wk
