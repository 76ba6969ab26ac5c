#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "proto/commerce/ctl_limit_gift_pack.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"

namespace wk {

namespace Configs {
struct GiftPackConfigItem;
}

/// A limited pack was bought.
inline const Event<> kBuyLimitGiftPackSuccess{"BuyLimitGiftPackSuccess"};
/// The packs of a function arrived.
inline const Event<> kGetLimitPackListInfoSuccess{"getLimitPackListInfoSuccess"};

/// One limited pack: the server's offer with its `GiftPackConfig` row.
class LimitPackDataCell {
public:
    explicit LimitPackDataCell(md::LimitGiftPackData data);

    int packID() const { return data_.id(); }
    std::string getName() const;
    int getDiscount() const;
    /// The background, then the icon, as file names under "Shop/".
    std::vector<std::string> getShopBg() const;
    /// [item, count] pairs: the server's when it sent them, else the row's.
    std::vector<std::array<int, 2>> getRewardList() const;
    /// The price item (a recharge id for money), the amount and the kind: 3 money, 1 items.
    std::array<int, 3> getConsume() const;
    int getFuncID() const;
    bool isExpire() const;

private:
    md::LimitGiftPackData data_;
    const Configs::GiftPackConfigItem* row_;
};

/// The limited packs that the server offers, by function. This holds what the shop's level shop needs of them.
class LimitPackManager : public Singleton<LimitPackManager> {
public:
    using PackIds = std::vector<int>;

    void Init();
    /// None when the function has no packs; else its packs still on offer, by pack id.
    std::optional<std::vector<LimitPackDataCell>> getPackListData(int functionId, bool isSortBigToSmall) const;
    const LimitPackDataCell* getPackData(int functionId, int packId) const;
    /// Asks for the function's packs again and remembers `index` as the position last bought from.
    void GetKSLimitGiftPack(int functionId, std::function<void(bool ok, const PackIds& ids)> callback, int index);
    /// The position last bought from, less one; -1 before any.
    int GetLastBuyLevelShopPackIndex() const { return lastBuyLevelShopPackIndex - 1; }
    void BuyLimitGiftPack(int packId);

    int lastBuyLevelShopPackIndex = 0;

private:
    void OnPurchaseSuccess(const md::NoticePurchaseSuccess& notice);
    void Store(const md::GetLimitGiftPackRsp& reply);
    PackIds OnOffer(int functionId) const;

    std::map<int, std::map<int, LimitPackDataCell>> packsByFunction_;
};

}  // namespace wk
