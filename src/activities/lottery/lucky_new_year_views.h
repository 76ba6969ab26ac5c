#pragma once

#include "activities/lottery/lucky_new_year_manager.h"
#include "lobby/timed_events/event_window.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// The current issue of the new-year koi: its countdown, participants, big rewards and the gift that enters it.
class LuckyNewYearMainView : public EventWindow {
public:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    Task<> FetchThenShow();
    void AutoPopHistory();
    void OnItemChange(int item, int count);
    void OnLobbyIconTimeEnd(EFuncType function);
    void OnInfoBtnClick();
    void OnAddCurrencyBtnClick();
    void OnSignBtnClick();
    void OnLuckyDogBtnClick();
    void OnCloseBtnClick();
    void RefreshPanel();
    void RefreshTotalPlayerCnt();
    void RefreshBigRewardList();
    void RefreshLuckyDogBtnState();
    void RefreshCurrency();
    void RefreshRemainTime();
    void SetTimeText();
    void RefreshGiftRewardList();
    void RefreshBuyBtnState(bool isPurchase);
    void RefreshConsumeProp();
    Task<> OnBuyBtnClick();
    Task<> BuyAndRefresh(ShopGoodsPtr goods);

private:
    int timerID = 0;
    /// The big rewards, copies of the item template (propItem) in the container showPropContent. The gift's contents
    /// are copies of the gift box's own template, laid out at its size rather than scaled from the big rewards' one.
    CellList<PropItem> bigRewardList{this, "win/middle/bigRewardList"};
    CellList<PropItem> giftRewardList{this, "win/middle/giftPropContent"};
};

/// A winner of an issue.
class LuckyYearPlayerItem : public ListItem {
public:
    void SetItemData(const RoleBaseData& role);
};

/// The winners of one issue at a time, with arrows back to the first issue.
class NewYearLuckyListView : public EventWindow {
public:
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> FetchThenShow();
    void RefreshPanel();
    void RefreshArrState();
    void RefreshIssueBg(const NewYearLuckyDogItemData& issue);
    void RefreshIssueTipText(const NewYearLuckyDogItemData& issue);
    void RefreshPlayerList(const NewYearLuckyDogItemData& issue);
    void RefreshLuckyBg(const NewYearLuckyDogItemData& issue);
    void RefreshLuckyText(const NewYearLuckyDogItemData& issue);
    void OnClickArr(int offset);

private:
    int curIssueIdx = 0;
    int maxIssueIdx = 0;
    /// Copies of the row template (luckyYearPlayerItem) under the list's content (listItemContent).
    CellList<LuckyYearPlayerItem> playerItemViewList{this, "Content/luckyDogListContent/playerList"};
};

/// One day of the sign-in and its rewards.
class LuckyNewYearSignItem : public ListItem {
public:
    /// The row index is the cell's own; a day reads the same in any row.
    void SetItemData(const std::shared_ptr<SignInItemData>& day, int index);
    void OnReceiveBtnClick();
    void RefreshDayTitle(int day);
    void RefreshRewardList(const std::vector<PropData>& rewardList);
    void RefreshReceiveBtnState();

protected:
    void OnInit() override;

private:
    std::shared_ptr<SignInItemData> data;
    /// The day's reward widgets: copies of the item template (propItem) under the list's content (propContent).
    CellList<PropItem> rewardItemViewList{this, "giftRewardContent/bigRewardList"};
};

/// The koi's sign-in: a row a day, to take once each, until the activity ends.
class LuckyNewYearSignView : public EventWindow {
public:
    void OnLoadComplete() override;
    void OnShow() override;

    Task<> FetchThenShow();
    void OnLobbyIconTimeEnd(EFuncType function);
    void RefreshPanel();
    void RefreshRemainTime();
    void RefreshSignList();
    void SetTimeText();

private:
    int timerID = 0;
    CellList<LuckyNewYearSignItem> signList{this, "content/signList"};
};

}  // namespace wk
