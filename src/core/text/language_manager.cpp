#include "core/text/language_manager.h"

#include "config/tables/language_cn.h"
#include "config/tables/language_en.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/text/text_utils.h"

namespace wk {

void LanguageManager::Init() {
    const int stored = ParseInt(ports::GetLocalStorage("LanguageType", "", true)).value_or(0);
    languageType_ = stored < 1 ? LanguageType::CN : static_cast<LanguageType>(stored);
}

std::string LanguageManager::GetText(int id, const std::vector<std::string>& values) const {
    return MyUtils::formatString(MyUtils::ChangeStrCode(GetLanguageById(id)), values);
}

std::string LanguageManager::GetLanguageById(int id) const {
    if (languageType_ == LanguageType::CN) {
        if (const auto* row = Configs::Language_CN().Find(id)) return row->Text;
    } else if (languageType_ == LanguageType::EN) {
        if (const auto* row = Configs::Language_EN().Find(id)) return row->Text;
    }
    Log::LogWarning("no LanguageID: {0}", id);
    return "";
}

}  // namespace wk
