#include "lobby/profile/fight_value/combat_val_upgrad_view.h"

#include "config/tables/go_to.h"
#include "config/tables/stronger.h"
#include "core/storage_key.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {

void CombatValUpgradItem::SetItemData(const CombatValUpgradItemData& itemData) {
    const bool unlocked = itemData.isUnlock();
    SetText("textTitle", itemData.getTitle());
    // Drawn at the element's size, keeping its shape, in place of the loader's setNativeSize, isCover and useAtlas.
    SetSprite("icon", itemData.getIconPath());
    SetText("rectShop/unLockTip", itemData.getUnlockTip());
    SetActive("rectShop/unLockTip", !unlocked);
    SetActive("rectShop/gotoBtn", unlocked);
    SetActive("rectBar", unlocked);
    if (!unlocked) return;
    BindClick("rectShop/gotoBtn", [itemData] { UIManager::OpenWindow(WindowModel::CombatValGotoView, {itemData}); });
    SetSprite("rectBar/bar_full", itemData.GetStatColorPath());
    // The fill is a share of the bar's own track (bar_di), so no width is copied from it.
    SetFill("rectBar/bar_full", itemData.GetStatRatio());
    SetText("rectBar/barText", itemData.GetStatText());
}

void CombatValUpgradView::OnLoadComplete() {
    Listen(kRefreshStrongerDataSuccess, &CombatValUpgradView::RefreshUI);
    BindClick("btnMask", &CombatValUpgradView::CloseSelf);
    BindClick("content/btnClose", &CombatValUpgradView::CloseSelf);
    CombatValManager::Instance().SendToGetFightValueStat();
}

// Its show step (OnShow), run also when the guide is opened again while it is up, so that the switch follows the new
// argument.
void CombatValUpgradView::OnRefresh() {
    toggle.SetActive(isAutoPop);
    upgradeItem.Show(CombatValManager::Instance().GetWays());
}

// The window itself tells the pipeline nothing at its end (onCtrlComplete): the turn of pop-up 4 ends when the
// window that its controller showed closes, and one opened from the debug console is no pop-up at all.
void CombatValUpgradView::OnHide() {
    if (!isAutoPop || !toggle->IsOn()) return;
    PlatformManager::SetLocalStorage(StorageKey::IS_CLOSE_COMBATVALUPGRADE_AUTO_POP, "1", true);
}

void CombatValGotoView::OnInit(const Args& args) {
    jumpIds_ = args.Get<CombatValUpgradItemData>(0).getJumpIDInts();
    // An id below 1 leads nowhere, so it gets no row rather than a blank one that does nothing.
    std::erase_if(jumpIds_, [](int id) { return id < 1; });
}

void CombatValGotoView::OnLoadComplete() {
    BindClick("btnMask", &CombatValGotoView::CloseSelf);
    BindClick("btnClose", &CombatValGotoView::CloseSelf);
}

// The list is filled as the window shows rather than at load, so that opening it again for another way lists that
// way's places.
void CombatValGotoView::OnRefresh() {
    // Each row (CombatValGotoItem) jumps, then closes the window, whatever the jump did (its clickAction).
    targets_.Show(jumpIds_, [this](ListItem& cell, int jumpToId) {
        cell.SetText("contentText", Configs::GoTo().At(jumpToId).Desc);
        cell.BindClick("clickBtn", [this, jumpToId] {
            ViewHelper::jumpTo(jumpToId);
            CloseSelf();
        });
    });
}

}  // namespace wk
