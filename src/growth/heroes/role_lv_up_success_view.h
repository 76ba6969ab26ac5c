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

/// The celebration of a hero's new star or its unlock: portrait, quality plate, name, stars, the changes of the
/// new level and the skill it unlocks. Arguments: the hero id, and 1 for the unlock title.
class RoleLvUpSuccessView : public UIWindowBase {
public:
    void RefreshTitle();
    void RefreshAll();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;
    void RefreshStars(int total, int reached);

    CellList<RoleLvUpAttriItem> attriChangeItems{this, "Win/rectChanges/rectAttri", "Item"};
    Child<RoleSkillItemBase> skillItem{this, "Win/rectChanges/rectSkill/skillItem"};
    Child<RoleSkillItemBase> skillDescItem{this, "rectSkillDesc/skillDescItem"};
    int roleId = 0;
    int titleIndex = 0;
};

}  // namespace wk
