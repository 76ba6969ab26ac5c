#include "net/login/privacy_msg_pop_view.h"

#include "core/text/language_manager.h"
#include "net/login/privacy_msg_mgr.h"

namespace wk {

// Filled once, at load rather than at each show (`OnShow`): the text and what the buttons do never change while it is
// open. There is no `OnDestroy`: `confirmAction` goes with the view.
void PrivacyMsgPopView::OnLoadComplete() {
    constexpr int kConsentText = 1002;
    SetText("Win/textMsg", LanguageManager::Instance().GetText(kConsentText));
    BindClick("Win/boxPrivacy/btnAgreement", [] { PrivacyMsgMgr::Show(PrivacyType::UserAgreement); });
    BindClick("Win/boxPrivacy/btnPrivacy", [] { PrivacyMsgMgr::Show(PrivacyType::PrivacyAgreement); });
    BindClick("Win/hor/btnCancle", &PrivacyMsgPopView::CloseSelf);
    BindClick("btnMask", &PrivacyMsgPopView::CloseSelf);
    BindClick("Win/hor/btnSure", [this] {
        confirmAction();
        CloseSelf();
    });
}

}  // namespace wk
