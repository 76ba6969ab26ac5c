#include "activities/black_market/black_market_manager.h"

#include <algorithm>

#include "config/tables/black_market_product.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {

void BlackMarketItemData::UpdateItemData(const md::BlackMarketData& nowData) {
    m_id = nowData.id();
    m_rewardID = nowData.rewardid();
    m_rewardNum = nowData.rewardnum();
    m_boughtNumber = nowData.boughtnumber();
    m_limitAmount = nowData.limitamount();
    m_originPrice = nowData.originprice();
    m_discountPrice = nowData.discountprice();
    nowCfg = Configs::BlackMarketProduct().Find(m_id);
}

std::string BlackMarketItemData::GetLimitStr() const { return Format("限购{0}次", GetLimitAmount()); }

std::string BlackMarketItemData::GetGoodsName() const { return nowCfg ? nowCfg->ItemName : ""; }
std::optional<PropData> BlackMarketItemData::GetPropData() const {
    return PropHelper::getPropDataByID(m_rewardID, m_rewardNum, 0);
}
int BlackMarketItemData::GetSuperValue() const { return nowCfg ? nowCfg->SuperValue : 0; }
int BlackMarketItemData::GetBlackMarketBaseId() const { return nowCfg ? nowCfg->BaseID : 0; }

void BlackMarketViewData::ClearOldData() {
    m_nowList.clear();
    m_refreshPriceList.clear();
}

void BlackMarketViewData::UpdateData(const md::GetBlackMarketDataRsp& nowDataRsp) {
    ClearOldData();
    m_isOpen = nowDataRsp.isopen();
    m_refreshTime = nowDataRsp.refreshtime();
    m_refreshCount = nowDataRsp.refreshcount();
    m_maxRefreshCount = nowDataRsp.maxrefreshcount();
    for (const md::BlackMarketData& goods : nowDataRsp.list()) m_nowList.emplace_back().UpdateItemData(goods);
    m_refreshPriceList.assign(nowDataRsp.refreshpricelist().begin(), nowDataRsp.refreshpricelist().end());
    SetEffective();
    SetRed();
}

const BlackMarketItemData* BlackMarketViewData::FindGoods(int id) const {
    const auto found = std::ranges::find(m_nowList, id, &BlackMarketItemData::GetId);
    return found != m_nowList.end() ? &*found : nullptr;
}

void BlackMarketViewData::UpdateDataByOne(const md::BlackMarketData& nowData) {
    for (BlackMarketItemData& goods : m_nowList) {
        if (goods.GetId() == nowData.id()) goods.UpdateItemData(nowData);
    }
}

// In full 64 bits: cut to 32, a renewal far ahead would read as come.
bool BlackMarketViewData::IsOverTime() const { return ServerManager::TimeLeft(m_refreshTime) < 1; }

std::string BlackMarketViewData::GetNowRemainTime() const {
    return TimeUtils::FormatSecondToDDHHMMSS(ServerManager::TimeLeftClamped(m_refreshTime));  // never negative
}

std::optional<md::Reward> BlackMarketViewData::GetNowPrice() const {
    if (m_refreshPriceList.empty()) return std::nullopt;  // a stall the server gave no prices has no paid refresh
    return m_refreshPriceList.front();
}

void BlackMarketViewData::SetEffective() const {
    LobbyIconListManager::Instance().setIsEffective(EFuncType::BlackMarket, m_isOpen);
}

void BlackMarketViewData::SetRed() const {
    if (m_isOpen) RedDotManager::setRedDotCount(RedDotID::mainview_BlackMarket, m_isRed ? 1 : 0);
}

void BlackMarketViewData::SetIsRedInInit() {
    m_isRed = false;
    SetRed();
}

void BlackMarketManager::Init() { EventDispatcher::Add(kOnBackToLogIn, {this, &BlackMarketManager::Forget}); }

/// Kept, the next account would be shown this one's goods and would never see its own stalls' dot.
void BlackMarketManager::Forget() {
    m_BlackMarkDataDic.clear();
    behind_.Clear();
    RedDotManager::setRedDotCount(RedDotID::mainview_BlackMarket, 0);
}

BlackMarketViewData* BlackMarketManager::GetNowMarketViewData(int blackMarketBaseId) {
    return FindValue(m_BlackMarkDataDic, blackMarketBaseId);
}

namespace {

LobbyPlayerDataManager::SpendHold HoldPrice(const md::Reward& price, int count) {
    return LobbyPlayerDataManager::Instance().HoldSpend(static_cast<int>(price.itemid()),
                                                        int64_t{price.quantity()} * count);
}

/// The goods' price, held as spent while their buy is on its way.
LobbyPlayerDataManager::SpendHold HoldGoodsPrice(const BlackMarketViewData* stall, int id, int count) {
    const BlackMarketItemData* goods = stall ? stall->FindGoods(id) : nullptr;
    return goods ? HoldPrice(goods->GetCostItem(), count) : LobbyPlayerDataManager::SpendHold();
}

}  // namespace

void BlackMarketManager::GetBlackMarketDataReq() { OnSendGetBlackMarketData(kBlackMarketShopPage); }

/// Awaitable, where the other requests take a callback: the black-market window waits on the fetch before it shows
/// the stall or closes as not open.
Task<bool> BlackMarketManager::FetchStall(int blackMarketBaseId) {
    const auto reading = behind_.Reading(blackMarketBaseId);
    md::GetBlackMarketData request;
    request.set_blackmarketbaseid(blackMarketBaseId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_BLACK_MARKET_DATA>(request);
    if (!reply) co_return false;
    behind_.Came(reading);
    if (reply->list().empty()) co_return false;
    m_BlackMarkDataDic[blackMarketBaseId].UpdateData(*reply);
    EventDispatcher::Fire(kBlackMarketUpdateDataSuccess);
    co_return true;
}

// Tapped after the read that a buy or a refresh called for failed, the stall is read again rather than stay offered and
// do nothing.
bool BlackMarketManager::ReadAgainIfBehind(int blackMarketBaseId) {
    if (!behind_.IsParked(blackMarketBaseId)) return false;
    FetchStall(blackMarketBaseId);
    return true;
}

/// Held by goods, and until the stall is read again after a buy that failed: a second buy tapped before then would find
/// the goods as the stall showed them, and could pass their limit.
Task<> BlackMarketManager::BuyGoods(int baseId, int id, int count) {
    if (ReadAgainIfBehind(baseId) || refreshing_.IsHeld(baseId)) co_return;
    const auto hold = buying_.Take(id);
    if (!hold) co_return;
    const auto reply = co_await SendBuy(baseId, id, count);
    // A buy whose answer was garbled may still have been made.
    if (reply.CallsForReread()) {
        behind_.Park(baseId, hold);
        co_await FetchStall(baseId);
    }
    if (!reply || reply->rewarditemlist().empty()) co_return;
    ViewHelper::showCommonRewardView(reply->rewarditemlist());
    // A stall never fetched has no goods to replace; creating it would list an empty stall.
    if (BlackMarketViewData* stall = GetNowMarketViewData(baseId)) stall->UpdateDataByOne(reply->data());
    EventDispatcher::Fire(kBlackMarketRewardSuccess);
}

Task<ReplyOf<md::CMD_BLACK_MARKET_BUY_PRODUCT>> BlackMarketManager::SendBuy(int baseId, int id, int count) {
    const auto spend = HoldGoodsPrice(GetNowMarketViewData(baseId), id, count);
    md::BlackMarketBuyProduct request;
    request.set_id(id);
    request.set_count(count);
    co_return co_await SocketManager::SendPbMsgTask<md::CMD_BLACK_MARKET_BUY_PRODUCT>(request);
}

/// The goods are read again however the refresh ends: a refresh whose answer was lost may still have been made.
Task<> BlackMarketManager::RefreshStall(int blackMarketBaseId) {
    if (ReadAgainIfBehind(blackMarketBaseId)) co_return;
    const auto hold = refreshing_.Take(blackMarketBaseId);
    if (!hold || !co_await SendRefresh(blackMarketBaseId)) co_return;
    behind_.Park(blackMarketBaseId, hold);
    co_await FetchStall(blackMarketBaseId);
}

Task<bool> BlackMarketManager::SendRefresh(int blackMarketBaseId) {
    const BlackMarketViewData* stall = GetNowMarketViewData(blackMarketBaseId);
    const std::optional<md::Reward> price = stall ? stall->GetNowPrice() : std::nullopt;
    const auto spend = price ? HoldPrice(*price, 1) : LobbyPlayerDataManager::SpendHold();
    md::RefreshBlackMarket request;
    request.set_blackmarketbaseid(blackMarketBaseId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_REFRESH_BLACK_MARKET>(request);
    co_return reply.status != kStatusCleared;
}

}  // namespace wk
