#pragma once

#include "ui/framework/ui_base.h"
#include "ui/popups/popup_args.h"

namespace wk {

/// Edits one line of text, perhaps at a cost. It checks nothing itself. Argument: a `ChangeTextViewData`.
class CommonChangeTextView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    /// The show step (`OnShow`), at every refresh rather than only on showing, so a re-open while shown shows its new
    /// record at once.
    void OnRefresh() override { RefreshPanel(); }
    void RefreshPanel();
    void RefreshTitle(const std::string& title) { SetText("Win/textTitle", title); }
    void RefreshContent(const std::string& content);
    /// The icon's sprite loads on its own.
    /// The amount is shown once the icon has come, so that a failed icon leaves the template's cost.
    Task<> RefreshCurrencyContentAsync(std::optional<PropData> prop);
    void OnClickSureBtn();

    ChangeTextViewData data;
};

}  // namespace wk
