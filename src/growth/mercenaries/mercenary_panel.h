#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/task/task.h"
#include "growth/mercenaries/mercenary_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The unlock progress of a locked mercenary: its item, "held/needed" and a bar.
class MercenaryUnlockPropItem : public ViewItem {
public:
    void UpdateView(const MercenaryUnLockPropData& data);
    /// The bar's share; a need below 1 is always met.
    static float ProgressOf(int held, int needed);

private:
    std::vector<int> costData;
};

/// One line-up slot: empty with its add button, or the mercenary's picture and name.
class MercenaryPanelShowRoleItem : public ViewItem {
public:
    void SetClickCallBack(Action handler) { mClickHandler = std::move(handler); }
    void UpdateView(const MercenaryRoleData* role);

private:
    void OnInit() override;
    void OnAddBtn();

    Action mClickHandler;
};

/// One mercenary of a grid: locked with its unlock progress, or owned with its level; marked while in the line-up.
class MercenaryRoleListItem : public ListItem {
public:
    using RolePtr = MercenaryData::RolePtr;

    void SetIsEditedStatus(bool edited) { isEditedStatus = edited; }
    void SetItemData(const RolePtr& role, int index);
    void OnClick();
    const RolePtr& Data() const { return itemData; }

private:
    void OnInit() override;

    bool isEditedStatus = false;
    RolePtr itemData;
    std::string preRedDotID;
};

/// The mercenary page of the equipment tab: the two places of the line-up, the roster grid, and an edit mode where a
/// tap puts an owned mercenary in or out; saving sends the line-up.
class MercenaryPanel : public UIPanel {
public:
    void UpdateView();
    void OnEditedBtn();
    void OnSaveBtn();
    int FindFirstCanUnlockIndex() const;
    bool IsEditing() const;
    void UpdateRoleViewList();
    void UpdateList();
    void SetGuideNode();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> ShowAfterOpenList();
    void InitRoleViewList();
    void RegisterCellGuides();

    /// The two grids (their InitList): cells are made as UpdateList shows the roster and the unlocked list.
    CellList<MercenaryRoleListItem> normalShowScrollView{this, "normalShowContent/normalShowScrollView", "Item"};
    CellList<MercenaryRoleListItem> editedShowScrollView{this, "editedContent/editedShowScrollView", "Item"};
    /// The roleViewList, slot 1 first. Widgets of the page, they end with it: its OnDestroy has nothing to destroy.
    Child<MercenaryPanelShowRoleItem> roleItem1{this, "Top/roleItem1"};
    Child<MercenaryPanelShowRoleItem> roleItem2{this, "Top/roleItem2"};
    MercenaryData* panelData = nullptr;
};

}  // namespace wk
