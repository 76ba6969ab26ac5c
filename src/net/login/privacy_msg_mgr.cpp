/*
 * Looks up a legal text's title and body in a config table, the body by the build's platform, and
 * shows both in a window.
 */
#include "net/login/privacy_msg_mgr.h"

#include "config/tables/game_base_text.h"
#include "core/game_const.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

const Configs::GameBaseTextItem& RowOf(PrivacyType type) {
    return Configs::GameBaseText().At(static_cast<int>(type) + 1);
}

}  // namespace

std::string PrivacyMsgMgr::GetTitle(PrivacyType type) {
    return type >= PrivacyType::CopyRight && type <= PrivacyType::PrivacyAgreement ? RowOf(type).Title : "";
}

std::string PrivacyMsgMgr::GetDesc(PrivacyType type) {
    switch (GameConst::PlatformType) {
        case EPlatformType::HW: return RowOf(type).VorsaHWDes;
        case EPlatformType::AndroidChannelSdk: return RowOf(type).VorsaAndroidChannelSdkDes;
        default: return RowOf(type).VorsaDes;
    }
}

void PrivacyMsgMgr::Show(PrivacyType type) { ViewHelper::ShowCommonDescPopView(GetTitle(type), GetDesc(type)); }

}  // namespace wk
