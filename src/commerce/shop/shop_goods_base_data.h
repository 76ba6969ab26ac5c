#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commerce/shop/shop_enum.h"
#include "core/item/prop_data.h"
#include "core/port.h"
#include "proto/commerce/ctl_shop.pb.h"

namespace wk {

namespace Configs {
struct ShopConfigItem;
}

namespace ports {
/// The backpack mode's level, which buy condition 2 asks for.
inline Port<int()> BackpackModeLevel{[] { return 0; }};
}  // namespace ports

/// One price of a goods.
class CurrencyData {
public:
    /// A price item with count 0, at these prices; no discount rule applies.
    void UpdatePriceData(int itemId, int originNum, int currentNum);

    const std::optional<PropData>& PropData() const { return m_PropData; }
    int OriginPrice() const { return m_OriginPrice; }
    int CurrentPrice() const { return m_CurrentPrice; }
    bool IsDiscount() const { return m_CurrentPrice < m_OriginPrice; }
    /// Empty without a price item.
    std::string GetCurrencyICON() const;
    /// 0 without a price item.
    int GetCurrencyPropId() const;
    /// The price item, its count set to one of the two prices; null without one. Both askers share the object.
    wk::PropData* GetPropData(bool isCurrentPrice);

private:
    std::optional<wk::PropData> m_PropData;
    int m_OriginPrice = 0;
    int m_CurrentPrice = 0;
};

/// The price a player pays: the discounted one where there is one.
int PriceToPay(const md::ShopPrice& price);

/// One goods of one shop: the server's record with its `ShopConfig` row.
class ShopGoodsBaseData {
public:
    virtual ~ShopGoodsBaseData() = default;

    /// Applies a server record in place; empty price and extra lists keep the earlier ones.
    void UpdateGoodsInfoWithSrv(const md::ShopGoods& goods);

    int GoodsId() const { return m_GoodsId; }
    int BuyCondition() const { return m_BuyCondition; }
    const std::vector<int>& BuyConditionParam() const { return m_BuyConditionParam; }
    md::SHOP_BUY_TYPE BuyType() const { return m_BuyType; }

    /// The sold item as it first came, also after later records changed it.
    const std::optional<PropData>& GetItemData();
    /// The sold item, then the extra rewards.
    std::vector<PropData> GetAllItemData();
    std::string GetGoodsName();
    std::string GetGoodsNameWithNameKey() const;
    std::string GetRecommendationTip() const;
    bool IsFreeBuyType() const { return m_BuyType == md::SHOP_BUY_TYPE_FREE; }
    bool IsADFreeBuyType() const { return m_BuyType == md::SHOP_BUY_TYPE_AD; }
    bool IsItemBuyType() const { return m_BuyType == md::SHOP_BUY_TYPE_ITEM; }
    /// Null without a price.
    CurrencyData* GetCurrencyData();
    /// "每日限购:1/3", or "无限购".
    std::string GetGoodsLimiteStr() const;
    bool IsSoldOut() const { return m_LimitCount != 0 && m_BoughtNumber >= m_LimitCount; }
    /// Buy condition 2 while the backpack mode's level is below the first parameter.
    bool IsSpecialLimitBuy() const;
    std::string GetBuyConditionTips() const;
    int GetSortIndex() const;

    int m_GoodsId = 0;
    int m_SellItemId = 0;
    int m_SellItemCount = 0;
    int m_PageId = 0;
    int m_SingleCount = 0;
    int m_LimitCount = 0;
    int m_BuyCondition = 0;
    std::vector<int> m_BuyConditionParam;
    int m_BoughtNumber = 0;
    const Configs::ShopConfigItem* m_Cfg = nullptr;
    ShopEnum::ShopRefreshType m_ShopRefreshType = ShopEnum::ShopRefreshType::Forever;
    std::vector<CurrencyData> currencyList;
    std::vector<PropData> m_extraRewardList;
    md::SHOP_BUY_TYPE m_BuyType = md::SHOP_BUY_TYPE_ITEM_KNOWN;
    md::ShopGoods shopGoods;

protected:
    /// Runs last whenever a server record is applied, for what a subclass reads further.
    virtual void UpdateOthers(const md::ShopGoods& goods) { (void)goods; }

private:
    void ApplyConfig();
    void ApplyPrices(const md::ShopGoods& goods);

    std::optional<PropData> m_ItemData;
    bool m_ItemDataMade = false;
};

using ShopGoodsPtr = std::shared_ptr<ShopGoodsBaseData>;

/// Which record class a goods of a shop gets. The features whose shops have their own class register it.
class ShopGoodsDataFactory {
public:
    using Maker = std::function<ShopGoodsPtr()>;

    static void Register(int shopType, Maker maker);
    /// A new, empty record; a plain `ShopGoodsBaseData` for a shop without its own class. Takes the goods' shop index
    /// as the server sends it (a `ShopEnum::ShopType` value, or -1 for none), so an index no type names still works.
    static ShopGoodsPtr GetTaskShopGoodsDataByType(int shopType);
};

/// The goods of one pack group of a pack page. It keeps its own copies of the goods, so a group outlives the goods
/// list reply it was cut from; the pack type is an int because the classic tab's gift groups (2010x) share it too.
class ShopPackBaseData {
public:
    ShopPackBaseData(std::vector<md::ShopGoods> goods, int packType)
        : m_shopDataList(std::move(goods)), m_shopPackType(packType) {}

    const std::vector<md::ShopGoods>& GetShopDataList() const { return m_shopDataList; }
    std::vector<md::ShopGoods>& GetShopDataList() { return m_shopDataList; }
    int GetShopPackType() const { return m_shopPackType; }
    std::string GetShopPackTitle() const { return ShopEnum::ShopPackTitle(m_shopPackType); }
    /// When the group's goods reset; 0 for a group that does not.
    int64_t GetArriveTime() const;
    bool CheckIsSelfSelectGift() const;

private:
    std::vector<md::ShopGoods> m_shopDataList;
    int m_shopPackType;
};

/// Where the item cells of a pack card with one to four items sit.
class ShopPackAdjustTool {
public:
    using Vector = std::array<float, 3>;

    /// Empty for another number of items: the cells keep the template's layout.
    static std::vector<Vector> GetPosList(int nowItemNum);
    static std::vector<Vector> GetWHList(int nowItemNum);
};

}  // namespace wk
