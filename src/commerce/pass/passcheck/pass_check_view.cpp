#include "commerce/pass/passcheck/pass_check_view.h"

#include "commerce/pass/pass_events.h"
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/battle_pass_type.h"
#include "core/format.h"
#include "engine/base/error.h"
#include "engine/ui/toggle.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/shell/lobby_ports.h"

namespace wk {
namespace {

/// The shop's fire-coin page.
constexpr int kFireCoinJump = 33;
constexpr int kPanelOffset = 23;

LobbyPassCheckManager& Passes() { return LobbyPassCheckManager::Instance(); }

bool HasData(int type) {
    const auto* gears = FindValue(Passes().passTypeDic, type);
    return gears && std::ranges::any_of(*gears, [](int gear) { return Passes().FindRecord(gear) != nullptr; });
}

bool HasBought(int type) {
    const auto* gears = FindValue(Passes().passTypeDic, type);
    return gears && std::ranges::any_of(*gears, [](int gear) {
               const auto* record = Passes().FindRecord(gear);
               return record && record->isunlock();
           });
}

}  // namespace

PanelModel PassCheckView::GetPanleModelByPassTypeId(int passType) {
    const bool isPassCheck = passType >= md::BATTLE_PASS_TYPE_ENERGY && passType <= md::BATTLE_PASS_TYPE_LEVEL;
    return isPassCheck ? static_cast<PanelModel>(passType + kPanelOffset) : static_cast<PanelModel>(0);
}

void PassCheckView::OnLoadComplete() {
    BindClick("Win/Bot/btnReturn", &PassCheckView::OnBtnReturnClick);
    // The currency bar (InitPropItemBar).
    goldBrickItem->SetItem(ToInt(EItemType::FireCoin));
    goldBrickItem->SetJumpHandle(kFireCoinJump);
    for (const auto& [type, gears] : Passes().passTypeDic) types_.push_back(type);
    tabs_.Show(static_cast<int>(types_.size()), [this](ListItem& tab, int index) {
        const int type = types_[index];
        const auto* row = Configs::BattlePassType().Find(type);
        tab.SetText("Label", row ? row->Name : "");
        tab.BindRedDot("RedDotItem", Format("passcheckView_passType_{0}", type));
        tab.SetActive("rectNotUnlockItem", false);  // never shown, so kept in no itemsNotUnlockBtns
        tab.BindToggle("", [this, type](bool isOn) {
            if (isOn) OnToggleMenueSelect(type);
        });
    });
}

void PassCheckView::OnBtnReturnClick() { CloseSelf(); }

/// The player went to the shop.
void PassCheckView::OnGoShop() { CloseSelf(); }

void PassCheckView::OnShow() {
    // A failure in these steps is logged and the show goes on.
    Guarded([this] {
        // Heard while shown only (AddEventListener; hiding is RemoveEventListener): a hidden window neither redraws
        // its tabs nor closes for the shop. A refresh redraws the tabs directly (OnBattlePassDataRefresh).
        Listen(kOnBattlePassDataRefresh, &PassCheckView::RefreshUnlockBtnStatus);
        Listen(kOnShopPanelOpen, &PassCheckView::OnGoShop);
        Passes().GetBattlePassDataReq({this, [this](bool ok) {
                                           SetCanClickToggle(true);
                                           RefreshUnlockBtnStatus();
                                           if (ok) OnGetBattlePassData();
                                       }});
    });
}

Task<> PassCheckView::OnToggleMenueSelect(int passType) {
    SetCanClickToggle(false);
    HideAllPanels();
    lastTypeId = passType;
    if (const PanelModel panel = GetPanleModelByPassTypeId(passType); panel != static_cast<PanelModel>(0)) {
        co_await OpenPanel(panel, {}, Get("Win/panelContent"));
    }
    if (!IsDestroy()) SetCanClickToggle(true);  // a window closed while its panel opened has no tabs to enable
}

void PassCheckView::SetCanClickToggle(bool can) {
    canClickToggle = can;
    for (const Ref<ListItem>& tab : tabs_.Cells()) tab->Get<Toggle>()->SetInteractable(can);
}

void PassCheckView::RefreshUnlockBtnStatus() {
    const std::vector<Ref<ListItem>> tabs = tabs_.Cells();
    for (size_t i = 0; i < tabs.size() && i < types_.size(); ++i) {
        // A type of the pass table that its type table lacks opens by purchase alone, as its tab is nameless.
        const auto* row = Configs::BattlePassType().Find(types_[i]);
        const bool open = row && FuncUnlockManager::Instance().IsUnlock(row->FunctionID).open;
        tabs[i]->SetActive(HasBought(types_[i]) || open);
    }
}

void PassCheckView::OnGetBattlePassData() {
    const std::vector<Ref<ListItem>> tabs = tabs_.Cells();
    for (size_t i = 0; i < tabs.size() && i < types_.size(); ++i) {
        if (!HasData(types_[i])) continue;
        const Ref<Toggle> toggle = tabs[i]->Get<Toggle>();
        // A tab already on says nothing when set again, so its panel is opened anew.
        toggle->IsOn() ? static_cast<void>(OnToggleMenueSelect(types_[i])) : toggle->SetIsOn(true);
        return;
    }
}

}  // namespace wk
