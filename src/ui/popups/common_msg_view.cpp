#include "ui/popups/common_msg_view.h"

namespace wk {

// An argument of another type reads as missing and keeps its default, rather than failing the init step.
void CommonMsgView::OnInit(const Args& args) {
    tipMsg = args.GetOr<std::string>(0);
    waitTime = args.GetOr(1, waitTime);
}

void CommonMsgView::OnLoadComplete() {
    if (!tipMsg.empty()) SetText("Root/text", tipMsg);  // the `tipText`
    // Through the view's companion, which removes the timer if the toast closes first: no `OnDestroy` of its own.
    _timerId = StartTimer(waitTime, &CommonMsgView::CloseSelf, false, 0, true);
}

}  // namespace wk
