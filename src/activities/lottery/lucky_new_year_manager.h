/*
 * Keeps the client's whole state of the new-year koi activity in one singleton: a record for each
 * part, the issues with their winners, and the sign-in days. The request coroutines write that
 * state and return whether they brought an answer that was applied. Windows await them, then read
 * the state through the getters at each redraw instead of copying it.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "activities/framework/sys_activity_item_info.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"
#include "lobby/player/user_data.h"
#include "lobby/tasks/sign_in_manager.h"
#include "net/session/in_flight.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/activity/ctl_activity_brick.pb.h"
#include "proto/commerce/ctl_sign.pb.h"

namespace wk {

/// A sign-in reward of the koi activity has been taken.
inline const Event<> kOnTakeNewYearSignRewardMsg{"OnTakeNewYearSignRewardMsg"};

/// One ended or running issue and its winners.
class NewYearLuckyDogItemData {
public:
    void UpdateInfoWithSrvMsg(const md::JoinNewYearKoiReward& reward);
    const std::vector<RoleBaseData>& LuckyPlayerList() const { return m_LuckyPlayerList; }
    // Sort key of the history, and what the winners window compares with CurIssuesID to mark the
    // current issue.
    int IssueID() const { return m_IssueID; }
    bool IsSelfWinThisIssue() const;

private:
    // Being empty is how the rest of the code tells that an issue has not been drawn.
    std::vector<RoleBaseData> m_LuckyPlayerList;
    int m_IssueID = 0;
};

/// The issues: the current one's counts, big rewards and gift, and the history of winners.
class LuckyNewYearData {
public:
    void UpdateInfoWithSrvMsg(const md::GetNewYearKoiDataRsp& reply);
    void UpdateShopGoodsInfoWithSrvMsg(const md::ActivityLinkData& link);
    void UpdateHistroyLuckyDogInfoWithSrvMsg(const md::GetNewYearHistoryKoiRsp& reply);
    // Null until goods have arrived, so callers must check it.
    ShopGoodsPtr GetShopGoods() const { return m_ShopGoodsList.empty() ? nullptr : m_ShopGoodsList.front(); }
    std::optional<PropData> GetConsumeProp() const;
    bool GetIsPurchaseThisIssueGift() const;
    std::string GetJoinPersonCntStr() const;
    std::string GetIssuesInfoStr() const;
    // Unset until a reply carries current koi data, and possibly empty after that; the main window
    // tests for both.
    const std::optional<std::vector<PropData>>& GetBigRewardList() const { return m_CurBigRewardList; }
    bool IsSummaryThisIssue() const;
    bool IsSummaryOneIssue() const;
    // Ascending by issue. The winners window takes issue n to stand at index n - 1: with current
    // issue 5 it opens at index 4 once that is drawn, otherwise at 3.
    const std::vector<NewYearLuckyDogItemData>& LuckyDogList() const { return m_LuckyDogList; }
    int CurIssuesID() const { return m_CurIssues; }
    int TotalIssues() const { return m_TotalIssues; }
    int JoinPersonCnt() const { return m_joinPersonCnt; }

    // Compared with server time in full 64 bits. It is 0 until the first koi data arrives, and the
    // buy button stays hidden then.
    int64_t EndTime = 0;
    int TotalKoiCnt = 0;

private:
    int m_joinPersonCnt = 0;
    int m_CurIssues = 0;
    int m_TotalIssues = 0;
    std::optional<std::vector<PropData>> m_CurBigRewardList;
    std::vector<ShopGoodsPtr> m_ShopGoodsList;
    std::vector<NewYearLuckyDogItemData> m_LuckyDogList;
};

/// The sign-in days, the ones to take first.
class LuckyNewYearSignData {
public:
    void UpdateSignItemList(const google::protobuf::RepeatedPtrField<md::DailySignItem>& items);
    // Accepts a null reply, which changes nothing.
    void UpdateInfoWithSrvMsg(const md::GetUserActivitySignListRsp* reply);
    bool IsCanSignIn() const;
    const std::vector<std::shared_ptr<SignInItemData>>& GetSignInItemDataList() const { return m_SignItemDataList; }

private:
    // Shared, so a row still holding a day keeps it valid when an update clears this list and
    // builds new entries.
    std::vector<std::shared_ptr<SignInItemData>> m_SignItemDataList;
};

/// The new-year koi: its three parts (the draw, the gift shop and the sign-in), their data and the lobby icon.
class LuckyNewYearManager : public Singleton<LuckyNewYearManager> {
public:
    // Must run before the first listing request, which uses the three part records without a null
    // check.
    void Init();
    Task<> UpdateLuckyNewKoilData();
    Task<bool> ReqGetLuckyNewYearActInfoAsync();
    Task<bool> ReqGetNewYearKoiData();
    Task<bool> ReqGetNewYearShopGoodsInfoAsync();
    Task<bool> ReqGetNewYearHistoryKoi();
    Task<bool> ReqGetUserActivitySignListAsync();
    // Takes the day's number as getDay returns it, not its place in the sorted list.
    Task<bool> ReqTakeUserActivitySignReward(int signDay);
    void UpdateSignRedPoint() const;
    void UpdateRedPoint() const { UpdateSignRedPoint(); }

    // Null before Init. Afterwards it is non-null even when the part is off, so a pointer alone
    // does not mean the activity is running.
    const SysActivityItemInfo* LuckyMainPlayActInfo() const { return m_LuckyMainPlayActInfo.get(); }
    const SysActivityItemInfo* LuckySignActInfo() const { return m_LuckySignActInfo.get(); }
    // The reference stays good for the manager's lifetime, but its contents are replaced by
    // replies and emptied on return to login.
    LuckyNewYearData& KoiData() { return m_KoiData; }
    LuckyNewYearSignData& SignData() { return m_SignData; }

    void OnIconTimeEnd(EFuncType function);

private:
    void Forget();
    // Covers both a missing and a switched-off record, so a request that passes it may use the
    // pointer directly.
    static bool IsLive(const std::shared_ptr<SysActivityItemInfo>& part) { return part && part->IsEffective(); }

    std::shared_ptr<SysActivityItemInfo> m_LuckyMainPlayActInfo;
    std::shared_ptr<SysActivityItemInfo> m_LuckyShopActInfo;
    std::shared_ptr<SysActivityItemInfo> m_LuckySignActInfo;
    LuckyNewYearData m_KoiData;
    LuckyNewYearSignData m_SignData;
    /// The days whose sign-in is on its way.
    InFlight<int> signings_;
};

}  // namespace wk
