/*
 * Draws the window that raises the weaponry level and sends the request for it. RefreshUI reads
 * level, ceilings, attack and costs afresh from the managers and settles which button shows, so
 * the click handlers make no checks of their own. OnClickLvUp awaits the request and then redraws
 * through RefreshUI. The shortfall text is the one result kept between calls: RefreshUI stores it
 * and OnBtnCantLvUpClick shows it.
 */
#include "growth/guns/gun_lv_up_view.h"

#include "core/format.h"
#include "growth/guns/lobby_gun_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr Color kWithinLimit{0, 1, 0, 1};
constexpr Color kOverLimit{1, 0, 0, 1};

LobbyGunManager& Guns() { return LobbyGunManager::Instance(); }

}  // namespace

void GunLvUpView::OnLoadComplete() {
    // The mask closes it (OnBtnMaskClick).
    BindClick("btnMask", &GunLvUpView::CloseSelf);
    costItem1_->SetCanClick(true);
    costItem2_->SetCanClick(true);
    BindClick("Win/Buttons/btnLvUp", [this] { OnClickLvUp(false); });
    BindClick("Win/Buttons/btnLvUpAll", [this] { OnClickLvUp(true); });
    BindClick("Win/Buttons/btnCantLvUp", &GunLvUpView::OnBtnCantLvUpClick);
}

void GunLvUpView::RefreshUI() {
    const int level = Guns().GunData().WeaponryLevel();
    const int top = Guns().WeaponryMaxLv();
    const int limit = WeaponConfigHepler::GetMaxWeaponryLevelByQualityLevel(Guns().GunData().BestQuality());
    // Two ceilings apply: `top` for the level itself and `limit` from the best quality. At level
    // 10 with top 50 and limit 10, next is 11 in red, and the quality hint replaces the level-up
    // buttons.
    const bool belowTop = level < top;
    const bool belowLimit = level < limit;
    const int next = belowTop ? level + 1 : level;
    const Color nextColour = belowLimit ? kWithinLimit : kOverLimit;

    SetText("Win/textLvLimit", Format("(当前等级上限:{0}级)", limit));
    SetActive("Win/rectMaxLvTop", !belowTop);
    SetText("Win/rectMaxLvTop/textMaxLv", Format("Lv.{0}<color=green>(Max)</color>", level));
    SetActive("Win/rectLv", belowTop);
    SetText("Win/rectLv/textLvNow", Format("Lv.{0}", level));
    SetText("Win/rectLv/textLvNext", Format("Lv.{0}", next));
    SetColor("Win/rectLv/textLvNext", nextColour);

    const int weaponId = Guns().GetCurUseWeaponId();
    const int quality = Guns().GetCurUseWeaponQuality();
    const int attackNow = LobbyGunManager::GetOneWeaponAttackVal(weaponId, quality, level, nullptr);
    SetActive("Win/rectMaxLvAct", !belowTop);
    SetActive("Win/rectAct", belowTop);
    SetText("Win/rectAct/textActA", attackNow);
    SetText("Win/rectAct/textActB", LobbyGunManager::GetOneWeaponAttackVal(weaponId, quality, next, nullptr));
    SetColor("Win/rectAct/textActB", nextColour);
    SetText("Win/rectMaxLvAct/textActMaxLv", attackNow);

    Costs costs;
    // Only the first two entries get a widget, while the shortfall check below takes the whole
    // list.
    for (const auto& cost : WeaponConfigHepler::GetWeaponryLevelUpConsume(level, next)) costs.push_back(cost);
    costItem1_->SetActive(!costs.empty());
    costItem2_->SetActive(costs.size() >= 2);
    if (!costs.empty()) costItem1_->RefreshCost(costs[0]);
    if (costs.size() >= 2) costItem2_->RefreshCost(costs[1]);
    notEnoughTip = LobbyPlayerDataManager::Instance().CheckEnoughTip(costs);
    const bool covered = notEnoughTip.empty();

    // Below both ceilings, `covered` alone decides between the two level-up buttons and the one
    // that explains the shortfall.
    SetActive("Win/Buttons/btnLvUp", belowLimit && belowTop && covered);
    SetActive("Win/Buttons/btnLvUpAll", belowLimit && belowTop && covered);
    SetActive("Win/Buttons/btnCantLvUp", belowLimit && belowTop && !covered);
    SetActive("Win/Buttons/rectMaxLv", !belowTop && !belowLimit);
    SetActive("Win/Buttons/textTipNeedLvQuality", belowTop && !belowLimit);
}

Task<> GunLvUpView::OnClickLvUp(bool all) {
    const bool raised = co_await Guns().ReqUpgradeNewWeaponryLevel(all);
    // The window can be closed while the request is awaited, so this comes before anything touches
    // its members.
    if (IsDestroy()) co_return;
    // A failed level-up has read the level again, which the buttons follow.
    if (raised) {
        ShowUpgradeTipView(ECommonUpgradeIconType::LvUp);
        CombatEffectDetailManager::Instance().GetFightValueData();
    }
    RefreshUI();
}

void GunLvUpView::ShowUpgradeTipView(ECommonUpgradeIconType showIconType) {
    // A tip left from an earlier level-up is closed first, so the new one opens with its own icon
    // type.
    UIManager::CloseWindow(WindowModel::CommonUpgradeTipView);
    UIManager::OpenWindow(WindowModel::CommonUpgradeTipView, {showIconType});
}

void GunLvUpView::OnBtnCantLvUpClick() {
    if (!notEnoughTip.empty()) UIManager::OpenWindow(WindowModel::CommonMsgView, {notEnoughTip});
}

}  // namespace wk
