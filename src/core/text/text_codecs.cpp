/*
 * Chains Crypto calls to make digests, compressed Base64 and AES ciphertext, and to read the last
 * two back. Both AES directions build their key in PaddedKey and take the vector from
 * ServiceSettings, so the filler and the vector must stay the same between encrypting and
 * decrypting.
 */
#include "core/text/text_codecs.h"

#include <algorithm>

#include "core/service_settings.h"
#include "engine/base/error.h"
#include "engine/io/crypto.h"

namespace wk {
namespace {

constexpr size_t kKeySize = 32;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsAscii(std::string_view text) {
    return std::ranges::none_of(text, [](unsigned char byte) { return byte > 0x7F; });
}

std::string PaddedKey(std::string_view key) {
    // The size check also protects the subtraction below, which would wrap around for a longer
    // key.
    if (key.size() > kKeySize || !IsAscii(key)) throw Error("An AES key holds at most 32 ASCII characters");
    const std::string& filler = ServiceSettings::Get().aesKeyFiller;
    if (filler.size() != 1 || !IsAscii(filler))
        throw Error("aesKeyFiller of the service settings is one ASCII character");
    // A 5-byte key gets 27 fillers, a 32-byte key none.
    return std::string(key).append(kKeySize - key.size(), filler[0]);
}

}  // namespace

std::string Utils::CalculateMD5(std::string_view text) { return Crypto::ToHex(Crypto::Md5(text)); }

std::string Utils::CompressAndEncodeToBase64(std::string_view text) {
    // Empty text skips the codec, and the decoder mirrors this, so empty stays empty both ways.
    return text.empty() ? "" : Crypto::ToBase64(Crypto::Gzip(text));
}

std::string Utils::DecodeFromBase64AndDecompress(std::string_view base64) {
    return base64.empty() ? "" : Crypto::Gunzip(Crypto::FromBase64(base64));
}

std::string Utils::AESEncryptString(std::string_view text, std::string_view key) {
    return Crypto::ToBase64(Crypto::AesEncrypt(text, PaddedKey(key), ServiceSettings::Get().aesVector));
}

std::string Utils::AESDecryptString(std::string_view base64, std::string_view key) {
    const std::string text =
        Crypto::AesDecrypt(Crypto::FromBase64(base64), PaddedKey(key), ServiceSettings::Get().aesVector);
    // Text that was encrypted with a leading mark comes back without it.
    return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

std::string MyUtils::GetGUID() { return Crypto::NewGuid(); }

}  // namespace wk
