#pragma once

#include <functional>

#include "engine/tween/tween.h"
#include "growth/artifacts/artifact_item_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One skill-buff slot of an artifact: locked with its star, open and empty, or holding a buff. As the preview beside
/// the star strip it shows the star that opens the slot of the current ten, its frame fading one star before.
class ArtifactSkillBuffItem : public ListItem {
public:
    enum class ItemType { StarSlot = 0, Normal = 1 };

    void SetItemType(ItemType type) { itemType = type; }
    /// The `RefreshAll` of a Normal slot. Each kind has its own overload, so the owner's kind picks the drawing. The
    /// slot and the tap action come with the data (SetSlotIndex, SetClickAction), so a redraw never uses stale ones,
    /// and the action is told the slot, all its owner needs; the artifact is drawn, not kept (`data`).
    void SetData(const ArtifactItemData& artifact, int slot, std::function<void(int)> onSelect);
    /// The `RefreshAll` of the StarSlot item: the preview of the slot that the current ten stars lead to.
    void SetData(const ArtifactItemData& artifact);
    void SetSelect(bool selected) { SetActive("imgSelect", selected); }
    /// The frame fades to half and back for as long as this is on; turned on again, the fade goes on where it was.
    void ShowPreviewAnim(bool on);
    /// The slot has just opened.
    void ShowEffect() const;
    /// The buff's icon, shown once its picture is there; none hides it. Given the icon by the redraw, which has
    /// already looked the buff up.
    void RefreshIcon(const std::string& icon);
    void OnBtnSelectClick() const;

private:
    /// No OnDestroy: the fade is bound to its frame (SetTarget) and ends with it.
    void OnInit() override;
    void SetSlotIndex(int slot) { slotIndex = slot; }
    void SetClickAction(std::function<void(int)> action) { onClickAction = std::move(action); }

    std::function<void(int)> onClickAction;
    int slotIndex = 0;
    ItemType itemType = ItemType::Normal;
    /// Made on first use, paused while off.
    Tween fadeTweener;
};

/// One buff the slot may take, with its equip or unequip button.
class ArtifactSkillBuffSelectItem : public ListItem {
public:
    void SetData(int buffId, const ArtifactItemData& artifact, int slot);
    /// Given the icon by SetData, which has already looked the buff up.
    void RefreshIcon(const std::string& icon);
    void OnBtnEquipClick() const;
    /// Takes the buff out of whichever slot of the artifact holds it now.
    void OnBtnUnEquipClick() const;

private:
    void OnInit() override;

    /// The artifact by id (its `data`): the unequip reads the slots as they are at the tap.
    int artifactId = 0;
    int buffId = 0;
    int slotIndex = 0;
};

/// The buffs an artifact offers for one of its slots. The buff list, the artifact and the slot (skillBuffList, data,
/// slotIndex) go straight into the cells on each SetData, so the comp keeps none of them.
class ArtifactSkillBuffSelectComp : public UIResBase {
public:
    void SetData(const ArtifactItemData& artifact, int slot);

private:
    CellList<ArtifactSkillBuffSelectItem> loopView_{this, "Scroll View"};
};

/// A buff's icon below the texture folder, or a whole address, as its table row gives it.
std::string BuffIconPath(const std::string& icon);

}  // namespace wk
