#pragma once

#include <memory>
#include <string>

#include "activities/framework/sys_activity_item_info.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "core/singleton.h"
#include "engine/task/task.h"

namespace wk {

/// The shop type, and the currency, of the festival exchange.
inline constexpr int kDragonBoatShopType = ToInt(ShopEnum::ShopType::DragonBoatShop);
inline constexpr int kDragonBoatZongzi = ToInt(EItemType::DragonBoatZongzi);

/// A goods of the festival exchange, with the player's wish to hear when it can be had.
class DragonBoatShopGoodsData : public ShopGoodsBaseData {
public:
    /// On until the player turns it off, on this device.
    bool IsSetExchangeTipRemind() const;
    void SetExchangeTipRemindStorage(bool isRemind) const;
    /// The row's own rule, which compares with the list price.
    bool IsShowRedDot() const;
    /// "2/5", or "无限制".
    std::string GetLimiteStr() const;

protected:
    /// The goods record calls it as it takes the server's goods, so it stays the record's own step.
    void UpdateOthers(const md::ShopGoods& goods) override;

private:
    std::string StorageKey() const;
};

/// The festival activity of function 101021: its icon and countdown, and the exchange shop's red dot.
class DragonBoatActivityManager : public Singleton<DragonBoatActivityManager> {
public:
    DragonBoatActivityManager();

    Task<> UpdateDragonBoatActInfo();
    Task<bool> ReqDragonBoatActInfo();
    Task<> UpdateDragonBoatShopRedDotAsync();
    /// The lobby's rule, which compares with the current price.
    bool IsShowRedDot() const;
    /// Null before the first reply that held the festival.
    const SysActivityItemInfo* GetDragonBoatActInfo() const { return m_actInfo.get(); }

private:
    void Forget();

    std::shared_ptr<SysActivityItemInfo> m_actInfo;
    bool m_isReqGoodsData = false;
};

}  // namespace wk
