#include "lobby/shell/main_equip_panel.h"

#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "engine/base/scope_exit.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/shell/lobby_events.h"

namespace wk {
namespace {

struct SubTab {
    // Its button lies in the row of sub-tab buttons (btnsRoot).
    std::string Path() const { return std::string("Scroll View/Viewport/Content/") + button; }

    EFuncType function;
    PanelModel panel;
    const char* button;
    const char* redDot;
    /// The guide steps that press it.
    std::vector<EGuideID> guideSteps = {};
};

const SubTab kSubTabs[] = {
    {EFuncType::Chip, PanelModel::ChipPanel, "btnChip", RedDotID::equipView_chip},
    {EFuncType::Gun, PanelModel::GunPanel, "btnGun", RedDotID::equipView_gun, {EGuideID::ClickEquipmentBtn_50090}},
    {EFuncType::Armor,
     PanelModel::ArmorPanel,
     "btnWear",
     RedDotID::equipView_armor_can_up_quality,
     {EGuideID::ClickArmorBtn_50060}},
    {EFuncType::Role,
     PanelModel::RolePanel,
     "btnRole",
     RedDotID::equipView_role,
     {EGuideID::ClickHeroBtn_80020, EGuideID::ClickHeroBtn_82030}},
    {EFuncType::Mercenary,
     PanelModel::MercenaryPanel,
     "btnMercenary",
     RedDotID::equipView_mercenary,
     {EGuideID::ClickArmyBtn_100020}},
    {EFuncType::Material, PanelModel::BackpackPanel, "btnMaterial", ""},
};

}  // namespace

void MainEquipPanel::OnInit(const Args& args) {
    if (!args.empty()) nowFuncType = args.GetOr(0, EFuncType(args.GetInt(0)));
}

void MainEquipPanel::OnLoadComplete() {
    for (const SubTab& tab : kSubTabs) {
        BindClick(tab.Path(), [this, &tab] { OnBottomFuncBtnsClick(tab.function); });
        // The marker unbinds itself with the panel (UnBindRedDot).
        BindRedDot(tab.Path() + "/RedDotItem", tab.redDot);
    }
}

void MainEquipPanel::OnShow() { WaitFor(ShowSubTab()); }

Task<> MainEquipPanel::ShowSubTab() {
    canClick = true;
    RefreshBottomBtnsStatus();
    co_await OpenPanelByFuncType(nowFuncType);
    // Hidden while the sub-panel loaded, the panel has already let its targets go: registered now, they would point
    // the guide at buttons that are not on screen.
    if (!IsDestroy() && IsShow()) SetGuideNode();
}

// A locked sub-tab is left out of the row, which closes up; its lock twin would never show, so the row has none
// (btnGunLock, btnWearLock, btnRoleLock, btnMercenaryLock, btnMaterialLock) and no press of one to answer
// (OnBottomFuncLockBtnsClick).
void MainEquipPanel::RefreshBottomBtnsStatus() {
    for (const SubTab& tab : kSubTabs) {
        SetActive(tab.Path(), tab.function == EFuncType::Chip || FuncUnlockManager::Instance().IsUnlock(tab.function));
    }
    // The row closes up at once (btnsRoot), so the selection frame lands on a button that no longer moves.
    Get<RectTransform>("Scroll View/Viewport/Content")->RebuildLayout();
}

// A sub-tab asked for opens even while its button is hidden; an id of no sub-tab opens none and logs nothing.
Task<> MainEquipPanel::OpenPanelByFuncType(EFuncType function) {
    nowFuncType = EFuncType::None;
    if (function == EFuncType::None) function = EFuncType::Chip;
    if (std::ranges::find(kSubTabs, function, &SubTab::function) == std::end(kSubTabs)) co_return;
    co_await OnBottomFuncBtnsClick(function);
}

void MainEquipPanel::OnHide() { UnSetGuideNode(); }

// The guide keys each node by its step, so registering in sub-tab order rather than by step changes nothing.
void MainEquipPanel::SetGuideNode() {
    for (const SubTab& tab : kSubTabs) {
        const Action press = Own([this, &tab] { OnBottomFuncBtnsClick(tab.function); });
        for (const EGuideID step : tab.guideSteps) {
            GuideManager::Instance().RegistGuideNode(step, Get(tab.Path()), press);
        }
    }
}

void MainEquipPanel::UnSetGuideNode() {
    for (const SubTab& tab : kSubTabs) {
        for (const EGuideID step : tab.guideSteps) GuideManager::Instance().UnRegistGuideNode(step);
    }
}

Task<> MainEquipPanel::OnBottomFuncBtnsClick(EFuncType function) {
    // A trace of each choice, at the log's lowest level: the log has no debug level below info.
    Log::LogInfo("打开{0}界面", EnumName(function));
    // Only the sub-tabs' functions come here; the look-up finds their button.
    const SubTab* tab = std::ranges::find(kSubTabs, function, &SubTab::function);
    if (tab == std::end(kSubTabs) || function == nowFuncType || !canClick) co_return;
    canClick = false;
    // A sub-panel that fails to open must not leave every sub-tab dead, nor its own tab marked as shown.
    const ScopeExit allowClicks([this] { canClick = true; });
    nowFuncType = EFuncType::None;

    rectSelect->SetParent(Get(tab->Path()));
    // Under the label and over the button's background, which is the button itself here.
    rectSelect->SetAsFirstSibling();
    // Fills its new parent; it is never turned or scaled, so that is all it needs of EngineExtensions::ResetRectLayout.
    rectSelect->Get<RectTransform>()->Stretch();
    rectSelect.SetActive(true);
    HideAllPanels();
    co_await OpenPanel(tab->panel, {}, Get("boxContent"));
    // The lobby may have closed while the sub-panel loaded.
    if (IsDestroy()) co_return;
    nowFuncType = function;
    // A sub-panel missing from this build, or one that failed, leaves a placeholder rather than a blank area.
    SetActive("rectClosed", !GetPanel(tab->panel));
    // Once another main tab has been chosen meanwhile, the bar carries that tab's currencies.
    if (IsActive()) EventDispatcher::Fire(kNeedRefreshCoinBar, function);
}

}  // namespace wk
