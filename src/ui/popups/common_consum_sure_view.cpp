#include "ui/popups/common_consum_sure_view.h"

#include "engine/ui/toggle.h"

namespace wk {

void CommonConsumSureView::OnInit(const Args& args) {
    group = WindowGroup::Info;
    // An earlier opening's box and cancel actions belong to another caller: a shorter or broken list drops them.
    OnCancelNotice = nullptr;
    OnCancel = nullptr;
    const auto* column = args.Find<Configs::Array<Configs::Array<int>>>(0);
    // The first three are required: a wrong one is logged and stops the reading, so that a confirmation whose text
    // is lost cannot run the action that came with it.
    costs = column ? CostEntries(column->begin(), column->end()) : args.GetNullable<CostEntries>(0);
    tipStr = args.GetNullable<std::string>(1);
    OnSure = args.GetNullable<Action>(2);
    // The last two may be missing or null, but a wrong one is logged and stops the reading like the others.
    if (args.size() > 3) OnCancelNotice = args.GetNullable<Action>(3);
    if (takesCancel && args.size() > 4) OnCancel = args.GetNullable<Action>(4);
}

// There is no `OnHide` that drops `OnCancelNotice`: this window is hidden only as it closes, and every opening reads
// the box's action afresh.
void CommonConsumSureView::OnLoadComplete() {
    BindClick("btnMask", &CommonConsumSureView::OnCancelClick);
    BindClick("Win/btnCancle", &CommonConsumSureView::OnCancelClick);
    BindClick("Win/btnSure", &CommonConsumSureView::OnSureClick);
}

// The show step (`OnShow`) and its `RefreshUI`. The cost widgets go with the view, so there is no `OnDestroy`.
void CommonConsumSureView::OnRefresh() {
    SetText("Win/hor/textDoTip", tipStr);
    // The box before the costs: a bad cost entry stops the refresh, and must not leave an earlier opening's box up.
    SetActive("Win/toggleNotice", static_cast<bool>(OnCancelNotice));
    Get<Toggle>("Win/toggleNotice")->SetIsOn(false);
    // The cells (`items`) are the template's "Item_0", "Item_1", ... under "hor", found by name and made when first
    // shown.
    for (size_t i = 0; const Ref<Node> cell = FindComponent("Win/hor/Item_" + std::to_string(i)); ++i) {
        if (i < costs.size()) ShowCost(*GetWidget<CostItem>(cell), costs[i].at(0), costs[i].at(1));
        cell->SetActive(i < costs.size());
    }
}

void CommonConsumSureView::OnSureClick() {
    // Taken first: a sure action that opens this window again replaces the box's action with its caller's own.
    const Action stopAsking = Get<Toggle>("Win/toggleNotice")->IsOn() ? OnCancelNotice : Action();
    OnSure();
    stopAsking();
    CloseSelf();
}

void CommonConsumSureView::OnCancelClick() {
    CloseSelf();
    OnCancel();
}

}  // namespace wk
