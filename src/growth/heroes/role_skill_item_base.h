#pragma once

#include "ui/framework/ui_element.h"

namespace wk {

/// A hero skill card: the skill's icon and what it does. It needs no `OnDestory` of its own: it ends with its view,
/// whose resource component then drops the icon loads still on their way. Nor an Init: it finds its two children by
/// path when it draws.
class RoleSkillItemBase : public ViewItem {
public:
    /// False, with an error, for a skill that the table does not know; the card stays as it was.
    virtual bool SetData(int skillId);
    int SkillId() const { return skillId_; }

private:
    int skillId_ = 0;
};

}  // namespace wk
