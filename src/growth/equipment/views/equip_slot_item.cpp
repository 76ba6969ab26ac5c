#include "growth/equipment/views/equip_slot_item.h"

#include <cmath>
#include <optional>

#include "config/tables/chip_config.h"
#include "config/tables/chip_type.h"
#include "config/tables/equip_base_config.h"
#include "config/tables/equip_level_config.h"
#include "core/effect/effect_item.h"
#include "core/format.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/equipment/views/armor_panel.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/stash/db_stash.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {
namespace {

constexpr int kMaxFrameQuality = 7;

/// The holes are reached by their paths whenever they are drawn, so the tile keeps no list of them (slots).
std::string HolePath(int index) { return "btn/holes/hole" + std::to_string(index + 1); }

int ChipQuality(int chipId) {
    const auto* chip = Configs::ChipConfig().Find(chipId);
    const auto* type = chip ? Configs::ChipType().Find(chip->ChipType) : nullptr;
    return type ? type->Quality : 0;
}

template <class Record>
std::shared_ptr<const Record> CopyOf(const Record* record) {
    return record ? std::make_shared<const Record>(*record) : nullptr;
}

}  // namespace

const char* EquipSlotName(int slot) {
    return kEquipSlotNames[slot >= 0 && slot < static_cast<int>(std::size(kEquipSlotNames)) ? slot : 0];
}

std::string EquipSlotRedDotKey(int slot) { return std::string("EquipSlotItem_") + EquipSlotName(slot); }

void EquipSlotItemSlot::SetEmpty() {
    ResComp()->ClearSprite(Get<Image>("quality"));
    SetActive("quality", false);
}

void EquipSlotItemSlot::SetQualitySp(const std::string& sprite) {
    if (sprite.empty()) return SetEmpty();
    SetSprite("quality", sprite, {.hideUntilLoaded = true});
}

void EquipSlotItem::OnInit() {
    BindClick("btn", &EquipSlotItem::OnClick);
    // The worn piece is the shared armour cell without its marks, on the frame of its own quality; the tile's frame
    // around it tells the chips' quality. The tile keeps the taps.
    armourItem_ = GetWidget<EquipArmorItem>("btn/armor/EquipArmorItem");
    armourItem_->SetShowStatus(false);
    // A tile is too small for the quality's name beside the level: its late load would lay it under the level.
    armourItem_->SetShowQualityName(false);
    Get<Button>("btn/armor/EquipArmorItem")->SetEnabled(false);
}

void EquipSlotItem::OnDestroy() {
    // The dot goes on counting after the tile, so its marker is let go with the tile.
    if (canLvUp && !redDotKey.empty()) RedDotManager::unBindObj(redDotKey, Get("btn/RedDotItem"));
    StopEffect();
    // The holes and the armour cell are nodes of the tile, and end with it.
}

void EquipSlotItem::SetSlot(int slot, bool refreshLv) {
    if (canLvUp && !redDotKey.empty()) RedDotManager::unBindObj(redDotKey, Get("btn/RedDotItem"));
    mSlot = slot;
    redDotKey = EquipSlotRedDotKey(slot);
    if (canLvUp) RedDotManager::bindObj(redDotKey, Get("btn/RedDotItem"));
    // A tile that keeps no dot hides its marker rather than leave it as its template has it; the slot's picture is
    // drawn with the slot, since a tile may be given a slot without its chips.
    SetActive("btn/RedDotItem", canLvUp);
    RefreshIcon();
    if (refreshLv) RefreshLv();
}

/// The slot's picture shows once it has come; under a worn piece it stays hidden, even when it comes late.
void EquipSlotItem::RefreshIcon() {
    const auto* row = Configs::EquipBaseConfig().Find(mSlot);
    if (row && !defenceData) return SetSprite("btn/imgIcon", row->Icon, {.hideUntilLoaded = true});
    ResComp()->ClearSprite(Get<Image>("btn/imgIcon"));
    SetActive("btn/imgIcon", false);
}

void EquipSlotItem::SetFrameQuality(int quality) {
    SetSprite("btn/imgFrame", Format(LobbyChipManager::framePicStr, quality));
}

void EquipSlotItem::SetData(const md::EquipSlotItem* slotData, int packageIndex, const SlotLevels* levels) {
    slotData_ = CopyOf(slotData);
    packageIndex_ = packageIndex;
    equipItemDatas = CopyOf(levels);
    RefreshLv();
    RefreshEffect();
    RefreshHoles();
}

void EquipSlotItem::RefreshLv() {
    const auto& chips = LobbyChipManager::Instance();
    const SlotLevels* levels = equipItemDatas
                                   ? equipItemDatas.get()
                                   : (isMine && chips.equipData ? &chips.equipData->equipitemmap() : nullptr);
    const auto* entry = levels ? MapFind(*levels, mSlot) : nullptr;
    const int level = entry ? entry->value().level() : 0;
    SetText("textLv", Format("Lv.{0}", level));
    bool canRise = false;
    if (entry && level < chips.GetEquipSlotMaxLv(mSlot)) {
        const auto* row = chips.GetEquipLevelCfg(mSlot, level);
        canRise = row && LobbyPlayerDataManager::Instance().CheckIsEnough(row->ConsumeItems);
    }
    // The tile has no level-up tip image: it would never be shown. Another player's tile leaves the slot's dot alone,
    // which counts the player's own slot, also when that player's level is missing.
    if (canLvUp && isMine) RedDotManager::setRedDotCount(redDotKey, canRise ? 1 : 0);
}

void EquipSlotItem::RefreshHoles() {
    int sum = 0;
    for (int i = 0; i < LobbyChipManager::slotNums; ++i) {
        const int chip = slotData_ && i < slotData_->equipitemlist_size() ? slotData_->equipitemlist(i) : 0;
        // A chip without rows shows as an empty position, not as the chip that a reused tile held there before.
        const int quality = chip >= 1 ? ChipQuality(chip) : 0;
        sum += quality;
        // The marks load side by side rather than one after another; each shows when its own load has ended.
        GetWidget<EquipSlotItemSlot>(HolePath(i))
            ->SetQualitySp(quality > 0 ? Format(LobbyChipManager::slotPicStr, quality) : "");
    }
    SetFrameQuality(std::clamp(static_cast<int>(std::ceil(sum / 5.0)), 1, kMaxFrameQuality));
}

void EquipSlotItem::RefreshEffect() {
    int lowest = 999;
    const bool full = slotData_ && slotData_->equipitemlist_size() >= LobbyChipManager::slotNums &&
                      std::ranges::all_of(slotData_->equipitemlist(), [&](int chip) {
                          const int quality = chip > 0 ? ChipQuality(chip) : 0;
                          lowest = std::min(lowest, quality);
                          return quality > 0;
                      });
    const std::string effect = full ? LobbyChipManager::GetEffectPathByQuality(lowest) : "";
    if (effect.empty()) return StopEffect();
    if (IsPlaying(effectItem, effect)) return;
    StopEffect();
    effectItem = ResComp()->PlayEffect(effect, Get("btn/effect"));
}

void EquipSlotItem::StopEffect() {
    if (effectItem) ResComp()->StopEffect(effectItem);
    effectItem = nullptr;
}

void EquipSlotItem::SetArmorData(const md::DefenceData* armour) {
    defenceData = CopyOf(armour);
    SetActive("btn/armor", armour != nullptr);
    RefreshIcon();
    if (!armour) return;
    armourItem_->SetData(*armour);
}

void EquipSlotItem::OnClick() {
    if (mSlot == 0 || !canClickOpenDetail) return;
    if (!isMine) {
        UIManager::OpenWindow(WindowModel::EquipOtherDetailView,
                              {mSlot, slotData_ ? std::optional(*slotData_) : std::nullopt,
                               equipItemDatas ? std::optional(*equipItemDatas) : std::nullopt,
                               defenceData ? std::optional(*defenceData) : std::nullopt});
        return;
    }
    // The slot window's first tab, its EMenueTab: Chip 1, Armor 2, None 0.
    const int tab = inViewName == "ChipPanel" ? 1 : inViewName == "ArmorPanel" ? 2 : 0;
    UIManager::OpenWindow(WindowModel::EquipDetailView, {packageIndex_, mSlot, canLvUp, tab});
}

}  // namespace wk
