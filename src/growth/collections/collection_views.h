#pragma once

#include <string>
#include <vector>

#include "growth/collections/collection_cells.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Tabs that each show a panel under one node; a panel opened once is hidden, not closed, when another is chosen.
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
    void OpenSubPanel(PanelModel model);

    UIBase& host_;
    std::string subPanel_;
    std::vector<Tab> tabs_;
    int curIndex = -1;
    PanelModel lastUIPanelModel = PanelModel::None;
};

/// The collection window: the collection tab and the treasure tab. Argument: the tab to show, as an int or digits.
class CollectionView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    void UpdateView(const std::vector<std::string>& params);

    CollectionTabs tabs_{*this,
                         "content/subPanel",
                         {{1, PanelModel::CollectionMainPanel, "content/bottom/btnCollectSuit"},
                          {2, PanelModel::CollectTreasurePanel, "content/bottom/btnTreasure"}}};
    int JumpIndex = -1;
};

/// The collection tab: my collection, suits and catalogue, the collection count and the one-key upgrades.
class CollectionMainPanel : public UIPanel {
    void OnLoadComplete() override;
    void OnShow() override;
    void UpdateTitle();
    void OnBtnOneClickLvUp() const;
    void RefreshOneClickButtons();

    CollectionTabs tabs_{*this,
                         "content/subPanel",
                         {{1, PanelModel::CollectionPanel, "content/bottom/btnCollectSuit"},
                          {2, PanelModel::CollectionSuitPanel, "content/bottom/btnSuit"},
                          {3, PanelModel::CollectIllustrationPanel, "content/bottom/btnTujian"}}};
    std::size_t collectAllCount = 0;
};

/// The player's collectibles under their title rows, filtered by bonus kind.
class CollectionPanel : public UIPanel {
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshCollectionItemList();
    void OnTypeBtnClick(int index, const std::string& typeName);

    CellList<> collectSuitList_{this, "content/collectSuitList"};
    int curSelectType = 0;
    int curSelectTypeIndex = 0;
};

}  // namespace wk
