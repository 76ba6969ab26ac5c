#include "growth/workshop/lobby_work_shop_manager.h"

#include <algorithm>
#include <cmath>

#include "config/tables/making.h"
#include "config/tables/making_level.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// The price shown while the server's clock is not yet known.
constexpr int kUnknownClockPrice = 999999;
constexpr float kSecondsPerMinute = 60;

/// The dots of the first three workshops, in the order of their ids; later ones share an empty id.
const char* const kProduceDots[] = {RedDotID::workshop_produce1, RedDotID::workshop_produce2,
                                    RedDotID::workshop_produce3};

bool IsFull(const md::MakingData& record) {
    const auto& slots = record.slotdatamap();
    return !slots.empty() && std::ranges::all_of(slots, [](const auto& slot) {
        return slot.value().rewardstatus() == md::REWARD_STATUS_UNCLAIMED;
    });
}

/// Holds a workshop's price until its request's reply, so that another workshop's, priced meanwhile, is priced on
/// what this one leaves.
LobbyPlayerDataManager::SpendHold HoldPrice(const std::optional<Configs::Array<int>>& price) {
    return price ? LobbyPlayerDataManager::Instance().HoldSpend(price->ValueOr(0, 0), price->ValueOr(1, 0))
                 : LobbyPlayerDataManager::SpendHold();
}

}  // namespace

const char* LobbyWorkShopManager::DotOf(int makingId) {
    const bool named = makingId >= 1 && makingId <= static_cast<int>(std::size(kProduceDots));
    return named ? kProduceDots[makingId - 1] : "";
}

void LobbyWorkShopManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_USER_MAKING_DATA>({this, &LobbyWorkShopManager::OnGetUserMakingDataRsp});
    SocketManager::RegisteHandler<md::CMD_UPGRADE_MAKING>({this, &LobbyWorkShopManager::OnUpgradeMakingRsp});
    SocketManager::RegisteHandler<md::CMD_ACCELERATE_UPGRADE_MAKING_RATE>(
        {this, &LobbyWorkShopManager::OnAccelerateUpgradeMakingRateRsp});
    SocketManager::RegisteHandler<md::CMD_TAKE_MAKING_SLOT_REWARD>(
        {this, &LobbyWorkShopManager::OnTakeMakingSlotRewardRsp});
    // Another account may log in next: keeping this one's workshops would show it their slots and dots.
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyWorkShopManager::Forget});
    for (const auto& making : Configs::Making()) {
        levelDic[making.Id];
        maxLevelDic[making.Id] = 0;
    }
    for (const auto& level : Configs::MakingLevel()) {
        if (!levelDic[level.Type].try_emplace(level.Level, &level).second) {
            Log::LogError("重复配置了工厂{0}的等级{1}", level.Type, level.Level);
        }
        maxLevelDic[level.Type] = std::max(maxLevelDic[level.Type], level.Level);
    }
}

const md::MakingData* LobbyWorkShopManager::Record(int makingId) const {
    if (!makingMap) return nullptr;
    const auto found = makingMap->find(makingId);
    return found == makingMap->end() ? nullptr : &found->second;
}

const Configs::MakingLevelItem* LobbyWorkShopManager::LevelRow(int makingId, int level) const {
    const auto shop = levelDic.find(makingId);
    if (shop == levelDic.end()) return nullptr;
    const auto row = shop->second.find(level);
    return row == shop->second.end() ? nullptr : row->second;
}

std::optional<Configs::Array<int>> LobbyWorkShopManager::UpgradePrice(int makingId) const {
    // A workshop not yet opened has no record: it is priced at level 0, as its unlock is.
    const md::MakingData* record = Record(makingId);
    const auto* row = LevelRow(makingId, record ? record->level() : 0);
    if (!row || row->Consume.empty()) return std::nullopt;
    return row->Consume[0];
}

std::optional<Configs::Array<int>> LobbyWorkShopManager::AcceleratePrice(int makingId) const {
    const md::MakingData* record = Record(makingId);
    const auto* row = record ? LevelRow(makingId, record->level()) : nullptr;
    if (!row || row->Accelerate.empty()) return std::nullopt;
    const int64_t clock = ServerManager::ServerTime();
    const float perMinute = static_cast<float>(row->Accelerate[0].ValueOr(1, 0));
    const int count = clock < 1
                          ? kUnknownClockPrice
                          : static_cast<int>(std::ceil(static_cast<float>(record->upgradenextlevelendtime() - clock) /
                                                       kSecondsPerMinute * perMinute));
    return Configs::Array<int>{row->Accelerate[0].ValueOr(0, 0), count};
}

void LobbyWorkShopManager::Forget() {
    makingMap.reset();
    for (const char* dot : kProduceDots) RedDotManager::setRedDotCount(dot, 0);
}

// The registered handler stores the workshops; the reply here says whether the read is to be sent again.
void LobbyWorkShopManager::GetUserMakingDataReq() {
    SocketManager::SendPbMsg<md::CMD_GET_USER_MAKING_DATA>(
        {}, {this, [this, read = reads.Sending()](const ReplyOf<md::CMD_GET_USER_MAKING_DATA>& reply) {
                 reads.Answered(read, reply);
             }});
}

void LobbyWorkShopManager::ReadAgainIfFailed(const AnyReply& reply) {
    if (reply.CallsForReread()) reads.ReadNow();
}

void LobbyWorkShopManager::UpgradeMakingReq(int makingId, Delegate<const ReplyOf<md::CMD_UPGRADE_MAKING>&> done) {
    if (reads.InDoubt()) return;
    md::UpgradeMaking request;
    request.set_makingid(makingId);
    const auto spend = HoldPrice(UpgradePrice(makingId));
    upgrades.Send<md::CMD_UPGRADE_MAKING>(makingId, request,
                                          {this, [this, done, spend](const ReplyOf<md::CMD_UPGRADE_MAKING>& reply) {
                                               ReadAgainIfFailed(reply);
                                               done(reply);
                                           }});
}

// The registered handler takes a reply that decoded.
void LobbyWorkShopManager::TakeMakingSlotRewardReq(int makingId, bool isAdReward) {
    // An advert already watched is claimed all the same: held back, its watch would be lost.
    if (reads.InDoubt() && !isAdReward) return;
    md::TakeMakingSlotReward request;
    request.set_makingid(makingId);
    request.set_isadreward(isAdReward);
    takes.Send<md::CMD_TAKE_MAKING_SLOT_REWARD>(
        makingId, request,
        {this, [this](const ReplyOf<md::CMD_TAKE_MAKING_SLOT_REWARD>& reply) { ReadAgainIfFailed(reply); }});
}

void LobbyWorkShopManager::AccelerateUpgradeMakingRateReq(int makingId) {
    if (reads.InDoubt()) return;
    md::AccelerateUpgradeMakingRate request;
    request.set_makingid(makingId);
    const auto spend = HoldPrice(AcceleratePrice(makingId));
    speedUps.Send<md::CMD_ACCELERATE_UPGRADE_MAKING_RATE>(
        makingId, request, {this, [this, spend](const ReplyOf<md::CMD_ACCELERATE_UPGRADE_MAKING_RATE>& reply) {
                                ReadAgainIfFailed(reply);
                            }});
}

void LobbyWorkShopManager::updateRedDotDatas() const {
    if (!makingMap) return;
    for (const auto& [id, record] : *makingMap) RedDotManager::setRedDotCount(DotOf(id), IsFull(record) ? 1 : 0);
}

bool LobbyWorkShopManager::Store(bool present, const md::MakingData& data) {
    if (!present) return false;
    // A single record before the full list would pass the other workshops off as missing.
    if (!makingMap) {
        Log::LogError("工厂{0}的数据在工厂列表之前到达", data.id());
        return false;
    }
    (*makingMap)[data.id()] = data;
    return true;
}

// The registered handlers take the decoded reply rather than its status and packet: the socket hands a handler only
// a successful reply that decoded.
void LobbyWorkShopManager::OnGetUserMakingDataRsp(const md::GetUserMakingDataRsp& reply) {
    Records records;
    for (const auto& entry : reply.makingmap()) records[entry.key()] = entry.value();
    makingMap = std::move(records);
    updateRedDotDatas();
    EventDispatcher::Fire(kOnGetUserMakingData);
}

void LobbyWorkShopManager::OnUpgradeMakingRsp(const md::UpgradeMakingRsp& reply) {
    if (!Store(reply.has_data(), reply.data())) return;
    updateRedDotDatas();
    EventDispatcher::Fire(kOnUpgradeMakingRsp, reply.data().id());
}

void LobbyWorkShopManager::OnAccelerateUpgradeMakingRateRsp(const md::AccelerateUpgradeMakingRateRsp& reply) {
    if (!Store(reply.has_data(), reply.data())) return;
    updateRedDotDatas();
    EventDispatcher::Fire(kOnAccelerateUpgradeMakingRateRsp, reply.data().id());
    UIManager::OpenWindow(WindowModel::CommonMsgView, {"加速升级成功"});
}

// The goods were granted whether or not the reply brings the workshop's record, and whether or not the workshops'
// list has come to store it in, so they are shown either way.
void LobbyWorkShopManager::OnTakeMakingSlotRewardRsp(const md::TakeMakingSlotRewardRsp& reply) {
    Store(reply.has_data(), reply.data());
    if (!reply.rewardlist().empty()) {
        ViewHelper::showCommonRewardView(reply.rewardlist());
        EventDispatcher::Fire(kOnTakeMakingSlotRewardRsp, reply.data().id());
    }
    updateRedDotDatas();
}

}  // namespace wk
