#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "config/enums/error_code.h"

namespace wk::standin {

/// A request that the rules do not allow. It undoes the whole request and is answered with its status.
class Refusal : public std::runtime_error {
public:
    Refusal(int status, const std::string& text) : std::runtime_error(text), status(status) {}

    int status;
};

/// `text` is shown to the player as a toast; an empty one shows nothing.
[[noreturn]] inline void Refuse(const std::string& text, int status = Configs::ERROR_CODE_VALIDATE) {
    throw Refusal(status, text);
}

inline void Require(bool allowed, const std::string& text, int status = Configs::ERROR_CODE_VALIDATE) {
    if (!allowed) Refuse(text, status);
}

/// The row or entry that a request names; refuses the request when there is none.
template <class T>
T& Found(T* row) {
    Require(row != nullptr, "请求的内容不存在", Configs::ERROR_CODE_COMMON_CONFIG_EMPTY);
    return *row;
}

/// The row that a request names, while it is there and switched on (`IsOpen`); refuses the request with `text`
/// otherwise.
template <class T>
const T& Opened(const T* row, const std::string& text, int status = Configs::ERROR_CODE_VALIDATE) {
    Require(row != nullptr && row->IsOpen == 1, text, status);
    return *row;
}

/// What a refusal's error says for the client's log: "UserShopping refused with 60002 已达到购买上限".
std::string RefusalMessage(int command, int status, std::string_view text);

/// A refusal as its message tells it.
struct RefusalNote {
    std::string request;  ///< The command as the logs name it.
    int status = 0;
    std::string text;

    bool operator==(const RefusalNote&) const = default;
};

/// None for a message of any other form.
std::optional<RefusalNote> ReadRefusalMessage(std::string_view message);

}  // namespace wk::standin
