#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace wk {

/// Whether the byte carries on a character that an earlier byte of UTF-8 began.
inline bool ContinuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

/// How many characters a UTF-8 text holds, as against its bytes.
inline std::size_t CountCharacters(std::string_view text) {
    return text.size() - std::ranges::count_if(text, ContinuesCharacter);
}

/// The most bytes that one character takes.
inline constexpr std::size_t kMaxCharacterBytes = 4;

/// The first `count` characters of a UTF-8 text: a cut never falls inside a character. Stray continuation bytes
/// count with the character before them, so the result is also cut to the bytes that `count` characters can take.
inline std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size() && end < count * kMaxCharacterBytes; ++end) {
        if (!ContinuesCharacter(text[end]) && seen++ == count) break;
    }
    return text.substr(0, end);
}

}  // namespace wk
