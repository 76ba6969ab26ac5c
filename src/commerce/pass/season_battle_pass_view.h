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

private:
    void OnInit() override;
    void OnItemBtnClick();
    Task<> TakeReward(SinglePassRewardData cell);

    Child<PropItem> propItemView{this, "rectPropRoot/PropItem"};
    std::optional<SinglePassRewardData> data;
};

/// A season level: its number, whether it is reached, and a cell for each of the three tracks.
class SeasonBattlePassItem : public ListItem {
public:
    void SetItemData(const PassLevelData& level);

private:
    Child<SeasonBattleRewardItem> ItemView1{this, "Root/btnFree"};
    Child<SeasonBattleRewardItem> ItemView2{this, "Root/btnLv1"};
    Child<SeasonBattleRewardItem> ItemView3{this, "Root/btnLv2"};
};

/// The season's pass: its time left, the level bar, the ladder, the paid tracks and the repeatable extra reward.
class SeasonBattlePassView : public UIWindowBase {
public:
    /// Refreshes the whole window; with a request it first fetches the season again and closes if it has ended.
    Task<> RefreshPanel(bool isNeedReq);

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    Task<> ShowWithRequest();
    void RefreshPassResetTime();
    void TimeToDo();
    void RefreshPassDesc();
    void RefreshLevelList(const std::vector<PassLevelData>* levels);
    void ScrollToCanReceiveIdx(const std::vector<PassLevelData>& levels);
    void RefreshGearbtn();
    void RefreshGear(int track, const SinglePassGearData& gear);
    void RefreshProgressLabel(int current, int need);
    void RefreshExtraContent();
    Task<> OnClickGetAllBtn();
    void OnClickLvBtn(int track);
    Task<> OnClickExtraRewardBtn();

    const SeasonBattlePassData* seasonBattlePassData = nullptr;
    Child<CostItem> costLv1{this, "Win/rectLvBtns/btnLv1/CostItemLv1"};
    Child<CostItem> costLv2{this, "Win/rectLvBtns/btnLv2/CostItemLv2"};
    int gearData1 = 0;
    int gearData2 = 0;
    int timerId = 0;
    CellList<SeasonBattlePassItem> itemViewList{this, "Win/passItemList"};
    bool isFirstEnter = true;
};

/// Tells how many days the season has left.
class SeasonBattlePassNoticeView : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    int remainDays = 0;
};

/// The battle tab's strip of the open season: its number, level and bar; a touch opens the season's pass.
class SeasonBattlePassStrip : public LobbySlot {
public:
    void Refresh() override;

private:
    void OnInit() override;
};

/// Lets the lobby's pop-up queue show the season notice.
void RegisterSeasonBattlePassPop();

}  // namespace wk
