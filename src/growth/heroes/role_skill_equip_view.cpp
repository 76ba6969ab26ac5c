#include "growth/heroes/role_skill_equip_view.h"

#include <algorithm>
#include <utility>

#include "config/tables/global_base_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/hero_skill_config.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/util/screen_adaptation.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_list.h"
#include "growth/heroes/lobby_role_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/map.h"
#include "proto/player/db_user.pb.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {
namespace {

constexpr int kSkillSlotLevelsRow = 201;
constexpr int kSlots = 3;
constexpr EGuideID kEmptySlotSteps[] = {EGuideID::ClickReturnBtn_80080, EGuideID::ClickReturnBtn_82090};
const char* const kUnlockTip = "玩家{0}级解锁";

LobbyRoleManager& Heroes() { return LobbyRoleManager::Instance(); }

// Before the player's record has come the player stands at level 1, as a new account does.
int PlayerLevel() {
    const md::RoleInfo* role = LobbyPlayerDataManager::Instance().RoleInfo();
    return role ? role->level() : 1;
}

/// The list's room is as tall as the skills it shows, one a slot at most, so that the stage above takes what is left.
float SkillListHeight(const RecyclingList& list, int skills) {
    const int rows = std::clamp(skills, 1, kSlots);
    const float row = RectTransform::Of(*list.cellTemplates.front()).Height();
    return list.padding.Sum(Axis::Y) + static_cast<float>(rows) * row + static_cast<float>(rows - 1) * list.gap.y;
}

std::string SlotPath(int slot) { return Format("Win/rectSlots/slot{0}", slot); }
std::string DescPath(int slot) { return Format("Win/rectNow/rectSkillDesc/desc{0}", slot); }

const Configs::HeroSkillConfigItem* Skill(int skillId) {
    return skillId >= 1 ? Configs::HeroSkillConfig().Find(skillId) : nullptr;
}

}  // namespace

// --- Skill cell ---

void RoleSkillEquipViewSkillItem::OnInit() {
    BindClick("btnEquip", &RoleSkillEquipViewSkillItem::OnBtnEquipClick);
    BindClick("btnUnEquip", &RoleSkillEquipViewSkillItem::OnBtnUnEquipClick);
}

void RoleSkillEquipViewSkillItem::OnDestroy() { guideSkillId = 0; }

// Of two icon loads for one image the later wins, so the cell keeps no `taskIds`.
void RoleSkillEquipViewSkillItem::SetData(int id, int selectedSlot) {
    skillId = id;
    slot = selectedSlot;
    const md::UserHeroData* record = Heroes().Data();
    bool equipped = false;
    for (int s = 0; record && s < kSlots; ++s) equipped |= RoleSkillEquipView::SlotSkill(s) == id;
    if (!equipped && guideSkillId == 0) guideSkillId = id;
    Log::LogInfo("标记的角色技能:{0}---skillId:{1}---curSelectSlot:{2}---guideSkillId:{3}", GetNode()->InstanceId(), id,
                 slot, guideSkillId);
    SetActive("tagEquip", equipped);
    SetActive("btnUnEquip", equipped);
    SetActive("btnEquip", !equipped);
    const auto* skill = Skill(id);
    SetText("textDesc", skill ? skill->SkillDesc : "");
    // A reused cell for a skill without a row must neither keep nor later receive the last skill's icon.
    SetActive("imgIcon", false);
    ResComp()->ClearSprite(Get<Image>("imgIcon"));
    if (skill) SetSprite("imgIcon", IconAddress(skill->Icon), {.hideUntilLoaded = true});
}

void RoleSkillEquipViewSkillItem::RegistGuideNode() {
    if (skillId != guideSkillId) return;
    Log::LogInfo("角色技能:{0}", skillId);
    for (const EGuideID step : {EGuideID::ClickReturnBtn_80090, EGuideID::ClickReturnBtn_82100}) {
        GuideManager::Instance().UnRegistGuideNode(step);
        GuideManager::Instance().RegistGuideNode(step, Get("btnEquip"), Own([this] { OnBtnEquipClick(); }));
    }
}

void RoleSkillEquipViewSkillItem::OnBtnEquipClick() {
    if (slot >= 0) Heroes().EquipHeroSkillReq(skillId, slot);
}

void RoleSkillEquipViewSkillItem::OnBtnUnEquipClick() {
    const md::UserHeroData* record = Heroes().Data();
    if (!record || record->equipskilllist().empty()) return;
    // The slot that holds the skill, whichever slot the list was opened for.
    int holder = slot;
    for (const auto& entry : record->equipskilllist()) {
        if (entry.value() == skillId) holder = entry.key();
    }
    Heroes().EquipHeroSkillReq(-1, holder);
}

// --- Window ---

int RoleSkillEquipView::SlotLevel(int slot) {
    const auto* levels = Configs::GlobalBaseConfig().Find(kSkillSlotLevelsRow);
    return levels ? levels->IntArrayPara.ValueOr(slot, 0) : 0;
}

bool RoleSkillEquipView::IsSlotOpen(int slot) { return PlayerLevel() >= SlotLevel(slot); }

int RoleSkillEquipView::SlotSkill(int slot) {
    const md::UserHeroData* record = Heroes().Data();
    const auto* entry = record ? MapFind(record->equipskilllist(), slot) : nullptr;
    return entry && entry->value() >= 1 ? entry->value() : 0;
}

bool RoleSkillEquipView::HasSkillToPlace() {
    const std::vector<int> skills = Heroes().GetNowOwnRoleSkills();
    return std::ranges::any_of(skills, [](int skill) {
        for (int slot = 0; slot < kSlots; ++slot) {
            if (SlotSkill(slot) == skill) return false;
        }
        return true;
    });
}

void RoleSkillEquipView::OnInit(const Args& args) {
    roleId = 1;
    curSelectSlot = -1;
    // Opened without a hero, the window shows the first hero's portrait.
    if (args.empty()) return;
    try {
        roleId = args.Get<int>(0);
    } catch (const std::exception& error) {
        Log::LogError("{0}", error.what());
    }
}

void RoleSkillEquipView::OnLoadComplete() {
    Utils::AdaptRectByScreenRate(*Get<RectTransform>("BG"));
    BindClick("btnMask", &RoleSkillEquipView::CloseSelf);
    BindClick("Win/btnReturn", &RoleSkillEquipView::CloseSelf);
    for (int slot = 0; slot < kSlots; ++slot) {
        // SlotBtn::OnClick: a locked slot ignores the click.
        BindClick(SlotPath(slot), [this, slot] {
            if (IsSlotOpen(slot)) OnSlotClick(slot);
        });
    }
    for (const EGuideID step : {EGuideID::ClickReturnBtn_80100, EGuideID::ClickReturnBtn_82110})
        GuideManager::Instance().RegistGuideNode(step, Get("Win/btnReturn"), Own([this] { CloseSelf(); }));
}

// A hero without a row keeps the template's portrait.
void RoleSkillEquipView::RefreshRole() {
    if (const auto* hero = Configs::HeroConfig().Find(roleId)) SetSprite("Win/rimgAvatar", hero->HeroIntactIcon);
}

void RoleSkillEquipView::OnShow() {
    RefreshRole();
    RefreshAllUI();
    Listen(kUserRoleEquipSkillChange, &RoleSkillEquipView::RefreshAllUI);
}

void RoleSkillEquipView::OnDestroy() {
    if (!std::exchange(isRegistGuide, false)) return;
    for (const EGuideID step : kEmptySlotSteps) GuideManager::Instance().UnRegistGuideNode(step);
}

void RoleSkillEquipView::OnSlotClick(int slot) {
    curSelectSlot = curSelectSlot == slot ? -1 : slot;
    RefreshAllUI();
}

void RoleSkillEquipView::RefreshAllUI() {
    SetActive("Win/rectSkills", curSelectSlot >= 0);
    SetActive("Win/rectNow", curSelectSlot < 0);
    RefreshSlotBtns();
    if (curSelectSlot >= 0) return RefreshLoopList();
    RefreshSkillDescs();
}

RoleSkillEquipView::SlotBtnStatus RoleSkillEquipView::RefreshSlot(int slot) {
    const std::string path = SlotPath(slot);
    SetText(path + "/tag/textSlot", slot + 1);
    const bool isUnlocked = IsSlotOpen(slot);
    SetActive(path + "/rectLock", !isUnlocked);
    SetActive(path + "/imgSelect", slot == curSelectSlot);
    // Hidden, and voided: the icon of a skill taken out before it arrived must not show on the empty slot.
    SetActive(path + "/imgSkillIcon", false);
    ResComp()->ClearSprite(Get<Image>(path + "/imgSkillIcon"));
    if (!isUnlocked) {
        SetActive(path + "/rectEmpty", false);
        SetText(path + "/rectLock/textUnlockTip", Format(kUnlockTip, SlotLevel(slot)));
        return SlotBtnStatus::Lock;
    }
    const auto* skill = Skill(SlotSkill(slot));
    SetActive(path + "/rectEmpty", !skill);
    if (!skill) return SlotBtnStatus::Empty;
    // Of two loads for one image the later wins, so a slot keeps no list of pending ones (taskIds).
    SetSprite(path + "/imgSkillIcon", IconAddress(skill->Icon), {.hideUntilLoaded = true});
    return SlotBtnStatus::Equiped;
}

void RoleSkillEquipView::RefreshSlotBtns() {
    GuideManager& guide = GuideManager::Instance();
    bool registered = false;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (RefreshSlot(slot) != SlotBtnStatus::Empty || registered) continue;
        registered = isRegistGuide = true;
        for (const EGuideID step : kEmptySlotSteps) {
            guide.UnRegistGuideNode(step);
            guide.RegistGuideNode(step, Get(SlotPath(slot)), Own([this, slot] { OnSlotClick(slot); }));
        }
    }
    const EGuideID current = guide.CurrentSubGuideID();
    Log::LogInfo("当前引导:{0}---{1}", registered, ToInt(current));
    // With no empty slot, or nothing left to put in one, the steps that follow could never be done.
    const bool canPlace = registered && HasSkillToPlace();
    if (!canPlace && (current == EGuideID::ClickReturnBtn_80070 || current == EGuideID::Dialoge_82080)) {
        guide.SkipCurGuide();
        Log::LogInfo("跳过引导");
    }
}

void RoleSkillEquipView::RefreshSkillDescs() {
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string path = DescPath(slot);
        const bool open = IsSlotOpen(slot);
        const auto* skill = open ? Skill(SlotSkill(slot)) : nullptr;
        SetActive(path + "/rectUnlockTip", !open);
        SetActive(path + "/rectEmpty", open && !skill);
        SetActive(path + "/rectEquiped", skill != nullptr);
        if (!open) SetText(path + "/rectUnlockTip/textUnlockTip", Format(kUnlockTip, SlotLevel(slot)));
        if (!skill) continue;
        SetText(path + "/rectEquiped/textDesc", skill->SkillDesc);
        SetSprite(path + "/rectEquiped/imgIcon", IconAddress(skill->Icon), {.hideUntilLoaded = true});
    }
}

// The list hands each fill its cell and the skill at its index, and makes no cell for an index past the skills, so
// neither the list nor the index is passed.
void RoleSkillEquipView::OnLoopListGetItemByIndex(RoleSkillEquipViewSkillItem& cell, int skill) {
    cell.SetData(skill, curSelectSlot);
    cell.RegistGuideNode();
}

void RoleSkillEquipView::RefreshLoopList() {
    const std::vector<int> skills = Heroes().GetNowOwnRoleSkills();
    loopScrollView.Show(
        skills, [this](RoleSkillEquipViewSkillItem& cell, int skill) { OnLoopListGetItemByIndex(cell, skill); });
    // An empty list has no first row to go back to.
    if (!skills.empty()) loopScrollView.ScrollTo(0);
    const Ref<Node> list = Get("Win/rectSkills/loopScrollView");
    RectTransform::Of(*list->Parent())
        .SetHeight(SkillListHeight(*list->Get<RecyclingList>(), static_cast<int>(skills.size())));
    SetActive("Win/rectSkills/textNoSkills", skills.empty());
    // The step that points at a skill to place finds its node only once the cells are drawn.
    GuideManager::Instance().TryStartGuide(false);
}

}  // namespace wk
