#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wk {

/// The parts of an http, https, ws or wss address.
struct Url {
    std::string scheme;  ///< Lower case.
    std::string host;
    int port = 0;
    std::string target;  ///< Path and query; at least "/".

    /// None for other schemes, embedded credentials, blanks and control characters.
    static std::optional<Url> Parse(std::string_view text);

    bool IsHttp() const { return scheme == "http" || scheme == "https"; }
    bool IsSecure() const { return scheme == "https" || scheme == "wss"; }
    bool IsLoopback() const { return host == "127.0.0.1" || host == "localhost" || host == "::1"; }
};

/// Escapes everything but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);
/// Undoes `PercentEncode`, and reads "+" as a space; a "%" without two hex digits stays as it is.
std::string PercentDecode(std::string_view text);

}  // namespace wk
