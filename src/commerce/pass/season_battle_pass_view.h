#pragma once

#include "commerce/pass/pass_records.h"
#include "lobby/shell/lobby_slots.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {

class SeasonBattlePassData;

/// One track's reward on one season level: locked, claimable or claimed.
class SeasonBattleRewardItem : public UIResBase {
public:
    void SetItemData(const SinglePassRewardData* cell);
    void RefreshPropItem(const PropData* prop);
    /// Locked unless the level is reached on this track and the track is bought.
    void RefreshUnlockState(bool unlocked, bool bought);
    void RefreshRedDot(bool canClaim);
    void RefreshHadReceiveState(bool received);
    /// Bound to the cell and to its item alike, so it does not take the item that was touched.
    void OnItemBtnClick();

private:
    // Its Init. There is no OnDestroy: the cell's item is a node of it, and the copied record needs no release.
    void OnInit() override;
    /// No member: the dot and the window follow the store also when this row has gone meanwhile.
    static Task<> TakeReward(SinglePassRewardData cell);

    Child<PropItem> propItemView{this, "rectPropRoot/PropItem"};
    std::optional<SinglePassRewardData> data;
};

/// A season level: its number, whether it is reached, and a cell for each of the three tracks.
class SeasonBattlePassItem : public ListItem {
public:
    /// `index` is the row's place in the list, which the level already tells.
    void SetItemData(const PassLevelData& level, int index);
    /// A level with fewer than three cells leaves the cells as they were.
    void RefreshRewardList(const std::vector<SinglePassRewardData>& cells);
    // The row keeps no level record of its own, so these are told whether the level is reached.
    void RefreshLevel(const std::string& level, bool achieved);
    void RefreshProgressUILength(bool achieved);

private:
    /// Bound with the row, which InitRewardItemView does by hand.
    Child<SeasonBattleRewardItem> ItemView1{this, "Root/btnFree"};
    Child<SeasonBattleRewardItem> ItemView2{this, "Root/btnLv1"};
    Child<SeasonBattleRewardItem> ItemView3{this, "Root/btnLv2"};
};

/// The season's pass: its time left, the level bar, the ladder, the paid tracks and the repeatable extra reward.
class SeasonBattlePassView : public UIWindowBase {
public:
    /// Refreshes the whole window; with a request it first fetches the season again and closes if it has ended.
    Task<> RefreshPanel(bool isNeedReq);

    // Its OnInit and OnHide are the base steps alone.
    void OnLoadComplete() override;
    void OnShow() override;
    // The rows and price widgets are nodes of its template and go with it; its listeners end with it.
    void OnDestroy() override;
    void InitCompAndRegistEvent();
    /// Keeps the window below the notch.
    void HandleAdapterSafeAreaTop();
    Task<> ShowWithRequest();
    void RefreshPassResetTime();
    /// Starts the countdown, whose tick each second is the step that redraws the text and, once the season has
    /// ended, refreshes with a request; the countdown helper owns that tick, so this takes no timer id.
    void TimeToDo();
    void RefreshPassTitle();
    void RefreshPassDesc();
    void HideAllItemViewList();
    void RefreshLevelList(const std::vector<PassLevelData>* levels);
    void ScrollToCanReceiveIdx(const std::vector<PassLevelData>& levels);
    void RefreshGearbtn();
    void RefreshGearLv1(const SinglePassGearData& gear);
    void RefreshGearLv2(const SinglePassGearData& gear);
    /// One paid track's button: owned mark, whether it still sells, and an item price.
    void RefreshGearLv(const SinglePassGearData& gear, const std::string& button, const Ref<CostItem>& cost);
    void RefreshProgressLabel(int current, int need);
    void RefreshProgressBar(float percent);
    void RefreshExtraContent();
    void RefreshExtraProgressText();
    void RefreshExtraProgressBar();
    void RefreshExtraRewardTakeCntText();
    void RefreshExtraRewardRedDotVisible();
    void RefreshCurBattlePassLvText();
    void RefreshAutoRecieveRedItemVisible();
    Task<> OnClickGetAllBtn();
    void OnClickLv1Btn();
    void OnClickLv2Btn();
    void OpenGearPreview(int gear);
    Task<> OnClickExtraRewardBtn();
    void BattlePassInfoChangeCallback();

private:
    const SeasonBattlePassData* seasonBattlePassData = nullptr;
    Child<CostItem> costLv1{this, "Win/rectLvBtns/btnLv1/CostItemLv1"};
    Child<CostItem> costLv2{this, "Win/rectLvBtns/btnLv2/CostItemLv2"};
    /// The paid tracks' ids (gearData1, gearData2): the purchase window is all their buttons open.
    int gearData1 = 0;
    int gearData2 = 0;
    int timerId = 0;
    /// Rows copied from seasonBattlePassItem under the list's content, passItemNode.
    CellList<SeasonBattlePassItem> itemViewList{this, "Win/passItemList"};
    bool isFirstEnter = true;
};

/// Tells how many days the season has left.
class SeasonBattlePassNoticeView : public UIWindowBase {
public:
    // Its OnHide is the base step alone, and its RefreshPanel is the one text that OnShow sets.
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    int remainDays = 0;
};

/// The battle tab's strip of the open season: its number, level, bar and red dot; a touch opens the season's pass.
class SeasonBattlePassStrip : public LobbySlot {
public:
    void Refresh() override;

private:
    void OnInit() override;
    void RefreshSeaonBattlePassContentVisible();
    void RefreshSeasonBattlePassContent();
    void OnClickSeasonPassBtn();
};

/// Lets the lobby's pop-up queue show the season notice.
void RegisterSeasonBattlePassPop();

}  // namespace wk
