#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// What a skill that a chip works on does. Argument: the skill.
class SkillInfoView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void UpdatePanel();
    void UpdateNameAndDesc();
    void SetIconImg();

    int skillId = 0;
};

}  // namespace wk
