/*
 * Splits an address into scheme, host, port and target, and turns text into percent escapes and
 * back. Url::Parse checks the scheme, sets its default port, cuts off a fragment and hands what
 * precedes the first "/" or "?" to ParseAuthority, which may replace the port. A step that fails
 * yields no Url at all.
 */
#include "engine/io/url.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace wk {
namespace {

constexpr int kMaxPort = 65535;

bool IsBlankOrControl(unsigned char c) { return c <= ' ' || c == 0x7F; }

/// Fills in the host and, when one is given, the port.
bool ParseAuthority(std::string_view authority, Url& url) {
    if (authority.find_first_of("@\\") != std::string_view::npos) return false;
    const auto colon = authority.rfind(':');
    // A closing bracket at the end means that the last colon belongs to an IPv6 address: "[::1]"
    // keeps the default port, while "[::1]:8080" gives 8080 and goes on as "[::1]".
    if (colon != std::string_view::npos && !authority.ends_with(']')) {
        const auto digits = authority.substr(colon + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), url.port);
        // The number must fill the whole rest, so "80x" and an empty port both fail.
        if (error != std::errc() || end != digits.data() + digits.size()) return false;
        authority = authority.substr(0, colon);
    }
    if (authority.starts_with('[') && authority.ends_with(']')) authority = authority.substr(1, authority.size() - 2);
    url.host = authority;
    return !url.host.empty() && url.port > 0 && url.port <= kMaxPort;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    const auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || std::ranges::any_of(text, IsBlankOrControl)) return std::nullopt;

    Url url;
    for (const unsigned char c : text.substr(0, schemeEnd)) url.scheme += static_cast<char>(std::tolower(c));
    if (!url.IsHttp() && url.scheme != "ws" && url.scheme != "wss") return std::nullopt;
    url.port = url.IsSecure() ? 443 : 80;

    text.remove_prefix(schemeEnd + 3);
    text = text.substr(0, text.find('#'));
    const auto authority = text.substr(0, text.find_first_of("/?"));
    if (!ParseAuthority(authority, url)) return std::nullopt;
    url.target = text.substr(authority.size());
    if (!url.target.starts_with('/')) url.target.insert(0, "/");
    return url;
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const unsigned char c : text) {
        // Bytes from 0x80 up are escaped whatever the locale says of them, so UTF-8 goes out byte
        // by byte.
        const bool plain = (c < 0x80 && std::isalnum(c) != 0) || c == '-' || c == '.' || c == '_' || c == '~';
        encoded += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned value = 0;
        const bool escaped =
            text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr == text.data() + i + 3;
        // Both digits must have been read: "%4G" stops after one, so its "%" is copied as it
        // stands.
        if (escaped) {
            decoded += static_cast<char>(value);
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

}  // namespace wk
