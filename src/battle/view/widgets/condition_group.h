#pragma once

#include <string>
#include <vector>

#include "battle/level/level_data.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// How one of the conditions that strengthen a level's monsters presents itself.
struct ConditionFace {
    /// Those of the running level; a world boss may have more than there is room for.
    static std::vector<ConditionFace> OfLevel();

    std::string title;
    std::string desc;
    std::string icon;
};

/// The icons of the level's conditions, each of which explains itself on a tap (`<ConditionGroup>`).
class ConditionGroup : public UIResBase {
public:
    void Refresh();
    void HideDesc() const { SetActive(_conditionDescGroupTrans, false); }
    /// Given the face that the condition's `conditionID` and `lv` make, worked out once for its icon and its text.
    void HandleConditionDesc(const ConditionFace& condition) const;

private:
    void OnInit() override {
        BindClick(_btnCloseConditionDesc, [this] { HideDesc(); });
    }

    /// Each cell a ConditionItem.
    CellList<> conditionItems_{this, "LayoutRoot", "EnhanceConditionItem"};
    Child<> _conditionDescGroupTrans{this, "ConditionDescGroup"};
    Child<> _btnCloseConditionDesc{this, "ConditionDescGroup/BtnCloseConditionDesc"};
    Child<> _textConditionDesc{this, "ConditionDescGroup/BtnCloseConditionDesc/TextDesc"};
};

}  // namespace wk
