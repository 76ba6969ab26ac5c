#include "ui/popups/common_consume_list_pop_view.h"

#include "engine/ui/rect_transform.h"

namespace wk {
namespace {

constexpr float kCellPitch = 160;
constexpr float kCellGap = 10;
constexpr float kMaxListWidth = 600;
constexpr float kGlowScale = 1.25f;

}  // namespace

void CommonConsumeListPopView::OnInit(const Args& args) {
    if (args.empty()) return;
    const auto* param = args.Find<CommonConsumeListPopViewParam>(0);
    viewParam = param ? std::optional(*param) : std::nullopt;
}

// The view's `initViewVar` and `AddEvent`; the clicks end with the view, so `RemoveEvent` has nothing to do, and
// there is no `OnDestroy`: the record (`viewParam`) goes with the view too.
void CommonConsumeListPopView::OnLoadComplete() {
    BindClick("btnMask", &CommonConsumeListPopView::CloseSelf);
    BindClick("Win/hor/btnSure", &CommonConsumeListPopView::OnBtnSure);
    BindClick("Win/hor/btnCancle", &CommonConsumeListPopView::OnBtnCancle);
}

// The view's `InitView`; the strip fills each cell where the list would call `OnGetItemByIndex`. It also runs on a
// re-open while shown, so a new record's message and items appear with its callbacks rather than at the next show.
void CommonConsumeListPopView::OnRefresh() {
    if (!viewParam) return CloseSelf();
    SetText("Win/textMsg", viewParam->tipStr);
    // An empty list is narrowed to nothing, not to a negative width.
    Get<RectTransform>(propList)->SetWidth(Clamp(kCellPitch * viewParam->propList.size() - kCellGap, 0, kMaxListWidth));
    propList->Show(viewParam->propList, [](PropItem& cell, const PropData&) {
        cell.SetEffectScale(kGlowScale);
        cell.SetTextNameIsShow(true);
    });
}

void CommonConsumeListPopView::Leave(const Action& choice) {
    choice();
    CloseSelf();
}

}  // namespace wk
