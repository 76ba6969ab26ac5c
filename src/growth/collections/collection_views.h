#pragma once

#include <string>
#include <vector>

#include "growth/collections/collection_cells.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Tabs that each show a panel under one node; a panel opened once is hidden, not closed, when another is chosen. The
/// tabs' buttons are the window's buttonList, and the panels opened so far its panelDic, which the host keeps.
class CollectionTabs {
public:
    struct Tab {
        int index;
        PanelModel panel;
        const char* button;
    };

    CollectionTabs(UIBase& host, std::string subPanel, std::vector<Tab> tabs)
        : host_(host), subPanel_(std::move(subPanel)), tabs_(std::move(tabs)) {}

    /// Shows the tab; false when it is shown already.
    bool Select(int index);
    int Current() const { return curIndex; }
    /// A tab whose panel has no class keeps its button hidden.
    void HideUnbuilt() const;

private:
    void OpenSubPanel(PanelModel curPanelModel);
    /// Marks the selected tab's button with its "selectBg".
    void RefreshBtnSelectBg(const char* selected) const;

    UIBase& host_;
    std::string subPanel_;
    std::vector<Tab> tabs_;
    int curIndex = -1;
    PanelModel lastUIPanelModel = PanelModel::None;
};

/// The collection window: the collection tab and the treasure tab. Argument: the tab to show, as an int or digits.
class CollectionView : public UIWindowBase {
public:
    void UpdateView(const std::vector<std::string>& params);
    void OnBtnCollectSuit() { tabs_.Select(1); }
    void OnBtnTreasure() { tabs_.Select(2); }

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    /// Opens the lobby's title bar over the window and turns its currencies to the collection's.
    Task<> ShowTitleBar();
    void OnDestroy() override;

    CollectionTabs tabs_{*this,
                         "content/subPanel",
                         {{1, PanelModel::CollectionMainPanel, "content/bottom/btnCollectSuit"},
                          {2, PanelModel::CollectTreasurePanel, "content/bottom/btnTreasure"}}};
    int JumpIndex = -1;
};

/// The collection tab: my collection, suits and catalogue, the collection count and the one-key upgrades.
class CollectionMainPanel : public UIPanel {
public:
    void UpdateView() { UpdateTitle(); }
    void UpdateTitle();
    void OnBtnCollectSuit() { SelectTab(1); }
    void OnBtnSuit() { SelectTab(2); }
    void OnBtnTujian() { SelectTab(3); }
    void SelectTab(int index);
    static void OnBtnAttrs();
    static void OnBtnInfo();
    static void OnBtnShop();
    static void OnBtnSpecialOffer();
    void OnBtnOneClickLvUp() const;
    static void OnBtnOneClickStarUp();
    /// The one-key buttons belong to the first tab; the tabs mark their own selected button.
    void RefreshBtnSelectBg();

private:
    /// No OnDestroy: the markers are unbound (its `ClearRedDot`) and the tab panels closed with the panel.
    void OnLoadComplete() override;
    void OnShow() override;

    CollectionTabs tabs_{*this,
                         "content/subPanel",
                         {{1, PanelModel::CollectionPanel, "content/bottom/btnCollectSuit"},
                          {2, PanelModel::CollectionSuitPanel, "content/bottom/btnSuit"},
                          {3, PanelModel::CollectIllustrationPanel, "content/bottom/btnTujian"}}};
    /// The catalogue, taken at each show.
    CollectItemList CollectAllData;
};

/// A list of collectibles under their title rows, filtered by bonus kind.
class CollectionListPanel : public UIPanel {
public:
    void RefreshCollectionItemList();
    void RefreshUI() { RefreshCollectionItemList(); }
    void CollectionChangeRefresh(int) { RefreshCollectionItemList(); }
    void OnTypeBtnClick(int index, const std::string& typeName);

protected:
    void OnLoadComplete() override;
    virtual CollectRows Rows(int skillType) const = 0;
    /// Which view the cells are in, which decides what a press opens.
    virtual const char* FromPanel() const = 0;

private:
    /// A title row gets a "CollectTitleItem" cell and a row of collectibles a "CollectListItem" one (the panel's
    /// OnGetItemByIndex; its InitCollectionItemList is the list's binding).
    CellList<> collectSuitList_{this, "content/collectSuitList"};
    CollectRows dataList;
    int curSelectType = 0;
    int curSelectTypeIndex = 0;
};

/// The player's collectibles: those that can act first, under a title of what they can do.
class CollectionPanel : public CollectionListPanel {
    void OnLoadComplete() override;
    void OnShow() override;
    CollectRows Rows(int skillType) const override;
    const char* FromPanel() const override { return kFromCollectionPanel; }
};

/// The catalogue: every open collectible by quality, owned or not.
class CollectIllustrationPanel : public CollectionListPanel {
    void OnShow() override { RefreshCollectionItemList(); }
    CollectRows Rows(int skillType) const override;
    const char* FromPanel() const override { return kFromIllustrationPanel; }
};

/// One line of a bonus kind.
class CollectionConditionDescItem : public ListItem {
public:
    void SetData(const std::string& text) { SetText("message", text); }
};

/// One kind of collection bonus with its lines, which are its children and go with it (so no OnDestroy).
class CollectConditionItem : public ListItem {
public:
    void SetItemData(const CollectConditionInfo& info);

private:
    CellList<CollectionConditionDescItem> lines_{this, "content", "CollectionConditionDescItem"};
};

/// The collection's bonuses by kind: base, aura and suit.
class CollectConditionDesTipView : public UIWindowBase {
    /// No OnDestroy: the bonus blocks are the window's and go with it.
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    CellList<CollectConditionItem> descList_{this, "content/win/descList"};
    std::vector<CollectConditionInfo> conditionList;
};

}  // namespace wk
