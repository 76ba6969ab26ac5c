#pragma once

#include <memory>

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
    Task<> HandleSkillDmgeShow(Ref<const Hero> hero);
    Task<> LoadIcon(Ref<ListItem> row, std::shared_ptr<SkillBase> skill);

    CellList<> rows_{this, "Scroll View", "Item"};
    bool showsTeamMate_ = false;
    int generation_ = 0;
};

}  // namespace wk
