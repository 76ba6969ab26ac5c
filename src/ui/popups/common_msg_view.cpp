#include "ui/popups/common_msg_view.h"

namespace wk {

void CommonMsgView::OnInit(const Args& args) {
    tipMsg = args.GetOr<std::string>(0);
    waitTime = args.GetOr(1, waitTime);
}

void CommonMsgView::OnLoadComplete() {
    if (!tipMsg.empty()) SetText("Root/text", tipMsg);  // the `tipText`
    _timerId = StartTimer(waitTime, &CommonMsgView::CloseSelf, false, 0, true);
}

}  // namespace wk
