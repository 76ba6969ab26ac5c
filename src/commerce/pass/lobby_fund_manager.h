#pragma once

#include <map>
#include <string>

#include "core/singleton.h"
#include "engine/task/task.h"

namespace md {
class NoticePurchaseSuccess;
}

namespace wk {

/// The funds: the activity passes of the adventure and challenge types, each group a fund with a free and a bought
/// track. Fetches both types, keeps their red dots and the lobby icon, and claims their rewards.
class LobbyFundManager : public Singleton<LobbyFundManager> {
public:
    enum class FundPassType { Adventure = 3, Challenge = 4 };
    static constexpr int passTypes[] = {static_cast<int>(FundPassType::Adventure),
                                        static_cast<int>(FundPassType::Challenge)};

    void Init();
    static std::string GetRedDotIdByPassType(int passType);
    static std::string GetRedDotIdByPassGroup(int groupId);
    Task<> GetAllFundDataReq();
    void OnPurchaseSuccess(const md::NoticePurchaseSuccess& notice);
    Task<> UpdatePassDataByRechargeId(int rechargeID);
    Task<bool> ReqTakeActivityBattlePassReward(bool isTakeAll, int actPassGroupID, int actPassId, int level);
    void RefreshIconEffect() const;
    void UpdateRedDot() const;

private:
    /// A pass bought for money, by its recharge id, to its pass type.
    std::map<int, int> rechargeIdLinkPassTypeDic;
    bool listening_ = false;
};

}  // namespace wk
