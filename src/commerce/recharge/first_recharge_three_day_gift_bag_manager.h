#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "net/session/in_flight.h"
#include "proto/commerce/ctl_first_purchase_sign.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"

namespace wk {

namespace Configs {
struct FirstPurchaseGiftItem;
}

/// The three-day packs' state arrived.
inline const Event<> kGetFirstRechargeThreeDayGiftInfoSuccess{"GetFirstRechargeThreeDayGiftInfoSuccess"};

WK_ENUM(FirstRechargeThreeDayGiftStatus, NoBuy = 1, CanGet = 2, NoCanGet = 3, AllGet = 4);
WK_ENUM(FirstRechargeThreeDayGiftDayStatus, NoCanGet = 1, CanGet = 2, AlreadyGet = 3);

/// One day of a pack: its number, whether it can be claimed, and its rewards.
class FirstRechargeThreeDayGiftBagDayData {
public:
    explicit FirstRechargeThreeDayGiftBagDayData(const md::DailySignItem& item);
    int GetCurDay() const { return curDay; }
    FirstRechargeThreeDayGiftDayStatus GetStatus() const { return curStatus; }
    std::vector<PropDataBase> getRewardPropBaseDataList() const;

private:
    int curDay = 1;
    FirstRechargeThreeDayGiftDayStatus curStatus = FirstRechargeThreeDayGiftDayStatus::NoCanGet;
    google::protobuf::RepeatedPtrField<md::Reward> rewardList;
};

/// One three-day pack: bought or not, its days, and what its row says of its looks and price.
class FirstRechargeThreeDayGiftBagPackData {
public:
    explicit FirstRechargeThreeDayGiftBagPackData(int id);
    void updateWithInfo(const md::FirstPurchaseSignData& info);

    int getPackID() const { return packID; }
    bool IsBuy() const { return isBuy; }
    bool IsOpen() const { return isOpen; }
    FirstRechargeThreeDayGiftStatus GetPackStatus() const { return curPackStatus; }
    const std::vector<FirstRechargeThreeDayGiftBagDayData>& GetDayDataList() const { return dayDataList; }
    bool getSelectStatus() const { return selected; }
    void setSelectStatus(bool select) { selected = select; }
    std::string GetPackName() const;
    std::string getDescText() const;
    std::string GetBigRewardName() const;
    std::string GetBigRewardQualityFrame() const;
    std::string getDescPicPath() const;
    std::string getDescPicEffectPath() const;
    Vec3 GetShowIconScale() const;
    Vec2 getShowIconRatios() const;
    int GetPackJumpId() const;
    std::string GetDiscountTip() const;
    std::string GetStringParam() const;
    int getSortIndex() const;
    bool IsPackGift() const;
    /// The recharge row that sells the pack, or −1.
    int GetRechargeId() const;
    bool IsCanGetReward() const { return curPackStatus == FirstRechargeThreeDayGiftStatus::CanGet; }
    bool HasRedDot() const { return isOpen && IsCanGetReward(); }
    bool IsEffective() const { return isOpen && curPackStatus != FirstRechargeThreeDayGiftStatus::AllGet; }
    bool ShouldPop() const { return IsEffective() && (IsCanGetReward() || !isBuy); }

private:
    void UpdateCurStatus();

    int packID = 0;
    const Configs::FirstPurchaseGiftItem* cfg = nullptr;
    bool isOpen = false;
    bool isBuy = false;
    md::Reward priceData;
    std::vector<FirstRechargeThreeDayGiftBagDayData> dayDataList;
    FirstRechargeThreeDayGiftStatus curPackStatus = FirstRechargeThreeDayGiftStatus::NoBuy;
    bool selected = false;
};

/// The three-day first-recharge packs: their state from the server, the lobby icon and dot, the claims of a day, and
/// what the pop-ups ask.
class FirstRechargeThreeDayGiftBagManager : public Singleton<FirstRechargeThreeDayGiftBagManager> {
public:
    using Callback = std::function<void(bool)>;
    using PackPtr = std::shared_ptr<FirstRechargeThreeDayGiftBagPackData>;

    void Init();
    void GetUserFirstPurchaseSignData(Callback callback = {});
    void InitGetPackData(Callback callback = {}) { GetUserFirstPurchaseSignData(std::move(callback)); }
    // No initData: the packs start empty and each reply fills them.
    /// The server pays out the day that is due; the day named is not read. Nothing is sent while the pack's last claim
    /// is on its way.
    void UserSignFirstPurchase(int packID, int signDay);
    void SetCurRechargeId(int rechargeId) { curRechargeId = rechargeId; }

    FirstRechargeThreeDayGiftBagPackData* getPackData(int packID) const;
    /// The packs on offer: open and not all taken, by `Sort`.
    const std::vector<PackPtr>& getPackListData() const { return packDataList; }
    void setPackSelected(int packID);
    bool isEffective() const;
    bool ShouldPop() const;
    /// The pack a pop-up opens on: the first claimable by id, else the first not bought, else −1.
    int ShouldCurPopPackID() const;
    /// False, and nothing changes, for a reply without packs.
    bool Apply(const md::GetUserFirstPurchaseSignDataRsp& reply);

private:
    void filterUnavailableData(const std::vector<int>& listed);
    void UpdatePackListData();
    void updateIconEffective();
    void updateRedDotDatas();
    void OnPurchaseSuccessHandle(const md::NoticePurchaseSuccess& notice);
    /// At a return to login, so that the next account is not shown, popped or dotted with the last one's packs before
    /// its own reply comes.
    void Forget();

    std::map<int, PackPtr> packDataDic;
    std::vector<PackPtr> packDataList;
    int curRechargeId = -1;
    /// The packs whose day's claim is on its way: a second one would find the day taken.
    InFlight<int> signs_;
};

}  // namespace wk
