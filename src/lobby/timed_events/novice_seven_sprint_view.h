#pragma once

#include "lobby/timed_events/event_window.h"
#include "lobby/timed_events/novice_seven_sprint_manager.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// A rank: in the list, as the player's own row, or on the podium (a NoviceSevenSprintTopRankItem), where the rank
/// stands apart from the rest.
class NoviceSevenSprintItem : public ListItem {
public:
    /// The rank shown is the entry's own, so the list's index is not taken.
    void SetItemData(const NoviceSevenSprintItemData& entry);
    /// Everything but the rank.
    void ShowPlayer(const NoviceSevenSprintItemData& entry);
};

/// The page of one race.
class NoviceSevenSprintPanel : public UIResBase {
public:
    /// The first call builds the page and fetches the race (its Init).
    void showPanel(md::LB_TYPE type);
    virtual void updateRankView(md::LB_TYPE type);

private:
    void FitSafeArea();
    void ShowPodium(const NoviceSevenSprintPanelBaseData::Entries& top);

    const NoviceSevenSprintPanelBaseData* panelData_ = nullptr;
    CellList<NoviceSevenSprintItem> ranks_{this, "rankListContent/rankScroll"};
};

/// The seven-day sprint: a tab and a page for each race.
class NoviceSevenSprintView : public EventWindow {
public:
    /// The page of a race, built on its host the first time it shows.
    Ref<NoviceSevenSprintPanel> getPanelView(md::LB_TYPE type);

private:
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnDestroy() override;
    /// Fills a race's tab cell (a NoviceSevenSprintTab).
    void ShowTab(ListItem& tab, md::LB_TYPE type);

    CellList<> tabs_{this, "tabScroll/Viewport/tabContent", "btn1"};
    /// Starts at the race shown first (initShowType).
    md::LB_TYPE curShowType_ = md::LB_TYPE_RANK_SEVEN_DAY_RUSH;
};

}  // namespace wk
