#pragma once

#include <map>
#include <vector>

#include "commerce/shop/shop_goods_base_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "proto/commerce/ctl_shop.pb.h"

namespace wk {

/// The typed goods of the feature shops: every goods by id, and the goods of each shop in order of first arrival.
/// It only grows while an account plays; records stay in the list where they first arrived.
class ShopData {
public:
    using GoodsList = std::vector<ShopGoodsPtr>;

    // A shop type (ShopEnum::ShopType) goes as its plain shop index: the maze, peddler and turntable shops read
    // theirs from their activity records and the goods carry it as a number.
    /// Null for a shop none of whose goods has arrived.
    const GoodsList* GetShopGoodsListByType(int shopType) const;
    const ShopGoodsPtr* Find(int goodsId) const;

    void UpdateShopInfoWithSrv(const md::GetShopGoodsListRsp& reply) { UpdateShopGoodsDataWithSrv(reply); }
    void UpdateShopGoodsDataWithSrv(const md::GetShopGoodsListRsp& reply);
    void UpdateShopSingleGoodsDataWithSrv(const md::ShopGoods& goods);

    std::map<int, ShopGoodsPtr> m_GoodsMapByGoodsID;
    std::map<int, GoodsList> m_GoodsListMapByShopType;
};

/// Fetches and buys the goods of the feature shops, through the typed store.
class ShopManager : public Singleton<ShopManager> {
public:
    /// Creates the store once, and forgets it at a return to login.
    void OnInit();
    void AddEvent() {}

    const ShopData::GoodsList* GetShopGoodsListByType(int shopType) const {
        return m_ShopData.GetShopGoodsListByType(shopType);
    }
    ShopData& Data() { return m_ShopData; }

    /// True when the reply was applied.
    Task<bool> ReqShopGoodsListWithShopTypeAsync(std::vector<int> shopTypes);
    /// True when the purchase was made and applied; its rewards are shown once.
    Task<bool> ReqUserShoppingAsync(int goodsId, int goodsCount, md::SHOP_BUY_TYPE buyType);

private:
    bool m_IsInit = false;
    ShopData m_ShopData;
};

}  // namespace wk
