#include "ui/popups/common_desc_pop_view.h"

namespace wk {

void CommonDescPopView::OnInit(const Args& args) {
    title = args.Get<std::string>(0);
    msg = args.Get<std::string>(1);
}

void CommonDescPopView::OnLoadComplete() {
    BindClick("btnMask", &CommonDescPopView::CloseSelf);
    BindClick("Win/btnClose", &CommonDescPopView::CloseSelf);
}

void CommonDescPopView::OnRefresh() {
    SetText("Win/titleBg/textTitle", title);
    SetText("Win/Scroll View/Viewport/Content/textMsg", msg);
}

}  // namespace wk
