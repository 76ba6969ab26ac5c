#pragma once

#include <sstream>
#include <string>

namespace wk {

/// The bytes of a text such as "0A 01 FF".
inline std::string Hex(const std::string& text) {
    std::istringstream in(text);
    std::string bytes;
    for (int byte = 0; in >> std::hex >> byte;) bytes += static_cast<char>(byte);
    return bytes;
}

}  // namespace wk
