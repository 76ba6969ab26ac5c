#include "growth/guns/gun_reset_view.h"

#include "core/format.h"
#include "core/text/language_manager.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/guns/single_gun_item.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

constexpr int kResetTip = 1172;
constexpr int kResetNote = 1173;

}  // namespace

void GunResetView::OnInit(const Args& args) { gunItemData = args.GetOr<GunItemPtr>(0); }

// No OnDestroy: the two gun cards and the strip's cells are children of the window and are destroyed with it.
void GunResetView::OnLoadComplete() {
    // The mask closes it (OnBtnMaskClick).
    BindClick("btnMask", &GunResetView::CloseSelf);
    BindClick("Win/Buttons/btnCancel", &GunResetView::CloseSelf);
    BindClick("Win/Buttons/btnReset", &GunResetView::OnBtnResetClick);
}

void GunResetView::RefreshUI() {
    // Opened without its gun there is nothing to preview: the template stays as it is.
    if (!gunItemData) return;
    gunItemBefore->SetItemData(gunItemData);
    const auto [after, returns] = WeaponConfigHepler::GetResetCanGetDogFood(gunItemData->CurQualityLevel());
    const auto reset = std::make_shared<SingleGunItemData>();
    reset->UpdateInfoWithWeaponId(gunItemData->GunId(), after);
    gunItemAfter->SetItemData(reset);
    RefreshNeedPropItemList(returns);
    const LanguageManager& texts = LanguageManager::Instance();
    SetText("Win/resetTipText1", texts.GetText(kResetTip, WeaponConfigHepler::GetGunStairsDesc(after, true)));
    SetText("Win/resetTipText2", texts.GetText(kResetNote));
}

/// The strip turns the returned pairs into items itself (GetPropBaseDatasWithCfgs), a cell each.
void GunResetView::RefreshNeedPropItemList(const WeaponCosts& returns) { restBackPropItems->ShowEntries(returns); }

void GunResetView::OnBtnResetClick() {
    // Opened without its gun it has nothing to reset, and only closes.
    if (gunItemData) LobbyGunManager::Instance().ReqResetWeaponQuality(gunItemData->GunUniqueId());
    CloseSelf();
}

}  // namespace wk
