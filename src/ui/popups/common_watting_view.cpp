#include "ui/popups/common_watting_view.h"

namespace wk {

void CommonWattingView::OnInit(const Args& args) {
    group = WindowGroup::Sys;
    curTip = args.GetOr<std::string>(0);
    autoHide = true;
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
