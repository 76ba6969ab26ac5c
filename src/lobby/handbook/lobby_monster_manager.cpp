#include "lobby/handbook/lobby_monster_manager.h"

#include <algorithm>

#include "config/tables/monster.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/timer_mgr.h"
#include "engine/base/ordered_map.h"
#include "lobby/player/func_unlock_manager.h"
#include "net/session/socket_manager.h"
#include "proto/system/ctl_system.pb.h"
#include "ui/view_helper.h"

namespace wk {

void LobbyMonsterManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_MONSTER_REWARD_DATA>({this, &LobbyMonsterManager::OnRewardData});
    SocketManager::RegisteHandler<md::CMD_TAKE_MONSTER_REWARD>({this, &LobbyMonsterManager::OnRewardTaken});
    // A first kill's report is answered through its own request (ReportMonsterFirstKill); a handler of its command
    // would do nothing, so none is registered.
    // A new account fights before it sees the lobby, and must not inherit the kills of the one before it.
    EventDispatcher::Add(kOnBackToLogIn, [this] { dataMap.reset(); });
}

// The registered handler stores the records; the reply here says whether the read is to be sent again.
void LobbyMonsterManager::GetMonsterRewardDataReq() {
    SocketManager::SendPbMsg<md::CMD_GET_MONSTER_REWARD_DATA>(
        {}, {this, [this, read = reads.Sending()](const ReplyOf<md::CMD_GET_MONSTER_REWARD_DATA>& reply) {
                 reads.Answered(read, reply);
             }});
}

// The registered handlers take the decoded reply rather than its status and packet: the socket hands a handler only
// a successful reply that decoded.
void LobbyMonsterManager::OnRewardData(const md::GetMonsterRewardDataRsp& reply) {
    auto& records = dataMap.emplace();
    for (const auto& entry : reply.monsterrewarddatamap()) {
        records[entry.key()] = {entry.value().rewardstatus(), entry.value().isfirstkill()};
    }
    UpdateRedDotDatas();
    EventDispatcher::Fire(kGetMonsterRewardDataRsp);
}

// The handler registered for its command takes the reply. A take answered with one that did not decode went through
// all the same, so the records are read again rather than offering a reward already taken.
void LobbyMonsterManager::TakeMonsterRewardReq(int id) {
    // Where the read after such a take failed too, the records still offer what it took: a tap reads them at once.
    // Records never read offer nothing, so a take then goes.
    if (dataMap && reads.InDoubt()) return GetMonsterRewardDataReq();
    md::TakeMonsterReward request;
    request.set_monsterid(id);
    const auto readAgainIfUndecoded = [this](const ReplyOf<md::CMD_TAKE_MONSTER_REWARD>& reply) {
        if (reply.StatusWithReply() == kStatusUndecoded) reads.ReadNow();
    };
    takes.Send<md::CMD_TAKE_MONSTER_REWARD>({}, request, {this, readAgainIfUndecoded});
}

void LobbyMonsterManager::OnRewardTaken(const md::TakeMonsterRewardRsp& reply) {
    if (dataMap) {
        for (auto& [id, record] : *dataMap) {
            if (reply.monsterid() == kAllMonsters || reply.monsterid() == id)
                record.status = md::REWARD_STATUS_RECEIVED;
        }
    }
    ViewHelper::showCommonRewardView(reply.rewardlist());
    UpdateRedDotDatas();
    EventDispatcher::Fire(kOnTakeMonsterRewardRsp);
}

void LobbyMonsterManager::CheckReportFirstKill(int id) {
    constexpr float kReportInterval = 1;
    if (IsUnlocked(id) || !canReportDic.insert(id).second) return;
    ReportMonsterFirstKill(id);
    TimerMgr::Add(kReportInterval, [this, id] { canReportDic.erase(id); });
}

void LobbyMonsterManager::ReportMonsterFirstKill(int id) {
    if (id < 1) return;
    md::ReportMonsterFirstKill request;
    request.add_monsterid(id);
    SocketManager::SendPbMsg<md::CMD_REPORT_MONSTER_FIRST_KILL>(
        request, {this, [this, id](const Reply<md::ReportMonsterFirstKillRsp>& reply) {
                      if (reply) OnFirstKillReported(id);
                  }});
}

void LobbyMonsterManager::OnFirstKillReported(int id) {
    if (!dataMap) dataMap.emplace();
    dataMap->try_emplace(id, Record{md::REWARD_STATUS_UNCLAIMED}).first->second.isFirstKill = true;
}

const LobbyMonsterManager::Record* LobbyMonsterManager::Find(int id) const {
    return dataMap ? FindValue(*dataMap, id) : nullptr;
}

bool LobbyMonsterManager::IsUnlocked(int id) const {
    const Record* record = Find(id);
    return record && record->isFirstKill;
}

bool LobbyMonsterManager::CheckRewardStatus(int id, md::REWARD_STATUS status) const {
    const Record* record = Find(id);
    return record && record->status == status;
}

bool LobbyMonsterManager::HasRewardCanGet(int id) const {
    const auto* row = Configs::Monster().Find(id);
    return (!row || row->IsShow != 0) && IsUnlocked(id) && !CheckRewardStatus(id, md::REWARD_STATUS_RECEIVED);
}

// Before any record has come the list counts as empty, so a take reply that comes first still puts the dot out.
void LobbyMonsterManager::UpdateRedDotDatas() {
    if (!FuncUnlockManager::Instance().IsUnlock(EFuncType::MonsterMap)) return;
    const bool any =
        dataMap && std::ranges::any_of(*dataMap, [this](const auto& entry) { return HasRewardCanGet(entry.first); });
    RedDotManager::setRedDotCount(RedDotID::militarybase_monster_btn, any ? 1 : 0);
}

}  // namespace wk
