#include "growth/fortress/fort_skill_equip_view.h"

#include "config/enums/fortress_slots.h"
#include "config/tables/fortress.h"
#include "config/tables/fortress_special_skill.h"
#include "core/format.h"
#include "core/read_arg.h"
#include "core/util/screen_adaptation.h"
#include "growth/fortress/lobby_fort_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "proto/map.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {
namespace {

constexpr const char* kLockText = "玩家{0}级解锁";

LobbyFortManager& Forts() { return LobbyFortManager::Instance(); }
int SkillIn(int slot) { return LobbyFortManager::EquippedSkill(Forts().Record(), slot); }
const Configs::FortressSpecialSkillItem* Skill(int skillId) { return Configs::FortressSpecialSkill().Find(skillId); }

}  // namespace

int FortSkillEquipView::SlotUnlockLevel(int slot) { return FortSkillSlotUnlockLevel(slot); }

bool FortSkillEquipView::IsSlotUnlocked(int slot) {
    return LobbyPlayerDataManager::Instance().Lv() >= SlotUnlockLevel(slot);
}

void FortSkillEquipView::SlotBtn::SetData(int slot, int chosen) {
    // A refill voids the icon loads of the earlier one (`taskIds`): the last request of an image wins.
    slotId = slot;
    SetText("tag/textSlot", slot + 1);
    isUnlocked = IsSlotUnlocked(slot);
    SetActive("rectLock", !isUnlocked);
    SetActive("imgSelect", slot == chosen);
    SetActive("imgSkillIcon", false);
    SetActive("rectEmpty", false);
    if (!isUnlocked) return SetText("rectLock/textUnlockTip", Format(kLockText, SlotUnlockLevel(slot)));
    const auto* skill = Skill(SkillIn(slot));
    SetActive("rectEmpty", !skill);
    if (!skill) return;
    SetSprite("imgSkillIcon", IconAddress(skill->Icon), {.hideUntilLoaded = true});
}

void FortSkillEquipView::SlotBtn::OnClick() const {
    // A closed slot cannot be chosen.
    if (isUnlocked && onClick) onClick(*this);
}

void FortSkillEquipView::SkillDescItem::SetData(int slot) {
    // As for a slot button, the last icon request wins, so no `taskIds` are kept.
    slotId = slot;
    const bool open = IsSlotUnlocked(slot);
    SetActive("rectUnlockTip", !open);
    const auto* skill = open ? Skill(SkillIn(slot)) : nullptr;
    SetActive("rectEmpty", open && !skill);
    SetActive("rectEquiped", skill != nullptr);
    if (!open) return SetText("rectUnlockTip/textUnlockTip", Format(kLockText, SlotUnlockLevel(slot)));
    if (!skill) return;
    SetText("rectEquiped/textDesc", skill->Desc);
    SetSprite("rectEquiped/imgIcon", IconAddress(skill->Icon), {.hideUntilLoaded = true});
}

void FortSkillEquipViewSkillItem::OnInit() {
    BindClick("btnEquip", &FortSkillEquipViewSkillItem::OnBtnEquipClick);
    BindClick("btnUnEquip", &FortSkillEquipViewSkillItem::OnBtnUnEquipClick);
}

void FortSkillEquipViewSkillItem::SetData(int id, int chosenSlot) {
    // The last icon request wins, so no `taskIds` are kept.
    skillId = id;
    slot = chosenSlot;
    bool equipped = false;
    for (const auto& entry : Forts().Record().equipskilllist()) equipped = equipped || entry.value() == skillId;
    SetActive("tagEquip", equipped);
    SetActive("btnUnEquip", equipped);
    SetActive("btnEquip", !equipped);
    const auto* skill = Skill(skillId);
    // The list holds rows of the table only, so this is a stale cell, which keeps what it showed.
    if (!skill) return;
    SetText("textDesc", skill->Desc);
    SetSprite("imgIcon", IconAddress(skill->Icon), {.hideUntilLoaded = true});
}

void FortSkillEquipViewSkillItem::OnBtnEquipClick() const {
    if (slot >= 0) Forts().SendEquipFortressSkillReq(skillId, slot);
}

void FortSkillEquipViewSkillItem::OnBtnUnEquipClick() const {
    // The skill comes out of the slot it sits in, whichever slot is chosen; a skill in no slot (a stale cell) takes
    // nothing out, rather than emptying the chosen slot.
    int target = slot;
    bool found = false;
    for (const auto& entry : Forts().Record().equipskilllist()) {
        if (entry.value() != skillId) continue;
        target = entry.key();
        found = true;
    }
    if (found) Forts().SendEquipFortressSkillReq(-1, target);
}

// No OnDestroy here or in the slot buttons, descriptions and cells: they hold no loads of their own (the last icon
// request wins), and they and the listener go with the window.
void FortSkillEquipView::OnInit(const Args& args) {
    // Each opening starts with no slot chosen; a show after the window was covered keeps the choice.
    roleId = 1;
    curSelectSlot = -1;
    ReadArg(args, 0, roleId, true);
}

void FortSkillEquipView::OnLoadComplete() {
    BindClick("btnMask", &FortSkillEquipView::CloseSelf);
    BindClick("Win/btnClose", &FortSkillEquipView::CloseSelf);
    Utils::AdaptRectByScreenRate(*Get<RectTransform>("Win/Top/BG"));
    // The template names the slot buttons and descriptions by position (slot0, desc0, ...), so the child of each slot
    // is found by its name. GetWidget is their Init: it binds each on its element with this window's resource
    // component, and the button then gets OnSlotClick as its click callback.
    for (int slot = 0; slot < kSlots; ++slot) {
        const Ref<SlotBtn> button = GetWidget<SlotBtn>(Format("Win/rectSlots/slot{0}", slot));
        button->onClick = {this, &FortSkillEquipView::OnSlotClick};
        BindClick(button->GetNode(), [button] { button->OnClick(); });
        slotBtns.push_back(button);
        skillDescItems.push_back(GetWidget<SkillDescItem>(Format("Win/rectNow/rectSkillDesc/desc{0}", slot)));
    }
}

void FortSkillEquipView::OnShow() {
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::FortressSkin);
    // AddEventListener: heard before the first fill, so that a fill that fails still leaves the window following the
    // slots; the listener ends with the hiding (RemoveEventListener).
    Listen(kOnFortressEquipSkillChange, &FortSkillEquipView::RefreshAllUI);
    RefreshRole();
    RefreshAllUI();
}

void FortSkillEquipView::OnHide() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Fortress); }

void FortSkillEquipView::OnSlotClick(const SlotBtn& button) {
    curSelectSlot = button.slotId == curSelectSlot ? -1 : button.slotId;
    RefreshAllUI();
}

// Nothing here can fail, so there is nothing to catch: a missing record or skill row reads as an empty slot.
void FortSkillEquipView::RefreshAllUI() {
    SetActive("Win/rectSkills", curSelectSlot >= 0);
    SetActive("Win/rectNow", curSelectSlot < 0);
    RefreshSlotBtns();
    if (curSelectSlot >= 0) {
        RefreshSkillList();
    } else {
        RefreshSkillDescs();
    }
}

// A fortress without a row keeps the template's picture.
void FortSkillEquipView::RefreshRole() {
    if (const auto* fort = Configs::Fortress().Find(roleId)) SetSprite("Win/rimgAvatar", IconAddress(fort->InsidePic));
}

void FortSkillEquipView::RefreshSlotBtns() {
    for (int slot = 0; slot < static_cast<int>(slotBtns.size()); ++slot) slotBtns[slot]->SetData(slot, curSelectSlot);
}

void FortSkillEquipView::RefreshSkillDescs() {
    for (int slot = 0; slot < static_cast<int>(skillDescItems.size()); ++slot) skillDescItems[slot]->SetData(slot);
}

// The list hands over the cell and its skill, keeping the index itself and giving no cell past its rows.
void FortSkillEquipView::GetSkillCellByIndex(FortSkillEquipViewSkillItem& cell, int skillId) const {
    cell.SetData(skillId, curSelectSlot);
}

void FortSkillEquipView::RefreshSkillList() {
    const std::vector<int> skills = Forts().GetNowOwnFortSkills();
    skills_.Show(skills,
                 [this](FortSkillEquipViewSkillItem& cell, int skillId) { GetSkillCellByIndex(cell, skillId); });
    // An empty list has nothing to scroll back to.
    if (!skills.empty()) skills_.ScrollTo(0);
    SetActive("Win/rectSkills/textNoSkills", skills.empty());
}

}  // namespace wk
