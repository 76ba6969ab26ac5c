/*
 * Runs the compose window and the window that shows its result. A first tap picks the gun to raise
 * and sets IsSelecting; later taps add or remove materials, and each change ends in RefreshPanel,
 * which redraws everything from the current state. IsSelecting is the switch for the whole window:
 * while it is true, curSelectGunItemData is set and targetGunItemData holds the same weapon one
 * quality higher. Both compose requests share isComposing_, which blocks the taps that would
 * change the choice until the reply. After a successful compose of a chosen gun, the result window
 * opens and the choice is cleared.
 */
#include "growth/guns/gun_compose_view.h"

#include <algorithm>

#include "core/format.h"
#include "core/text/language_manager.h"
#include "engine/base/scope_exit.h"
#include "engine/ui/rect_transform.h"
#include "growth/guns/gun_compose_data_op.h"
#include "growth/guns/gun_sort_choices.h"
#include "growth/guns/lobby_gun_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// Asks before an S-grade gun is consumed.
constexpr int kConsumeSpecialWarning = 1807;

LobbyGunManager& Guns() { return LobbyGunManager::Instance(); }

}  // namespace

// An empty uid marks a freed slot, so without the first test it would be found as soon as one
// choice had been removed.
bool ChosenMaterials::contains(const std::string& uid) const {
    return !uid.empty() && std::ranges::find(slots_, uid, &Entry::first) != slots_.end();
}

void ChosenMaterials::emplace(const std::string& uid, GunItemPtr gun) {
    if (uid.empty() || contains(uid)) return;
    if (freed_.empty()) {
        slots_.emplace_back(uid, std::move(gun));
        return;
    }
    // Choosing A, B, C fills slots 0, 1, 2. Removing A and then C leaves freed_ as {0, 2} and a
    // size of 3 - 2 = 1. The next choice, D, takes slot 2 and E takes slot 0, so InOrder gives E,
    // B, D.
    slots_[freed_.back()] = {uid, std::move(gun)};
    freed_.pop_back();
}

void ChosenMaterials::erase(const std::string& uid) {
    if (uid.empty()) return;
    const auto found = std::ranges::find(slots_, uid, &Entry::first);
    if (found == slots_.end()) return;
    *found = {};
    // The slot is blanked and not removed from the vector, so the indices held in freed_ stay
    // valid until clear() drops both vectors together.
    freed_.push_back(static_cast<size_t>(found - slots_.begin()));
}

void ChosenMaterials::clear() {
    slots_.clear();
    freed_.clear();
}

std::vector<ChosenMaterials::Entry> ChosenMaterials::InOrder() const {
    std::vector<Entry> chosen;
    for (const Entry& entry : slots_) {
        if (!entry.first.empty()) chosen.push_back(entry);
    }
    return chosen;
}

void GunComposeView::OnLoadComplete() {
    // The frame's top edge comes down below the notch; the template's column keeps its other edges.
    const auto win = Get<RectTransform>("win");
    win->SetOffsetMax({win->OffsetMax().x, win->OffsetMax().y + PlatformManager::GetSafeAreaTop()});
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    // Its InitComp: the cards' taps, the order drop-down (OnClickSelectBtn) and the buttons.
    curSelectGunItemView->SetClickCallBack(Own<const GunItemPtr&>(&GunComposeView::OnClickCurSelectGunItem));
    targetGunItemView->SetClickCallBack(Own<const GunItemPtr&>(&GunComposeView::OnClickTargetGunItem));
    BindGunSortDropDown(*this, "win/Sort/btnSelectType", "win/Sort/rectTypeBtns",
                        [this](GunRankType rankType) { OnClickSiftTypeBtn(rankType); });
    BindClick("Bot/btnReturn", &GunComposeView::CloseSelf);
    BindClick("win/Buttons/btnWeaponCompose", &GunComposeView::OnClickComposeBtn);
    BindClick("win/Buttons/btnWeaponAutoCompose", &GunComposeView::OnClickAutoComposeBtn);
    // Its RegistEvent; the listener ends with the window, its UnRegistEvent.
    Listen(kOnShopPanelOpen, &GunComposeView::CloseSelf);
}

// The pool is static and would otherwise keep its fodder cells after the window is gone.
void GunComposeView::OnDestroy() { GunComposeDataOp::ClearData(); }

// The single redraw of the window. The list is fetched first because the grid draws from gunList;
// the other steps read the selection state directly. The early return lets a coroutine call this
// after its await even if the window has closed in the meantime.
void GunComposeView::RefreshPanel() {
    if (IsDestroy()) return;
    gunList = GunComposeDataOp::GetGunListWithRankType(curRankType, IsSelecting, curSelectGunItemData);
    RefreshGunListItem();
    RefreshSelectTypeBtn();
    RefreshComposeTipText();
    RefreshSelectItemInfo();
    RefreshTargetGunInfo();
    RefreshConsumeGunInfo();
    RefreshAttrContent();
    RefreshAutoComposeBtnState();
    RefreshComposeBtnState();
}

void GunComposeView::RefreshSelectTypeBtn() {
    SetText("win/Sort/btnSelectType/textSelectType", GunSortLabel(curRankType));
}

void GunComposeView::RefreshSelectItemInfo() {
    SetActive("win/Top/Cards/selectGunItem", IsSelecting);
    if (IsSelecting) curSelectGunItemView->SetItemData(curSelectGunItemData);
}

void GunComposeView::RefreshTargetGunInfo() {
    SetActive("win/Top/Cards/targetGunItem", IsSelecting);
    if (IsSelecting) targetGunItemView->SetItemData(targetGunItemData);
}

void GunComposeView::RefreshAutoComposeBtnState() {
    // The scan over the owned guns runs only when no gun is picked, as the left side is tested
    // first.
    SetActive("win/Buttons/btnWeaponAutoCompose", !IsSelecting && GunComposeDataOp::IsCanAutoCompose());
}

void GunComposeView::RefreshComposeBtnState() {
    // IsSelecting has to be tested first: the count is looked up for the target's level, which
    // means nothing until a gun has been picked.
    SetActive("win/Buttons/btnWeaponCompose", IsSelecting && CheckIsMeetComposetCnt());
}

void GunComposeView::RefreshGunListItem() {
    SetActive("win/gunItemGrid", !gunList.empty());
    gunItemGrid_.Show(gunList,
                      [this](SingleGunItem& card, const GunItemPtr& gun) { OnGetSingleGunItemByIndex(card, gun); });
    // Every refresh returns the grid to its first row, including the one after a material is
    // chosen or removed.
    if (!gunList.empty()) gunItemGrid_.ScrollTo(0);
}

// Each mark is set on every call, whether on or off, so a card that showed another gun before
// keeps none of its marks.
void GunComposeView::OnGetSingleGunItemByIndex(SingleGunItem& card, const GunItemPtr& gun) {
    card.SetClickCallBack(Own<const GunItemPtr&>(&GunComposeView::OnClickGunItem));
    card.SetItemData(gun);
    card.SetSelectBgVisible(IsInSelectItemList(gun->GunUniqueId()));
    card.SetRedDotVisible(IsCanComposeInSelecting(*gun));
    card.SetMaskBgVisible(!IsMeetConsumeCondition(*gun));
    card.RefreshEquipBg(EquippedId());
}

bool GunComposeView::IsCanComposeInSelecting(const SingleGunItemData& gun) const {
    // A fodder cell is no gun to raise; it is listed only while selecting, when no dot shows anyway.
    if (IsSelecting || gun.IsDogFood()) return false;
    return Guns().GunData().CheckWeaponCanCompose(gun.GunId(), gun.CurQualityLevel() + 1,
                                                  gun.GunUniqueId() == EquippedId());
}

const std::string& GunComposeView::EquippedId() const { return Guns().GunData().CurrentGunId(); }

// The need is looked up by the quality to be reached, not the present one: raising a copy from 3
// to 4 asks for the count of level 4. Guns and fodder cells count alike, one each.
bool GunComposeView::CheckIsMeetComposetCnt() const {
    return static_cast<int>(consumeGunItemDataDic.size()) >= WeaponConfigHepler::GetConsumeGunNum(TargetLevel());
}

bool GunComposeView::IsInSelectItemList(const std::string& uid) const {
    // Without a selection curSelectGunItemData may be null, so this return also guards the access
    // below.
    if (!IsSelecting) return false;
    return uid == curSelectGunItemData->GunUniqueId() || consumeGunItemDataDic.contains(uid);
}

// Decides which cards are masked. Nothing is masked while the gun to raise is being picked, and
// fodder cells never are, because only fodder for the current target is listed. The equipped gun
// is refused before the config is asked.
bool GunComposeView::IsMeetConsumeCondition(const SingleGunItemData& gun) const {
    if (!IsSelecting || gun.IsDogFood()) return true;
    if (gun.GunUniqueId() == EquippedId()) return false;
    return WeaponConfigHepler::GetIsMeetConsumeGunCondition(targetGunItemData->GunId(), TargetLevel(), gun.GunId(),
                                                            gun.CurQualityLevel());
}

bool GunComposeView::CheckIsShowPopComfirView() const {
    return std::ranges::any_of(consumeGunItemDataDic.InOrder(),
                               [](const ChosenMaterials::Entry& entry) { return entry.second->IsSWeapon(); });
}

void GunComposeView::RefreshComposeTipText() {
    std::string tip = "请选择合成的武器";
    if (IsSelecting) {
        // With a need of 3 and one material chosen, 2 are missing and the tip asks for 2 more; at
        // zero it invites the tap on compose instead.
        const int missing =
            WeaponConfigHepler::GetConsumeGunNum(TargetLevel()) - static_cast<int>(consumeGunItemDataDic.size());
        const std::string quality =
            WeaponConfigHepler::GetGunStairsDesc(WeaponConfigHepler::GetConsumeGunQuality(TargetLevel()));
        // The wording follows the config: the materials must be the same weapon, or any weapon of
        // the stated quality will do.
        const char* which = WeaponConfigHepler::GetIsNeedConsumeSelf(TargetLevel()) ? "相同" : "任意";
        tip = missing > 0 ? Format("还需要{0}件{1}的{2}武器", missing, quality, which) : "点击合成";
    }
    SetText("win/Top/composeTipText", tip);
}

void GunComposeView::RefreshConsumeGunInfo() {
    SetActive("win/Top/Cards/addImg", IsSelecting);
    SetActive("win/Top/Cards/consumeItemContent", IsSelecting);
    if (!IsSelecting) return;
    struct Slot {
        GunItemPtr gun;
        bool placeholder;
    };
    // Chosen materials come first, then one placeholder for each that is missing. With a need of 3
    // and one chosen, the slots are the chosen gun and two placeholders.
    std::vector<Slot> slots;
    for (const auto& [uid, gun] : consumeGunItemDataDic.InOrder()) slots.push_back({gun, false});
    const int target = TargetLevel();
    const int missing = WeaponConfigHepler::GetConsumeGunNum(target) - static_cast<int>(slots.size());
    for (int i = 0; i < missing; ++i) {
        const auto placeholder = std::make_shared<SingleGunItemData>();
        // A placeholder pictures what is asked for: the same weapon at the required quality when
        // only that weapon counts, or else the fodder item of the target level.
        if (WeaponConfigHepler::GetIsNeedConsumeSelf(target)) {
            placeholder->UpdateInfoWithWeaponId(curSelectGunItemData->GunId(),
                                                WeaponConfigHepler::GetConsumeGunQuality(target));
        } else {
            placeholder->UpdateInfoWithDogFood(WeaponConfigHepler::GetDogFoodConsumeId(target));
        }
        slots.push_back({placeholder, true});
    }
    // Every slot takes the tap, a placeholder too (it finds no choice to remove), and none shows a selection frame or
    // an equipped mark: a slot card is reused for materials and placeholders alike.
    consumeGunItemViews.Show(slots, [this](SingleGunItem& card, const Slot& slot) {
        card.SetClickCallBack(Own<const GunItemPtr&>(&GunComposeView::OnClickConsumeGunItem));
        card.IsShowRandomGunImg = slot.placeholder;
        card.SetItemData(slot.gun);
        card.SetMaskBgVisible(slot.placeholder);
        card.SetSelectBgVisible(false);
        card.RefreshEquipBg("");
    });
}

void GunComposeView::RefreshAttrContent() {
    SetActive("win/Top/attrContent", IsSelecting);
    if (!IsSelecting) return;
    // The list is asked for by the quality the step starts from, so a copy at 3 shows the step
    // from 3 to 4.
    weaponAttrView->SetData(Guns().GunData().GetNextPromoteEffectList(
        curSelectGunItemData->GunId(), curSelectGunItemData->CurQualityLevel(), nullptr));
}

void GunComposeView::OnClickSiftTypeBtn(GunRankType rankType) {
    curRankType = rankType;
    ShowRectTypes(*this, "win/Sort/rectTypeBtns", false);
    RefreshPanel();
}

// The same tap has two meanings: the first picks the gun to raise, and those after it go to the
// materials. A gun at its highest quality is turned away here, since DoStartCompose would give it
// a target level one too high.
void GunComposeView::OnClickGunItem(const GunItemPtr& gun) {
    if (!gun || isComposing_) return;
    if (IsSelecting) return DoSelectConsumeGunItem(gun);
    if (WeaponConfigHepler::IsMaxQualityLevel(gun->GunId(), gun->CurQualityLevel())) {
        ViewHelper::showTipView("该武器已达到最大品质", 1);
        return;
    }
    // Set before DoStartCompose, whose refresh reads it to list materials and show the cards.
    // Nothing is drawn in between, so the flag is never seen without its gun.
    IsSelecting = true;
    DoStartCompose(gun);
}

void GunComposeView::DoStartCompose(const GunItemPtr& gun) {
    curSelectGunItemData = gun;
    // The target is a preview made from the weapon id and the next quality, 4 for a copy at 3; it
    // is not a gun the player owns.
    targetGunItemData->UpdateInfoWithWeaponId(gun->GunId(), gun->CurQualityLevel() + 1);
    RefreshPanel();
}

// The order of the tests matters. The gun being raised may be the equipped one, so its tap, which
// cancels the selection, is handled before equipped guns are ignored. A chosen material is removed
// before the count is checked, so a full choice can still be changed.
void GunComposeView::DoSelectConsumeGunItem(const GunItemPtr& gun) {
    if (gun->GunUniqueId() == curSelectGunItemData->GunUniqueId()) return UnLoadAllSelectGunItem();
    if (consumeGunItemDataDic.contains(gun->GunUniqueId())) return UnSelectGunItem(gun->GunUniqueId());
    if (gun->GunUniqueId() == EquippedId()) return;
    // Fodder skips the config test, which compares weapons and their quality; the list holds only
    // fodder that fits the target.
    const bool qualifies =
        gun->IsDogFood() || WeaponConfigHepler::GetIsMeetConsumeGunCondition(targetGunItemData->GunId(), TargetLevel(),
                                                                             gun->GunId(), gun->CurQualityLevel());
    if (!qualifies) return;
    // A full choice is refused with a tip, while an unsuitable gun above is passed over silently,
    // as its card is already masked.
    if (CheckIsMeetComposetCnt()) {
        ViewHelper::showTipView("已满足合成条件，无法挑选", 1);
        return;
    }
    SelectGunItem(gun);
}

void GunComposeView::SelectGunItem(const GunItemPtr& gun) {
    consumeGunItemDataDic.emplace(gun->GunUniqueId(), gun);
    RefreshPanel();
}

void GunComposeView::UnSelectGunItem(const std::string& uid) {
    // A uid that was never chosen, as when a placeholder is tapped, changes nothing here, and the
    // refresh just draws the same state again.
    consumeGunItemDataDic.erase(uid);
    RefreshPanel();
}

// Returns to picking a gun. curSelectGunItemData and the target keep their old values, so other
// code must test IsSelecting before relying on them.
void GunComposeView::UnLoadAllSelectGunItem() {
    IsSelecting = false;
    consumeGunItemDataDic.clear();
    RefreshPanel();
}

void GunComposeView::OnClickComposeBtn() {
    if (isComposing_) return;
    // One S-grade gun among the materials is enough to ask first. isComposing_ is not set while
    // the question is open; DoCompose sets it when it starts, so declining leaves nothing to
    // reset.
    if (!CheckIsShowPopComfirView()) {
        DoCompose();
        return;
    }
    ViewHelper::showComfirmView(LanguageManager::Instance().GetText(kConsumeSpecialWarning),
                                Own(&GunComposeView::DoCompose));
}

Task<> GunComposeView::DoCompose() {
    // The flag is tested and set in one step, and the guard that clears it is created only
    // afterwards. Were the guard made first, a second call would clear the flag of the compose
    // still running as it returned.
    if (std::exchange(isComposing_, true)) co_return;
    const ScopeExit done([this] { isComposing_ = false; });
    std::vector<std::string> selectWeapons;
    int materialId = 0, fodder = 0;
    for (const auto& [uid, gun] : consumeGunItemDataDic.InOrder()) {
        if (gun->IsDogFood()) {
            // One id is enough for all the fodder, because the cells on offer are all for the same
            // target level and so carry the same item. Guns are sent by their unique ids; fodder
            // is only counted, for the hold.
            materialId = gun->DogFoodData->propID;
            ++fodder;
        } else {
            selectWeapons.push_back(uid);
        }
    }
    // The fodder chosen is held until the reply, so that a compose window opened meanwhile lists only what is left.
    const auto spend = LobbyPlayerDataManager::Instance().HoldSpend(materialId, fodder);
    // Keeps its own reference to the gun across the await, for the request and then for the result
    // window.
    const GunItemPtr raised = curSelectGunItemData;
    const bool composed =
        co_await Guns().ReqComposeNewWeapon(raised->GunUniqueId(), std::move(selectWeapons), materialId, false);
    // A window closed meanwhile (the shop opened) has nothing left to show the result in.
    if (IsDestroy()) co_return;
    // Mends a failure shown as success: a refused compose opens no success window and keeps the choice.
    if (!composed) co_return RefreshPanel();
    UIManager::OpenWindow(WindowModel::GunComposeSuccessView, {raised});
    // Only success clears the materials; this also ends the selection and redraws the list with
    // the raised gun.
    UnLoadAllSelectGunItem();
}

Task<> GunComposeView::OnClickAutoComposeBtn() {
    // Shares the flag with DoCompose, so the two requests cannot overlap.
    if (std::exchange(isComposing_, true)) co_return;
    const ScopeExit done([this] { isComposing_ = false; });
    co_await Guns().ReqComposeNewWeapon("", {}, 0, true);
    // The reply's result is not looked at: the list is drawn again from the model either way, and
    // RefreshPanel itself returns if the window has closed.
    RefreshPanel();
}

// The card shows only the gun being raised, so the argument is not needed; the tap cancels the
// selection, as tapping that gun in the grid does.
void GunComposeView::OnClickCurSelectGunItem(const GunItemPtr&) {
    if (IsSelecting && !isComposing_) UnLoadAllSelectGunItem();
}

void GunComposeView::OnClickConsumeGunItem(const GunItemPtr& gun) {
    if (IsSelecting && !isComposing_ && gun) UnSelectGunItem(gun->GunUniqueId());
}

// Not blocked during a compose, unlike the other cards, since it only opens the details of the
// preview and leaves the choice alone.
void GunComposeView::OnClickTargetGunItem(const GunItemPtr&) {
    if (!IsSelecting) return;
    UIManager::OpenWindow(WindowModel::NewGunDetailView,
                          {NewGunDetailShowInfoParam{.IsShowEquipInfo = false, .gunItemData = targetGunItemData}});
}

void GunComposeSuccView::OnRefresh() {
    // OnInit accepts a call without arguments, which leaves no gun to show.
    if (!gunItemData) return;
    RefreshWeaponItem();
    RefreshAttrContent();
}

void GunComposeSuccView::RefreshWeaponItem() { gunItem_->SetItemData(gunItemData); }

/// The step from the quality before the compose to the one it reached.
void GunComposeSuccView::RefreshAttrContent() {
    // The gun already has its new quality here, hence the minus one: a copy now at 4 asks with 3,
    // the same value the compose window used for this step.
    weaponAttrView->SetData(
        Guns().GunData().GetNextPromoteEffectList(gunItemData->GunId(), gunItemData->CurQualityLevel() - 1, nullptr));
}

}  // namespace wk
