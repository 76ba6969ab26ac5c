#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/home_base/home_base_cells.h"
#include "base/home_base/home_base_map_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One cost of a building: its icon and owned over needed.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class HomeBasePropItem : public ListItem {
public:
    void SetItemData(const PropData& cost);
};

/// A tab of the build list.
class HomeBaseCanBuildTab : public ListItem {
public:
    void SetItemData(const CanBuildTabPtr& tab, int index, Delegate<int, bool> onClick);

private:
    CanBuildTabPtr itemData;
};

/// A building that the plot may hold: what it does, its cost and time, and why it may not be built yet.
class HomeBaseCanBuildListItem : public ListItem {
public:
    void SetItemData(const CanBuildItemPtr& item, Delegate<int> onBuild);
    Ref<Node> GetBuildBtn() const { return Get("buildBtn"); }

private:
    CanBuildItemPtr itemData;
    /// The first level's cost.
    std::vector<PropData> propDatas;
    CellList<HomeBasePropItem> costs_{this, "costList", "HomeBasePropItem"};
};

/// The buildings that an empty plot may hold, by tab; builds the chosen one.
class HomeBaseCanBuildListPop : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    void ReadList();
    void OnTabClick(int index, bool forced);
    void UpdateTabList();
    void OnBuildBtn(int buildId);
    void RegistGuideNode();

    CellList<HomeBaseCanBuildTab> tabs_{this, "Win/tabList", "commonTab"};
    CellList<HomeBaseCanBuildListItem> buildings_{this, "Win/buildList", "HomeBaseCanBuildListItem"};
    int posID = 0;
    int curIndex = -1;
    std::optional<std::vector<CanBuildTabPtr>> tabListData;
    std::vector<CanBuildItemPtr> curListContentData;
};

/// A built building at its level: what it does and what it has produced.
class HomeBaseHandlePop : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void GetCurProductTip();
    const HomeBaseBuildMapItemData* Item() const;

    /// The position of the pop's `itemData`, read afresh from the model so that a newer record shows.
    int posId_ = 0;
};

/// One row of the upgrade comparison: now, and after the upgrade.
class HomeBaseUpgradeDescListItem : public HomeBaseCompareRow {};

/// A building's next level: what it brings, costs and takes, or what blocks it; and the running upgrade.
class HomeBaseUpgradePop : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshView();
    void UpdateConsumePropList();
    void StartCountdown();
    void Tick();
    void OnHandleBtn();
    void OnGotoBtn();
    void OnAccelerateBtn();
    const HomeBaseBuildMapItemData* Item() const;
    int64_t LeftTime() const;

    CellList<HomeBaseUpgradeDescListItem> rows_{this, "Win/descList", "HomeBaseUpgradeDescListItem"};
    /// The position of the pop's `itemData`, read afresh from the model so that a newer record shows.
    int posId_ = 0;
    BaseBuildStatus buildStatus = BaseBuildStatus::None;
    std::vector<PropData> propListData;
    /// The comparison rows: now, and after the upgrade unless at the top level.
    std::vector<std::vector<std::string>> descList;
    int secondTimerId = -1;
};

/// Offers to repair a damaged building.
class HomeBaseFixPop : public UIWindowBase {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void Fill();
    void OnFix();
    void CloseIfRepaired();
    bool IsDamaged() const;
    const HomeBaseBuildMapItemData* Item() const;

    /// The position of the pop's `itemData`, read afresh from the model so that a newer record shows.
    int posId_ = 0;
};

/// The cost of a diamond shortage: asks whether to go and get some.
void OfferDiamonds(int needed, int jumpId);

}  // namespace wk
