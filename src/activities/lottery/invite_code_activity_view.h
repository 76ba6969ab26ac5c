#pragma once

#include "activities/lottery/invite_code_activity_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_item.h"

namespace wk {

// The cells' SetItemData take no row index: each cell knows its own, and none of them reads it.

/// A tab of the invite window, with its dot.
class InviteCodeActivityTab : public ListItem {
public:
    void SetItemData(InviteCodeActivityPanelBaseData* data);
    void SetClickCallBack(Delegate<InviteCodeActivityPanelType, bool> handler) { mClickHandler = std::move(handler); }
    void OnButtonClicked();
    void UpdateRedDotInfo();

protected:
    void OnInit() override;

private:
    InviteCodeActivityPanelBaseData* itemData = nullptr;
    Delegate<InviteCodeActivityPanelType, bool> mClickHandler;
};

/// One task: its progress, rewards and claim, which takes every claimable task of its tier at once.
class InviteCodeActivityTaskListItem : public ListItem {
public:
    void SetItemData(const InviteTaskPtr& data);
    void UpdateBtns() const;
    void OnGetBtn() const;

protected:
    void OnInit() override;

private:
    InviteTaskPtr task;
    CellList<PropItem> rewards{this, "rewardList"};
};

/// A player who bound this player's code.
class InviteCodeActivityPlayerItem : public ListItem {
public:
    void SetItemData(const InvitedPlayerPtr& data);
};

/// The player's own code to copy or share, or the field to bind another's, and who has bound the player's code.
class InviteDetailPanel : public UIResBase {
public:
    void UpdateView();
    void UpdateBindContent();
    void UpdateInviteContent();
    void OnCanBindBtn();
    void OnCopyBtn();
    void OnInviteBtn();
    static void OnGetItemByIndex(InviteCodeActivityPlayerItem& cell, const InvitedPlayerPtr& player);

protected:
    void OnInit() override;

private:
    const std::vector<InvitedPlayerPtr>* inviteListData = nullptr;
    CellList<InviteCodeActivityPlayerItem> inviteList{this, "inviteList"};
};

/// The invite-code activity: a tab of details and one of tasks for each side of a bond.
class InviteCodeActivityView : public UIWindowBase {
public:
    void OnBtnInfo();

    void OnTabClick(InviteCodeActivityPanelType type, bool force);
    void UpdateView();
    void UpdateTabList();
    void UpdateTaskList();
    void UpdateTaskList2();
    void OnGetTabItemByIndex(InviteCodeActivityTab& tab, InviteCodeActivityPanelBaseData* data);
    /// The rows of the be-invited tasks and of the invite-for tasks.
    static void OnGetItemByIndex(InviteCodeActivityTaskListItem& row, const InviteTaskPtr& task);
    static void OnGetItemByIndex2(InviteCodeActivityTaskListItem& row, const InviteTaskPtr& task);
    void OnGetBeInviteTaskSuccess();
    void OnGetInviteForTaskSuccess();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void ShowLockTip(const InviteCodeActivityPanelBaseData& tab, bool unlocked) const;

    InviteCodeActivityPanelType curPanelType = InviteCodeActivityPanelType::None;
    Child<InviteDetailPanel> detailPanel{this, "content/inviteDetailPanel"};
    CellList<InviteCodeActivityTab> tabList{this, "content/tabContent/tabList"};
    CellList<InviteCodeActivityTaskListItem> taskList{this, "content/taskList"};
    CellList<InviteCodeActivityTaskListItem> taskList2{this, "content/taskList2"};
};

}  // namespace wk
