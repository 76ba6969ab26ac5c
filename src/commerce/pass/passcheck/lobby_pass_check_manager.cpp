/*
 * Stores the server's records of normal and activity passes, sends the claims, unlocks and resets,
 * and drives their red dots. A reply is used twice: the handler registered in Init stores it,
 * refreshes the dots and then fires an event, so listeners read the new state, while the sender's
 * own callback only reports success or shows rewards. Init has to run first, as it also builds the
 * tab list and level indexes from the tables. Both record stores are optional: unset means nothing
 * has been loaded since start or since the return to login, and the dot updates then do nothing.
 */
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"

#include <algorithm>

#include "commerce/pass/pass_events.h"
#include "config/tables/activity_battle_pass.h"
#include "config/tables/battle_pass.h"
#include "config/tables/battle_pass_type.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/error.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// The pass types whose BattlePassType row has this entrance are the pass-check window's tabs.
constexpr int kPassCheckEntrance = 1;

/// A track's unlock is paid in items, priced on the bag's counts: it waits while they are in doubt.
bool PriceInDoubt() { return LobbyPlayerDataManager::Instance().ItemCountsInDoubt(); }

template <class Map, class Entries>
Map ToMap(const Entries& entries) {
    // Should a key come twice, the later entry wins.
    Map map;
    for (const auto& entry : entries) map.insert_or_assign(entry.key(), entry.value());
    return map;
}

/// A reply's map replaces the stored one; an empty map stands for one the reply left out, which keeps it.
template <class Map, class Entries>
void Replace(std::optional<Map>& stored, const Entries& entries) {
    // With gears 1 and 2 stored, a reply holding only gear 3 leaves just gear 3, as nothing is
    // merged; an empty reply leaves 1 and 2. If nothing was stored yet, an empty reply still
    // stores an empty map, which marks the records as loaded.
    if (!entries.empty() || !stored) stored = ToMap<Map>(entries);
}

/// A track's item price, held as spent until its unlock's answer: a track bought meanwhile on the same currency would
/// be offered, and refused, with what the first one takes.
template <class Row>
LobbyPlayerDataManager::SpendHold HoldPrice(const Row* row) {
    // An unknown or free gear has no price, so the default hold stands for nothing held.
    if (!row || row->Activation.empty()) return {};
    // Only the first cost is held, read as item id and then count; a missing number reads as 0.
    const auto& price = row->Activation[0];
    return LobbyPlayerDataManager::Instance().HoldSpend(price.ValueOr(0, 0), price.ValueOr(1, 0));
}

// One unclaimed level is enough; whether the gear was bought is left to the caller.
template <class Status>
bool HasUnclaimed(const Status& statuses) {
    return std::ranges::any_of(statuses,
                               [](const auto& entry) { return entry.value() == md::REWARD_STATUS_UNCLAIMED; });
}

template <class Rows, class Index, class Count>
void IndexLevels(const Rows& rows, auto gearOf, Index& index, Count& counts) {
    for (const auto& row : rows) {
        const int gear = gearOf(row);
        // Taken before the level is tested, so a gear with nothing but level 0 still gets an entry
        // of 0. The reference stays valid because only the other map grows below.
        int& count = counts[gear];
        if (!index[gear].emplace(row.Level, &row).second) {
            throw Error(Format("level {0} of pass {1} is listed twice", row.Level, gear));
        }
        // Level 0 can be looked up but is not counted: levels 0, 1, 2, 3 give 3. The count equals
        // the highest level only while levels run from 1 without a gap, and the preview window
        // relies on that when it shows levels 1 to count.
        if (row.Level != 0) ++count;
    }
}

/// Shows what a claim or reset paid, for the requests this store sent itself; the awaitable service shows its own.
template <class Reply>
void ShowRewards(const Reply& reply) {
    // A failed request converts to false and shows nothing.
    if (reply) ViewHelper::showCommonRewardView(reply->rewardlist());
}

}  // namespace

void LobbyPassCheckManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_BATTLE_PASS_DATA>({this, &LobbyPassCheckManager::OnGetBattlePassDataRsp});
    SocketManager::RegisteHandler<md::CMD_UPGRADE_BATTLE_PASS>({this, &LobbyPassCheckManager::OnUpgradeBattlePassRsp});
    SocketManager::RegisteHandler<md::CMD_TAKE_BATTLE_PASS_REWARD>(
        {this, &LobbyPassCheckManager::OnTakeBattlePassRewardRsp});
    SocketManager::RegisteHandler<md::CMD_UNLOCK_BATTLE_PASS>({this, &LobbyPassCheckManager::OnUnLockBattlePassRsp});
    SocketManager::RegisteHandler<md::CMD_RESET_BATTLE_PASS>({this, &LobbyPassCheckManager::OnResetBattlePassRsp});
    SocketManager::RegisteHandler<md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA>(
        {this, &LobbyPassCheckManager::OnGetActivityBattlePassDataRsp});
    SocketManager::RegisteHandler<md::CMD_TAKE_ACTIVITY_BATTLE_PASS_REWARD>(
        {this, &LobbyPassCheckManager::OnTakeActivityBattlePassRewardRsp});
    SocketManager::RegisteHandler<md::CMD_UNLOCK_ACTIVITY_BATTLE_PASS>(
        {this, &LobbyPassCheckManager::OnUnLockActivityBattlePassRsp});
    // The lambda keeps this pointer, so the store must live as long as the dispatcher can fire the
    // event.
    EventDispatcher::Add(kOnBackToLogIn, [this] { Forget(); });
    BuildTables();
}

// For one run only: a second would list every gear twice in passTypeDic, and IndexLevels would
// then throw on levels it already holds.
void LobbyPassCheckManager::BuildTables() {
    for (const auto& gear : Configs::BattlePass()) {
        const auto* type = Configs::BattlePassType().Find(gear.BattlePassType);
        // Gears of a type without a row, or with another entrance, stay out of passTypeDic, so
        // updateRedDotDatas sets no tab dot for them.
        if (type && type->EntranceID == kPassCheckEntrance) passTypeDic[gear.BattlePassType].push_back(gear.Id);
    }
    for (auto it = passTypeDic.begin(); it != passTypeDic.end(); ++it) {
        std::ranges::sort(it.value());
        // A tab with rewards waiting also lights the lobby's pass-check icon, which opens the window of these tabs.
        RedDotManager::registerWithChild(RedDotID::mainView_passcheck, Format("passcheckView_passType_{0}", it->first));
    }
    IndexLevels(Configs::BattlePassLevel(), [](const auto& row) { return row.BattlePassId; }, levelDic, maxLevelDic);
    IndexLevels(
        Configs::ActivityBattlePassLevel(), [](const auto& row) { return row.PassId; }, activityLevelDic,
        activityMaxLevelDic);
}

void LobbyPassCheckManager::Forget() {
    // Reset rather than emptied, so that FindRecord finds nothing and the dot updates wait for the
    // next account's first reply.
    data.reset();
    activityDatas.reset();
    for (const auto& [type, gears] : passTypeDic) {
        // The tab dots are put out by hand, because updateRedDotDatas returns at once when there
        // are no records.
        RedDotManager::setRedDotCount(Format("passcheckView_passType_{0}", type), 0);
    }
}

// The callbacks are told only whether the server agreed: the reply itself has already been stored by the handlers.
void LobbyPassCheckManager::GetBattlePassDataReq(Done callback) {
    SocketManager::SendPbMsg<md::CMD_GET_BATTLE_PASS_DATA>(
        {}, [callback](const auto& reply) { callback(static_cast<bool>(reply)); });
}

// Pass types go as ints, as in the pass service, so a type md::BATTLE_PASS_TYPE does not list is sent unchanged.
void LobbyPassCheckManager::TakeBattlePassRewardReq(bool all, int gearId, int passType, int level) {
    // Gear, type and level are sent whatever the all flag says, and nothing is checked here first;
    // a level that can't be claimed is for the server to refuse.
    md::TakeBattlePassReward request;
    request.set_isall(all);
    request.set_battlepassid(gearId);
    request.set_battlepasstype(passType);
    request.set_level(level);
    SocketManager::SendPbMsg<md::CMD_TAKE_BATTLE_PASS_REWARD>(request, [](const auto& reply) { ShowRewards(reply); });
}

// May return without sending and without calling the callback, so a caller must not wait for it. A
// gear with no stored record is not taken as unlocked, and its request goes out.
void LobbyPassCheckManager::UnLockBattlePassReq(int gearId, Done callback) {
    // A preview tapped again before the unlock's reply came, or one left open after it, would buy the gear again.
    if (const auto* record = FindRecord(gearId); (record && record->isunlock()) || PriceInDoubt()) return;
    md::UnLockBattlePass request;
    request.set_battlepassid(gearId);
    // The price hold travels in the callback's capture and so lasts as long as the callback does.
    // Taken out of the capture as an unused variable, it would end before the answer.
    unlocks_.Send<md::CMD_UNLOCK_BATTLE_PASS>(
        gearId, request,
        [callback, spend = HoldPrice(Configs::BattlePass().Find(gearId))](
            const ReplyOf<md::CMD_UNLOCK_BATTLE_PASS>& reply) { callback(static_cast<bool>(reply)); });
}

void LobbyPassCheckManager::ResetBattlePassReq(int passType) {
    md::ResetBattlePass request;
    request.set_battlepasstype(passType);
    SocketManager::SendPbMsg<md::CMD_RESET_BATTLE_PASS>(request, [](const auto& reply) { ShowRewards(reply); });
}

// Sent without a callback: the result arrives only through OnGetActivityBattlePassDataRsp and the
// event it fires.
void LobbyPassCheckManager::GetActivityBattlePassDataReq(int groupId) {
    md::GetActivityBattlePassData request;
    request.set_battlepassgroupid(groupId);
    SocketManager::SendPbMsg<md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA>(request);
}

void LobbyPassCheckManager::TakeActivityBattlePassRewardReq(bool all, int gearId, int groupId, int level) {
    md::TakeActivityBattlePassReward request;
    request.set_isall(all);
    request.set_battlepassid(gearId);
    request.set_battlepassgroupid(groupId);
    request.set_level(level);
    SocketManager::SendPbMsg<md::CMD_TAKE_ACTIVITY_BATTLE_PASS_REWARD>(request,
                                                                       [](const auto& reply) { ShowRewards(reply); });
}

// Can also return without calling back. It checks the activity records and sends through
// activityUnlocks_, so a gear id used in both tables is not confused with the normal pass's.
void LobbyPassCheckManager::UnLockActivityBattlePassReq(int gearId, Done callback) {
    // A confirmation left open from before the track's unlock came would buy it again.
    if (const auto* record = FindActivityRecord(gearId); (record && record->isunlock()) || PriceInDoubt()) return;
    md::UnLockActivityBattlePass request;
    request.set_battlepassid(gearId);
    activityUnlocks_.Send<md::CMD_UNLOCK_ACTIVITY_BATTLE_PASS>(
        gearId, request,
        [callback, spend = HoldPrice(Configs::ActivityBattlePass().Find(gearId))](
            const ReplyOf<md::CMD_UNLOCK_ACTIVITY_BATTLE_PASS>& reply) { callback(static_cast<bool>(reply)); });
}

void LobbyPassCheckManager::OnGetBattlePassDataRsp(const md::GetBattlePassDataRsp& response) {
    // Records go in before the dots are worked out from them, and the event comes last; the other
    // storing handlers keep this order.
    Replace(data, response.battlepassdatamap());
    updateRedDotDatas();
    EventDispatcher::Fire(kOnGetBattlePassDataRsp);
}

void LobbyPassCheckManager::OnUpgradeBattlePassRsp(const md::UpgradeBattlePassRsp&) {
    updateRedDotDatas();
    EventDispatcher::Fire(kOnBattlePassDataRefresh);
}

void LobbyPassCheckManager::OnTakeBattlePassRewardRsp(const md::TakeBattlePassRewardRsp& response) {
    Replace(data, response.data());
    updateRedDotDatas();
    EventDispatcher::Fire(kOnBattlePassDataRefresh);
}

void LobbyPassCheckManager::OnUnLockBattlePassRsp(const md::UnLockBattlePassRsp& response) {
    // The answer carries one gear, which is merged into the rest. With nothing loaded it is
    // dropped, since a map of that single gear would pass for the full set.
    if (data && response.has_data()) data->insert_or_assign(response.data().id(), response.data());
    updateRedDotDatas();
    EventDispatcher::Fire(kOnBattlePassDataRefresh);
}

void LobbyPassCheckManager::OnResetBattlePassRsp(const md::ResetBattlePassRsp& response) {
    // Assigned directly rather than through Replace, so an empty map is taken at its word and
    // clears the records.
    data = ToMap<Records>(response.data());
    updateRedDotDatas();
    EventDispatcher::Fire(kOnGetBattlePassDataRsp);
}

void LobbyPassCheckManager::OnGetActivityBattlePassDataRsp(const md::GetActivityBattlePassDataRsp& response) {
    Replace(activityDatas, response.battlepassdatamap());
    updateActivityBattlePassRedDotDatas();
    EventDispatcher::Fire(kOnGetActivityBattlePassDataRsp);
}

void LobbyPassCheckManager::OnTakeActivityBattlePassRewardRsp(const md::TakeActivityBattlePassRewardRsp& response) {
    Replace(activityDatas, response.data());
    // Only gears named in the reply have their dots refreshed; an empty reply touches none.
    for (const auto& entry : response.data()) updateActivityBattlePassRedDotDatas(entry.key());
    EventDispatcher::Fire(kOnActivityBattlePassDataRefresh);
}

void LobbyPassCheckManager::OnUnLockActivityBattlePassRsp(const md::UnLockActivityBattlePassRsp& response) {
    if (activityDatas && response.has_data()) activityDatas->insert_or_assign(response.data().id(), response.data());
    updateActivityBattlePassRedDotDatas(response.data().id());
    EventDispatcher::Fire(kOnActivityBattlePassDataRefresh);
}

// Null means either that nothing is loaded or that this gear has no record. The pointer goes into
// the store, so don't keep it past the next reply, which may replace the whole map.
const md::ClientBattlePassData* LobbyPassCheckManager::FindRecord(int gearId) const {
    return data ? FindValue(*data, gearId) : nullptr;
}

const md::ClientActivityBattlePassData* LobbyPassCheckManager::FindActivityRecord(int gearId) const {
    return activityDatas ? FindValue(*activityDatas, gearId) : nullptr;
}

// Null for an unknown gear as well as for an unknown level. The index stores row pointers, so the
// value found is dereferenced once more.
const Configs::BattlePassLevelItem* LobbyPassCheckManager::FindLevel(int gearId, int level) const {
    const auto* levels = FindValue(levelDic, gearId);
    const auto* row = levels ? FindValue(*levels, level) : nullptr;
    return row ? *row : nullptr;
}

void LobbyPassCheckManager::updateRedDotDatas() const {
    if (!data) return;
    // Holds pass types, not gears, and may repeat one when several of its gears have rewards
    // waiting; the search below only asks whether the type occurs.
    std::vector<int> claimable;
    for (const auto& [gearId, record] : *data) {
        const auto* gear = Configs::BattlePass().Find(gearId);
        // Unbought gears count too: the dot also invites to buy.
        if (gear && HasUnclaimed(record.rewardstatus())) claimable.push_back(gear->BattlePassType);
    }
    // Walks the tabs rather than the records, so a tab with nothing waiting is put out too. If a
    // gear of type 1 has an unclaimed level and those of type 2 have none, dot 1 gets 1 and dot 2
    // gets 0.
    for (const auto& [type, gears] : passTypeDic) {
        const bool lit = std::ranges::find(claimable, type) != claimable.end();
        RedDotManager::setRedDotCount(Format("passcheckView_passType_{0}", type), lit ? 1 : 0);
    }
}

void LobbyPassCheckManager::SetGroupDot(int groupId, bool lit) {
    const std::string dot = Format("LuckyTurntableZhanling_{0}", groupId);
    // A group's id is also the id of its free gear, whose row names the function the pass belongs
    // to.
    const auto* free = Configs::ActivityBattlePass().Find(groupId);
    // The dot is hung under an icon only when it lights. For a function other than the two below,
    // its count is set but it is given no parent here.
    if (lit && free) {
        if (free->FunctionID == static_cast<int>(EFuncType::LuckyTurntable3)) {
            // Under the third turntable's own icon, whose function the pass belongs to, not the second's.
            RedDotManager::registerWithChild(RedDotID::mainView_luckyTurntable3, dot);
        } else if (free->FunctionID == static_cast<int>(EFuncType::NianBeastArrive)) {
            RedDotManager::registerWithChild(RedDotID::NianBeastArriveRedPoint, dot);
        }
    }
    // Runs in every case, so a dot can be put out even when the group has no row.
    RedDotManager::setRedDotCount(dot, lit ? 1 : 0);
}

void LobbyPassCheckManager::updateActivityBattlePassRedDotDatas() const {
    if (!activityDatas) return;
    OrderedMap<int, bool> groups;
    for (const auto& [gearId, record] : *activityDatas) {
        const auto* gear = Configs::ActivityBattlePass().Find(gearId);
        if (!gear) continue;
        // A group starts at false and stays true once any of its gears has something to claim:
        // gears giving no, yes, no end in yes, whatever their order.
        groups[gear->GroupId] = groups[gear->GroupId] || HasUnclaimed(record.rewardstatus());
    }
    for (const auto& [group, claimable] : groups) {
        if (!Configs::ActivityBattlePass().Find(group)) continue;
        // Both conditions are needed: a group with rewards waiting but no entry in
        // battleIDAndtruntableIDDic has its dot put out.
        SetGroupDot(group, claimable && battleIDAndtruntableIDDic.contains(group));
    }
}

void LobbyPassCheckManager::updateActivityBattlePassRedDotDatas(int gearId) const {
    if (!activityDatas) return;
    const auto* record = FindValue(*activityDatas, gearId);
    const auto* gear = record ? Configs::ActivityBattlePass().Find(gearId) : nullptr;
    const int group = gear ? gear->GroupId : 0;
    const bool claimable = record && HasUnclaimed(record->rewardstatus());
    // Lighting needs the group's own row, from which SetGroupDot picks the parent icon; putting a
    // dot out does not, so that case goes on.
    if (claimable && !Configs::ActivityBattlePass().Find(group)) return;
    SetGroupDot(group, claimable);
}

}  // namespace wk
