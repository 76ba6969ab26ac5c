#pragma once

#include <functional>

#include "growth/artifacts/artifact_item_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One skill-buff slot of an artifact: locked with its star, open and empty, or holding a buff.
class ArtifactSkillBuffItem : public ListItem {
public:
    void SetData(const ArtifactItemData& artifact, int slot, std::function<void(int)> onSelect);
    void SetSelect(bool selected) { SetActive("imgSelect", selected); }
    /// The slot has just opened.
    void ShowEffect() const;

private:
    void OnInit() override;
    void SetSlotIndex(int slot) { slotIndex = slot; }
    void OnBtnSelectClick() const;

    std::function<void(int)> onClickAction;
    int slotIndex = 0;
};

/// One buff the slot may take, with its equip or unequip button.
class ArtifactSkillBuffSelectItem : public ListItem {
public:
    void SetData(int buffId, const ArtifactItemData& artifact, int slot);
};

/// The buffs an artifact offers for one of its slots.
class ArtifactSkillBuffSelectComp : public UIResBase {
public:
    void SetData(const ArtifactItemData& artifact, int slot);

private:
    CellList<ArtifactSkillBuffSelectItem> loopView_{this, "Scroll View"};
};

/// A buff's icon below the texture folder, or a whole address, as its table row gives it.
std::string BuffIconPath(const std::string& icon);

}  // namespace wk
