#include "ui/popups/common_change_text_view.h"

#include "engine/ui/input_field.h"

namespace wk {

void CommonChangeTextView::OnInit(const Args& args) {
    if (!args.empty()) data_ = args.Get<ChangeTextViewData>(0);
}

void CommonChangeTextView::OnLoadComplete() {
    BindClick("Win/btnSure", &CommonChangeTextView::OnSure);
    BindClick("Win/btnClose", &CommonChangeTextView::CloseSelf);
}

void CommonChangeTextView::OnRefresh() {
    SetText("Win/textTitle", data_.title);
    Get<InputField>("Win/InputField")->SetText(data_.content);
    SetActive("Win/currencyContent", data_.prop.has_value());
    if (!data_.prop) return;
    SetSprite("Win/currencyContent/currencyIcon", data_.prop->propIcon);
    SetText("Win/currencyContent/currencyNum", data_.prop->count);
}

void CommonChangeTextView::OnSure() {
    data_.onSure(std::string(Get<InputField>("Win/InputField")->GetText()));
    CloseSelf();
}

}  // namespace wk
