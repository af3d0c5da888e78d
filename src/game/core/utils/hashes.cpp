/*
 * Makes hexadecimal digests, checks RSA signatures and masks texts with a one-byte XOR. MD5 and
 * SHA-1 see the text after its conversion to ASCII, while the HMAC gets its data and key bytes as
 * given. `VerifyPKCSSignature` decodes the key from Base64, cuts the modulus and exponent out of
 * it, and passes them with the decoded signature to the engine.
 */
#include "game/core/utils/hashes.h"

#include "engine/base/encoding.h"
#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/net/digest.h"

namespace quorrel::VantorUtils {
namespace {

char AsciiOf(unsigned code) {
    return code < 0x80 ? static_cast<char>(code) : '?';
}

std::string Decoded(std::string_view text, std::string_view what) {
    if (std::optional<std::string> bytes = engine::FromBase64(text)) {
        return std::move(*bytes);
    }
    throw engine::Error("The {} is not Base64", what);
}

}  // namespace

std::string CalculateMD5Hash(std::string_view text) {
    return engine::ToHex(engine::Md5(engine::ToAscii(text)));
}

std::string CalculateSha1Hash(std::string_view text) {
    return engine::ToHex(engine::Sha1(engine::ToAscii(text)));
}

std::string CalculateHMACSHA1Hash(std::string_view data, std::string_view key) {
    return engine::ToHex(engine::HmacSha1(key, data));
}

RsaParameters GetRsaParameters_2048_Bit_PKCS1_v1_5(std::string_view publicKey) {
    constexpr size_t ModulusOffset = 33;
    constexpr size_t ModulusBytes = 256;
    constexpr size_t ExponentOffset = 291;
    constexpr size_t ExponentBytes = 3;
    // The last byte needed is at 291 + 3 = 294, so 293 bytes are refused, and anything beyond 294
    // is ignored.
    if (publicKey.size() < ExponentOffset + ExponentBytes) {
        throw engine::Error("A public key of {} bytes is too short", publicKey.size());
    }
    return {std::string(publicKey.substr(ModulusOffset, ModulusBytes)),
            std::string(publicKey.substr(ExponentOffset, ExponentBytes))};
}

bool VerifyPKCSSignature(std::string_view data, std::string_view signature, std::string_view publicKey) {
    const RsaParameters key = GetRsaParameters_2048_Bit_PKCS1_v1_5(Decoded(publicKey, "public key"));
    return engine::VerifyRsaSha1(data, Decoded(signature, "signature"), key.modulus, key.exponent);
}

std::string EncryptDecrypt(std::string_view text, int key) {
    std::string bytes = engine::ToAscii(text);
    for (char& byte : bytes) {
        // With key 3, "A" (65) becomes "B" (66) and back again. With key 200 it becomes 137, which
        // is no ASCII, so "?" is stored and the letter is lost.
        byte = AsciiOf(static_cast<unsigned char>(byte ^ key));
    }
    return bytes;
}

}  // namespace quorrel::VantorUtils
