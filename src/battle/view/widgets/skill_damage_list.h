#pragma once

#include "battle/battle_fwd.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// What each skill of a hero has dealt (`<SkillDamageList>`). In a team battle two tabs choose whose skills.
class SkillDamageList : public UIResBase {
public:
    void Refresh();

private:
    void OnInit() override;
    void BindTab(const std::string& tab, const Hero& hero);
    void HandleSkillDmgeShow(const Hero& hero);

    CellList<> rows_{this, "Scroll View", "Item"};
    bool showsTeamMate_ = false;
};

}  // namespace wk
