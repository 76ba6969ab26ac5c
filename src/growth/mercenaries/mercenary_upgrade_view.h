#pragma once

#include <optional>
#include <string>
#include <vector>

#include "growth/mercenaries/mercenary_data.h"
#include "growth/mercenaries/mercenary_lock_view.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

/// A mercenary's card at one quality: frame, head, name and quality name.
class MercenaryHeadItem : public ViewItem {
public:
    void UpdateView(const MercenaryRolePropData& looks);
};

/// One attribute now and, unless at the top, next.
class MercenaryProprityUpgradeShowItem : public ListItem {
public:
    void SetItemData(const MercenaryPropertyPair& pair, int index);
};

/// One cost item: "held/needed", red while short; with common fragments "own(used)/needed".
class MercenaryUpgradePropItem : public ListItem {
public:
    void SetItemData(const MercenaryUpgradePropData& cost, int index);
    void SetItemData(const MercenaryUpgradePropData& cost, int index, int commonChipId);
    static std::string CountText(int held, int needed);
    static std::string CommonCountText(int own, int common, int needed);
    void OnClick();

private:
    void OnInit() override;
    void ShowItem(const MercenaryUpgradePropData& cost);

    std::optional<MercenaryUpgradePropData> itemData;
};

/// A tab of the upgrade window, bound to one upgrade record.
class MercenaryUpgradeTab : public ListItem {
public:
    using ClickHandler = Delegate<int, bool>;

    void SetClickCallBack(ClickHandler handler) { mClickHandler = std::move(handler); }
    void SetItemData(MercenaryUpgradePanelBaseData* record, int index);
    /// List index 0 is tab 1.
    void OnButtonClicked();

private:
    void OnInit() override;

    ClickHandler mClickHandler;
    int curIndex = 0;
};

/// The level tab: now and next level, their attack rows and costs, one level or as many as the items allow.
class MercenaryUpgradeLevelPanel : public ViewItem {
public:
    void SetPanelData(MercenaryUpgradeLevelPanelData* record);
    void UpdateView();
    void OnUpgradeBtn();

private:
    void OnInit() override;

    CellList<MercenaryProprityUpgradeShowItem> scrollView1{this, "scrollView1"};
    CellList<MercenaryUpgradePropItem> scrollView2{this, "scrollView2"};
    Child<MercenaryHeadItem> headItemView1{this, "headItem1"};
    MercenaryUpgradeLevelPanelData* panelData = nullptr;
};

/// The quality tab: now and next quality with their rows and skills, the fragment cost and the common-fragment
/// toggle that makes up for missing fragments.
class MercenaryUpgradeQualityPanel : public ViewItem {
public:
    void SetPanelData(MercenaryUpgradeQualityPanelData* record);
    void UpdateView();
    void OnUpgradeBtn();
    void OnUseCostToggle(bool isOn);
    /// Only the fragments' counts change what the tab shows.
    void OnItemCountChange(int itemId, int count);
    void UpdateCost();

    bool isEnough = false;
    bool isExtraEnough = false;
    bool isToggleAutoUseCost = false;
    int commonChipNum = 0;
    int commonChipId = 0;

private:
    void OnInit() override;

    CellList<MercenaryProprityUpgradeShowItem> scrollView1{this, "scrollView1"};
    CellList<MercenaryProprityUpgradeShowItem> scrollView2{this, "scrollView2"};
    CellList<MercenarySkillItem> scrollView3{this, "scrollView3"};
    CellList<MercenaryUpgradePropItem> scrollView4{this, "costRow/scrollView4"};
    Child<MercenaryHeadItem> headItemView1{this, "heads/headItem1"};
    Child<MercenaryHeadItem> headItemView2{this, "heads/headItem2"};
    Child<PropItem> propItemView{this, "costRow/itemNode/propItem"};
    MercenaryUpgradeQualityPanelData* panelData = nullptr;
    std::optional<MercenaryUpgradePropData> propItemData;
};

/// An owned mercenary: the quality and the level tab. Argument: the `MercenaryRoleData*`.
class MercenaryUpgradeView : public UIWindowBase {
public:
    void OnTabClick(int tab, bool force);
    int CurrentTab() const { return curIndex; }
    /// Both tabs' sub-views, each with its record of the mercenary.
    void InitPanel();
    void InitList();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    CellList<MercenaryUpgradeTab> tabListScroll{this, "Win/tabListScroll", "commonTab"};
    /// Widgets of the window, the sub-views end with it: its OnDestroy has nothing left to destroy.
    Child<MercenaryUpgradeQualityPanel> qualityPanel{this, "Win/mercenaryUpgradeQualityPanel"};
    Child<MercenaryUpgradeLevelPanel> levelPanel{this, "Win/mercenaryUpgradeLevelPanel"};
    MercenaryRoleData* roleData = nullptr;
    int curIndex = -1;
    int initIndex = 1;
};

}  // namespace wk
