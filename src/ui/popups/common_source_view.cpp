#include "ui/popups/common_source_view.h"

#include "config/tables/go_to.h"
#include "config/tables/item_config.h"
#include "core/format.h"
#include "core/ports.h"
#include "core/text/text_utils.h"
#include "ui/view_helper.h"

namespace wk {

void CommonSourceItem::SetItemData(int jumpId, Action onGo) {
    const auto* jump = Configs::GoTo().Find(jumpId);
    // A source without a row is blank, not labelled with the source that the reused cell showed before.
    SetText("btnGo/textName", jump ? jump->Desc : "");
    SetText("btnGo/textDesc", jump ? jump->SourceDesc : "");
    BindClick("btnGo", std::move(onGo));
}

void CommonSourceView::OnInit(const Args& args) {
    // A re-open without arguments keeps the item and the callback it shows.
    if (args.empty()) return;
    // The id may also come as text, as the navigation table's parameters give it.
    itemId = args.GetInt(0);
    // A callback of another type is logged. A re-open with the id alone drops the earlier opener's callback, which
    // belongs to another caller.
    callBack = args.size() > 1 ? args.GetNullable<Action>(1) : Action();
}

void CommonSourceView::OnLoadComplete() {
    BindClick("btnMask", &CommonSourceView::CloseSelf);  // its `OnClickClose`
    propItem->SetEffectActive(false);
    propItem->SetClickData(false);
}

// The show step (`OnShow`). The top cell and the list are filled at each show, not once at load: a re-open names its
// item afresh. Nothing is left for an `OnDestroy`: the opener's `callBack` and the top cell end with the view.
void CommonSourceView::OnRefresh() {
    propItem->SetData(itemId);
    if (const auto* item = Configs::ItemConfig().Find(itemId)) {
        SetText("win/Top/name", item->Name);
        SetText("win/Top/num", Format("拥有：{0}", ports::ItemCount(itemId)));
        if (std::string tips = Utils::ChangeStrCode(item->Description); !tips.empty())
            SetText("win/Top/itemTextTips", tips);
    }
    InitList();
}

void CommonSourceView::InitList() {
    // The cell builder (`OnGetItemByIndex`); every row's go button closes the view (`onClick`) before it jumps.
    sources_.Show(GetSourceDataList(), [this](CommonSourceItem& cell, int jumpId) {
        cell.SetItemData(jumpId, [this, jumpId] { Go(jumpId); });
    });
    SetActive("win/Bottom/emptyText", sources_.Count() == 0);
}

std::vector<int> CommonSourceView::GetSourceDataList() const {
    const auto* item = Configs::ItemConfig().Find(itemId);
    if (!item) return {};
    return {item->ItemSource.begin(), item->ItemSource.end()};
}

// A row's go button (`CommonSourceItem::OnGoBtn`); the opener's `callBack` is its `callback2`, and a linked function
// that can be reached (`FuncUnlockManager::IsCanJump`) is an open one.
void CommonSourceView::Go(int jumpId) {
    if (jumpId < 1) return;
    CloseSelf();
    const auto* jump = Configs::GoTo().Find(jumpId);
    if (!jump) return;
    const bool isLinked = jump->LinkFunctionID > 0;
    if (!isLinked || ports::IsFunctionOpen(jump->LinkFunctionID)) {
        if (jump->IsCloseView != 1) callBack();
        if (isLinked) ViewHelper::CheckCloseOrShowUIView(jumpId);
    }
    ViewHelper::jumpTo(jumpId);
}

}  // namespace wk
