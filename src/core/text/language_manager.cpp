#include "core/text/language_manager.h"

#include "config/tables/language_cn.h"
#include "config/tables/language_en.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/text/text_utils.h"

namespace wk {

void LanguageManager::Init() {
    const std::string stored = ports::GetLocalStorage("LanguageType", "", true);
    const std::optional<int> value = stored.empty() ? 0 : ParseInt(stored);
    const bool known = value && *value <= static_cast<int>(LanguageType::CN);
    // A value that names no table would leave every label empty, so it falls back to Chinese; text that is no number
    // only comes from a damaged store, which is said in the log as well.
    if (!known) Log::LogWarning("stored LanguageType \"{0}\" names no language, Chinese is used", stored);
    languageType = !known || *value < 1 ? _GetDefaultLanguageType() : static_cast<LanguageType>(*value);
}

std::string LanguageManager::GetText(int id, const std::vector<std::string>& values) const {
    return MyUtils::formatString(MyUtils::ChangeStrCode(GetLanguageById(id)), values);
}

std::string LanguageManager::GetLanguageById(int id) const {
    if (languageType == LanguageType::CN) {
        if (const auto* row = Configs::Language_CN().Find(id)) return row->Text;
    } else if (languageType == LanguageType::EN) {
        if (const auto* row = Configs::Language_EN().Find(id)) return row->Text;
    }
    Log::LogWarning("no LanguageID: {0}", id);
    return "";
}

}  // namespace wk
