#pragma once

#include "ui/framework/ui_base.h"
#include "ui/popups/popup_args.h"

namespace wk {

/// Edits one line of text, perhaps at a cost. It checks nothing itself. Argument: a `ChangeTextViewData`.
class CommonChangeTextView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnSure();

    ChangeTextViewData data_;
};

}  // namespace wk
