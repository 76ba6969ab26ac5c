/*
 * Keeps the festival's activity record and decides when the exchange shop's red dot is lit.
 * UpdateDragonBoatActInfo leads the way: it fetches the record, which also sets the lobby icon,
 * and goes on to the goods and the dot only when a record came. The reminder choices live in local
 * storage under a key for each goods id, and both dot rules read them from there, so a changed
 * choice counts at the next reckoning.
 */
#include "activities/dragon_boat/dragon_boat_activity_manager.h"

#include "commerce/shop/shop_manager.h"
#include "core/format.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/storage_key.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

constexpr const char* kRemind = "Remind";
constexpr const char* kNotRemind = "NotRemind";

int Owned() { return LobbyPlayerDataManager::Instance().GetItemOwnNums(kDragonBoatZongzi); }

void SetShopDot(bool lit) { RedDotManager::setRedDotCount(RedDotID::mainView_DragonBoatShop, lit ? 1 : 0); }

}  // namespace

std::string DragonBoatShopGoodsData::StorageKey() const {
    return StorageKey::Dragon_Boat_Goods_ID + std::to_string(m_GoodsId);
}

bool DragonBoatShopGoodsData::IsSetExchangeTipRemind() const {
    // A goods with no stored choice reads as off, because the empty default differs from "Remind";
    // UpdateOthers is what turns it on.
    return ports::GetLocalStorage(StorageKey(), "", true) == kRemind;
}

void DragonBoatShopGoodsData::SetExchangeTipRemindStorage(bool isRemind) const {
    ports::SetLocalStorage(StorageKey(), isRemind ? kRemind : kNotRemind, true);
}

/// A goods starts with the wish on; a choice the player made is never overwritten.
void DragonBoatShopGoodsData::UpdateOthers(const md::ShopGoods&) {
    // Emptiness is the sign of no choice yet. Turning the wish off stores "NotRemind", not an
    // empty text, so a later goods update finds it and leaves it alone.
    if (ports::GetLocalStorage(StorageKey(), "", true).empty()) SetExchangeTipRemindStorage(true);
}

bool DragonBoatShopGoodsData::IsShowRedDot() const {
    // The empty test must come first, since front() on an empty list is undefined. With a list
    // price of 10, owning 10 passes and owning 9 does not.
    if (currencyList.empty() || Owned() < currencyList.front().OriginPrice() || IsSoldOut()) return false;
    return IsSetExchangeTipRemind();
}

std::string DragonBoatShopGoodsData::GetLimiteStr() const {
    if (m_LimitCount < 1) return "无限制";
    return Format("{0}/{1}", m_BoughtNumber, m_LimitCount);
}

DragonBoatActivityManager::DragonBoatActivityManager() {
    EventDispatcher::Add(kOnBackToLogIn, {this, &DragonBoatActivityManager::Forget});
}

/// Kept, the next account would reckon its dot from goods that were never fetched for it, and show this one's.
void DragonBoatActivityManager::Forget() {
    m_actInfo.reset();
    m_isReqGoodsData = false;
    SetShopDot(false);
}

Task<> DragonBoatActivityManager::UpdateDragonBoatActInfo() {
    if (co_await ReqDragonBoatActInfo()) {
        co_await UpdateDragonBoatShopRedDotAsync();
    } else {
        SetShopDot(false);
    }
}

Task<bool> DragonBoatActivityManager::ReqDragonBoatActInfo() {
    md::GetActivityList request;
    request.set_functionid(ToInt(EFuncType::DragonBoatShop));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_LIST>(request);
    bool ok = false;
    // Each level is tested before its first element is read. When the reply holds no festival, an
    // earlier record stays as it was and only the returned false tells the caller.
    if (reply && !reply->activitylist().empty() && !reply->activitylist(0).subsysactivities().empty()) {
        // The record is refilled in place, so a pointer from GetDragonBoatActInfo outlives a
        // refresh; it ends when Forget resets the record.
        if (!m_actInfo) m_actInfo = std::make_shared<SysActivityItemInfo>();
        m_actInfo->initWithMsg(reply->activitylist(0).subsysactivities(0));
        ok = true;
    }
    const bool unlocked = FuncUnlockManager::Instance().IsUnlock(EFuncType::DragonBoatShop).open;
    // Guarded by ok because m_actInfo may still be null here. The end time is set even for a
    // locked function, while the icon needs both the record and the unlock.
    if (ok) LobbyIconListManager::Instance().setEndTime(EFuncType::DragonBoatShop, m_actInfo->EndTime());
    LobbyIconListManager::Instance().setIsEffective(EFuncType::DragonBoatShop, ok && unlocked);
    co_return ok;
}

Task<> DragonBoatActivityManager::UpdateDragonBoatShopRedDotAsync() {
    // Once the flag is set, later calls, such as those after a toggle or a purchase, reckon from
    // the goods ShopManager already holds, until Forget clears it.
    if (!m_isReqGoodsData) {
        co_await ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync({kDragonBoatShopType});
        m_isReqGoodsData = true;
    }
    SetShopDot(IsShowRedDot());
}

bool DragonBoatActivityManager::IsShowRedDot() const {
    const auto* goods = ShopManager::Instance().GetShopGoodsListByType(kDragonBoatShopType);
    if (!goods) return false;
    const int owned = Owned();
    return std::ranges::any_of(*goods, [owned](const ShopGoodsPtr& record) {
        const auto* data = dynamic_cast<const DragonBoatShopGoodsData*>(record.get());
        if (!data || data->currencyList.empty() || !data->IsSetExchangeTipRemind() || data->IsSoldOut()) return false;
        const int price = data->currencyList.front().CurrentPrice();
        // The zero test guards the division and keeps a goods priced 0 from lighting the dot. The
        // division drops the remainder: 25 owned at price 10 gives 2 and lights it, 9 gives 0.
        return price != 0 && owned / price >= 1;
    });
}

}  // namespace wk
