#include "growth/guns/gun_quality_lv_up_view.h"

#include "commerce/shop/shop_events.h"
#include "config/tables/item_config.h"
#include "config/tables/weapon.h"
#include "core/item/item_events.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "engine/ui/toggle.h"
#include "growth/guns/lobby_gun_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// Item counts of this kind (gun fragments) redraw the quality step.
constexpr int kGunFragmentIndex = 402;
/// The weapon id of a copy raised by the earlier quality step.
const Event<int> kUserWeaponQualityLvUp{"UserWeaponQualityLvUp"};

int StartQuality(int weaponId) { return LobbyGunManager::Instance().GetWeaponStartQuality(weaponId); }

}  // namespace

void EarlierGunView::OnInit(const Args& args) {
    const int* id = args.Find<int>(0);
    if (!id) Log::LogError("枪械窗口缺少武器ID参数");
    weaponId = id ? *id : 0;
}

void EarlierGunView::BindClose() {
    BindClick("btnMask", &EarlierGunView::CloseSelf);
    BindClick("Win/btnClose", &EarlierGunView::CloseSelf);
}

void GunQualityLvUpView::OnLoadComplete() {
    BindClose();
    BindToggle("Win/useCostToggle", &GunQualityLvUpView::OnUseCostToggle);
    BindClick("Win/Buttons/btnLvUp", [] {});
    BindClick("Win/Buttons/btnCantLvUp", [this] { CheckCosts(false); });
    BindClick("Win/Buttons/btnJumpBuy", [this] { CheckCosts(true); });
    costItem1_->SetCanClick(true);
    costItem2_->SetCanClick(true);
}

void GunQualityLvUpView::OnShow() {
    Listen(kUserWeaponQualityLvUp, &GunQualityLvUpView::OnWeaponDataChange);
    Listen(kOnShopPanelOpen, &GunQualityLvUpView::OnJumpToShop);
    Listen(kOnUserShoppingRsp, &GunQualityLvUpView::OnBuyed);
    Listen(kOnItemCountChange, &GunQualityLvUpView::OnItemCountChange);
}

void GunQualityLvUpView::OnItemCountChange(int itemId, int) {
    if (PropHelper::GetItemHeadIndex(itemId) == kGunFragmentIndex) OnRefresh();
}

void GunQualityLvUpView::OnWeaponDataChange(int) { OnRefresh(); }

void GunQualityLvUpView::OnBuyed(int) { OnRefresh(); }

void GunQualityLvUpView::OnJumpToShop() { CloseSelf(); }

void GunQualityLvUpView::CheckCosts(bool isForce) {
    if (!costsData) return;
    LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(*costsData, isForce, !isForce,
                                                                     Own(&GunQualityLvUpView::CloseSelf));
}

void GunQualityLvUpView::OnUseCostToggle(bool isOn) {
    const auto refuse = [this](std::string tip) {
        ViewHelper::showTipView(std::move(tip));
        Get<Toggle>("Win/useCostToggle")->SetIsOnWithoutNotify(isToggleAutoUseCost);
    };
    if (isOn && isEnough) return refuse("已拥有足够碎片，无需使用万能碎片");
    const auto* chip = Configs::ItemConfig().Find(commomChipId);
    if (isOn && commonChipNum < 1 && chip && !chip->Name.empty()) return refuse(chip->Name + "不足");
    isToggleAutoUseCost = isOn;
    Get<Toggle>("Win/useCostToggle")->SetIsOnWithoutNotify(isOn);
    OnRefresh();
}

void GunResetLvView::OnLoadComplete() {
    BindClose();
    BindClick("Win/btnReset", [] {});
}

void GunResetLvView::OnRefresh() {
    enough = true;
    weaponItemA_->SetData(weaponId, StartQuality(weaponId));
    SetText("Win/Levels/textLvA", 1);
    SetText("Win/Levels/textLvB", 1);
    backItems.Clear();
}

void GunSynthesisView::OnRefresh() {
    gunBaseItem_->SetData(weaponId, StartQuality(weaponId));
    const auto* row = Configs::Weapon().Find(weaponId);
    if (!row) return Log::LogError("传入了未配置的武器ID:{0}", weaponId);
    SetText("Win/textDesc", row->Desc);
}

}  // namespace wk
