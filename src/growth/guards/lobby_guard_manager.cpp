#include "growth/guards/lobby_guard_manager.h"

#include "config/tables/guard_config.h"
#include "config/tables/guard_level_config.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/default_row.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"

namespace wk {
namespace {

enum ObtainKind { kByItem = 2, kByItemOnly = 5 };

}  // namespace

LobbyGuardManager::LobbyGuardManager() {
    for (const auto& row : Configs::GuardLevelConfig()) starLevelCfgKeyDic[row.HeroID][row.Stars] = &row;
}

void LobbyGuardManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_USER_GUARD_DATA>({this, &LobbyGuardManager::OnGetUserGuardDataRsp});
    EventDispatcher::Add(kOnItemChangeByNotice, {this, [this](int, int) { UpdateRedDot(); }});
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyGuardManager::Forget});
}

void LobbyGuardManager::Forget() {
    mData.reset();
    RedDotManager::setRedDotCount(RedDotID::skillTreeView_guard, 0);
}

const md::UserGuardData& LobbyGuardManager::Record() const {
    static const md::UserGuardData kNone;
    return mData ? *mData : kNone;
}

void LobbyGuardManager::GetUserGuardDataReq() const {
    SocketManager::SendPbMsg<md::CMD_GET_USER_GUARD_DATA>(md::GetUserGuardData());
}

Task<bool> LobbyGuardManager::ReqGetUserGuardData() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_USER_GUARD_DATA>(md::GetUserGuardData());
    if (reply) mData = reply->data();
    co_return static_cast<bool>(reply);
}

void LobbyGuardManager::OnGetUserGuardDataRsp(const md::GetUserGuardDataRsp& reply) {
    mData = reply.data();
    EventDispatcher::Fire(kOnGetUserGuardData);
    UpdateRedDot();
}

int LobbyGuardManager::DefaultGuard() { return DefaultRowId(Configs::GuardConfig()); }

int LobbyGuardManager::GetNowUseGuard(const md::UserGuardData& record) {
    return record.currentguardid() > 0 ? record.currentguardid() : DefaultGuard();
}

int LobbyGuardManager::GetNowLv(const md::UserGuardData& record, int id) {
    return MapGet(record.guarddatamap(), id >= 1 ? id : GetNowUseGuard(record)).level();
}

const Configs::GuardLevelConfigItem* LobbyGuardManager::StarRow(int id, int stars) const {
    const auto guard = starLevelCfgKeyDic.find(id);
    if (guard == starLevelCfgKeyDic.end()) return nullptr;
    const auto row = guard->second.find(stars);
    return row != guard->second.end() ? row->second : nullptr;
}

ConditionRows LobbyGuardManager::GetGuardConditionsArry(const md::UserGuardData& record) const {
    ConditionRows rows;
    for (const auto& entry : record.guarddatamap()) {
        const md::GuardData& guard = entry.value();
        const auto* row = StarRow(guard.id(), guard.level());
        if (!row) continue;
        if (guard.guardstatus() == md::GUARD_STATUS_UNLOCK) {
            rows.insert(rows.end(), row->StarLevelUpAttribute.begin(), row->StarLevelUpAttribute.end());
        }
        if (guard.id() == record.currentguardid()) {
            rows.insert(rows.end(), row->EquipLevelUpAttribute.begin(), row->EquipLevelUpAttribute.end());
        }
    }
    return rows;
}

bool LobbyGuardManager::CheckIsUnlocked(int id) const {
    const auto* entry = MapFind(Record().guarddatamap(), id);
    return entry && entry->value().guardstatus() == md::GUARD_STATUS_UNLOCK;
}

bool LobbyGuardManager::CheckCanUnlock(int id) const {
    const auto* guard = Configs::GuardConfig().Find(id);
    if (!guard || CheckIsUnlocked(id)) return false;
    const auto& obtain = guard->ObtainType;
    const int kind = obtain.ValueOr(0, 0);
    if ((kind != kByItem && kind != kByItemOnly) || obtain.Count() < 3 || obtain[1] < 1) return false;
    return LobbyPlayerDataManager::Instance().CheckIsEnough(obtain[1], obtain[2]);
}

int LobbyGuardManager::GetOneCanUnlockId() const {
    if (!mData) return -1;
    for (const auto& guard : Configs::GuardConfig()) {
        if (guard.IsOpen == 1 && CheckCanUnlock(guard.ID)) return guard.ID;
    }
    return -1;
}

void LobbyGuardManager::UpdateRedDot() const {
    if (!mData || !FuncUnlockManager::Instance().IsUnlock(EFuncType::Guard).open) return;
    RedDotManager::setRedDotCount(RedDotID::skillTreeView_guard, GetOneCanUnlockId() >= 0 ? 1 : 0);
}

}  // namespace wk
