#pragma once

#include "lobby/profile/decorations/head_and_frame_manager.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/head_item.h"

namespace wk {

/// A cell of any of the three grids (ChangeHeadItem, ChangeHeadFramItem, DesignationItem). The window binds its tap
/// with the cell's place each time it fills it, so the cell keeps no handler, entry or place of its own (mClickHandler,
/// SetClickCallBack, OnButtonClicked, itemData, curIndex).
class DecorationItem : public ListItem {
public:
    void SetItemData(const Decoration& entry, bool selected);

private:
    void SetEffect(const std::string& path);

    std::shared_ptr<UIEffectItem> effect_;
};

/// Picks the avatar, the frame and the title, with a preview. Arguments: the tab, as a number or its text (optional).
class ChangeHeadView : public UIWindowBase {
public:
    /// Its listeners end with the window, so no removeEvent undoes them.
    void addEvent();
    void bindRedDot();
    void OnTabClick(DecorationKind kind);
    void OnGetImgListInfo() { OnRefresh(); }
    void OnGetImgFrameListInfo() { OnRefresh(); }
    void OnGetImgDesignation() { OnRefresh(); }
    // A forced redraw of a tab or a list (the force of OnTabClick and OnItemClick) is OnRefresh.
    void OnItemClick(int index) { SelectItem(DecorationKind::Avatar, index); }
    void OnItemClick2(int index) { SelectItem(DecorationKind::Frame, index); }
    void OnItemClick3(int index) { SelectItem(DecorationKind::Title, index); }
    int GetCurSelectIndex(DecorationKind kind) const { return selected_.at(HeadAndFrameManager::IndexOf(kind)); }
    void UpdateTabsView();
    void UpdateTopView();
    void UpdateHandleBtnContent();
    /// Only an entry that is owned and not worn is put on.
    void OnWearBtn() {
        if (const Decoration entry = GetCurSelectData(curIndexID); entry.CanWear()) Manager().Wear(entry);
    }
    void OnUnEquipBtn() { Manager().SetUserDesignation(0); }
    /// A blank, locked entry when the list is empty.
    Decoration GetCurSelectData(DecorationKind kind) const;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    void InitSelectID();
    /// Marks a new entry as seen (ClearNew) and moves the selection to it (SetHeadDataSelect, SetHeadFrameDataSelect).
    void SelectItem(DecorationKind kind, int index);
    /// Its lists are read from the manager when drawn, not borrowed (headPanelData, headFramePanelData,
    /// designationPanelData).
    static HeadAndFrameManager& Manager() { return HeadAndFrameManager::Instance(); }

    Child<HeadItem> headItem{this, "Win/topContent/HeadItem"};
    /// Each binds its cells itself (InitList, OnGetItemByIndex1, OnGetItemByIndex2, OnGetItemByIndex3).
    std::array<CellList<DecorationItem>, kDecorationKinds.size()> grids_{
        {{this, "Win/contentList"}, {this, "Win/contentList2"}, {this, "Win/contentList3"}}};

    /// The tab shown, from the one asked for when the window opens (initIndexID).
    DecorationKind curIndexID = DecorationKind::Avatar;
    /// The chosen entry of each list (curHeadIndex, curHeadFrameIndex, curDesignationIndex); it starts on the worn
    /// ones when the window opens and ends with it, so the manager needs no InitPanelSelectID or ClearPanelStatus.
    std::array<int, kDecorationKinds.size()> selected_{};
};

}  // namespace wk
