#include "growth/guns/gun_quality_lv_up_view.h"

#include "commerce/shop/shop_events.h"
#include "config/tables/item_config.h"
#include "config/tables/new_weapon.h"
#include "config/tables/weapon.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "engine/ui/toggle.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/guns/weapon_config_hepler.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// Item counts of this kind (gun fragments) redraw the quality step.
constexpr int kGunFragmentIndex = 402;
/// The weapon id of a copy raised by the earlier quality step.
const Event<int> kUserWeaponQualityLvUp{"UserWeaponQualityLvUp"};

int StartQuality(int weaponId) { return LobbyGunManager::Instance().GetWeaponStartQuality(weaponId); }

/// A gun's figures at one quality level, in the order of the comparison rows.
struct StepFigures {
    int levelLimit;
    int attack;
    int attackBonus;
    int clip;
    int collection;
};

StepFigures FiguresAt(int weaponId, int qualityLevel) {
    const auto* row = Configs::NewWeapon().Find(weaponId);
    return {WeaponConfigHepler::GetMaxWeaponryLevelByQualityLevel(qualityLevel),
            LobbyGunManager::GetOneWeaponAttackVal(weaponId, qualityLevel, -1, nullptr),
            // The windows draw only a weapon both tables know; a clip of 0 stands in should the row be gone.
            LobbyGunManager::GetWeaponTotalAttackAttr(weaponId, qualityLevel), row ? row->BulletCount : 0,
            WeaponConfigHepler::GetGunCollectValByQuality(qualityLevel)};
}

}  // namespace

void EarlierGunView::OnInit(const Args& args) {
    const int* id = args.Find<int>(0);
    if (!id) Log::LogError("枪械窗口缺少武器ID参数");
    weaponId = id ? *id : 0;
}

bool EarlierGunView::KnowsWeapon() const {
    return Configs::Weapon().Contains(weaponId) && Configs::NewWeapon().Contains(weaponId);
}

void EarlierGunView::BindClose() {
    BindClick("btnMask", &EarlierGunView::CloseSelf);
    BindClick("Win/btnClose", &EarlierGunView::CloseSelf);
}

void GunQualityStepView::DrawStep(int from, int to) {
    weaponItemA_->SetData(weaponId, from);
    weaponItemB_->SetData(weaponId, to);
    const StepFigures before = FiguresAt(weaponId, from);
    const StepFigures after = FiguresAt(weaponId, to);
    // The rows' before and after texts: textLvA/B, textActA/B, textAttrA/B, textClipA/B and textCollectA/B.
    const auto row = [this](const char* name, const std::string& a, const std::string& b) {
        SetText(Format("Win/Rows/{0}/text{0}A", name), a);
        SetText(Format("Win/Rows/{0}/text{0}B", name), b);
    };
    row("Lv", std::to_string(before.levelLimit), std::to_string(after.levelLimit));
    row("Act", std::to_string(before.attack), std::to_string(after.attack));
    row("Attr", Format("{0}%", before.attackBonus), Format("{0}%", after.attackBonus));
    row("Clip", std::to_string(before.clip), std::to_string(after.clip));
    row("Collect", std::to_string(before.collection), std::to_string(after.collection));
}

void GunQualityLvUpView::OnLoadComplete() {
    BindClose();
    // Bound for the window's life rather than until a hide: the toggle of a window shown again would answer nothing.
    BindToggle("Win/useCostToggle", &GunQualityLvUpView::OnUseCostToggle);
    BindClick("Win/Buttons/btnLvUp", [] {});
    BindClick("Win/Buttons/btnCantLvUp", [this] { CheckCosts(false); });
    BindClick("Win/Buttons/btnJumpBuy", [this] { CheckCosts(true); });
    costItem1_->SetCanClick(true);
    costItem2_->SetCanClick(true);
}

void GunQualityLvUpView::OnShow() {
    // These windows draw the gun's step; without its rows they would stand empty, so they say why and close.
    if (!KnowsWeapon()) {
        Log::LogError("传入了未配置的武器ID:{0}", weaponId);
        return CloseSelf();
    }
    Listen(kUserWeaponQualityLvUp, &GunQualityLvUpView::OnWeaponDataChange);
    Listen(kOnShopPanelOpen, &GunQualityLvUpView::OnJumpToShop);
    Listen(kOnUserShoppingRsp, &GunQualityLvUpView::OnBuyed);
    Listen(kOnItemCountChange, &GunQualityLvUpView::OnItemCountChange);
}

void GunQualityLvUpView::OnRefresh() {
    enough = true;
    // A weapon the tables lack has closed the window on show; the redraw that follows has nothing to draw.
    if (!KnowsWeapon()) return;
    const int quality = StartQuality(weaponId);
    const bool top = WeaponConfigHepler::IsMaxQualityLevel(weaponId, quality);
    // Drawn, where the template's content would stand: left blank, the window showed "-- → --" beside live buttons.
    DrawStep(quality, top ? quality : quality + 1);
    // The earlier step names no cost, so there is nothing to get and no step to take: the button stays greyed.
    SetActive("Win/Buttons/btnJumpBuy", !top && costsData.has_value());
    SetActive("Win/Buttons/btnLvUp", !top && costsData.has_value());
    SetActive("Win/Buttons/btnCantLvUp", !top && !costsData.has_value());
    SetActive("Win/Buttons/rectMaxLv", top);
}

void GunQualityLvUpSuccessView::OnShow() {
    if (!KnowsWeapon()) {
        Log::LogError("传入了未配置的武器ID:{0}", weaponId);
        return CloseSelf();
    }
    // A gun at its first quality level has taken no step to show.
    const int quality = StartQuality(weaponId);
    if (quality <= 1) {
        Log::LogError("武器{0}尚未提升过品质", weaponId);
        return CloseSelf();
    }
    // Drawn, as the window above: left blank, a success would show no gun at all.
    DrawStep(quality - 1, quality);
}

void GunQualityLvUpView::OnItemCountChange(int itemId, int) {
    if (PropHelper::GetItemHeadIndex(itemId) == kGunFragmentIndex) OnRefresh();
}

void GunQualityLvUpView::OnWeaponDataChange(int) { OnRefresh(); }

void GunQualityLvUpView::OnBuyed(int) { OnRefresh(); }

void GunQualityLvUpView::OnJumpToShop() { CloseSelf(); }

void GunQualityLvUpView::CheckCosts(bool isForce) {
    if (!costsData) return;
    const auto& player = LobbyPlayerDataManager::Instance();
    const Action close = Own(&GunQualityLvUpView::CloseSelf);
    // Both tell of a shortfall; only the jump to the shop opens the sources when the step is covered.
    if (isForce) return player.CheckEnoughShowCommonResource(*costsData, true, true, close);
    player.CheckEnoughShowCommonResource(*costsData, close);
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
