#pragma once

#include <optional>

#include "ui/framework/ui_base.h"
#include "ui/popups/popup_args.h"
#include "ui/widgets/prop_strip.h"

namespace wk {

/// Confirms using a list of items. Argument: a `CommonConsumeListPopViewParam`; without one it closes at once.
class CommonConsumeListPopView : public UIWindowBase {
public:
    void OnBtnSure() { Leave(viewParam.value().sureHandle); }
    void OnBtnCancle() { Leave(viewParam.value().cancelHandle); }

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void Leave(const Action& choice);

    Child<PropStrip> propList{this, "Win/propList"};
    std::optional<CommonConsumeListPopViewParam> viewParam;
};

}  // namespace wk
