#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// What each side of mentoring needs and gains; the button registers the player as a master.
class MentoringInstructionView : public UIWindowBase {
    void OnLoadComplete() override;
    void ShowTexts();
    void OnFinish();
    void FinishApprenticeship();
    void OnFinished();
    void BecomeMasterAtOnce();
    void OnBecameMaster();

    bool HasMaster = false;
};

}  // namespace wk
