#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/month_card_privilege.h"
#include "config/tables/shop_config.h"
#include "config/tables/task_list.h"
#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "engine/base/ordered_map.h"
#include "proto/commerce/ctl_privilgecard.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "proto/task/ctl_task.pb.h"

namespace wk {

/// The card tasks' states have arrived.
inline const Event<> kOnMonthCardTaskDataRsp{"OnMonthCardTaskDataRsp"};

/// The month-card window's InitParams: some cards only, and without the daily gift row or the bottom bar.
struct MonthCardViewParams {
    /// Runs when the window closes.
    Action onClose;
    /// The card to scroll to when the window first draws; 0 for none.
    int jumpType = 0;
    /// Empty stands for none given: every card shows.
    std::vector<int> onlyShowCards;
    bool needHideTaskItem = false;
    bool needHideBot = false;
};

/// One month card: its goods and daily task from the tables, and the player's state of it from the server.
class MonthCardItemData {
public:
    void InitWithGoodsID(int goodsId);
    void InitWithMsg(const md::PrivilegeCardData& record);
    void InitWithCardID(int cardId) { m_CardID = cardId; }
    void ChangeState(bool shown) { isShow = shown; }

    int CardID() const { return m_CardID; }
    bool GetIsBought() const { return mBought; }
    int64_t EndTime() const { return mEndTime; }
    int GoodsID() const { return mShopConfig ? mShopConfig->GoodsId : 0; }
    int DurationDay() const { return mShopConfig ? mShopConfig->ItemTime : 0; }
    int TaskID() const { return mTaskListItemConfig ? mTaskListItemConfig->Id : 0; }
    int TaskSystemType() const { return mTaskListItemConfig ? mTaskListItemConfig->TaskSystem : 0; }
    /// Owned and not run out.
    bool GetIsValid() const;
    bool IsPermanentType() const { return !mShopConfig || mShopConfig->ItemTime < 1; }
    /// A timed card renews; a permanent one sells once.
    bool IsCanBuy() const { return !IsPermanentType() || !mBought; }
    bool HasDailyReward() const { return mTaskListItemConfig && !mTaskListItemConfig->TaskRewards.empty(); }
    std::vector<PropDataBase> GetDayRewards() const;
    std::vector<PropDataBase> GetExtraRewards() const;
    bool IsCanReceiveReward() const;
    bool IsHadReceiveReward() const;
    const md::ShopGoods* GetShopGoodsData() const;
    const md::ShopPrice* GetShopPrice() const;
    std::string GetDurTipText() const;
    std::string GetRemainDayText() const;

    int m_CardID = 0;
    md::PRIVILEGE_CARD_TYPE m_CardType = md::PRIVILEGE_CARD_TYPE_UNKNOWN;
    int64_t mCreateTime = 0;
    int64_t mEndTime = 0;
    bool mBought = false;
    const Configs::MonthCardPrivilegeItem* mCardCfg = nullptr;
    const Configs::ShopConfigItem* mShopConfig = nullptr;
    const Configs::TaskListItem* mTaskListItemConfig = nullptr;
    /// The server lists the card: it is on offer.
    bool isShow = false;
};

/// The player's month cards, their daily tasks, the month-card shop dot and icon, and the offer of a single card.
class LobbyMonthCardManager : public Singleton<LobbyMonthCardManager> {
public:
    void Init();

    void GetPrivilegeCardReq();
    // Handlers of the commands registered in Init: the session decodes each body and passes on only status 0.
    void OnGetPrivilegeCardRsp(const md::GetPrivilegeCardDataRsp& response);
    /// Each card task once, then the daily gift's; empty until the shop holds goods.
    std::vector<int> GetPrivilegeCardTaskIds() const;
    void GetPrivilegeCardTaskDataReq();
    void GetListTaskDataReq(std::vector<int> taskIds, std::function<void()> callBack = {});
    // The purchase notice, decoded likewise.
    void OnNoticePurchaseSuccess(const md::NoticePurchaseSuccess& notice);
    /// Refreshes a page's goods (0: every card page), the tasks and the cards, as after a purchase.
    void OnMonthCardDataNeedUpdate(int shopIndex);
    void OnOverNight();

    // A card id comes as an `EItemType`, a `Configs::MonthCardEnum` value or from the server, so these take an int.
    MonthCardItemData* GetMonthCardData(int cardId);
    bool CheckHasMonthCard(int cardId) const;
    bool CheckMonthCardUnlock(int cardId) const;
    static int GetMonthCardDailyGiftTaskId();
    void RefreshMonthCardFuncEntrance() const;
    void ShowSingleBuyMonthCardView(int cardId, bool showTip);
    static void ShowBuyTipStr(int cardId);
    /// The card pages in the order their goods come in the card table, each once.
    static std::vector<int> MonthCardPages();

    /// Goods id of each card to the shop index of its page.
    static inline OrderedMap<int, int> monthCardGoodsIdPageDic;
    std::optional<std::map<int, md::PrivilegeCardData>> cardData;
    std::map<int, MonthCardItemData> m_MonthCardInfoDict;
    std::optional<std::map<int64_t, md::TaskData>> taskDatas;

private:
    /// Empties the store at a return to login, or the next account to log in would be shown this one's cards and dot.
    void Forget();
};

}  // namespace wk
