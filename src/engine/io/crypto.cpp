/*
 * Wraps OpenSSL and zlib for digests, AES in CBC mode, Base64, gzip and random bytes, with byte
 * strings in and out. Encryption and decryption share `Aes`, while packing and unpacking share
 * `RunZlib`, which takes the zlib step and end functions as arguments. Failures found here are
 * thrown as `Error`.
 */
#include "engine/io/crypto.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <memory>

#include "engine/base/error.h"

namespace wk::Crypto {
namespace {

constexpr std::size_t kAesBlock = 16;
// Adding 16 to the largest window, 15, tells zlib to write and expect a gzip wrapper instead of
// its own.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kGzipMemoryLevel = 8;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Room(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

std::string Digest(std::string_view data, const EVP_MD* kind) {
    std::string digest(static_cast<std::size_t>(EVP_MD_get_size(kind)), '\0');
    if (EVP_Digest(data.data(), data.size(), Room(digest), nullptr, kind, nullptr) != 1) throw Error("digest failed");
    return digest;
}

const EVP_CIPHER* AesFor(std::string_view key) {
    switch (key.size()) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: throw Error(fmt::format("an AES key has 16, 24 or 32 bytes, not {}", key.size()));
    }
}

std::string Aes(std::string_view input, std::string_view key, std::string_view iv, bool encrypt) {
    if (iv.size() != kAesBlock) throw Error(fmt::format("an AES vector has 16 bytes, not {}", iv.size()));
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes when encrypting, so 16 bytes of input become 32. Decrypting needs
    // the spare block only as working room.
    std::string output(input.size() + kAesBlock, '\0');
    int body = 0;
    int tail = 0;
    if (EVP_CipherInit_ex(context.get(), AesFor(key), nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1 ||
        EVP_CipherUpdate(context.get(), Room(output), &body, Bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), Room(output) + body, &tail) != 1) {
        throw Error("the data is damaged or was encrypted with another key");
    }
    // `body` counts what the update wrote and `tail` what the final step added after it; the rest
    // of the buffer is dropped.
    output.resize(static_cast<std::size_t>(body) + static_cast<std::size_t>(tail));
    return output;
}

/// Runs an initialised zlib stream over the whole input, then ends it.
std::string RunZlib(z_stream& stream, std::string_view input, int (*step)(z_streamp, int), int flush,
                    int (*end)(z_streamp), std::size_t maxBytes) {
    // Ends the stream on a throw as well. The stream itself belongs to the caller, so the deleter
    // only frees what zlib holds.
    const std::unique_ptr<z_stream, int (*)(z_streamp)> ender(&stream, end);
    stream.next_in = Bytes(input);
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<char, 16384> chunk{};
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        status = step(&stream, flush);
        // Input that is cut short ends here too: once zlib can make no progress it returns
        // `Z_BUF_ERROR`, so the loop cannot spin.
        if (status != Z_OK && status != Z_STREAM_END) throw Error("the gzip data is damaged");
        output.append(chunk.data(), chunk.size() - stream.avail_out);
        // Tested after every chunk, so unpacking stops at most 16384 bytes past the limit.
        if (output.size() > maxBytes) throw Error(fmt::format("the gzip data unpacks to more than {} bytes", maxBytes));
    }
    return output;
}

}  // namespace

std::string Md5(std::string_view data) { return Digest(data, EVP_md5()); }

std::string Sha256(std::string_view data) { return Digest(data, EVP_sha256()); }

std::string ToHex(std::string_view data) {
    return fmt::format("{:02x}", fmt::join(Bytes(data), Bytes(data) + data.size(), ""));
}

std::string ToBase64(std::string_view data) {
    // Three bytes become four characters, and the extra one holds the terminator that
    // `EVP_EncodeBlock` writes. Five bytes need 8 + 1, and the resize then cuts the text to 8.
    std::string text((data.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(static_cast<std::size_t>(EVP_EncodeBlock(Room(text), Bytes(data), static_cast<int>(data.size()))));
    return text;
}

std::string FromBase64(std::string_view text) {
    std::string packed(text);
    std::erase_if(packed, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // Counts from the first '=' to the end, so "TQ==" gives 2. The minimum turns "not found" into
    // 0.
    const auto padding = packed.size() - std::min(packed.find('='), packed.size());
    // A stray '=' inside the text fails here: "A=BC" counts 3, and "AB=C" does not end in '='.
    const bool wellPadded = packed.size() % 4 == 0 && padding <= 2 && (padding == 0 || packed.back() == '=');
    std::string data(packed.size() / 4 * 3, '\0');
    if (!wellPadded ||
        EVP_DecodeBlock(Room(data), Bytes(packed), static_cast<int>(packed.size())) != static_cast<int>(data.size())) {
        throw Error("the text is not Base64");
    }
    // OpenSSL decodes padding as zero bytes and counts them: "TQ==" gives 3 bytes, of which 1 is
    // kept.
    data.resize(data.size() - padding);
    return data;
}

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return Aes(plain, key, iv, true);
}

std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return Aes(cipher, key, iv, false);
}

std::string Gzip(std::string_view data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, kGzipWindowBits, kGzipMemoryLevel, Z_DEFAULT_STRATEGY);
    // The whole input is there from the start, so every step can ask to finish. The limit is the
    // largest size, which switches the check off.
    return RunZlib(stream, data, deflate, Z_FINISH, deflateEnd, std::string::npos);
}

std::string Gunzip(std::string_view data, std::size_t maxBytes) {
    z_stream stream{};
    inflateInit2(&stream, kGzipWindowBits);
    return RunZlib(stream, data, inflate, Z_NO_FLUSH, inflateEnd, maxBytes);
}

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Room(bytes), static_cast<int>(count)) != 1) throw Error("the system has no randomness to give");
    return bytes;
}

std::string NewGuid() {
    std::string bytes = RandomBytes(16);
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // Version 4.
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // The standard variant.
    std::string text = ToHex(bytes);
    // Each position counts the dashes already put in, so the order matters; 32 digits become
    // groups of 8, 4, 4, 4 and 12.
    for (const std::size_t position : {8, 13, 18, 23}) text.insert(position, "-");
    return text;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
    // The comparison takes the same time wherever the bytes differ. It reads `a.size()` bytes of
    // both, so the sizes must match first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace wk::Crypto
