#include "growth/guns/gun_base_item.h"

#include "config/tables/new_weapon.h"
#include "config/tables/recharge_activity.h"
#include "config/tables/weapon.h"
#include "config/tables/weapon_level_consumption.h"
#include "config/tables/weapon_quality_config.h"
#include "core/format.h"
#include "core/log/log.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/guns/lobby_gun_manager.h"
#include "net/platform/purchase_manager.h"
#include "ui/controls/ui_event_listener.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// The kinds of `UnlockCondition` of the earlier gun table.
constexpr int kBySynthesis = 7;
constexpr int kByItems = 5;
constexpr int kByPayment = 3;

/// 0 for a quality level the table lacks (quality 0 of a gun not owned among them): it names no cap.
int MaxLevelOf(int qualityLevel) {
    const auto* row = Configs::WeaponQualityConfig().Find(qualityLevel);
    return row ? row->MaxWeaponLevel : 0;
}

const Configs::WeaponItem* EarlierRow(int weaponId) {
    const auto* row = Configs::Weapon().Find(weaponId);
    if (!row) Log::LogError("传入了未配置的武器ID:{0}", weaponId);
    return row;
}

}  // namespace

void GunBaseItem::SetData(int weapon, int qualityLevel) {
    weaponId = weapon;
    starsItem_->SetData(qualityLevel);
    const auto* row = Configs::NewWeapon().Find(weapon);
    // A weapon the table does not know keeps the card's last title and pictures.
    if (!row) return;
    const std::string name = qualityLevel > 1 ? Format("{0} +{1}", row->Name, qualityLevel - 1) : row->Name;
    SetText("textTitle", Format(WeaponConfigHepler::GetQualityHexColorStr(row->Quality, true), name));
    // The icon shows once its picture has come, at the card's own size: gun pictures are painted for the card. Of two
    // loads for one image the later wins, so a reused card keeps no list of pending ones (taskIds).
    SetSprite("imgIcon", row->WeaponIcon, {.hideUntilLoaded = true});
    SetSprite("imgQuality", Format(LobbyChipManager::framePicStr, row->Quality));
}

void GunPanelBaseItem::OnInit() {
    // No effect plays under this card, so there is no particleHelper to hide; the rectCollect line is never written.
    BindClick("", [this] { OnItemClick(); });
}

void GunPanelBaseItem::SetWeaponId(int weapon) {
    if (!EarlierRow(weapon)) return;
    SetWeaponId(weapon, 1, LobbyGunManager::Instance().GetWeaponStartQuality(weapon));
}

void GunPanelBaseItem::SetWeaponId(int weapon, int level, int qualityLevel) {
    cfg = EarlierRow(weapon);
    if (!cfg) return;
    weaponId = weapon;
    SetText("rectLv/textLv", Format("{0}/{1}", level, MaxLevelOf(qualityLevel)));
    SetText("rectClip/textClip", Format("{0}%", LobbyGunManager::GetWeaponTotalAttackAttr(weapon, qualityLevel)));
    SetText("rectAct/textAct", LobbyGunManager::GetOneWeaponAttackVal(weapon, qualityLevel, -1, nullptr));
    weaponItem->SetData(weapon, qualityLevel);
}

void GunPanelItem::OnInit() {
    GunPanelBaseItem::OnInit();
    BindClick("rectOwn/btnLvUp", &GunPanelItem::OnLvUpClick);
    UIEventListener::Get(Get("rectOwn/btnLvUp"))->onPress.Add({this, &GunPanelItem::OnLvUpHold});
    BindClick("rectOwn/btnLvUpQuality", [this] { UIManager::OpenWindow(WindowModel::GunQualityLvUpView, {weaponId}); });
    BindClick("rectNotOwn/btnCostItemBuy", &GunPanelItem::OnCostItemBuyClick);
    BindClick("rectNotOwn/btnPurchaseBuy", &GunPanelItem::OnPurchaseBuyClick);
    BindClick("rectNotOwn/btnSynthesis", [] {});
    // Both are shown only for a synthesis, which sets buyCost; the test keeps a tap on a cell drawn since harmless.
    BindClick("rectNotOwn/synthesisProgressCostItem/btnJumpBuy", [this] {
        if (buyCost)
            LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(*buyCost, true, false, notEnoughCallBack);
    });
    BindClick("rectNotOwn/btnSynthesisGray", [this] {
        if (buyCost) LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(*buyCost, notEnoughCallBack);
    });
}

void GunPanelItem::SetWeaponId(int weapon, Action onNotEnough) {
    GunPanelBaseItem::SetWeaponId(weapon);
    notEnoughCallBack = std::move(onNotEnough);
    if (!cfg) return;
    buyPayId = 0;
    buyCost.reset();
    ShowWayToGet();
    ShowLevelControls();
}

void GunPanelItem::ShowWayToGet() {
    SetActive("rectOwn", false);
    SetActive("imgEquiped", false);
    SetActive("rectNotOwn", true);
    for (const char* control : {"btnCostItemBuy", "btnPurchaseBuy", "btnSynthesis", "btnSynthesisGray",
                                "synthesisProgressCostItem/btnJumpBuy", "synthesisProgressCostItem", "rectUnlockTip"}) {
        SetActive(std::string("rectNotOwn/") + control, false);
    }
    SetText("rectNotOwn/rectUnlockTip/textUnlockTip", cfg->LockDes);
    if (cfg->ChapterUnlock > 0 && LobbyPlayerDataManager::Instance().GetPlayerPassLevel() < cfg->ChapterUnlock) {
        SetText("rectNotOwn/rectUnlockTip/textUnlockTip", Format("第{0}关开放购买", cfg->ChapterUnlock));
        SetActive("rectNotOwn/rectUnlockTip", true);
        return;
    }
    const auto& unlock = cfg->UnlockCondition;
    const int item = unlock.ValueOr(1, 0);
    const int count = unlock.ValueOr(2, 0);
    switch (unlock.ValueOr(0, 0)) {
        case kBySynthesis: {
            buyCost = Cost{item, count};
            synthesisProgressCostItem_->SetActive(true);
            const bool enough = synthesisProgressCostItem_->RefreshCost(item, count);
            SetActive("rectNotOwn/btnSynthesis", enough);
            SetActive("rectNotOwn/btnSynthesisGray", !enough);
            SetActive("rectNotOwn/synthesisProgressCostItem/btnJumpBuy", unlock.ValueOr(3, 0) > 0);
            break;
        }
        case kByItems:
            buyCost = Cost{item, count};
            SetActive("rectNotOwn/btnCostItemBuy", true);
            buyCostItem_->SetItemAndText(item, count, "", false);
            break;
        case kByPayment: {
            buyPayId = item;
            // A payment row the table lacks still shows its button, at no price; its tap then buys nothing.
            const auto* recharge = Configs::RechargeActivity().Find(item);
            SetActive("rectNotOwn/btnPurchaseBuy", true);
            SetText("rectNotOwn/btnPurchaseBuy/textPurchaseBuy", Format("￥{0}", recharge ? recharge->RMB : 0));
            break;
        }
        default: SetActive("rectNotOwn/rectUnlockTip", true);
    }
}

void GunPanelItem::ShowLevelControls() {
    // Not owned, so level 1 at no quality: the group stays hidden until the gun is.
    const bool canLevel = MaxLevelOf(0) != 1;
    // A hidden button takes no more repeats of a hold under way.
    if (!canLevel) UIEventListener::Get(Get("rectOwn/btnLvUp"))->CancelPress();
    SetActive("rectOwn/btnLvUp", canLevel);
    SetActive("rectOwn/btnLvUpQuality", !canLevel);
    SetActive("rectOwn/rectMaxLv", false);
    lvUpCost.reset();
    if (!canLevel) return;
    // A row without a whole [item, count] pair names no price, so the button asks for none.
    if (const auto* row = Configs::WeaponLevelConsumption().Find(1); row && row->Consumption.Count() >= 2) {
        lvUpCost = row->Consumption;
        btnLvUpCostItem_->SetItemAndText(row->Consumption[0], row->Consumption[1], "", true);
    }
}

void GunPanelItem::OnLvUpClick() {
    if (lvUpCost) LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(*lvUpCost, notEnoughCallBack);
}

/// Each repeat of a held level-up button; a shortage ends the hold.
void GunPanelItem::OnLvUpHold() {
    if (lvUpCost && !LobbyPlayerDataManager::Instance().CheckEnoughShowQuickBuyPop(*lvUpCost)) {
        return UIEventListener::Get(Get("rectOwn/btnLvUp"))->CancelPress();
    }
    OnLvUpClick();
}

void GunPanelItem::OnCostItemBuyClick() {
    if (buyCost) LobbyPlayerDataManager::Instance().CheckEnoughShowQuickBuyPop(*buyCost);
}

void GunPanelItem::OnPurchaseBuyClick() {
    if (buyPayId >= 1 && Configs::RechargeActivity().Contains(buyPayId))
        PurchaseManager::PayHandleFlow({.goodsId = buyPayId});
}

}  // namespace wk
