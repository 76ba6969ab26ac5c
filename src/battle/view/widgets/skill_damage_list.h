#pragma once

#include <cstdint>
#include <memory>

#include "battle/battle_fwd.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// What each skill of a hero has dealt (`<SkillDamageList>`). In a team battle two tabs choose whose skills.
class SkillDamageList : public UIResBase {
public:
    void Refresh();
    /// Fills the list with the skills of the player of `uid`; a uid with no hero in the battle leaves it as it was.
    Task<> HandleSkillDmgeShow(std::string uid);

private:
    void OnInit() override;
    void BindTab(const Binding& tab, const Binding& label, const Hero& hero);
    Task<> LoadIcon(Ref<ListItem> row, std::shared_ptr<SkillBase> skill);

    Child<> _switchPlayerGroupObj{this, "SwitchPlayerGroup"};
    Child<> _toggleHero{this, "SwitchPlayerGroup/ToggleHero"};
    Child<> _togglePlayer{this, "SwitchPlayerGroup/TogglePlayer"};
    Child<> _textHeroName{this, "SwitchPlayerGroup/ToggleHero/Label"};
    Child<> _textPlayerName{this, "SwitchPlayerGroup/TogglePlayer/Label"};
    /// The list's heading.
    Child<> _textOneSkillTotalDmgeTitle{this, "TextTotalDmge"};
    Child<> _textTotalDmgeTitle{this, "TotalDmge/TextTitle"};
    Child<> _textTotalDmge{this, "TotalDmge/TextDmge"};
    /// One hero's rows at a time; each row is a SkillDmgeData.
    CellList<> skillDmgeDatas{this, "Scroll View", "Item"};
    bool showsTeamMate_ = false;
    int generation_ = 0;
};

}  // namespace wk
