#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "net/session/in_flight.h"
#include "net/session/socket_manager.h"
#include "net/session/until_read.h"
#include "proto/commerce/ctl_blackmarket.pb.h"

namespace wk::Configs {
struct BlackMarketProductItem;
}  // namespace wk::Configs

namespace wk {

/// A stall has been fetched and stored.
inline const Event<> kBlackMarketUpdateDataSuccess{"BLACKMARKET_UPDATEDATASUCCESS"};
/// A purchase has been stored.
inline const Event<> kBlackMarketRewardSuccess{"BLACKMARKET_REWARDSUCCESS"};

/// The stalls that callers use, by base id.
enum BlackMarketStall { kBlackMarketWindow = 1, kBlackMarketShopPage = 2, kBlackMarketCollectionShop = 3 };

/// One goods of a stall.
class BlackMarketItemData {
public:
    void UpdateItemData(const md::BlackMarketData& nowData);

    int GetId() const { return m_id; }
    std::string GetGoodsName() const;
    /// Purchases left.
    int GetLimitAmount() const { return m_limitAmount - m_boughtNumber; }
    /// The purchases left, as the goods cells write them.
    std::string GetLimitStr() const;
    /// Exactly when all allowed purchases are made.
    bool isAllSellBuy() const { return m_boughtNumber == m_limitAmount; }
    std::optional<PropData> GetPropData() const;
    const md::Reward& GetCostItem() const { return m_discountPrice; }
    /// 0 without a product row.
    int GetSuperValue() const;
    /// 0 without a product row.
    int GetBlackMarketBaseId() const;

private:
    int m_id = 0;
    int m_rewardID = 0;
    int m_rewardNum = 0;
    int m_boughtNumber = 0;
    int m_limitAmount = 0;
    md::Reward m_originPrice;
    md::Reward m_discountPrice;
    const Configs::BlackMarketProductItem* nowCfg = nullptr;
};

/// One stall: its goods, its renewal time and its paid refreshes.
class BlackMarketViewData {
public:
    void UpdateData(const md::GetBlackMarketDataRsp& nowDataRsp);
    void UpdateDataByOne(const md::BlackMarketData& nowData);
    void ClearOldData();

    const std::vector<BlackMarketItemData>& GetNowGoodsList() const { return m_nowList; }
    /// Null for goods the stall does not hold.
    const BlackMarketItemData* FindGoods(int id) const;
    bool GetIsOpen() const { return m_isOpen; }
    bool GetIsRed() const { return m_isRed; }
    int GetNowRefreshCount() const { return m_refreshCount; }
    int GetMaxRefreshCount() const { return m_maxRefreshCount; }
    /// The renewal time has come.
    bool IsOverTime() const;
    int64_t GetRefreshTime() const { return m_refreshTime; }
    std::string GetNowRemainTime() const;
    /// The price of the next paid refresh; none once the server lists none.
    std::optional<md::Reward> GetNowPrice() const;

    /// The lobby's black-market icon follows the open flag.
    void SetEffective() const;
    /// An open stall lights the shared dot while it has not been seen.
    void SetRed() const;
    void SetIsRedInInit();

private:
    bool m_isOpen = false;
    int64_t m_refreshTime = 0;
    int m_refreshCount = 0;
    int m_maxRefreshCount = 0;
    std::vector<BlackMarketItemData> m_nowList;
    std::vector<md::Reward> m_refreshPriceList;
    bool m_isRed = true;
};

/// The black-market stalls by base id, and their requests.
class BlackMarketManager : public Singleton<BlackMarketManager> {
public:
    void Init();
    /// Null for a stall never stored.
    BlackMarketViewData* GetNowMarketViewData(int blackMarketBaseId);
    /// The main shop's stall, as the lobby refreshes it.
    void GetBlackMarketDataReq();
    void OnSendGetBlackMarketData(int blackMarketBaseId) { FetchStall(blackMarketBaseId); }
    /// True when the stall came with goods and was stored.
    Task<bool> FetchStall(int blackMarketBaseId);
    /// Sends nothing while the stall's refresh, or a buy of the same goods, is on its way; a stall whose read after a
    /// refresh or a failed buy has not come is read again instead.
    void OnSendBlackMartketBuyProduct(int baseId, int id, int count) { BuyGoods(baseId, id, count); }
    void OnSendRefreshMarket(int blackMarketBaseId) { RefreshStall(blackMarketBaseId); }

private:
    void Forget();
    Task<> RefreshStall(int blackMarketBaseId);
    /// The refresh's price is held as spent until its answer; false when a return to login cleared it.
    Task<bool> SendRefresh(int blackMarketBaseId);
    Task<> BuyGoods(int baseId, int id, int count);
    /// The goods' price is held as spent until the answer.
    Task<ReplyOf<md::CMD_BLACK_MARKET_BUY_PRODUCT>> SendBuy(int baseId, int id, int count);
    /// Whether the stall was behind, and is read again.
    bool ReadAgainIfBehind(int blackMarketBaseId);

    std::map<int, BlackMarketViewData> m_BlackMarkDataDic;
    /// The stalls whose refresh is on its way, held until their goods are read again: a row tapped meanwhile names
    /// goods the refresh may have replaced.
    InFlight<int> refreshing_;
    /// The goods whose buy is on its way.
    InFlight<int> buying_;
    /// By stall, the refreshes and failed buys whose stall has not been read since.
    UntilRead<int> behind_;
};

}  // namespace wk
