#include "commerce/limit_packs/limit_pack_manager.h"

#include <algorithm>
#include <vector>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/system_function.h"
#include "config/tables/gift_pack_config.h"
#include "config/tables/recharge_activity.h"
#include "core/analytics/ta_manager.h"
#include "core/app_events.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/events.h"
#include "net/login/server_manager.h"
#include "net/platform/purchase_manager.h"
#include "net/session/in_flight.h"
#include "net/session/reply.h"
#include "net/session/socket_manager.h"
#include "net/session/until_read.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// The ruins trial's packs use commands of their own.
constexpr int kRuinsTrialFunction = Configs::SYSTEM_FUNCTION_RUINS;
constexpr int kNeverExpiringFunction = Configs::SYSTEM_FUNCTION_PASSPREFERENTIAL;
constexpr const char* kTextures = "Assets/GameAssets/UI/Texture/LimitPack/";
constexpr int kPackIdsPerGroup = 100;

/// The packs, by id, whose buy is on its way or whose function's packs are being read again after it.
InFlight<int> packBuys;
/// By function, the packs whose buy has ended and whose function's packs have not been read since.
UntilRead<int> unlistedBuys;

/// The recharge row that a money pack names: its price is one entry of one value.
std::optional<int> RechargeIdOf(const Configs::GiftPackConfigItem& row) {
    if (row.Consume.Count() != 1 || row.Consume[0].Count() != 1) return std::nullopt;
    const int id = row.Consume[0][0];
    return Configs::RechargeActivity().Contains(id) ? std::optional(id) : std::nullopt;
}

}  // namespace

// One pack.

LimitPackDataCell::LimitPackDataCell(const Configs::GiftPackConfigItem& row) : cfg(&row), packID(row.ID) {}

void LimitPackDataCell::updateWithInfo(const md::LimitGiftPackData& info) {
    packID = info.id();
    endTime = info.endtime();
    isForever = info.isforever();
    // An update without a price or contents keeps the last ones.
    if (!info.pricelist().empty()) priceData = info.pricelist(0);
    if (!info.rewardlist().empty()) rewardList.emplace(info.rewardlist().begin(), info.rewardlist().end());
    buyType = info.buytype();
}

int LimitPackDataCell::GetGroupID() const { return cfg->GroupID; }

std::string LimitPackDataCell::getName() const { return cfg->Name; }

int LimitPackDataCell::getDiscount() const { return cfg->Discount; }

int LimitPackDataCell::GetOriginalPrice() const { return cfg->OriginalPrice; }

std::vector<std::string> LimitPackDataCell::getShopBg() const { return {cfg->ShopBG.begin(), cfg->ShopBG.end()}; }

std::string LimitPackDataCell::getShowIconPath() const { return cfg->GiftItemIcon; }

std::array<float, 3> LimitPackDataCell::getShowIconRatios() const {
    return {cfg->ScaleRatio.ValueOr(0, 1.0F), cfg->ScaleRatio.ValueOr(1, 0.0F), cfg->ScaleRatio.ValueOr(2, 0.0F)};
}

std::string LimitPackDataCell::GetUSPDesc1() const { return cfg->USPDesc1; }

std::string LimitPackDataCell::TexturePath(int index) const {
    const std::string name = cfg->GiftBG.ValueOr(index, std::string());
    // Without a name the path would be the folder itself, which no texture loads from.
    return name.empty() ? std::string() : kTextures + name;
}

std::string LimitPackDataCell::getTitlePath() const { return TexturePath(0); }

std::string LimitPackDataCell::getTabPath() const { return TexturePath(2); }

std::optional<std::vector<int>> LimitPackDataCell::GetChannelID() const {
    if (cfg->ChannelID.empty()) return std::nullopt;
    return std::vector<int>(cfg->ChannelID.begin(), cfg->ChannelID.end());
}

bool LimitPackDataCell::PackInTT() const {
    constexpr int kTTChannel = 5;
    return std::ranges::find(cfg->ChannelID, kTTChannel) != cfg->ChannelID.end();
}

int LimitPackDataCell::getFuncID() const { return LimitPackManager::getFuncIDByPackID(packID); }

std::vector<std::array<int, 2>> LimitPackDataCell::getRewardList() const {
    std::vector<std::array<int, 2>> rewards;
    if (rewardList && !rewardList->empty()) {
        for (const md::Reward& reward : *rewardList)
            rewards.push_back({static_cast<int>(reward.itemid()), reward.quantity()});
        return rewards;
    }
    for (const auto& entry : cfg->Reward) rewards.push_back({entry.ValueOr(0, 0), entry.ValueOr(1, 0)});
    return rewards;
}

std::array<int, 3> LimitPackDataCell::getConsume() const {
    if (priceData) return {static_cast<int>(priceData->itemid()), priceData->quantity(), static_cast<int>(buyType)};
    // A row with no price at all reads as a free item price rather than reading past its end.
    if (cfg->Consume.empty()) return {0, 0, kItemPrice};
    // A row that names a recharge row is paid with money, even before the server has priced it.
    if (const auto rechargeId = RechargeIdOf(*cfg)) return {*rechargeId, 1, kMoneyPrice};
    return {cfg->Consume[0].ValueOr(0, 0), cfg->Consume[0].ValueOr(1, 0), kItemPrice};
}

int LimitPackDataCell::getLeftTime() const { return ServerManager::TimeLeftClamped(endTime); }

std::string LimitPackDataCell::getLeftTimeStr() const {
    return endTime < 1 ? std::string() : getLeftTimeStr2() + "后消失";
}

std::string LimitPackDataCell::getLeftTimeStr2() const {
    // A pack that never expires may be past its end: it shows a countdown at zero.
    return endTime < 1 ? std::string() : TimeUtils::FormatSecondToHHMMSS(std::max(getLeftTime(), 0));
}

bool LimitPackDataCell::isExpire() const {
    return !isForever && getFuncID() != kNeverExpiringFunction && getLeftTime() < 1;
}

// The manager.

void LimitPackManager::Init() {
    initData();
    SocketManager::RegisteHandler<md::CMD_NOTICE_UNLOCK_LIMIT_GIFT_PACK>(
        {this, &LimitPackManager::OnUnlockLimitGiftPack});
    SocketManager::RegisteHandler<md::CMD_NOTICE_ISSUE_LIMIT_GIFT_PACK>(
        {this, &LimitPackManager::OnIssueLimitGiftPack});
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &LimitPackManager::onIconTimeEnd});
    // Its OnOvernight is the fetch of every function's packs, so that is what the new day runs.
    EventDispatcher::Add(kOnOvernight, {this, &LimitPackManager::GetAllGiftPack});
    EventDispatcher::Add(kOnNoticePurchaseSuccess, {this, &LimitPackManager::OnNoticePurchaseSuccess});
    // Another account may log in next, in this same process.
    EventDispatcher::Add(kOnBackToLogIn, {this, &LimitPackManager::Forget});
}

void LimitPackManager::initData() {
    functionIDList.clear();
    RechargerToPackDic.clear();
    for (const auto& row : Configs::GiftPackConfig()) {
        const int function = row.FunctionID;
        if (function >= 1 && function != kRuinsTrialFunction &&
            std::ranges::find(functionIDList, function) == functionIDList.end()) {
            functionIDList.push_back(function);
        }
        // Two packs on one recharge row: the first one named keeps it.
        if (const auto rechargeId = RechargeIdOf(row)) RechargerToPackDic.emplace(*rechargeId, &row);
    }
}

void LimitPackManager::Forget() {
    for (const auto& [function, packs] : packDataDic)
        LobbyIconListManager::Instance().setIsEffective(static_cast<EFuncType>(function), false);
    packDataDic.clear();
    unlistedBuys.Clear();
    unLockPackIDDic.clear();
    lastBuyLevelShopPackIndex = 0;
    recordTime = 0;
}

void LimitPackManager::GetLimitGiftPack(int functionId, Listed callback) {
    GetKSLimitGiftPack(
        functionId,
        [callback](bool ok, const PackIds&) {
            if (callback) callback(ok);
        },
        -1);
}

void LimitPackManager::GetKSLimitGiftPack(int functionId, std::function<void(bool, const PackIds&)> callback,
                                          int index) {
    if (functionId <= 0) {
        if (callback) callback(false, {});
        return;
    }
    md::GetLimitGiftPack request;
    request.set_functionid(functionId);
    SocketManager::SendPbMsg<md::CMD_GET_LIMIT_GIFT_PACK>(
        request, {this, [this, functionId, callback, index, reading = unlistedBuys.Reading(functionId)](
                            const ReplyOf<md::CMD_GET_LIMIT_GIFT_PACK>& reply) {
                      if (!reply) {
                          if (callback) callback(false, {});
                          return;
                      }
                      unlistedBuys.Came(reading);
                      // A plain list request leaves the position alone.
                      if (index >= 0) lastBuyLevelShopPackIndex = index;
                      const PackIds ids = OnListed(functionId, *reply);
                      if (callback) callback(true, ids);
                  }});
}

LimitPackManager::PackIds LimitPackManager::OnListed(int functionId, const md::GetLimitGiftPackRsp& reply) {
    PackIds ids;
    for (const auto& entry : reply.limitpackmap()) {
        const LimitPackDataCell* cell = updatePackDataWithInfo(functionId, entry.value());
        if (cell && !cell->isExpire()) ids.push_back(entry.key());
    }
    filterUnavailableData(functionId, ids);
    EventDispatcher::Fire(kGetLimitPackListInfoSuccess);
    updateIconEffective(functionId);
    return ids;
}

void LimitPackManager::GetAllGiftPack() {
    for (const int function : functionIDList) GetLimitGiftPack(function);
}

void LimitPackManager::initGetLimitGiftPack() {
    if (std::exchange(hasInitGetLimitGiftPack, true)) return;
    GetAllGiftPack();
}

void LimitPackManager::BuyLimitGiftPack(int packID) {
    const int functionId = getFuncIDByPackID(packID);
    const LimitPackDataCell* pack = getPackData(functionId, packID);
    const auto [priceId, priceNum, kind] = pack ? pack->getConsume() : std::array{0, 0, LimitPackDataCell::kMoneyPrice};
    const bool paidWithItems = kind != LimitPackDataCell::kMoneyPrice;
    auto& purse = LobbyPlayerDataManager::Instance();
    // The confirmation may have stood open while another buy on the same currency went out.
    if (paidWithItems && !purse.CheckIsEnough(priceId, priceNum)) return LobbyShopManager::CheckShowQuickRechargePop();
    // The pack's window offers it until its function's packs are read again: a buy tapped again before then would
    // find the pack sold out by the first and be refused, so the pack is held until a list comes, however many reads
    // fail first.
    InFlight<int>::Hold hold = packBuys.Take(packID);
    if (!hold) {
        // Tapped after a read that failed, the pack reads its list again rather than stay offered and do nothing.
        if (unlistedBuys.IsParked(functionId)) GetLimitGiftPack(functionId);
        return;
    }
    const auto spend = paidWithItems ? purse.HoldSpend(priceId, priceNum) : LobbyPlayerDataManager::SpendHold();
    md::BuyLimitGiftPack request;
    request.set_giftid(packID);
    SocketManager::SendPbMsg<md::CMD_BUY_LIMIT_GIFT_PACK>(
        request, {this, [this, functionId, hold, spend](const ReplyOf<md::CMD_BUY_LIMIT_GIFT_PACK>& reply) {
                      // A refusal says the list shown is behind, and a reply that did not decode may hide a sale.
                      if (reply.status == kStatusCleared) return;
                      unlistedBuys.Park(functionId, hold);
                      GetLimitGiftPack(functionId);
                      if (!reply) return;
                      ViewHelper::showCommonRewardView(reply->rewardlist());
                      EventDispatcher::Fire(kBuyLimitGiftPackSuccess);
                  }});
}

LimitPackDataCell* LimitPackManager::updatePackDataWithInfo(int functionID, const md::LimitGiftPackData& info) {
    if (std::ranges::find(functionIDList, functionID) == functionIDList.end()) return nullptr;
    auto& packs = packDataDic[functionID];
    auto cell = packs.find(info.id());
    if (cell == packs.end()) {
        const auto* row = Configs::GiftPackConfig().Find(info.id());
        if (!row) return nullptr;
        cell = packs.emplace(info.id(), LimitPackDataCell(*row)).first;
    }
    cell->second.updateWithInfo(info);
    return &cell->second;
}

void LimitPackManager::filterUnavailableData(int functionID, const PackIds& ids) {
    const auto packs = packDataDic.find(functionID);
    if (packs == packDataDic.end()) return;
    std::erase_if(packs->second,
                  [&ids](const auto& entry) { return std::ranges::find(ids, entry.first) == ids.end(); });
}

void LimitPackManager::updateIconEffective(int functionID) const {
    updateIconPassTime(functionID);
    LobbyIconListManager::Instance().setIsEffective(static_cast<EFuncType>(functionID), isEffective(functionID));
}

void LimitPackManager::updateIconPassTime(int functionID) const {
    const auto packs = packDataDic.find(functionID);
    if (packs == packDataDic.end()) return;
    int64_t soonest = 0;
    for (const auto& [id, pack] : packs->second) {
        if (pack.getEndTime() > 0 && (soonest == 0 || pack.getEndTime() < soonest)) soonest = pack.getEndTime();
    }
    LobbyIconListManager::Instance().setEndTime(static_cast<EFuncType>(functionID), soonest);
}

const LimitPackDataCell* LimitPackManager::getPackData(int functionID, int packID) const {
    const auto packs = packDataDic.find(functionID);
    if (packs == packDataDic.end()) return nullptr;
    const auto pack = packs->second.find(packID);
    return pack != packs->second.end() ? &pack->second : nullptr;
}

std::optional<std::vector<LimitPackDataCell>> LimitPackManager::getPackListData(int functionID,
                                                                                bool isSortBigToSmall) const {
    const auto packs = packDataDic.find(functionID);
    if (packs == packDataDic.end()) return std::nullopt;
    std::vector<LimitPackDataCell> list;
    // The map keeps its packs by id, smallest first.
    for (const auto& [id, pack] : packs->second) {
        if (!pack.isExpire()) list.push_back(pack);
    }
    if (!isSortBigToSmall) std::ranges::reverse(list);
    return list;
}

int LimitPackManager::getCurShowPackID(int functionID) const {
    const auto packs = getPackListData(functionID, true);
    return packs && !packs->empty() ? packs->front().getPackID() : 0;
}

void LimitPackManager::setPackSelected(int functionID, int packID) {
    const auto packs = packDataDic.find(functionID);
    if (packs == packDataDic.end()) return;
    for (auto& [id, pack] : packs->second) pack.setSelectStatus(id == packID);
}

bool LimitPackManager::isEffective(int functionID) const {
    const auto packs = packDataDic.find(functionID);
    return packs != packDataDic.end() &&
           std::ranges::any_of(packs->second, [](const auto& entry) { return !entry.second.isExpire(); });
}

bool LimitPackManager::packIsEffectiveOfPackID(int functionID, int packID) const {
    const LimitPackDataCell* pack = getPackData(functionID, packID);
    return pack && !pack->isExpire();
}

int LimitPackManager::getFuncIDByPackID(int packID) {
    const auto* row = Configs::GiftPackConfig().Find(packID);
    return row ? row->FunctionID : 0;
}

const Configs::GiftPackConfigItem* LimitPackManager::RechargeIdGetPackCfg(int rechargeId) const {
    const auto row = RechargerToPackDic.find(rechargeId);
    return row != RechargerToPackDic.end() ? row->second : nullptr;
}

const LimitPackManager::PackIds* LimitPackManager::GetUnLockPackIDList(int functionID) const {
    const auto queue = unLockPackIDDic.find(functionID);
    return queue != unLockPackIDDic.end() ? &queue->second : nullptr;
}

int LimitPackManager::GetUnLockPackID(int functionID, int packGroupID) const {
    const PackIds* queue = GetUnLockPackIDList(functionID);
    if (!queue) return -1;
    const auto pack = std::ranges::find(*queue, packGroupID, [](int id) { return id / kPackIdsPerGroup; });
    return pack != queue->end() ? *pack : -1;
}

void LimitPackManager::ClearUnLockPackID(int functionID) {
    if (const auto queue = unLockPackIDDic.find(functionID); queue != unLockPackIDDic.end()) queue->second.clear();
}

void LimitPackManager::TrackGiftClickRecord(int giftId) {
    const int64_t now = ServerManager::ServerTime();
    if (now - recordTime <= recordCd) return;
    recordTime = now;
    // The event's property set (`_trackDic`) is built afresh for each send.
    TAManager::track(TAEvent::giftpack_trigger, {{"giftpack_id", giftId}});
}

void LimitPackManager::OnUnlockLimitGiftPack(const md::NoticeUnlockLimitGiftPack& notice) {
    if (!notice.has_data()) return;
    const int packID = notice.data().id();
    const int functionID = getFuncIDByPackID(packID);
    if (functionID < 1) return;
    updatePackDataWithInfo(functionID, notice.data());
    updateIconEffective(functionID);
    AdddUnLoclPackID(functionID, packID);
}

void LimitPackManager::AdddUnLoclPackID(int functionID, int packID) { unLockPackIDDic[functionID].push_back(packID); }

void LimitPackManager::OnIssueLimitGiftPack(const md::NoticeIssueLimitGiftPack& notice) {
    const int functionId = getFuncIDByPackID(notice.giftid());
    ViewHelper::showCommonRewardView(notice.rewardlist());
    if (functionId >= 1) GetLimitGiftPack(functionId);
    EventDispatcher::Fire(kBuyLimitGiftPackSuccess);
}

void LimitPackManager::onIconTimeEnd(EFuncType type) {
    const int function = static_cast<int>(type);
    if (std::ranges::find(functionIDList, function) != functionIDList.end()) GetLimitGiftPack(function);
}

void LimitPackManager::OnNoticePurchaseSuccess(int status, const md::NoticePurchaseSuccess& notice) {
    if (status != 0) return;
    if (const auto* row = RechargeIdGetPackCfg(PurchaseManager::RechargeIdOf(notice)))
        GetLimitGiftPack(row->FunctionID);
}

}  // namespace wk
