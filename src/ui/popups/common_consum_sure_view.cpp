#include "ui/popups/common_consum_sure_view.h"

#include "engine/ui/toggle.h"

namespace wk {

void CommonConsumSureView::OnInit(const Args& args) {
    group = WindowGroup::Info;
    const auto* column = args.Find<Configs::Array<Configs::Array<int>>>(0);
    costs_ = column ? CostEntries(column->begin(), column->end()) : args.GetOr<CostEntries>(0);
    text_ = args.GetOr<std::string>(1);
    onSure_ = args.GetOr<Action>(2);
    OnCancelNotice = args.GetOr<Action>(3);
    onCancel_ = args.GetOr<Action>(4);
}

void CommonConsumSureView::OnLoadComplete() {
    BindClick("btnMask", &CommonConsumSureView::OnCancel);
    BindClick("Win/btnCancle", &CommonConsumSureView::OnCancel);
    BindClick("Win/btnSure", &CommonConsumSureView::OnSure);
}

void CommonConsumSureView::OnRefresh() {
    SetText("Win/hor/textDoTip", text_);
    SetActive("Win/toggleNotice", static_cast<bool>(OnCancelNotice));
    Get<Toggle>("Win/toggleNotice")->SetIsOn(false);
    for (size_t i = 0; const Ref<Node> cell = FindComponent("Win/hor/Item_" + std::to_string(i)); ++i) {
        cell->SetActive(i < costs_.size());
        if (i < costs_.size()) ShowCost(*GetWidget<CostItem>(cell), costs_[i].at(0), costs_[i].at(1));
    }
}

void CommonConsumSureView::OnSure() {
    const Action stopAsking = Get<Toggle>("Win/toggleNotice")->IsOn() ? OnCancelNotice : Action();
    Guarded(onSure_);
    stopAsking();
    CloseSelf();
}

void CommonConsumSureView::OnCancel() {
    CloseSelf();
    onCancel_();
}

}  // namespace wk
