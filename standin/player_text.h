#pragma once

// What players write for other players to read: names and messages. Each check refuses the request.

#include <string>
#include <string_view>

#include "config/enums/error_code.h"

namespace wk::standin {

/// Refuses a text that is not well-formed UTF-8: what is kept and served to other players must be text. A request's
/// string fields are checked as it is decoded; a bytes field that holds text needs this.
void RequireText(std::string_view text, const std::string& refusal, int status = Configs::ERROR_CODE_VALIDATE);

/// How many lines a text that others read may take: a name or a chat message one, a guild's notice several.
enum class Lines { One, Many };

/// Refuses a name that is not UTF-8, holds a control, format or line-breaking character (zero-width marks, direction
/// overrides and isolates, byte-order marks) or has no visible character at all.
void RequireName(std::string_view name, const std::string& refusal, int status);

/// Refuses a message for others to read as a name is refused; one of several lines may hold line feeds between them.
void RequireMessage(std::string_view text, const std::string& refusal, int status = Configs::ERROR_CODE_VALIDATE,
                    Lines lines = Lines::One);

/// The form in which names are told apart: compatibility-composed (NFKC, case kept), without the characters that
/// draw as nothing, its spaces trimmed and each run of them made one. Names with one key look alike. A stored name
/// that is not UTF-8 keys as its bytes.
std::string NameKey(std::string_view name);

}  // namespace wk::standin
