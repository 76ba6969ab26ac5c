#pragma once

#include "engine/base/delegate.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// One star level of a hero's rows: its title, what it brings, lit once the hero has reached it, and the icon of the
/// skill that it unlocks. A row of no stars is the hero's passive, with its value at the stars shown.
class RolePanelAttriItem : public ViewItem {
public:
    /// A click on the skill icon reports `skillId`.
    void Init(Delegate<int> onClick);
    /// At the stars of the player's own record of the hero, or -1 without one.
    void SetData(int roleId, int index);
    void SetData(int roleId, int index, int nowStarLv);

    /// The skill that the row unlocks; 0 for none.
    int skillId = 0;

private:
    void OnBtnClick() const;

    Delegate<int> onClick;
};

}  // namespace wk
