#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/array.h"
#include "config/enums/item_type.h"
#include "core/args.h"
#include "core/event.h"
#include "core/item/item_events.h"
#include "core/singleton.h"
#include "engine/base/math.h"
#include "net/session/read_again.h"
#include "net/session/reply.h"

namespace md {
class GetItemListRsp;
class GetRoleRsp;
class GetUserInfoRsp;
class LoginRsp;
class NoticeObjUpdate;
class NoticeUpdateItem;
class RoleBaseInfo;
class RoleInfo;
class UserInfo;
}  // namespace md

namespace wk {

/// (item id, count) for every record of an item notice, changed or not.
inline const Event<int, int> kOnItemChangeByNotice{"OnItemChangeByNotice"};
inline const Event<> kOnChipNoticeCountChange{"OnChipNoticeCountChange"};
inline const Event<> kOnRoleInfoChange{"OnRoleInfoChange"};

/// [item id, count], as the tables write it.
using Cost = Configs::Array<int>;
using Costs = Configs::Array<Cost>;

/// The logged-in player's role, user record and item counts, and what to show when a cost is not covered.
class LobbyPlayerDataManager : public Singleton<LobbyPlayerDataManager> {
public:
    void Init();
    void OnLogin(const md::LoginRsp& reply);
    void ClearAllData();

    // The role. Before login the records are null and the getters give neutral values.
    const md::RoleInfo* RoleInfo() const { return roleInfo.get(); }
    const md::UserInfo* UserInfo() const { return userInfo.get(); }
    const std::string& Uid() const;
    const std::string& Name() const;
    int Lv() const;
    /// The highest main level passed.
    int GetPlayerPassLevel() const;
    int64_t GetBestFightVal() const;
    int GetNowDesignation() const;
    int GetNowRegion() const;
    int64_t GetRegionTime() const;
    void SetRegion(int region, int64_t selectTime);
    bool IsAlreadySetUserInfoWithPlatform() const;
    bool IsNeedShowStory() const;
    bool IsNeedResume() const;
    bool IsJoinGuild() const { return !GetGuildUID().empty(); }
    const std::string& GetGuildUID() const;
    void SetGuildUID(const std::string& uid);
    /// Raises the passed level ahead of the role notice; a lower level changes nothing.
    void RaiseBattleLevel(int level);
    static Color getUserNameColor(const md::RoleBaseInfo* role);
    static Color GetMineUserNameColor();

    void GetPlayerDataReq();
    void GetItemListReq(bool needRefreshAll);
    void GetUserInfoReq(const std::vector<std::string>& uids, bool concise,
                        Delegate<const Reply<md::GetUserInfoRsp>&> callback);

    // Items; currencies are items too.
    int GetItemOwnNums(int itemId) const;
    /// Every count known, by item id.
    const std::unordered_map<int, int>& Items() const { return items; }
    int GetItemOwnNums(EItemType type) const { return GetItemOwnNums(ToInt(type)); }
    /// From an item list that failed until one is stored: what the server gave or took meanwhile, as the notices of a
    /// lost connection do, may be missing, so a spend priced on the counts waits for them.
    bool ItemCountsInDoubt() const { return itemListReads_.InDoubt(); }

    /// Spending on its way, held from a buy's request to its answer, refusal or loss. Until the answer comes the count
    /// still holds what the buy spends, so a second buy on the same currency checked against the count alone would be
    /// offered what the first has taken and refused.
    class [[nodiscard]] SpendHold {
    public:
        SpendHold() = default;

    private:
        friend LobbyPlayerDataManager;
        struct Spend;
        explicit SpendHold(std::shared_ptr<Spend> spend) : spend_(std::move(spend)) {}
        std::shared_ptr<Spend> spend_;
    };
    /// Holds `num` of the item as spent until the last copy of the hold is dropped; nothing for a free cost.
    SpendHold HoldSpend(int itemId, int64_t num);
    /// Holds every cost of the list as one spend.
    SpendHold HoldSpend(const Costs& costs);
    /// The count less the spending on its way.
    int GetItemSpendable(int itemId) const;

    /// A malformed cost, or an empty list, is not enough. Spending on its way does not count as held.
    bool CheckIsEnough(int costId, int costNum) const { return GetItemSpendable(costId) >= costNum; }
    bool CheckIsEnough(const Cost& cost) const { return cost.size() >= 2 && CheckIsEnough(cost[0], cost[1]); }
    bool CheckIsEnough(const Costs& costs) const;

    /// The text that says what is short, or nothing.
    std::string CheckEnoughTip(int costId, int costNum) const;
    std::string CheckEnoughTip(const Cost& cost) const { return CheckEnoughTip(cost[0], cost[1]); }
    std::string CheckEnoughTip(const Costs& costs) const;

    /// Offers a short currency in the quick-buy window. True when the caller may go on.
    bool CheckEnoughShowQuickBuyPop(const Cost& cost, const Args& extra = {}) const;
    /// Asks whether to go and buy a short currency. True when the cost is covered.
    bool CheckBuyEnoughShowPop(int costId, int costNum, const Action& onEnough = {}, const Action& onGoBuy = {},
                               bool jumpToQuickShop = false) const;
    bool CheckBuyEnoughShowPop(const Cost& cost, const Action& onEnough = {}, const Action& onGoBuy = {}) const {
        return CheckBuyEnoughShowPop(cost[0], cost[1], onEnough, onGoBuy);
    }
    static void FireBuyNotEngougJumpEvent(int costId, bool jumpQuickShop);
    /// 0 for an item that is no currency.
    static int GetShopPageIdByItemId(int costId);

    /// Says what is short and shows where to get it.
    void CheckEnoughShowCommonResource(const Cost& cost, const Action& callback = {}) const;
    void CheckEnoughShowCommonResource(const Costs& costs, const Action& callback = {}) const;
    /// Shows where to get the item even when the cost is covered.
    void CheckEnoughShowCommonResource(const Cost& cost, bool isForce, bool isShowTips = true,
                                       const Action& callback = {}) const;

private:
    /// The role, or an empty one before login.
    const md::RoleInfo& Role() const;
    void GetItemListResp(const md::GetItemListRsp& reply);
    void OnItemChangeNotice(const md::NoticeUpdateItem& notice);
    void OnObjUpdateNotice(const md::NoticeObjUpdate& notice);
    void OnGetPlayerDataRsp(const md::GetRoleRsp& reply);
    SpendHold HoldSpends(std::vector<std::pair<int, int64_t>> costs);

    std::shared_ptr<md::RoleInfo> roleInfo;
    std::shared_ptr<md::UserInfo> userInfo;
    // No reply fills a base record of the player's own (rolebaseInfo): the role record holds all of it.
    /// Owned count by item id. The records' other fields are read nowhere, so only the counts are kept.
    std::unordered_map<int, int> items;
    bool needRefreshAll_ = false;
    /// The item lists. One that failed is asked again: left as they were, the counts would miss what the server gave
    /// or took since the last list, as a lost connection's notices, and every spend priced on them would be refused
    /// until some other request read the list.
    ReadAgain itemListReads_{[this] { GetItemListReq(needRefreshAll_); }};
    /// The spending on its way, by item id; an item with none has no entry.
    std::unordered_map<int, int64_t> pendingSpend_;
};

}  // namespace wk
