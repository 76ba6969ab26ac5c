#include "modes/backpack/backpack_manager.h"

#include "config/tables/backpack_mode.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "net/session/socket_manager.h"

namespace wk {

void BackpackManager::Init() {
    SocketManager::RegisteHandler<md::CMD_VIEW_BACKPACK_DATA>({this, &BackpackManager::OnViewBackpackDataRsp});
}

void BackpackManager::ReqGetInstanceData(int id, md::InstanceType gameType) { RequestData(id, gameType); }

Task<> BackpackManager::RequestData(int id, md::InstanceType gameType) {
    md::GetInstanceData request;
    request.set_id(id);
    request.set_gametype(gameType);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_INSTANCE_DATA>(request);
    if (reply) OnGetInstanceDataRsp(*reply);
}

void BackpackManager::OnGetInstanceDataRsp(const md::GetInstanceDataRsp& reply) {
    if (reply.gametype() != md::InstanceTypeBackpack) return;
    md::GameDataBackpack record;
    if (!record.ParseFromString(reply.gamedata())) return;
    backpackSynData = std::move(record);
    isHaveShowDailyRed = backpackSynData->isview();
    UpdateBackpackPassDayRed();
    EventDispatcher::Fire(kOnGetInstanceDataRsp);
}

void BackpackManager::ViewBackpackDataReq() { SocketManager::SendPbMsg<md::CMD_VIEW_BACKPACK_DATA>({}); }

void BackpackManager::OnViewBackpackDataRsp(const md::ViewBackpackDataRsp&) {
    isHaveShowDailyRed = true;
    UpdateBackpackPassDayRed();
}

void BackpackManager::UpdateBackpackPassDayRed() {
    if (!backpackSynData || !backpackSynData->isopen() || !FuncUnlockManager::Instance().IsUnlock(kFunction).open)
        return;
    RedDotManager::setRedDotCount(RedDotID::BackpackDailyRed, isHaveShowDailyRed ? 0 : 1);
}

void BackpackManager::ReqBackpackRefInfo() {
    if (std::exchange(m_IsFirstEnter, false)) UpdateRedInfo();
}

void BackpackManager::UpdateRedInfo() {
    // TODO(backpack): the pass (type 13), task (activity 1501) and handbook dots under the entrance.
    RedDotManager::registerWithChild(RedDotID::mainView_Challenge, RedDotID::BackPackEntrance);
    RedDotManager::registerWithChild(RedDotID::BackPackEntrance, RedDotID::BackpackDailyRed);
}

int BackpackManager::MaxLevel() {
    const auto* last = Configs::BackpackMode().Find(static_cast<int>(Configs::BackpackMode().Count()));
    return last ? last->LevelId : 0;
}

int BackpackManager::GetCurLevel() const {
    return backpackSynData ? std::min(backpackSynData->curlevel(), MaxLevel()) : 1;
}

void BackpackManager::Forget() {
    backpackSynData.reset();
    isHaveShowDailyRed = false;
    m_IsFirstEnter = true;
    RedDotManager::setRedDotCount(RedDotID::BackpackDailyRed, 0);
}

}  // namespace wk
