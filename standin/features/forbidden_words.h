#pragma once

#include <string_view>

namespace wk::standin {

/// The words that the text checks hide. The live list is the operators'; these few let the checks be seen at work.
inline constexpr std::string_view kForbiddenWords[] = {"外挂", "作弊", "代练"};

inline bool HasForbiddenWord(std::string_view text) {
    for (const std::string_view word : kForbiddenWords) {
        if (text.find(word) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace wk::standin
