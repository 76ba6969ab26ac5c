#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// What a skill that a chip works on does. Argument: the skill.
class SkillInfoView : public UIWindowBase {
public:
    void UpdatePanel();
    void UpdateNameAndDesc();
    void SetIconImg();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    int skillId = 0;
};

}  // namespace wk
