#include "ui/popups/common_watting_view.h"

namespace wk {

void CommonWattingView::OnInit(const Args& args) {
    group = WindowGroup::Sys;
    curTip = args.GetOr<std::string>(0);
    autoHide = args.GetOr(1, true);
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
