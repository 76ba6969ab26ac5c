#pragma once

#include <string>
#include <vector>

#include "core/event.h"
#include "core/format.h"
#include "core/singleton.h"

namespace wk {

enum class LanguageType { NONE, EN, CN };

inline const Event<> kOnLanguageChanged{"OnLanguageChanged"};

/// Turns a language id into the text shown to the player. A missing id gives the empty text and a warning.
class LanguageManager : public Singleton<LanguageManager> {
public:
    /// Reads the stored language; none, or one that is not EN or CN, gives the default.
    void Init();
    static LanguageType _GetDefaultLanguageType() { return LanguageType::CN; }

    /// Unescaped, with {0}, {1} ... filled.
    std::string GetText(int id, const std::vector<std::string>& values = {}) const;
    template <class... A>
        requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, const A&> && ...))
    std::string GetText(int id, const A&... values) const {
        return GetText(id, std::vector<std::string>{ToText(values)...});
    }
    /// As the table holds it.
    std::string GetLanguageById(int id) const;

private:
    LanguageType languageType = _GetDefaultLanguageType();
};

}  // namespace wk
