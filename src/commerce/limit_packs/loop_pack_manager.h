#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "lobby/player/func_type.h"
#include "net/session/in_flight.h"
#include "net/session/until_read.h"
#include "proto/commerce/ctl_endless_gift_pack.pb.h"

namespace wk {

namespace Configs {
struct ActivityGiftItem;
}

/// The endless gifts arrived; true for the fetch that follows a claim.
inline const Event<bool> kGetEndlessGiftPackInfoSuccess{"getEndlessGiftPackInfoSuccess"};
/// A claim's new tiers and the end of its reward window have both come: the window may animate.
inline const Event<> kTryTriggerEndlessGiftPackAni{"TryTriggerEndlessGiftPackAni"};

/// One tier of a gift.
class LoopPackDataCell {
public:
    void updateWithInfo(const md::EndlessGiftPackData& info, int giftID);
    bool hasRedDot() const;
    std::vector<PropData> getRewardList() const;
    std::string getBGPath() const;
    std::string GetDisCountStr() const;
    int GetPackBuyType() const;
    int GetGiftID() const { return giftID; }
    int GetSubPackID() const { return subPackID; }
    bool GetIsUnlock() const { return isUnlock; }
    const md::EndlessGiftPrice* GetPriceData() const { return priceData ? &*priceData : nullptr; }

private:
    int giftID = 0;
    int subPackID = 0;
    std::optional<md::EndlessGiftPrice> priceData;
    std::vector<md::Reward> rewardList;
    bool isUnlock = false;
};

/// One gift: a tab of the window, with its current tiers.
class LoopPackPanelData {
public:
    void UpdateWithInfo(const md::EndlessGiftPackStruct& info);
    void OnDestroy();
    int64_t GetLeftTime() const;
    std::string GetLeftTimeStr() const;
    bool IsEffective() const;
    bool IsExpire() const;
    bool HasRedDot() const;
    void UpdateRedDot() const;
    std::string GetRedDotID() const;
    int GetTotalPackNum() const;
    bool IsBuyAll() const { return buyNum >= GetTotalPackNum(); }
    std::string GetName() const;
    std::string GetTabPath() const;
    std::string GetDescPath() const;
    int GetGiftID() const { return giftID; }
    int64_t GetEndTime() const { return endTime; }
    bool GetIsForever() const { return isForever; }
    int GetBuyNum() const { return buyNum; }
    const std::vector<LoopPackDataCell>& GetViewShowPackList() const { return showPackDataList; }
    bool GetIsSelected() const { return isSelected; }
    void SetIsSelected(bool selected) { isSelected = selected; }

private:
    int giftID = 0;
    int functionID = 0;
    int64_t endTime = 0;
    int buyNum = 0;
    const Configs::ActivityGiftItem* cfg = nullptr;
    bool isForever = false;
    std::vector<LoopPackDataCell> showPackDataList;
    bool isSelected = false;
};

/// The gifts of one lobby function, in the order in which they first came.
class LoopPackData {
public:
    explicit LoopPackData(int functionID) : functionID(functionID) {}

    void UpdateWithInfo(const md::EndlessGiftPackStruct& info);
    void FilterUnableDatas(const std::vector<int>& liveGiftIds);
    void UpdateDataList();
    LoopPackPanelData* GetPanelData(int giftID);
    const LoopPackPanelData* GetPanelData(int giftID) const;
    const std::vector<LoopPackPanelData*>& GetPanelDataList() const { return panelDataList; }
    void SetPanelIsSelected(int giftID);
    bool IsEffective() const;
    bool GetIsForever() const;
    int64_t GetEndTime() const;
    void UpdatePackEffective() const;
    void UpdateRedDot() const;
    void BindReddotID() const;
    void BindChildReddot(const std::string& parentId) const;
    int GetFirstEffectGiftID() const;
    int GetFirstHasReddotGiftID() const;
    int FunctionID() const { return functionID; }

private:
    int functionID;
    /// In order of first arrival. A function has a few gifts, so this list is also their table by gift id
    /// (`panelDataDic`), searched by `GetPanelData`.
    std::vector<std::unique_ptr<LoopPackPanelData>> panels;
    std::vector<LoopPackPanelData*> panelDataList;
};

/// The endless gifts of the three lobby functions: their data, icons and red dots, and the claims.
class LoopPackManager : public Singleton<LoopPackManager> {
public:
    void Init();
    /// Function 0 asks for all of them.
    void GetEndlessGiftPack(int functionID, std::function<void(bool ok)> callback = {}, bool isForBuy = false);
    void BuyEndlessGiftPack(int giftID, int subPackID);
    /// Whether a claim of the gift is on its way, or the gift is being read again after it.
    bool IsClaiming(int giftID) const { return claims.IsHeld(giftID); }
    LoopPackData* GetLoopPackData(int functionID);
    /// Whether the gift before this one in its chain has been bought out.
    bool CheckLastGearIsUnlock(int giftId) const;
    static int getFuncIDByPackID(int giftID);
    void TryTriggerEndlessGiftPackAni();
    /// Applies a reply to a request for `askedFunction`, 0 for all.
    void updatePackDatas(int askedFunction, const md::GetEndlessGiftPackRsp& reply);
    void UpdatePackEffective() const;
    void UpdateRedDotDatas() const;
    void onIconTimeEnd(EFuncType type);
    void OnOvernight();

private:
    void Forget();

    std::map<int, LoopPackData> packDataDic;
    bool isForBuyGetEndlessGiftPackEnd = false;
    bool endlessGiftPackGetRewardEnd = false;
    /// By gift id.
    InFlight<int> claims;
    /// The claims that went through, by their gift's function, until a read of it comes.
    UntilRead<int> unreadClaims;
};

}  // namespace wk
