#pragma once

#include "growth/collections/collection_cells.h"

namespace wk {

/// One suit: name and progress, member cells, and its levels with the one reached in green.
class CollectSuitItem : public ListItem {
public:
    void SetItemData(const CollectSuitData* suit);

private:
    CellList<CollectionItem> members_{this, "collectNode", "CollectionItem"};
    CellList<> levels_{this, "skillNode/skills", "CollectSkillDescItem"};
};

/// Every suit, highest sort first.
class CollectionSuitPanel : public UIPanel {
    void OnShow() override;

    CellList<CollectSuitItem> collectSuitList_{this, "content/collectSuitList"};
};

/// One suit. Argument: its id.
class CollectionSingleSuitView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    Child<CollectSuitItem> suitItem_{this, "Win/CollectSuitItem"};
    const CollectSuitData* suitData = nullptr;
};

/// A catalogue entry at its maximum level and star. Arguments: its id, the host.
class CollectionSinglePreView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshAllUI();
    void Move(int step);

    Child<CollectionItem> collectionItem_{this, "Win/CollectionItem"};
    int collectId = 0;
    const CollectItemData* collectItemData = nullptr;
    CollectItemList nowList;
};

}  // namespace wk
