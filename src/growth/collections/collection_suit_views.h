#pragma once

#include "growth/collections/collection_cells.h"
#include "growth/collections/collection_unlock_view.h"

namespace wk {

/// One level of a suit: its condition and bonus, green once it is the level reached.
class CollectSkillDescItem : public ListItem {
public:
    void SetItemData(const Configs::CollectiblesSetLevelItem& row);
};

/// One suit: name and progress, member cells, and its levels with the one reached in green. Its Init is the base's;
/// its lists are bound by their declarations.
class CollectSuitItem : public ListItem {
public:
    void SetItemData(const CollectSuitData* suit);
    void SetName();
    void RefreshCollectItem();
    void RefreshSkillItem();
    void SetTitleBg();

private:
    const CollectSuitData* collectSuitData = nullptr;
    /// Its cells are destroyed with the row (`ClearItem`).
    CellList<CollectionItem> collectionItemList{this, "collectNode", "CollectionItem"};
    /// Its lines, copies of the `collectSkillDescItem`, hang under the list's content, the `skillsContent`.
    CellList<CollectSkillDescItem> collectSkillDescItemList{this, "skillNode/skills", "CollectSkillDescItem"};
};

/// Every suit, highest sort first.
class CollectionSuitPanel : public UIPanel {
public:
    void RefreshCollectionItemList();
    /// The cell list takes the row of an index and the suit it shows, and skips an index outside the suits.
    static void OnGetItemByIndex(CollectSuitItem& row, const CollectSuitData* suit) { row.SetItemData(suit); }

private:
    void OnShow() override { RefreshCollectionItemList(); }

    /// Bound by its declaration (`initViewVar`) and started empty with `OnGetItemByIndex` as its row provider
    /// (`InitCollectionItemList`); its rows go with the panel (`ClearItem`).
    CellList<CollectSuitItem> collectSuitList_{this, "content/collectSuitList"};
};

/// One suit. Argument: its id.
class CollectionSingleSuitView : public UIWindowBase {
public:
    void OnBtnMaskClick() { CloseSelf(); }

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    /// Built on the `collectSuitItem` node.
    Child<CollectSuitItem> suitItem{this, "Win/CollectSuitItem"};
    int suitId = 0;
    const CollectSuitData* suitData = nullptr;
};

/// A catalogue entry at its maximum level and star. Arguments: its id, the host.
class CollectionSinglePreView : public CollectBrowseView {
public:
    void RefreshAllUI() override;
    void RefreshCollectItem();
    void RefreshNowUI();
    void OnBtnMaskClick() { CloseSelf(); }
    void OnBtnGroupClick();

private:
    /// It listens to nothing, so it has no listener steps.
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    Child<CollectionItem> collectionItem{this, "Win/CollectionItem"};
    /// The preview's AttrItem is the upgrade window's line, which it matches node for node; it passes no next text.
    Child<CollectionUnlockView::AttrItem> baseAttrItem{this, "Win/rectAttrsItem/rectBasicAttrs/item"};
    Child<CollectionUnlockView::AttrItem> extraAttrItem{this, "Win/rectAttrsItem/recAddAttrs/item"};
};

}  // namespace wk
