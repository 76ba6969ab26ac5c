#include "ui/popups/common_desc_pop_view.h"

namespace wk {

void CommonDescPopView::OnInit(const Args& args) {
    title = args.GetNullable<std::string>(0);
    msg = args.GetNullable<std::string>(1);
}

void CommonDescPopView::OnLoadComplete() {
    BindClick("btnMask", &CommonDescPopView::CloseSelf);
    BindClick("Win/btnClose", &CommonDescPopView::CloseSelf);
}

// Every label draws in the one system font, so the text needs no font of its own (`GetSystemFont`). The labels are
// written at every refresh rather than only at the show step (`OnShow`), so a re-open while shown shows its new texts
// at once, not stale ones.
void CommonDescPopView::OnRefresh() {
    SetText("Win/titleBg/textTitle", title);
    SetText("Win/Scroll View/Viewport/Content/textMsg", msg);
}

}  // namespace wk
