#pragma once

#include <functional>
#include <map>

#include "activities/boardgame/maze_activity_data.h"
#include "lobby/player/func_type.h"
#include "lobby/timed_events/event_window.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

class SysActivityItemInfo;

/// One tab of the maze window: its name, its selection frame and its red dot.
class MazeActivityTabItem : public ListItem {
public:
    void SetOnClickTabCallBack(std::function<void(int)> callback) { clickCallBack = std::move(callback); }
    void SetItemData(const MazeBasePanelData* data, int index);
    void RefreshTitle(const std::string& text);
    void RefreshIsSelect(bool selected);
    void BindRedPoint(const std::string& id);
    void OnClickTab();

protected:
    /// Init's own half: the list has given the cell its node and the window's holder, which its end lets go of.
    void OnInit() override;

private:
    std::function<void(int)> clickCallBack;
    int m_index = 0;
};

/// The base of the maze window's tab panels: shown and hidden with their tab, with the activity's countdown.
class MazeActivityBasePanel : public UIResBase {
public:
    /// The tab's data, given when the window wraps the panel: panels are made on their template nodes, so the data
    /// comes after construction.
    virtual void SetPanelData(MazeBasePanelData* data) { panelData = data; }
    void ShowPanel();
    void HidePanel();
    /// Writes "剩余时间" to the title row each second; hidden for an end time of 0.
    void RefreshTimeLabel(int64_t endTime);
    void SetActTimeText();
    void RefreshTitleText(const std::string& text);

protected:
    virtual void onShow() {}
    virtual void onHide() {}
    /// The panel's information pop-up, titled by the activity's rules.
    void ShowInfo(int bodyTextId) const;

    MazeBasePanelData* panelData = nullptr;
    const SysActivityItemInfo* actInfo = nullptr;

private:
    int actTimerId = 0;
    int64_t actEndTime = 0;
};

/// The maze activity's window (179): its tabs along the bottom, the selected tab's panel above. A roll that is playing
/// holds the tabs, the return button and the closing at the activity's end until it has finished.
class MazeActivityMainView : public EventWindow {
public:
    MazeActivityBasePanel* CurrentPanel() const { return curPanel.Get(); }
    Task<> RefreshPanel();
    void RefreshTabList();
    void OnGetTabItemByIndex(MazeActivityTabItem& tab, int index);
    void OnClickTabItem(int index);
    void UpdatePanelView();
    MazeActivityBasePanel* GetSubPanel(MazeActivityEnum::MazeActivityPanelType type);
    void OnClickReturnBtn();
    void OnIconTimeEnd(EFuncType function);
    void OnFinishRollAnim();
    void OnShopView();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    MazeActivityEnum::MazeActivityPanelType curType = MazeActivityEnum::MazeActivityPanelType::None;
    /// The activity's icon ran out of time while the window was open.
    bool isExpired = false;
    std::vector<MazeBasePanelData*> panelDataList;
    Ref<MazeActivityBasePanel> curPanel;
    std::map<MazeActivityEnum::MazeActivityPanelType, Ref<MazeActivityBasePanel>> panelDic;
    Ref<Node> mazePlayDicePanel;
    Ref<Node> mazeDiceTaskPanel;
    Ref<Node> mazeRankPanel;
    Ref<Node> mazeGiftPanel;
    /// A recycling list, which holds the tab cells itself (`tabContent`).
    CellList<MazeActivityTabItem> tabScroll{this, "Bot/tabScroll"};
};

}  // namespace wk
