/*
 * Keeps the limited packs that the server offers, grouped by function, and sends the requests that
 * list and buy them. A list reply replaces the stored packs of one function; readers then get
 * copies of those not yet expired, or a pointer to a single stored pack. A paid purchase or a
 * successful buy does not edit the stored packs but asks for the function's list again, so the
 * server's reply decides what is on offer. Init must run before purchase and login events can
 * reach the manager.
 */
#include "commerce/gift_packs/limit_pack_manager.h"

#include <algorithm>

#include "config/tables/gift_pack_config.h"
#include "core/scene/logic_scene_manager.h"
#include "net/events.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kNeverExpiringFunction = 101019;
constexpr int kItemPrice = 1;

}  // namespace

// The lookup reads data_ and not the parameter, which has been moved from by then; this needs
// data_ declared before row_. The row stays null for an id the table lacks, so each getter that
// uses it has a fallback.
LimitPackDataCell::LimitPackDataCell(md::LimitGiftPackData data)
    : data_(std::move(data)), row_(Configs::GiftPackConfig().Find(data_.id())) {}

std::string LimitPackDataCell::getName() const { return row_ ? row_->Name : std::string(); }

int LimitPackDataCell::getDiscount() const { return row_ ? row_->Discount : 0; }

std::vector<std::string> LimitPackDataCell::getShopBg() const {
    return row_ ? std::vector<std::string>(row_->ShopBG.begin(), row_->ShopBG.end()) : std::vector<std::string>();
}

std::vector<std::array<int, 2>> LimitPackDataCell::getRewardList() const {
    std::vector<std::array<int, 2>> rewards;
    for (const md::Reward& reward : data_.rewardlist())
        rewards.push_back({static_cast<int>(reward.itemid()), reward.quantity()});
    // The row's rewards stand in only when the server sent none; the two lists are never merged.
    if (!rewards.empty() || !row_) return rewards;
    for (const auto& entry : row_->Reward) rewards.push_back({entry.ValueOr(0, 0), entry.ValueOr(1, 0)});
    return rewards;
}

// The server's price wins: item 7, quantity 50, buy type 3 gives {7, 50, 3}. A price taken from
// the row is always of the item kind.
std::array<int, 3> LimitPackDataCell::getConsume() const {
    if (!data_.pricelist().empty()) {
        const md::Reward& price = data_.pricelist(0);
        return {static_cast<int>(price.itemid()), price.quantity(), static_cast<int>(data_.buytype())};
    }
    if (!row_ || row_->Consume.empty()) return {0, 0, kItemPrice};
    return {row_->Consume[0].ValueOr(0, 0), row_->Consume[0].ValueOr(1, 0), kItemPrice};
}

int LimitPackDataCell::getFuncID() const { return row_ ? row_->FunctionID : 0; }

bool LimitPackDataCell::isExpire() const {
    if (data_.isforever() || getFuncID() == kNeverExpiringFunction) return false;
    // The end second itself counts as expired: with an end time of 1000, a pack is on offer at 999
    // (1 left) and gone at 1000 (0 left).
    return data_.endtime() - ServerManager::ServerTime() < 1;
}

void LimitPackManager::Init() {
    EventDispatcher::Add(kOnPurchaseSuccess, {this, &LimitPackManager::OnPurchaseSuccess});
    // Another account may log in next, in this same process.
    EventDispatcher::Add(kOnBackToLogIn, {this, [this] {
                                              packsByFunction_.clear();
                                              lastBuyLevelShopPackIndex = 0;
                                          }});
}

std::optional<std::vector<LimitPackDataCell>> LimitPackManager::getPackListData(int functionId,
                                                                                bool isSortBigToSmall) const {
    const auto packs = packsByFunction_.find(functionId);
    if (packs == packsByFunction_.end() || packs->second.empty()) return std::nullopt;
    std::vector<LimitPackDataCell> list;
    for (const auto& [id, pack] : packs->second) {
        if (!pack.isExpire()) list.push_back(pack);
    }
    // The map yields ids in ascending order, so true gives 3, 5, 9 and false gives 9, 5, 3. If
    // every pack has expired, the result is an empty list, not nullopt.
    if (!isSortBigToSmall) std::ranges::reverse(list);
    return list;
}

// Expired packs are returned too. The pointer goes into the map, so it dangles once Store refills
// that function or a return to login clears everything.
const LimitPackDataCell* LimitPackManager::getPackData(int functionId, int packId) const {
    const auto packs = packsByFunction_.find(functionId);
    if (packs == packsByFunction_.end()) return nullptr;
    const auto pack = packs->second.find(packId);
    return pack != packs->second.end() ? &pack->second : nullptr;
}

void LimitPackManager::OnPurchaseSuccess(const md::NoticePurchaseSuccess& notice) {
    // A paid pack leaves its function's offers: they are asked for again.
    for (const auto& [functionId, packs] : packsByFunction_) {
        const bool paidHere = std::ranges::any_of(packs, [&notice](const auto& entry) {
            return entry.second.getConsume()[0] == static_cast<int>(notice.goodsid());
        });
        // Passing the current position back keeps it unchanged when the reply stores it.
        if (paidHere) GetKSLimitGiftPack(functionId, [](bool, const PackIds&) {}, lastBuyLevelShopPackIndex);
    }
}

void LimitPackManager::Store(const md::GetLimitGiftPackRsp& reply) {
    auto& packs = packsByFunction_[reply.functionid()];
    // Clearing first drops packs that the server no longer lists.
    packs.clear();
    for (const auto& entry : reply.limitpackmap()) packs.emplace(entry.key(), LimitPackDataCell(entry.value()));
}

LimitPackManager::PackIds LimitPackManager::OnOffer(int functionId) const {
    PackIds ids;
    if (const auto packs = getPackListData(functionId, true)) {
        for (const LimitPackDataCell& pack : *packs) ids.push_back(pack.packID());
    }
    return ids;
}

void LimitPackManager::GetKSLimitGiftPack(int functionId, std::function<void(bool, const PackIds&)> callback,
                                          int index) {
    // The callback is called without a check, so callers with nothing to do pass an empty lambda
    // rather than an empty function.
    if (functionId <= 0) return callback(false, {});
    md::GetLimitGiftPack request;
    request.set_functionid(functionId);
    SocketManager::SendPbMsg<md::CMD_GET_LIMIT_GIFT_PACK>(
        request, {this, [this, functionId, callback, index](const ReplyOf<md::CMD_GET_LIMIT_GIFT_PACK>& reply) {
                      // A failed request leaves the stored packs and the position as they were.
                      if (!reply) return callback(false, {});
                      lastBuyLevelShopPackIndex = index;
                      Store(*reply);
                      // Fired after the store, so that listeners read the new packs.
                      EventDispatcher::Fire(kGetLimitPackListInfoSuccess);
                      callback(true, OnOffer(functionId));
                  }});
}

void LimitPackManager::BuyLimitGiftPack(int packId) {
    md::BuyLimitGiftPack request;
    request.set_giftid(packId);
    SocketManager::SendPbMsg<md::CMD_BUY_LIMIT_GIFT_PACK>(
        request, {this, [this, packId](const ReplyOf<md::CMD_BUY_LIMIT_GIFT_PACK>& reply) {
                      if (!reply) return;
                      ViewHelper::showCommonRewardView(reply->rewardlist());
                      const auto* row = Configs::GiftPackConfig().Find(packId);
                      // The row is needed only to learn which function's list to ask for.
                      if (row)
                          GetKSLimitGiftPack(row->FunctionID, [](bool, const PackIds&) {}, lastBuyLevelShopPackIndex);
                      // This does not wait for the list requested above;
                      // kGetLimitPackListInfoSuccess announces that one.
                      EventDispatcher::Fire(kBuyLimitGiftPackSuccess);
                  }});
}

}  // namespace wk
