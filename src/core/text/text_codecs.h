#pragma once

#include <string>
#include <string_view>

// Digests, compression and ciphers from text to text. Malformed input throws.

namespace wk::Utils {

/// 32 lower-case hexadecimal digits.
std::string CalculateMD5(std::string_view text);
std::string CompressAndEncodeToBase64(std::string_view text);
std::string DecodeFromBase64AndDecompress(std::string_view base64);
/// AES-256 to Base64. The key is padded with the settings' filler; one that then exceeds 32 bytes throws.
std::string AESEncryptString(std::string_view text, std::string_view key);
std::string AESDecryptString(std::string_view base64, std::string_view key);

}  // namespace wk::Utils

namespace wk::MyUtils {

/// A new random GUID in the 8-4-4-4-12 form.
std::string GetGUID();

}  // namespace wk::MyUtils
