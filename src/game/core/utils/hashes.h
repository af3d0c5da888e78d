#pragma once

#include <string>
#include <string_view>

namespace quorrel::VantorUtils {

/// Digests in lower-case hexadecimal. These two hash the text as ASCII, in which any other character is "?".
std::string CalculateMD5Hash(std::string_view text);
std::string CalculateSha1Hash(std::string_view text);

std::string CalculateHMACSHA1Hash(std::string_view data, std::string_view key);

/// Big-endian numbers.
struct RsaParameters {
    std::string modulus;
    std::string exponent;
};

/// Cuts the two numbers out of a 2048-bit public key in DER. Only its length is checked: too short is an `Error`.
RsaParameters GetRsaParameters_2048_Bit_PKCS1_v1_5(std::string_view publicKey);

/// Checks an RSA signature with SHA-1. A signature or key that is not Base64 is an `Error`.
bool VerifyPKCSSignature(std::string_view data, std::string_view signature, std::string_view publicKey);

/// Mixes each ASCII character with the key's low byte; twice restores the text if that byte is below 128.
/// This hides a text from a glance, and no more.
std::string EncryptDecrypt(std::string_view text, int key);

}  // namespace quorrel::VantorUtils
