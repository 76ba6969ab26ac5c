#include "net/login/privacy_msg_pop_view.h"

#include "core/text/language_manager.h"
#include "net/login/privacy_msg_mgr.h"

namespace wk {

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
