#pragma once

#include <string>

#include "ui/framework/ui_base.h"

namespace wk {

/// A skill that a chip works on; a tap tells about it. The chip cards and the chat's shared chip show it.
class ChipSkillItem : public ListItem {
public:
    void SetData(int skillId);

protected:
    // There is no OnDestroy: the base's destroy drops the node and resources, all that the item holds.
    void OnInit() override;

private:
    void OnBtnSkill();
    /// Shows the icon once its picture has come.
    void SetIconImg(const std::string& path);

    int skillId = 0;
};

}  // namespace wk
