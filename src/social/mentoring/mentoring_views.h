#pragma once

#include <optional>

#include "lobby/tasks/task_item.h"
#include "social/common/tab_page.h"
#include "social/mentoring/mentoring_manager.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/head_item.h"

namespace wk {

/// What each side of mentoring needs and gains; the button registers the player as a master.
class MentoringInstructionView : public UIWindowBase {
    void OnLoadComplete() override;
    void ShowTexts();
    void OnFinish();
    void FinishApprenticeship();
    void OnFinished();
    void BecomeMasterAtOnce();
    void OnBecameMaster();

    bool HasMaster = false;
};

/// One player of a mentoring list; the part shown, and so the buttons, follow the row's kind. Its OnDestroy is the
/// base's: the row and the avatar widget end with the cell.
class MentoringBaseItem : public ListItem {
public:
    /// Neither fill takes the row's index: the row carries all that the cell shows and acts on.
    void SetItemData(const MentoringBaseItemData& row);
    /// A bare record, as the group lists it: no row, so the buttons do nothing.
    void SetItemDataWithRelationItem(const md::RelationItem* record);

private:
    void OnInit() override;
    void ShowRole(const md::RoleInfo& role);
    void ShowStatus(const md::UserStatus& status);

    Child<HeadItem> headItemView{this, "HeadItem"};
    std::optional<MentoringBaseItemData> itemBaseData;
};

/// A tab page of the mentoring window.
class MentoringExpandBaseView : public TabPage {};

/// The player's own masters or apprentices, with one-step gifts.
class MentoringListView : public MentoringExpandBaseView {
    void OnInit() override;
    void RefreshUI();
    void ShowCountAndButtons(const MentoringRows& rows);

    CellList<MentoringBaseItem> rankScroll{this, "rankListContent/rankScroll", "MentoringBaseItem"};
    std::vector<int> maxList;
};

/// Recommended candidates, a search by name, the applications and a recruitment post.
class MentoringSearchView : public MentoringExpandBaseView {
public:
    static constexpr int64_t sendInterval = 5;
    static constexpr int64_t sendIntervalRec = 60;

private:
    void OnInit() override;
    void RefreshUI();
    void ShowSearch(bool search);
    void OnChange();
    void OnSearch();
    void OnRecruit();

    CellList<MentoringBaseItem> rankScroll{this, "rankListContent/rankScroll", "MentoringBaseItem"};
    CellList<MentoringBaseItem> searchScroll{this, "rankListContent/searchScroll", "MentoringBaseItem"};
};

/// The tasks of mentoring; any claim claims all that can be claimed.
class MentoringTaskView : public MentoringExpandBaseView {
    void OnInit() override;
    void onShow() override;
    Task<> Load();
    void OnClaim();

    CellList<TaskItem> rankScroll{this, "rankListContent/rankScroll", "TaskItem"};
    Tasks taskList;
};

enum class MentoringView_Type { List = 0, Search = 1, Task = 2 };

/// The relations, the search and the tasks of mentoring, on three tabs. Argument: the player's side. Its OnDestroy is
/// the base's: the pages, their listeners and the marker's sway end with it.
class MentoringMainView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void ShowBecomeMaster();
    void ShowSideLabels();
    void updatePanel();
    void onClickBtn(MentoringView_Type type);

    // The pages and their tabs are the window's own children, so no mentoringPageDic or mentoryBtnDic keeps them.
    Child<MentoringListView> listView{this, "win/panelContent/MentoringListView"};
    Child<MentoringSearchView> searchView{this, "win/panelContent/MentoringSearchView"};
    Child<MentoringTaskView> taskView{this, "win/panelContent/MentoringTaskView"};
    MentoringView_Type nowCurType = MentoringView_Type::List;
    MentoryingStatus myStatus = MentoryingStatus::None;
};

/// The player's mentoring group: the master above, the apprentices below. It closes once the group is gone. Its
/// OnDestroy is the base's: the master's cell and both listeners end with it.
class MentoringGroupView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> Reload();
    Task<> OnChange();
    void RefreshPanel();

    /// The master's cell (m_MentorItemView); the group itself is read from the manager at each refresh (m_GroupData).
    Child<MentoringBaseItem> mentorItem{this, "win/panelContent/mentor/MentorItem"};
    CellList<MentoringBaseItem> menteeList{this, "win/panelContent/mentee/menteeList", "MentoringBaseItem"};
};

/// The applications received, each agreed to or refused, or all refused at once. Its listener ends with it, so it
/// has no OnDestroy of its own.
class MentoringRequestView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshUI();
    void OnRejectAll();

    CellList<MentoringBaseItem> rankScroll{this, "win/rankListContent/rankScroll", "MentoringBaseItem"};
};

}  // namespace wk
