/*
 * Writes a refusal as one line of text and reads it back, with both directions sharing
 * kRefusedWith as the divider.
 */
#include "standin/refusal.h"

#include <fmt/format.h>

#include <charconv>

#include "proto/cmd_map.h"

namespace wk::standin {
namespace {

constexpr std::string_view kRefusedWith = " refused with ";

}  // namespace

std::string RefusalMessage(int command, int status, std::string_view text) {
    return fmt::format("{}{}{} {}", CommandDisplayName(command), kRefusedWith, status, text);
}

std::optional<RefusalNote> ReadRefusalMessage(std::string_view message) {
    // The first divider splits, so the refusal's text may contain the phrase itself.
    const size_t split = message.find(kRefusedWith);
    if (split == 0 || split == std::string_view::npos) return std::nullopt;
    RefusalNote note{.request = std::string(message.substr(0, split))};
    const std::string_view rest = message.substr(split + kRefusedWith.size());
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), note.status);
    // The space after the status is required even before an empty text: "X refused with 7 " is
    // read, "X refused with 7" is not.
    if (error != std::errc() || end == rest.data() || end == rest.data() + rest.size() || *end != ' ') {
        return std::nullopt;
    }
    note.text = std::string(end + 1, rest.data() + rest.size());
    return note;
}

}  // namespace wk::standin
