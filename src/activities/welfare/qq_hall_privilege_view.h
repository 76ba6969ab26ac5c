#pragma once

#include <functional>
#include <map>
#include <string>

#include "activities/framework/task_claim_row.h"
#include "activities/welfare/qq_hall_privilege_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

/// The width of a row of `count` reward cells, `pitch` apart with `gap` after the last left off, within `cap`.
float RewardRowWidth(int count, int pitch, int gap, int cap);

/// A tab of a game-hall window: the page's name in both looks and the page's red dot, rebound when the page changes.
template <class Page, class Type>
class GameHallTab : public ListItem {
public:
    using ClickHandler = std::function<void(Type, bool)>;
    void SetClickCallBack(ClickHandler handler) { mClickHandler = std::move(handler); }
    bool HasClickCallBack() const { return static_cast<bool>(mClickHandler); }
    /// A cell given no page is left without data. The list hands each cell its page, typed, so no index comes with it
    /// and no row of another type can.
    void SetItemData(Page* page) {
        itemData = page;
        if (!itemData) return;
        SetText("normalContent/text", itemData->GetName());
        SetText("selectContent/text2", itemData->GetName());
        SetActive("normalContent", !itemData->GetIsSelected());
        SetActive("selectContent", itemData->GetIsSelected());
        BindRedPoint(itemData->GetRedPointId());
    }
    /// A tab not yet given its page has none to open.
    void OnButtonClicked() {
        if (mClickHandler && itemData) mClickHandler(itemData->GetPanelType(), false);
    }
    void BindRedPoint(const std::string& id);

protected:
    /// Its Init: the cell's own button opens the tab's page.
    void OnInit() override { BindClick(GetNode(), &GameHallTab::OnButtonClicked); }

private:
    ClickHandler mClickHandler;
    Page* itemData = nullptr;
    std::string lastRetDotId;
};

using QQHallPrivilegeTab = GameHallTab<QQHallPrivilegePanelBaseData, QQHallPrivilegePanelType>;

/// A page of the privilege centre, made the first time its tab is chosen.
class QQHallPrivilegeBasePanel : public UIResBase {
public:
    /// Fills the page from its data and follows the manager's replies. The window binds the panel to its root as a
    /// widget, so this takes the data a constructor would and is its Init; its listeners end with it, so no OnDestroy
    /// of its own unsubscribes.
    virtual void SetPanelData(QQHallPrivilegePanelBaseData& data);
    virtual void OnShow() {}
    virtual void OnHide() {}
    void ShowPanel();
    void HidePanel();

protected:
    QQHallPrivilegePanelBaseData* panelData = nullptr;
};

/// The novice or daily gift: its rewards, a claim button or the claimed mark.
class QQHallPrivilegeGiftPanel : public QQHallPrivilegeBasePanel {
public:
    void SetPanelData(QQHallPrivilegePanelBaseData& data) override;
    void UpdateBtnStatus();
    void InitList();
    void OnGetInfo(QQHallPrivilegePanelType type);
    void OnReceiveBtn();

private:
    QQHallPrivilegeGiftPanelData& Gift() const { return static_cast<QQHallPrivilegeGiftPanelData&>(*panelData); }

    Child<PropStrip> listScroll{this, "itemContent/ListScroll"};
};
using QQHallPrivilegeNewPanel = QQHallPrivilegeGiftPanel;
using QQHallPrivilegeDayPanel = QQHallPrivilegeGiftPanel;

/// A growth task: its progress, rewards and the button of its state.
class QQHallPrivilegeTaskItem : public TaskClaimRow {
public:
    void SetItemData(QQHallPrivilegeTaskDataCell* cell);
    void OnReceiveBtn() override;

private:
    QQHallPrivilegeTaskDataCell* itemData = nullptr;
};

/// The growth tasks; replies of the page redraw the rows on screen, whose number is taken when the panel is made.
class QQHallPrivilegeTaskPanel : public QQHallPrivilegeBasePanel {
public:
    void SetPanelData(QQHallPrivilegePanelBaseData& data) override;
    /// Redraws the rows on screen from the page's cells.
    void UpdateList();
    void OnGetInfo(QQHallPrivilegePanelType type);

private:
    QQHallPrivilegeTaskPanelData& Tasks() const { return static_cast<QQHallPrivilegeTaskPanelData&>(*panelData); }

    CellList<QQHallPrivilegeTaskItem> listScroll{this, "listScroll", "QQHallPrivilegeTaskItem"};
};

/// The game hall's privilege centre: a tab for each page and the chosen page's panel.
class QQHallPrivilegeView : public UIWindowBase {
public:
    void OnShow() override;
    void OnDestroy() override;

    void OnTabClick(QQHallPrivilegePanelType type, bool force);
    void UpdatePanel();
    QQHallPrivilegeBasePanel& GetPanelView(QQHallPrivilegePanelType type);
    void RefreshTabs();
    void OnGetItemByIndex(QQHallPrivilegeTab& tab, int index);

private:
    CellList<QQHallPrivilegeTab> tabListScroll{this, "content/tabListScroll", "tabItem"};
    std::map<QQHallPrivilegePanelType, Ref<QQHallPrivilegeBasePanel>> panelViewDic;
    QQHallPrivilegePanelType initShowType = QQHallPrivilegePanelType::New;
    QQHallPrivilegePanelType curShowType = QQHallPrivilegePanelType::None;
    std::vector<QQHallPrivilegePanelBaseData*> panelList;
};

}  // namespace wk
