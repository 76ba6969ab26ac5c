#include "ui/popups/common_msg_view.h"

namespace wk {

void CommonMsgView::OnInit(const Args& args) {
    tipMsg = args.GetOr<std::string>(0);
    seconds_ = args.GetOr(1, seconds_);
}

void CommonMsgView::OnLoadComplete() {
    SetText("Root/text", tipMsg);
    StartTimer(seconds_, &CommonMsgView::CloseSelf, false, 0, true);
}

}  // namespace wk
