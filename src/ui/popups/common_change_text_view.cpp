#include "ui/popups/common_change_text_view.h"

#include "engine/ui/image.h"
#include "engine/ui/input_field.h"

namespace wk {

void CommonChangeTextView::OnInit(const Args& args) {
    if (!args.empty()) data = args.Get<ChangeTextViewData>(0);
}

// The view's `initViewVar`: the `input` is reached by its path "Win/InputField", so no `inputField` is kept.
void CommonChangeTextView::OnLoadComplete() {
    BindClick("Win/btnSure", &CommonChangeTextView::OnClickSureBtn);
    BindClick("Win/btnClose", &CommonChangeTextView::CloseSelf);  // its `OnClickCloseBtn`
}

void CommonChangeTextView::RefreshPanel() {
    RefreshTitle(data.title);
    RefreshContent(data.content);
    RefreshCurrencyContentAsync(data.prop);
}

void CommonChangeTextView::RefreshContent(const std::string& content) {
    Get<InputField>("Win/InputField")->SetText(content);
}

Task<> CommonChangeTextView::RefreshCurrencyContentAsync(std::optional<PropData> prop) {
    SetActive("Win/currencyContent", prop.has_value());
    if (!prop) co_return;
    const Ref<Image> icon = Get<Image>("Win/currencyContent/currencyIcon");
    // The companion's sprite load (`LoadSpriteAsyncByAtlas`), which drops its result once the view is gone.
    if (co_await ResComp()->setImgResWithPath(icon, prop->propIcon))
        SetText("Win/currencyContent/currencyNum", prop->count);
}

void CommonChangeTextView::OnClickSureBtn() {
    data.onSure(std::string(Get<InputField>("Win/InputField")->GetText()));
    CloseSelf();
}

}  // namespace wk
