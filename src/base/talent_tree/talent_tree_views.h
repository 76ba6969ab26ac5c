#pragma once

#include <vector>

#include "base/home_base/home_base_cells.h"
#include "base/talent_tree/talent_tree_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One talent in the tree: its badge, level and name, a mask while locked and a mark while researched.
class TalentTreeBaseItem : public UIResBase {
public:
    void SetCanClick(bool canClick) { canClick_ = canClick; }
    void UpdateView(const TalentPtr& talent);
    /// As `UpdateView`, and fetches the tree again a little after a running research ends.
    void UpdateViewForListItem(const TalentPtr& talent);
    void ClearBuildAniTimeID();
    bool TopLineShouldLight() const { return itemData && itemData->DependentHasOneUnlock(); }
    bool BottomLineShouldLight() const { return itemData && itemData->ControlOtherHasOneUnlock(); }

private:
    void OnInit() override;

    TalentPtr itemData;
    bool canClick_ = true;
    int UpgradeIngTimeID = -1;
};

/// One floor of the tree with the lines to the floors above and below.
class TalentTreeListItem : public ListItem {
public:
    void SetItemData(const std::vector<TalentPtr>& floor, int index, int totalCount);
    void UpdateLine(int index, int totalCount);

private:
    std::vector<TalentPtr> itemData;
    /// The places talentTreeBaseItem1 to talentTreeBaseItem3, in order; found on the first fill.
    std::vector<Ref<TalentTreeBaseItem>> baseItemList;
};

class TalentTreeMainTab : public ListItem {
public:
    void SetItemData(const TalentTabPtr& tab, Delegate<md::CITY_TALENT_TYPE, bool> onClick);

private:
    TalentTabPtr itemData;
};

/// The talent tree, a tab at a time. Its tab copies and floor cells go with the window's nodes, so it has no destroy
/// step of its own.
class TalentTreeMainView : public UIWindowBase {
public:
    void OnGetInfo();
    void TryInitTabListView();
    void OnRechangeBtn(md::CITY_TALENT_TYPE type, bool forced);

private:
    void OnLoadComplete() override;
    void OnShow() override;

    CellList<TalentTreeMainTab> tabItemViewList{this, "content/tabList", "tabBtn"};
    CellList<TalentTreeListItem> floors_{this, "content/floorList", "TalentTreeListItem"};
    md::CITY_TALENT_TYPE curShowType = md::CITY_TALENT_UNKNOWN;
    const std::vector<std::vector<TalentPtr>>* itemDataList = nullptr;
    bool hasInitTabList = false;
};

class TalentTreeUpgradeListItem : public HomeBaseCompareRow {};

class TalentTreeLockTipItem : public ListItem {
public:
    void SetItemData(const std::string& tip) { SetText("desc1", tip); }
};

/// One talent: its levels compared, its cost and research time, what locks it, and the research itself. The window
/// stops its countdown and releases its top place when it goes.
class TalentTreeUpgradePop : public UIWindowBase {
public:
    void UpdateView();
    void UpdateCostContent();
    void OnHandleBtn();
    void OnAddBtn();
    void onSecondTimer();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    Child<TalentTreeBaseItem> baseItemView{this, "Win/top/talent"};
    CellList<TalentTreeUpgradeListItem> rows_{this, "Win/upgradeDescList", "TalentTreeUpgradeListItem"};
    CellList<TalentTreeLockTipItem> locks_{this, "Win/bottomLockeContent/lockDescList", "TalentTreeLockTipItem"};
    TalentPtr itemData;
    TalentTreeItemDataStatus curStatus = TalentTreeItemDataStatus::None;
    int secondTimerId = -1;
    int costID = 0;
    int costNum = 0;
};

class TalentTreeAddPropertyPopListItem : public ListItem {
public:
    void SetItemData(const TalentTreePropertyStruct& effect);
};

/// One tab's section of the sums: its title over its effects.
class TalentTreeAddPropertyContent : public UIResBase {
public:
    void SetContent(const std::string& title, std::vector<TalentTreePropertyStruct> effects);

private:
    std::vector<TalentTreePropertyStruct> contentData;
    CellList<TalentTreeAddPropertyPopListItem> list_{this, "descList1", "TalentTreeAddPropertyPopListItem"};
};

/// What every tab's talents add up to.
class TalentTreeAddPropertyPop : public UIWindowBase {
public:
    void InitView();

private:
    void OnLoadComplete() override;

    Ref<TalentTreeAddPropertyContent> contentView1, contentView2, contentView3;
    bool hasInit = false;
    /// One fetch an opening, so a tree without the first tab cannot keep it asking.
    bool fetched_ = false;
};

}  // namespace wk
