#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Digests, ciphers and encodings over byte strings. Malformed input throws an Error.
namespace wk::Crypto {

/// The 16 raw bytes of the digest.
std::string Md5(std::string_view data);
/// The 32 raw bytes of the digest.
std::string Sha256(std::string_view data);

/// Two lower-case digits a byte.
std::string ToHex(std::string_view data);
std::string ToBase64(std::string_view data);
/// Skips white space.
std::string FromBase64(std::string_view text);

/// CBC with PKCS#7 padding. The key has 16, 24 or 32 bytes, the vector 16.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

/// One gzip stream, at the fastest level.
std::string Gzip(std::string_view data);
/// The whole stream; more than `maxBytes` of output throws, so that a small damaged or hostile text cannot fill memory.
std::string Gunzip(std::string_view data, std::size_t maxBytes = 64 << 20);

/// From the system's generator, whatever the game's seed.
std::string RandomBytes(std::size_t count);
/// A random GUID in the 8-4-4-4-12 form.
std::string NewGuid();
/// Compares secrets in time that does not depend on where they differ.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace wk::Crypto
