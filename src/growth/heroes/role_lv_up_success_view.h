#pragma once

#include <string>

#include "config/array.h"
#include "growth/heroes/role_skill_item_base.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One change of a star-up: what changed, before and after.
class RoleLvUpAttriItem : public ListItem {
public:
    void SetItemData(const Configs::Array<std::string>& texts, int index);
};

/// What the star-up celebrations share: the title of a new star or of an unlock, the sound, the list of what the new
/// star changes, and the tip of the skill that it unlocks, which the skill's icon opens until the next tap. Arguments:
/// the id, and 1 for the unlock title. A window names its tip and fills itself in `RefreshAll`.
class StarUpSuccessView : public UIWindowBase {
public:
    void RefreshTitle();
    virtual void RefreshAll() = 0;
    void OnBtnMaskClick() { CloseSelf(); }
    void OnBtnCloseClick() { CloseSelf(); }

protected:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    /// Opened again while shown, it draws the new arguments: another hero, or the other title.
    void OnRefresh() override;
    void OnUpdate() override;
    /// The node of the unlocked skill's tip.
    virtual std::string SkillTip() const = 0;
    /// Shows the skill that the new star unlocks, if any, under its name.
    void ShowUnlockSkill(bool unlocks, const std::string& name);

    /// The hero or mercenary shown: the hero window's `roleId`.
    int Id = 0;
    int titleIndex = 0;
    /// Its rows are children of the window's template, so they go with it on destroy.
    CellList<RoleLvUpAttriItem> attriChangeItems{this, "Win/rectChanges/rectAttri", "Item"};
};

/// The celebration of a hero's new star or its unlock: portrait, quality plate, name, stars, the changes of the new
/// level and the skill it unlocks. Arguments: the hero id, and 1 for the unlock title.
class RoleLvUpSuccessView : public StarUpSuccessView {
public:
    using AttriItem = RoleLvUpAttriItem;

    void RefreshAll() override;
    void RefreshRole();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    std::string SkillTip() const override { return "rectSkillDesc"; }

    /// The card on the skillItemObj; its icon is the skillItemBtn.
    Child<RoleSkillItemBase> skillItem{this, "Win/rectChanges/rectSkill/skillItem"};
    Child<RoleSkillItemBase> skillDescItem{this, "rectSkillDesc/skillDescItem"};
};

}  // namespace wk
