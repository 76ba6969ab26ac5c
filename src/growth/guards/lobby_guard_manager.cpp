#include "growth/guards/lobby_guard_manager.h"

#include <algorithm>

#include "config/tables/guard_config.h"
#include "config/tables/guard_level_config.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/default_row.h"
#include "growth/spending.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "proto/session/ctl.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

enum ObtainKind { kByItem = 2, kByItemOnly = 5 };
/// Guards, guard materials and star-up materials: their counts decide the dot.
constexpr int kGuardItemHeads[] = {903, 904, 907};

bool Covers(const Configs::Array<Configs::Array<int>>& costs) {
    return !costs.empty() && costs[0].Count() >= 2 &&
           LobbyPlayerDataManager::Instance().CheckIsEnough(costs[0][0], costs[0][1]);
}

/// What a star takes, as the server charges it: the first pair of its regular price when that is covered, else of its
/// special one.
Costs StarCosts(const Configs::GuardLevelConfigItem& row) {
    const auto& costs = Covers(row.StarLevelUpConsume) ? row.StarLevelUpConsume : row.SpecialLevelUpConsume;
    return costs.empty() ? Costs{} : Costs{costs[0]};
}

}  // namespace

// The tables of Init are built here, once, when the manager is first used: they depend on no account.
LobbyGuardManager::LobbyGuardManager() {
    for (const auto& row : Configs::GuardConfig()) {
        if (row.IsOpen == 1) allItemCfgList.push_back(&row);
    }
    std::ranges::stable_sort(allItemCfgList, {}, &Configs::GuardConfigItem::Order);
    for (const auto& row : Configs::GuardLevelConfig()) {
        starLevelCfgDic[row.HeroID].push_back(&row);
        starLevelCfgKeyDic[row.HeroID][row.Stars] = &row;
    }
    for (auto& [guard, rows] : starLevelCfgDic)
        std::ranges::stable_sort(rows, {}, &Configs::GuardLevelConfigItem::Stars);
}

void LobbyGuardManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_USER_GUARD_DATA>({this, &LobbyGuardManager::OnGetUserGuardDataRsp});
    SocketManager::RegisteHandler<md::CMD_UNLOCK_GUARD>({this, &LobbyGuardManager::OnUnlockGuardRsp});
    SocketManager::RegisteHandler<md::CMD_UPGRADE_GUARD>({this, &LobbyGuardManager::OnUpgradeGuardRsp});
    SocketManager::RegisteHandler<md::CMD_EQUIP_GUARD>({this, &LobbyGuardManager::OnEquipGuardRsp});
    EventDispatcher::Add(kOnItemChangeByNotice, {this, &LobbyGuardManager::OnItemChange});
    // Another account may log in next: keeping this one's record would show it that account's guards and dot.
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyGuardManager::Forget});
}

void LobbyGuardManager::OnItemChange(int itemId, int) const {
    if (std::ranges::count(kGuardItemHeads, PropHelper::GetItemHeadIndex(itemId)) > 0) UpdateRoleUnlockAndLvUpRedDot();
}

void LobbyGuardManager::Forget() {
    mData.reset();
    configData.Clear();
    openItemCfgList.clear();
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
    if (reply) Keep(*reply);
    co_return static_cast<bool>(reply);
}

void LobbyGuardManager::SendUnlockGuardReq(int id) {
    md::UnlockGuard request;
    request.set_id(id);
    // What the guard's route, [kind, item, count], asks is held until the reply.
    const auto* guard = Configs::GuardConfig().Find(id);
    const auto& obtain = guard ? guard->ObtainType : Configs::Array<int>{};
    // A second unlock before the first's reply would ask for a guard that the first gives: one at a time for a guard.
    unlocking_.Send<md::CMD_UNLOCK_GUARD>(
        id, request, HoldingCosts<md::CMD_UNLOCK_GUARD>(Costs{Cost{obtain.ValueOr(1, 0), obtain.ValueOr(2, 0)}}));
}

void LobbyGuardManager::SendEquipGuardReq(int id) const {
    md::EquipGuard request;
    request.set_id(id);
    SocketManager::SendPbMsg<md::CMD_EQUIP_GUARD>(request);
}

void LobbyGuardManager::SendUpgradeGuardReq(int id, UpgradeCallBack callBack) {
    md::UpgradeGuard request;
    request.set_id(id);
    const auto* row = StarRow(id, GetNowLv(id));
    // A second star before the first's reply would be priced on the stars as they were: one at a time for a guard.
    starring_.Send<md::CMD_UPGRADE_GUARD>(
        id, request, HoldingCosts<md::CMD_UPGRADE_GUARD>(row ? StarCosts(*row) : Costs{}, std::move(callBack)));
}

void LobbyGuardManager::RebuildOpenList() {
    openItemCfgList.clear();
    const std::vector<int>* open = FuncUnlockManager::Instance().GetNowConfigDataList(md::CONFIG_NAME_GUARD);
    if (!open) return;
    for (const auto* row : allItemCfgList) {
        if (std::ranges::count(*open, row->ID) > 0) openItemCfgList.push_back(row);
    }
}

void LobbyGuardManager::Keep(const md::GetUserGuardDataRsp& reply) {
    // A reply without a record leaves none, as before the first one.
    if (reply.has_data()) {
        mData = reply.data();
    } else {
        mData.reset();
    }
    configData = reply.configdata();
}

// The registered handlers take the decoded reply rather than its status and packet: the socket hands a handler only
// a successful reply that decoded.
void LobbyGuardManager::OnGetUserGuardDataRsp(const md::GetUserGuardDataRsp& reply) {
    Keep(reply);
    RebuildOpenList();
    EventDispatcher::Fire(kOnGetUserGuardData);
    UpdateRoleUnlockAndLvUpRedDot();
}

// This reply and the upgrade and use replies change the stored record, so before the first data reply has brought
// one they store nothing: that data reply holds the change.
void LobbyGuardManager::OnUnlockGuardRsp(const md::UnlockGuardRsp& reply) {
    if (reply.has_data()) {
        if (mData) *MapEntry(mData->mutable_guarddatamap(), reply.data().id()).mutable_value() = reply.data();
        if (reply.data().id() > 0) UIManager::OpenWindow(WindowModel::GuardUnlockSuccessView, {reply.data().id()});
    }
    EventDispatcher::Fire(kOnUnlockGuardRsp);
    CombatEffectDetailManager::Instance().GetFightValueData();
    UpdateRoleUnlockAndLvUpRedDot();
}

void LobbyGuardManager::OnUpgradeGuardRsp(const md::UpgradeGuardRsp& reply) {
    if (reply.has_data()) {
        if (mData) *MapEntry(mData->mutable_guarddatamap(), reply.id()).mutable_value() = reply.data();
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"升级成功"});
    }
    EventDispatcher::Fire(kOnUpgradeGuardRsp);
    CombatEffectDetailManager::Instance().GetFightValueData();
    UpdateRoleUnlockAndLvUpRedDot();
}

void LobbyGuardManager::OnEquipGuardRsp(const md::EquipGuardRsp& reply) {
    if (mData) mData->set_currentguardid(reply.id());
    UIManager::OpenWindow(WindowModel::CommonMsgView, {"护卫出战成功"});
    EventDispatcher::Fire(kOnEquipGuardRsp);
    CombatEffectDetailManager::Instance().GetFightValueData();
}

int LobbyGuardManager::DefaultGuard() { return DefaultRowId(Configs::GuardConfig()); }

int LobbyGuardManager::GetNowUseGuard(const md::UserGuardData& record) {
    return record.currentguardid() > 0 ? record.currentguardid() : DefaultGuard();
}

int LobbyGuardManager::GetNowLv(const md::UserGuardData& record, int id) {
    return MapGet(record.guarddatamap(), id >= 1 ? id : GetNowUseGuard(record)).level();
}

const md::GuardData* LobbyGuardManager::GetGuardData(int id) const {
    if (!mData) return nullptr;
    const auto* entry = MapFind(mData->guarddatamap(), id >= 1 ? id : GetNowUseGuard(*mData));
    return entry ? &entry->value() : nullptr;
}

int64_t LobbyGuardManager::GetRemainTime(int id) const {
    const auto* entry = GetGuardData(id);
    return entry ? entry->expiredtime() : 0;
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
    // CheckIsEnough answers as an empty CheckEnoughTip would, without building the text.
    return LobbyPlayerDataManager::Instance().CheckIsEnough(obtain[1], obtain[2]);
}

bool LobbyGuardManager::CheckCanLvUpStar(int id) const {
    const auto* guard = Configs::GuardConfig().Find(id);
    if (!guard || !CheckIsUnlocked(id)) return false;
    const int level = GetNowLv(id);
    if (level >= guard->Star) return false;
    const auto* row = StarRow(id, level);
    return row && (Covers(row->StarLevelUpConsume) || Covers(row->SpecialLevelUpConsume));
}

bool LobbyGuardManager::CheckItemNeedShowRed(int id) const {
    return Configs::GuardConfig().Contains(id) && (CheckCanUnlock(id) || CheckCanLvUpStar(id));
}

int LobbyGuardManager::GetOneCanUnlockId() const {
    if (!mData) return -1;
    for (const auto* guard : allItemCfgList) {
        if (CheckCanUnlock(guard->ID)) return guard->ID;
    }
    return -1;
}

void LobbyGuardManager::UpdateRoleUnlockAndLvUpRedDot() const {
    // The dot sits on the skill tab's guard button: it means nothing while that tab is closed.
    if (!FuncUnlockManager::Instance().IsUnlock(EFuncType::Armory).open) return;
    const bool wanted =
        std::ranges::any_of(allItemCfgList, [this](const auto* row) { return CheckItemNeedShowRed(row->ID); });
    RedDotManager::setRedDotCount(RedDotID::skillTreeView_guard, wanted ? 1 : 0);
}

}  // namespace wk
