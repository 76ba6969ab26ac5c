#pragma once

#include <memory>
#include <string>

#include "proto/map.h"
#include "ui/framework/ui_base.h"

namespace md {
class DefenceData;
class EquipSlotItem;
class Int32EquipItemDataEntry;
}  // namespace md

namespace wk {

class EquipArmorItem;
class UIEffectItem;
using SlotLevels = ProtoMap<md::Int32EquipItemDataEntry>;

/// The equipment slots' names, by slot: "Known" for none, then the six.
inline constexpr const char* kEquipSlotNames[] = {"Known", "Helmet", "Armor", "Boots", "Weapon", "Dogtag", "Gloves"};
/// A slot outside the six is named as none rather than read past the names.
const char* EquipSlotName(int slot);
/// The key of a slot's level-up dot, which the chip panel's level-up-all dot sums.
std::string EquipSlotRedDotKey(int slot);

/// A chip position of a tile: empty, or the mark of its chip's quality.
class EquipSlotItemSlot : public UIResBase {
public:
    void SetEmpty();
    /// An empty path leaves the position empty.
    void SetQualitySp(const std::string& sprite);

protected:
    void OnInit() override { SetEmpty(); }
};

/// An equipment slot's tile: its level, the quality of the chip in each of its positions, a frame by their sum, a glow
/// when all five are of a high quality, the armour worn there, and its level-up dot.
class EquipSlotItem : public ListItem {
public:
    void SetSlot(int slot, bool refreshLv);
    /// `levels` null reads the player's own stash.
    void SetData(const md::EquipSlotItem* slotData, int packageIndex, const SlotLevels* levels);
    void SetArmorData(const md::DefenceData* armour);
    void RefreshLv();
    /// The slot's own picture; hidden for a slot without a row.
    void RefreshIcon();
    void SetFrameQuality(int quality);
    void OnClick();
    void RefreshHoles();
    /// Reads the slot entry it was last given, so it takes none.
    void RefreshEffect();
    void StopEffect();

    /// Off unless the holder asks: of all the holders only the equipment page's tiles keep a level-up dot.
    bool canLvUp = false;
    bool canClickOpenDetail = true;
    bool isMine = true;
    /// The page that the tile is on, which picks the first tab of the slot window.
    std::string inViewName;

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    int mSlot = 0;
    /// The first loadout until the holder gives one: it always exists, where 0 would name none.
    int packageIndex_ = 1;
    // Copies: the records they come from (a profile, the armour list) are replaced by the next fetch, while the tile
    // still shows them and can be tapped.
    std::shared_ptr<const md::EquipSlotItem> slotData_;
    std::shared_ptr<const SlotLevels> equipItemDatas;
    std::shared_ptr<const md::DefenceData> defenceData;
    Ref<EquipArmorItem> armourItem_;
    std::string redDotKey;
    std::shared_ptr<UIEffectItem> effectItem;
};

}  // namespace wk
