#pragma once

#include <string>

namespace wk {

enum class PrivacyType { CopyRight, UserAgreement, PrivacyAgreement };

/// The legal texts, in the wording for the build's channel.
class PrivacyMsgMgr {
public:
    static std::string GetTitle(PrivacyType type);
    static std::string GetCopyRightDesc() { return GetDesc(PrivacyType::CopyRight); }
    static std::string GetUserAgreementDesc() { return GetDesc(PrivacyType::UserAgreement); }
    static std::string GetPrivacyagreementDesc() { return GetDesc(PrivacyType::PrivacyAgreement); }
    /// Opens a window with the text.
    static void Show(PrivacyType type);

private:
    static std::string GetDesc(PrivacyType type);
};

}  // namespace wk
