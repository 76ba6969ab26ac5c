#pragma once

#include <vector>

#include "base/home_base/home_base_map_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One running job: its title and its countdown; a tap offers to speed it up.
/// Its countdown is a timer of the cell, so it ends with the cell: there is no destroy step of its own.
class HomeBaseHandleListItem : public ListItem {
public:
    void SetItemData(const HomeBaseHandleQueueItemData& job);

private:
    void Tick();

    HomeBaseHandleQueueItemData itemData;
    int secondTimerId = -1;
};

enum class HomeBaseHandleQueueContentStatus { None = 0, Close = 1, AniIng = 2, Open = 3 };

/// The work-queue strip at the map's edge: the running jobs against the workers. It slides in and out.
/// The panel makes it on its queue element, whose resources it shares: OnInit is its Init. Its listeners and its
/// list end with it, so it has no destroy step of its own.
class HomeBaseHandleQueueContent : public UIResBase {
public:
    void UpdateView();
    void SetViewStatus(HomeBaseHandleQueueContentStatus target);
    HomeBaseHandleQueueContentStatus Status() const { return curStatus; }

private:
    void OnInit() override;
    void OnToggle();

    /// The running jobs as last shown: a copy, since the next job-list reply replaces the map data's list while the
    /// cells still show these.
    std::vector<HomeBaseHandleQueueItemData> handleListData;
    CellList<HomeBaseHandleListItem> list_{this, "body/list", "HomeBaseHandleListItem"};
    HomeBaseHandleQueueContentStatus curStatus = HomeBaseHandleQueueContentStatus::None;
    /// Where the layout puts the open strip.
    float openX_ = 0;
};

}  // namespace wk
