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

}  // namespace wk
