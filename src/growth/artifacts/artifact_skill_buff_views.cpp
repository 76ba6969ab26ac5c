#include "growth/artifacts/artifact_skill_buff_views.h"

#include "config/tables/battle_skill_buff.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/res/res_helper.h"
#include "engine/ui/image.h"
#include "growth/artifacts/artifact_manager.h"
#include "growth/artifacts/artifact_views.h"

namespace wk {
namespace {

constexpr char kAddress[] = "Assets/";
constexpr int kStarsPerSlot = 10;
constexpr float kFadeAlpha = 0.5f;
constexpr float kFadeSeconds = 0.5f;
// The slot's unlock effect (its particlesHelper), by path.
constexpr char kUnlockEffect[] = "ui_fx_rectLvUpStarsRoot_jiesuo";

}  // namespace

// An icon given as a full address is used as it stands; the others are under the UI texture folder.
std::string BuffIconPath(const std::string& icon) {
    if (icon.empty() || icon.starts_with(kAddress)) return icon;
    return ResHelper::GetUIResRootFolder() + icon;
}

void ArtifactSkillBuffItem::OnInit() {
    BindClick("btnSelect", &ArtifactSkillBuffItem::OnBtnSelectClick);
    SetActive("imgSelect", false);
}

void ArtifactSkillBuffItem::OnBtnSelectClick() const {
    if (onClickAction) onClickAction(slotIndex);
}

void ArtifactSkillBuffItem::SetData(const ArtifactItemData& artifact, int slot, std::function<void(int)> onSelect) {
    SetSlotIndex(slot);
    SetClickAction(std::move(onSelect));
    // A redraw ends an unlock effect still playing, so that a slot reused for another artifact never shows it.
    StopEffectOf(*this, kUnlockEffect);
    const bool open = artifact.CheckSkillSlotIsUnlock(slot);
    const int buff = open ? artifact.GetEquipSkillBuffID(slot) : 0;
    const auto* row = buff >= 1 ? Configs::BattleSkillBuff().Find(buff) : nullptr;
    SetActive("btnSelect", open);
    SetActive("imgLock", !open);
    SetActive("btnSelect/textSelect", open && buff < 1);
    SetActive("textUnlockLv", !open || buff >= 1);
    SetText("textUnlockLv",
            open ? (row ? row->BuffSkillName : "") : Format("{0}星激活", artifact.GetSkillSlotUnlockStar(slot)));
    SetActive("btnSelect/RedDotItem", open && buff < 1);  // canSelectRedDot
    RefreshIcon(row ? row->Icon : std::string());
}

void ArtifactSkillBuffItem::RefreshIcon(const std::string& icon) {
    // Shown once its picture has loaded, so a reused slot never shows the buff it held before; a failed load hides it.
    // The view's resource component keeps the loads (the slot's taskIds): the latest request of the image wins.
    SetActive("icon", false);
    if (!icon.empty()) SetSprite("icon", BuffIconPath(icon), {.hideUntilLoaded = true});
}

void ArtifactSkillBuffItem::SetData(const ArtifactItemData& artifact) {
    const int star = artifact.Star();
    const bool nextStarOpens = star >= 1 && star % kStarsPerSlot == kStarsPerSlot - 1;
    SetSelect(nextStarOpens);
    ShowPreviewAnim(nextStarOpens);
    SetText("textUnlockLv", Format("{0}星激活", artifact.GetSkillSlotUnlockStar(star / kStarsPerSlot)));
    SetActive("imgLock", true);
    SetActive("icon", false);
    SetActive("btnSelect", false);
}

void ArtifactSkillBuffItem::ShowPreviewAnim(bool on) {
    const Ref<Image> frame = Get<Image>("imgSelect");
    if (!on) {
        // A frame that never faded has nothing to stop.
        if (!fadeTweener.IsActive()) return;
        fadeTweener.Pause();
        frame->color = Color::kWhite;
    } else if (fadeTweener.IsActive()) {
        fadeTweener.Play();
    } else {
        fadeTweener = Tween::To(1.0f, kFadeAlpha, kFadeSeconds, [frame](float alpha) { frame->color.a = alpha; })
                          .SetEase(Ease::Linear)
                          .SetLoops(Tween::kEndless, LoopType::Yoyo)
                          .SetTarget(frame);
    }
}

void ArtifactSkillBuffItem::ShowEffect() const { PlayEffectOf(*this, kUnlockEffect); }

void ArtifactSkillBuffSelectItem::OnInit() {
    BindClick("btnEquip", &ArtifactSkillBuffSelectItem::OnBtnEquipClick);
    BindClick("btnUnEquip", &ArtifactSkillBuffSelectItem::OnBtnUnEquipClick);
}

void ArtifactSkillBuffSelectItem::SetData(int buff, const ArtifactItemData& artifact, int slot) {
    artifactId = artifact.ID();
    buffId = buff;
    slotIndex = slot;
    const auto* row = Configs::BattleSkillBuff().Find(buff);
    if (!row) {
        Log::EditorLogErr("{0} 找不到配置", buff);
        return;
    }
    SetText("textName", row->BuffSkillName);
    SetText("textDesc", row->Desc);
    const bool equipped = artifact.IsSkillBuffEquipped(buffId);
    SetActive("imgSelect", equipped);
    SetActive("btnUnEquip", equipped);
    SetActive("btnEquip", !equipped);
    RefreshIcon(row->Icon);
}

void ArtifactSkillBuffSelectItem::RefreshIcon(const std::string& icon) {
    SetActive("icon", false);
    if (!icon.empty()) SetSprite("icon", BuffIconPath(icon), {.hideUntilLoaded = true});
}

void ArtifactSkillBuffSelectItem::OnBtnEquipClick() const {
    ArtifactManager::Instance().ArtifactSetSkillReq(artifactId, buffId, slotIndex, md::ARTIFACT_SET_TYPE_LOAD);
}

void ArtifactSkillBuffSelectItem::OnBtnUnEquipClick() const {
    const ArtifactItemData* current = ArtifactManager::Instance().GetArtifactSingleData(artifactId);
    const int held = current ? current->GetSkillBuffEquippedSotIndex(buffId) : -1;
    if (held >= 0)
        ArtifactManager::Instance().ArtifactSetSkillReq(artifactId, buffId, held, md::ARTIFACT_SET_TYPE_UNLOAD);
}

void ArtifactSkillBuffSelectComp::SetData(const ArtifactItemData& artifact, int slot) {
    const auto buffs = ArtifactManager::GetUnlockedSKillBuffs(artifact.ID(), artifact.Star(), slot);
    const ArtifactItemData* shown = &artifact;
    // The list makes and refills its cells as it scrolls (its OnLoopListGetItemByIndex).
    loopView_.Show(buffs,
                   [shown, slot](ArtifactSkillBuffSelectItem& cell, int buff) { cell.SetData(buff, *shown, slot); });
    loopView_.ScrollTo(0);
}

}  // namespace wk
