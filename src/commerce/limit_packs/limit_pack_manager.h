#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "lobby/player/func_type.h"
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

/// One limited pack: its `GiftPackConfig` row with the server's latest offer.
class LimitPackDataCell {
public:
    static constexpr int kItemPrice = 1;
    static constexpr int kMoneyPrice = 3;

    explicit LimitPackDataCell(const Configs::GiftPackConfigItem& row);

    void updateWithInfo(const md::LimitGiftPackData& info);
    const Configs::GiftPackConfigItem& packCfg() const { return *cfg; }

    int getPackID() const { return packID; }
    int64_t getEndTime() const { return endTime; }
    int GetGroupID() const;
    std::string getName() const;
    int getDiscount() const;
    int GetOriginalPrice() const;
    /// The background, then the icon, as file names under "Shop/".
    std::vector<std::string> getShopBg() const;
    std::string getShowIconPath() const;
    /// Scale, then the x and y offset of the big reward picture.
    std::array<float, 3> getShowIconRatios() const;
    std::string GetUSPDesc1() const;
    std::string getTitlePath() const;
    std::string getTabPath() const;
    std::optional<std::vector<int>> GetChannelID() const;
    bool PackInTT() const;
    int getFuncID() const;
    /// [item, count] pairs: the server's when it sent any, else the row's.
    std::vector<std::array<int, 2>> getRewardList() const;
    /// The price id (a recharge id for money), its count and its kind.
    std::array<int, 3> getConsume() const;
    int getLeftTime() const;
    /// Empty without an end time.
    std::string getLeftTimeStr() const;
    std::string getLeftTimeStr2() const;
    bool isExpire() const;
    void setSelectStatus(bool selected) { this->selected = selected; }
    bool getSelectStatus() const { return selected; }

private:
    std::string TexturePath(int index) const;

    const Configs::GiftPackConfigItem* cfg;
    int packID = 0;
    int64_t endTime = 0;
    std::optional<md::Reward> priceData;
    std::optional<std::vector<md::Reward>> rewardList;
    bool isForever = false;
    bool selected = false;
    md::SHOP_BUY_TYPE buyType = md::SHOP_BUY_TYPE_ITEM_KNOWN;
};

/// The limited packs that the server offers, by function: their lobby icons, the queue of packs just unlocked, and the
/// list and item-purchase requests.
class LimitPackManager : public Singleton<LimitPackManager> {
public:
    using PackIds = std::vector<int>;
    using Listed = std::function<void(bool ok)>;

    void Init();
    void GetLimitGiftPack(int functionId, Listed callback = {});
    /// As GetLimitGiftPack; remembers `index` as the position last bought from, and answers with the ids on sale.
    void GetKSLimitGiftPack(int functionId, std::function<void(bool ok, const PackIds& ids)> callback, int index);
    void GetAllGiftPack();
    void UpdateAllGiftPackInfoOnEnterLobby() { GetAllGiftPack(); }
    /// GetAllGiftPack, the first time only.
    void initGetLimitGiftPack();
    void BuyLimitGiftPack(int packID);

    const LimitPackDataCell* getPackData(int functionID, int packID) const;
    /// None when the function has no packs yet; else its packs on sale, smallest id first when `isSortBigToSmall`.
    std::optional<std::vector<LimitPackDataCell>> getPackListData(int functionID, bool isSortBigToSmall) const;
    int getCurShowPackID(int functionID) const;
    void setPackSelected(int functionID, int packID);
    bool isEffective(int functionID) const;
    bool packIsEffectiveOfPackID(int functionID, int packID) const;
    static int getFuncIDByPackID(int packID);
    const Configs::GiftPackConfigItem* RechargeIdGetPackCfg(int rechargeId) const;

    const PackIds* GetUnLockPackIDList(int functionID) const;
    /// The first queued pack of the group (pack id / 100), or -1.
    int GetUnLockPackID(int functionID, int packGroupID) const;
    void ClearUnLockPackID(int functionID);

    void SetLastBuyLevelShopPackIndex(int index) { lastBuyLevelShopPackIndex = index; }
    /// The position last bought from, less one; -1 before any.
    int GetLastBuyLevelShopPackIndex() const { return lastBuyLevelShopPackIndex - 1; }
    void TrackGiftClickRecord(int giftId);
    const std::vector<int>& FunctionIds() const { return functionIDList; }

    int lastBuyLevelShopPackIndex = 0;

private:
    static constexpr int64_t recordCd = 2;

    void initData();
    void Forget();
    /// Stores a reply and answers with the ids on sale.
    PackIds OnListed(int functionId, const md::GetLimitGiftPackRsp& reply);
    LimitPackDataCell* updatePackDataWithInfo(int functionID, const md::LimitGiftPackData& info);
    void filterUnavailableData(int functionID, const PackIds& ids);
    void updateIconEffective(int functionID) const;
    void updateIconPassTime(int functionID) const;
    // The notices, registered in Init: the session decodes each body and passes on only status 0.
    void OnUnlockLimitGiftPack(const md::NoticeUnlockLimitGiftPack& notice);
    /// Queues a pack just unlocked for its function's pop-up.
    void AdddUnLoclPackID(int functionID, int packID);
    void OnIssueLimitGiftPack(const md::NoticeIssueLimitGiftPack& notice);
    void onIconTimeEnd(EFuncType type);
    void OnNoticePurchaseSuccess(int status, const md::NoticePurchaseSuccess& notice);

    std::vector<int> functionIDList;
    std::map<int, std::map<int, LimitPackDataCell>> packDataDic;
    std::map<int, const Configs::GiftPackConfigItem*> RechargerToPackDic;
    std::map<int, PackIds> unLockPackIDDic;
    bool hasInitGetLimitGiftPack = false;
    int64_t recordTime = 0;
};

}  // namespace wk
