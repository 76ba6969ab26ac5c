#pragma once

#include <map>
#include <memory>
#include <string>

#include "activities/welfare/walfare_center_qqmini_manager.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A tab of the centre: its row's name, the selection mark and the row's red dot, rebound when the row changes.
class QQminiTab : public ListItem {
public:
    using ClickHandler = std::function<void(QQPanelType)>;
    void SetClickCallBack(ClickHandler handler) { mClickHandler = std::move(handler); }
    void SetItemData(const Configs::QQSmallGamesItem& row);

private:
    ClickHandler mClickHandler;
    QQPanelType nowItemType = QQPanelType::None;
    std::string lastRetDotId;
};

/// A panel of the centre, made once a window and shown on selection. It is a widget of the window on its root, which
/// gives it its node and the window's resources (its Init) and ends it with the window (its OnDestroy).
class QQBasePanel : public UIResBase {
public:
    virtual void SetData(std::shared_ptr<QQCommonPanelData> data) { panelData = std::move(data); }
    virtual void IsFristShowPanel() {}
    virtual void onShow();
    virtual void onHide() {}
    void showPanel();
    void hidePanel();

protected:
    bool isInit = true;
    std::shared_ptr<QQCommonPanelData> panelData;
};

/// The one panel of all five rows: picture, title, lines, rewards and the button of the task's state.
class QQCommonPanel : public QQBasePanel {
public:
    void SetData(std::shared_ptr<QQCommonPanelData> data) override;
    void onShow() override;
    void RefreshUI();
    void RefreshRewardList(const std::vector<PropData>& rewards);
    void RefreshBtn();
    void OnReceiveBtn();
    void OnSpecialClick();

protected:
    void OnInit() override;

private:
    QQPanelType nowType = QQPanelType::SharePanel;
};

/// The welfare centre of the QQ mini-game host: a tab for each listed row and the selected row's panel.
class WalfareCenterQQMiniMainView : public UIWindowBase {
public:
    void OnLoadComplete() override;
    void OnShow() override;

    void UpdatePanel();
    void RefreshList();
    void OnGetTabItemByIndex(QQminiTab& tab, const Configs::QQSmallGamesItem* row);
    void OnTabClick(QQPanelType type);
    void GetQQGameInfo(bool isForceOnce);

private:
    CellList<QQminiTab> tabListScroll{this, "content/tabListScroll", "QQminiTab"};
    std::map<QQPanelType, Ref<QQCommonPanel>> tabPanelDic;
    QQPanelType nowClickPanelType = QQPanelType::None;
};

}  // namespace wk
