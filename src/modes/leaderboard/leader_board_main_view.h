#pragma once

#include <map>
#include <vector>

#include "modes/leaderboard/leader_board_base_panel.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A tab of the leaderboard window: the board's name, a highlight when chosen and a lock while out of reach.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class LeaderBoardMainTab : public UIResBase {
public:
    /// Tabs are widgets made on their cloned button, which finds their children by path, so the board comes here
    /// rather than through a constructor, and no Init is needed.
    void SetBoard(const LeaderBoardPanelBaseData& board) { itemData = &board; }
    void updateView();

private:
    const LeaderBoardPanelBaseData* itemData = nullptr;
};

/// The leaderboard window: a tab per configured board, each page built and asked for the first time it is chosen.
/// Argument, optional: the `md::LB_TYPE` to show first.
class LeaderBoardMainView : public UIWindowBase {
public:
    void onRechangeBtn(md::LB_TYPE type);

private:
    void OnInit(const Args& args) override;
    void OnShow() override;
    void OnDestroy() override;

    md::LB_TYPE FirstBoard() const;
    void ShowPages();
    /// Null for a board that has no page of its own.
    Ref<LeaderBoardBasePanel> BuildPage(LeaderBoardPanelBaseData& data);

    std::vector<std::pair<md::LB_TYPE, Ref<LeaderBoardBasePanel>>> panelViewDic;
    std::vector<Ref<LeaderBoardMainTab>> tabItemViewList;
    md::LB_TYPE initShowType = md::LB_TYPE_UNKNOWN;
    md::LB_TYPE curShowType = md::LB_TYPE_UNKNOWN;
    bool built_ = false;
};

}  // namespace wk
