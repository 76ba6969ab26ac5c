#include "ui/popups/common_watting_view.h"

namespace wk {
namespace {

constexpr float kTimeoutSeconds = 15;

}  // namespace

void CommonWattingView::OnInit(const Args& args) {
    group = WindowGroup::Sys;
    text_ = args.GetOr<std::string>(0);
    autoHide_ = args.GetOr(1, true);
}

void CommonWattingView::OnShow() {
    if (autoHide_) StartTimer(kTimeoutSeconds, &CommonWattingView::CloseSelf, false, 0, true);
}

void CommonWattingView::OnRefresh() {
    SetText("txtMsg", text_);
    SetActive("txtMsg", !text_.empty());
}

}  // namespace wk
