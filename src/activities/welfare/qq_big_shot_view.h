#pragma once

#include <map>
#include <string>

#include "activities/welfare/qq_big_shot_manager.h"
#include "activities/welfare/qq_hall_privilege_view.h"
#include "engine/base/math.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

using QQBigShotTab = GameHallTab<QQBigShotPanelData, QQBigShotLevelType>;

/// The game hall's command that opens a privilege's own page, by kind; empty for kinds without one.
std::string PlatformUrlOf(QQBigShotItemType type);

/// One privilege of a level: its title, lines, icon and, in the level in effect, its button.
class QQBigShotItem : public ListItem {
public:
    void SetItemData(QQBigShotItemData* data);
    void UpdateBtnStatus();
    void OnIconClick();
    void OnReceiveBtn();
    void OnGotoBtn();

protected:
    void OnInit() override;

private:
    QQBigShotItemData* itemData = nullptr;
};

/// The player's game-hall level with its badge and score, a tab per level and the chosen level's privileges.
class QQBigShotView : public UIWindowBase {
public:
    void OnTabClick(QQBigShotLevelType level, bool isForceUpdate);
    void InitView();
    void UpdateTabList() { tabListScroll.Refresh(); }
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    void UpdateHeader();
    void OnGetInfo();
    void UpdateBtnStatus();
    void StartSecondTimer();
    void ShowCardLeftTime();

private:
    CellList<QQBigShotTab> tabListScroll{this, "content/tabListScroll", "tabItem"};
    CellList<QQBigShotItem> listScroll{this, "content/listContent/listScroll", "QQBigShotItem"};
    QQBigShotLevelType initShowType = QQBigShotLevelType::Shot1;
    QQBigShotLevelType curShowType = QQBigShotLevelType::None;
    QQBigShotPanelData* curPanelData = nullptr;
    int secondTimerId = -1;
};

/// A privilege explained: its lines, or for a gift its rewards.
class QQBigShotTipView : public UIWindowBase {
public:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override { itemData = nullptr; }

private:
    Child<PropStrip> rewardList{this, "root/rectTip/rewardList"};
    Vec3 tipPos{};
    QQBigShotItemData* itemData = nullptr;
};

}  // namespace wk
