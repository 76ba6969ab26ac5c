#include "ui/popups/common_watting_view.h"

namespace wk {

void CommonWattingView::OnInit(const Args& args) {
    group = WindowGroup::Sys;
    curTip.clear();
    autoHide = true;
    // Both are reset first, so that a wrong text, which is logged, leaves an empty label and the time-out on.
    if (!args.empty()) curTip = args.GetNullable<std::string>(0);
    // A second argument must be a flag: anything else is logged, and the time-out stays on.
    if (args.size() > 1) autoHide = args.Get<bool>(1);
}

void CommonWattingView::OnShow() {
    if (autoHide) StartTimer(kTimeoutSeconds, &CommonWattingView::CloseSelf, false, 0, true);
}

void CommonWattingView::OnRefresh() {
    SetText("txtMsg", curTip);
    // An empty label is hidden, so that the spinner stands alone in the middle of its panel.
    SetActive("txtMsg", !curTip.empty());
}

}  // namespace wk
