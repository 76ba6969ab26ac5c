#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "commerce/pass/lobby_fund_manager.h"
#include "commerce/pass/pass_records.h"
#include "ui/framework/ui_base.h"

namespace wk {

class CostItem;
class SinglePassData;

/// A fund's tab: its name, whether it is chosen, and its own red dot.
class FundBattlePassGroupItem : public ListItem {
public:
    /// The tab's tap calls `action` with the fund the tab shows at that moment.
    void SetClickAction(std::function<void(int group)> action);
    void SetData(int group);
    /// Shows the tab chosen or not; true when it is the chosen fund's.
    bool RefreshSelectState(int selectedGroup);

private:
    // Its OnDestroy is the base step: binding its dot again on a new fund replaces the last one.
    int groupId = 0;
};

/// One reward of a fund level: its item, whether it is reached, bought, claimable or taken. A claimable one is
/// claimed with a tap.
class FundBattlePassRewardItem : public UIResBase {
public:
    // Its Init is the template's binding, and it has no OnDestroy: its item widget is a node of the cell.
    void SetItemData(const SinglePassRewardData& reward, int group);
    void RefreshPropItem(const PropData& prop);
    /// A reward not yet reached shows both the lock and the not-bought mark.
    void RefreshUnlockState(bool unlocked, bool bought);
    void RefreshRedDot(bool show);
    /// A claimable reward's tap claims it; the others show what the item is.
    void SetPropCanClick(bool canClaim);
    void RefreshHadReceiveState(bool received);
    Task<> OnItemBtnClick();

private:
    // What a claim needs of the cell's data (its SinglePassRewardData): the track, the level and whether it is due.
    int groupId = 0;
    int gearId_ = 0;
    int level_ = 0;
    bool claimable_ = false;
};

/// A fund level: its free and its paid reward, and its piece of the progress line.
class FundBattlePassItem : public ListItem {
public:
    void SetItemData(const PassLevelData& level, int group);
    void RefreshRewardList(const std::vector<SinglePassRewardData>& rewards);
    void RefreshLevel();
    void RefreshProgressUILength();

private:
    /// Measures the progress segment once, before any row has resized it. No OnDestroy: the reward cells are nodes
    /// of the row and go with it.
    void OnInit() override;

    /// Bound with the row, which InitRewardItemView does by hand.
    Child<FundBattlePassRewardItem> ItemViewFree{this, "Root/btnFree"};
    Child<FundBattlePassRewardItem> ItemViewLv{this, "Root/btnLv"};
    float progressHeight = 28;
    float progressWidth = 220;
    /// The level shown, a copy: the pass store rebuilds its levels on every reply.
    std::optional<PassLevelData> data;
    int groupId = 0;
};

/// What every fund window has: one pass's levels with their free and paid rewards, the button that sells the paid
/// track, and the claim of everything claimable. The paths are those of the fund templates' "Win" frame.
class FundPassWindowBase : public UIWindowBase {
public:
    /// The pass's tracks: the free one by default, and the last one that is not, which the level button sells.
    void PickTracks();
    void RefreshLevelList(int group);
    /// The level button, from the pass's second track: its "unlocked" mark, whether it still sells, and its price.
    void RefreshGearBtn();
    void RefreshGearLv(const SinglePassGearData& gear);
    /// The claim-all button's dot and tint, and the level button while some track is still for sale. Each window
    /// passes the count of its own fund's dot, which the summer fund keeps under another id.
    void RefreshGetAllBtn(int claimable);
    void OnClickLvBtn();
    /// Drops the pass, its tracks and the level button's price when the window goes.
    void ForgetPass();
    /// Says that the fund has not come yet, in place of its levels and of the tracks and their price.
    void ShowWaiting(bool waiting);

protected:
    static constexpr const char* kBuyButton = "Win/rectLvBtns/rectLv/btnLv";
    static constexpr const char* kGetAll = "Win/btnGetAll";
    static constexpr const char* kLevelList = "Win/passItemScrollView";

    const SinglePassData* passData = nullptr;
    const SinglePassGearData* gearDataFree = nullptr;
    const SinglePassGearData* gearDataLv = nullptr;
    /// The level button's price, found on its first redraw.
    Ref<CostItem> lvCostItem;
    CellList<FundBattlePassItem> passItemScrollView{this, kLevelList};
};

/// The funds of the adventure and challenge types: a tab per fund, its levels with a free and a paid reward each,
/// the paid track's purchase and a claim of everything claimable.
class FundBattlePassView : public FundPassWindowBase {
    using FundPassType = LobbyFundManager::FundPassType;

public:
    // Its OnInit and OnHide are the base steps alone.
    void OnLoadComplete() override;
    void OnShow() override;
    // The level rows and tabs are nodes of the lists and go with the window; the listeners and dots end with it.
    void OnDestroy() override;

    void InitCompAndRegistEvent();
    void HandleAdapterSafeAreaTop();
    void OnFundDataUpdate();
    void BattlePassInfoChangeCallback();
    /// Asks for the funds again when the shown paid track was bought for items through the pass-check store.
    void OnActivityPassDataRefresh();
    /// Chooses the fund, and the level to bring into view; false when there is nothing to show.
    bool RefreshData();
    void JumpToFirstWaitingFund();
    void RefreshPanel();
    void RefreshPassTitle();
    void RefreshPassDesc();
    void RefreshGroupMenuBtns();
    void CenterSelectedGroup(int index);
    /// Draws the selected pass's levels, which it reads from `passData` itself.
    void RefreshLevelList();
    /// Fills the level row at `index`; each fund type has its own row. The list makes and keeps the cells, so the
    /// provider fills the row it is handed rather than return one.
    void OnGetItemByIndex(FundBattlePassItem& row, int index);
    /// The buy button's face for the fund type; a face that comes after the type changed again is dropped.
    void RefreshBuyBtnPic();
    void OnClickGetAllBtn();
    void OnClickMenu(int group);
    void OnClickAdventureBtn(bool isOn);
    void OnClickChallengeBtn(bool isOn);
    void SelectType(FundPassType type);

private:
    FundPassType curSelectPassType = FundPassType::Adventure;
    std::vector<int> passGroupIds;
    int curSelectGroupId = 0;
    bool needJumpGroup = false;
    bool needJumpLevel = false;
    int needJumpLevelIndex = 0;
    int loadBtnTaskId = 0;
    /// The tabs (groupItemsList) in the list on rectGroupScrollView, copies of its hidden groupItem template. The
    /// greyed claim-all art (btnGetAllCant) is the template's and is never driven.
    CellList<FundBattlePassGroupItem> groupScrollView{this, "Win/rectTop/rectGroups/groupScrollView"};
};

}  // namespace wk
