#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Checksums, digests and signatures. Bytes go in and come out as strings; every function may run on any thread.
namespace engine {

/// The CRC-32 of zlib and PNG. Pass an earlier result as `crc` to go on from there.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

/// The raw digests: 16, 20 and 20 bytes.
std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string HmacSha1(std::string_view key, std::string_view bytes);

/// Whether `signature` is an RSASSA-PKCS1-v1_5 signature with SHA-1 of `bytes`. The key's two numbers are big-endian.
/// A malformed key or signature gives false.
bool VerifyRsaSha1(std::string_view bytes, std::string_view signature, std::string_view modulus,
                   std::string_view exponent);

}  // namespace engine
