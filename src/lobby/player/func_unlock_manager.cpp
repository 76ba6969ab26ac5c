/*
 * Answers whether a function is open, taking the server's switch first and the conditions of the
 * table row when there is no switch. Requests fill two maps, one of switches by function id and
 * one of id lists by config name, and the queries read them without waiting. Until a reply has
 * come, the table alone decides.
 */
#include "lobby/player/func_unlock_manager.h"

#include "config/tables/function.h"
#include "core/format.h"
#include "core/ports.h"
#include "core/util/time_utils.h"
#include "engine/base/ordered_map.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "proto/lobby/ctl_userswitch.pb.h"
#include "proto/map.h"
#include "proto/player/db_user.pb.h"
#include "proto/session/ctl.pb.h"

namespace wk {
namespace {

// Kinds 4 and 6 are tested alike. A kind not named here counts as met in Check.
enum ConditionKind { kPassLevel = 1, kPlayerLevel = 2, kRoleDays = 4, kRoleDaysAlias = 6 };

constexpr char kPlayerLevelText[] = "玩家等级达到{0}级后解锁";

/// 1 on the day the role was created, by the device's calendar.
int DayNumber(const md::RoleInfo& role) {
    const auto dateOf = [](int64_t time) { return std::chrono::floor<std::chrono::days>(TimeUtils::ToDateTime(time)); };
    // Both times are cut to dates before subtracting, so midnights count and not spans of 24
    // hours: created at 23:00, the role is on day 2 at 01:00.
    return static_cast<int>((dateOf(ports::ServerTime()) - dateOf(role.createtime())).count()) + 1;
}

UnlockState Check(int kind, int value) {
    const auto& player = LobbyPlayerDataManager::Instance();
    if (kind == kPassLevel && player.GetPlayerPassLevel() < value) return {false, Format("通关第{0}关后解锁", value)};
    if (kind == kPlayerLevel && player.Lv() < value) return {false, Format(kPlayerLevelText, value)};
    if ((kind == kRoleDays || kind == kRoleDaysAlias) && player.RoleInfo()) {
        // With a value of 3, day 1 leaves 2 days and day 3 leaves 0, which opens it. Without role
        // data the condition is passed over.
        const int daysLeft = value - DayNumber(*player.RoleInfo());
        if (daysLeft > 0) return {false, Format("{0}天后解锁", daysLeft)};
    }
    return {};
}

}  // namespace

void FuncUnlockManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_USER_FUNCTION_SWITCH>(
        {this, &FuncUnlockManager::OnGetUserFunctionSwitchRsp});
}

void FuncUnlockManager::GetUserFunctionSwitchReq() { SocketManager::SendPbMsg<md::CMD_GET_USER_FUNCTION_SWITCH>(); }

// Takes the decoded reply rather than its status and packet: the socket hands a handler only a successful reply that
// decoded.
void FuncUnlockManager::OnGetUserFunctionSwitchRsp(const md::GetUserFunctionSwitchRsp& reply) {
    // Each reply replaces the whole list, so a function it no longer names falls back to the
    // table. Of repeated ids the first is kept.
    functionList.clear();
    for (const md::FunctionOption& option : reply.functionlist())
        functionList.try_emplace(option.funcid(), option.isopen());
    // Fired after the map is filled, so a listener that asks again gets the new answer.
    EventDispatcher::Fire(kOnFuncSwitchChange);
}

UnlockState FuncUnlockManager::IsUnlock(int funcId) const {
    // A switch overrides the table both ways, and a closed one comes with no text.
    if (const bool* open = FindValue(functionList, funcId)) return {*open};
    const auto* row = Configs::Function().Find(funcId);
    if (!row) return {};
    if (row->IsOpen == 0) return {false, "暂未开放"};
    for (const auto& condition : row->UnlockParameter) {
        // The first unmet condition ends the search and supplies the text, so the order in the
        // table decides what the player reads.
        if (UnlockState state = Check(condition[0], condition[1]); !state) return state;
    }
    return {};
}

UnlockState FuncUnlockManager::GetUnlockStrWithParams(const Configs::Array<Configs::Array<int>>& conditions) {
    UnlockState state;
    for (const auto& condition : conditions) {
        const int kind = condition[0];
        // Other kinds add no line and do not affect the result; if all are skipped, the state
        // stays open with empty text.
        if (kind != kPassLevel && kind != kPlayerLevel) continue;
        state.text += Format(kind == kPassLevel ? "通关普通关卡第{0}关" : kPlayerLevelText, condition[1]) + "\n";
        // Only the flag is taken from Check. With [1, 5] and [2, 10], a player past level 5 but
        // below player level 10 gets both lines and a closed state.
        state.open = Check(kind, condition[1]).open;
        if (!state.open) break;
    }
    return state;
}

void FuncUnlockManager::GetNowConfigOpenDataReq() { SendToGetConfigOpenList(md::CONFIG_NAME_ALL); }

Task<bool> FuncUnlockManager::SendToGetConfigOpenList(md::CONFIG_NAME configName) {
    const bool all = configName == md::CONFIG_NAME_ALL;
    md::GetConfigOpenList request;
    // A request for everything is sent with no name in it.
    if (!all) request.add_configname(configName);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_CONFIG_OPEN_LIST>(request);
    if (!reply) co_return false;
    for (const auto& entry : reply->configmap()) {
        if (all || entry.key() == configName) {
            // Replaces the list of this kind only; kinds absent from the reply keep what they had.
            configOpenDataDic[entry.key()].assign(entry.value().id().begin(), entry.value().id().end());
        }
    }
    // A reply that leaves the asked kind out has not refreshed it, so it is no success.
    co_return all || MapContains(reply->configmap(), static_cast<int>(configName));
}

const std::vector<int>* FuncUnlockManager::GetNowConfigDataList(md::CONFIG_NAME configName) const {
    // The list belongs to the manager and a later reply rewrites it in place, so copy it before
    // holding it across a wait.
    return FindValue(configOpenDataDic, configName);
}

}  // namespace wk
