/*
 * Computes checksums, digests and HMACs, and checks RSA signatures, with libdeflate and OpenSSL.
 * The plain digests share one helper and differ in the algorithm they pass to it, while the
 * signature check first builds a public key from two raw numbers. Failures are told in two ways: a
 * digest or HMAC that cannot be computed throws, but a signature that cannot be checked is simply
 * not valid.
 */
#include "engine/net/digest.h"

#include <array>

#include <libdeflate.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/param_build.h>

#include "engine/base/error.h"
#include "engine/net/openssl_handle.h"

namespace engine {
namespace {

using Key = OpenSslHandle<EVP_PKEY, EVP_PKEY_free>;
using BigNumber = OpenSslHandle<BIGNUM, BN_free>;
using DigestBuffer = std::array<unsigned char, EVP_MAX_MD_SIZE>;

// An empty view may hold a null pointer, which OpenSSL can take to mean that the argument was not
// given. The length passed beside it is still 0.
const unsigned char* Unsigned(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

std::string Digest(const EVP_MD* kind, std::string_view bytes) {
    DigestBuffer digest{};
    unsigned size = 0;
    if (EVP_Digest(Unsigned(bytes), bytes.size(), digest.data(), &size, kind, nullptr) != 1) {
        throw Error("The system does not offer this digest");
    }
    // The buffer fits the largest digest; size tells how much of it was filled, such as 20 bytes
    // for SHA-1.
    return {digest.begin(), digest.begin() + size};
}

BigNumber ToBigNumber(std::string_view bytes) {
    // Reads the most significant byte first: 01 00 01 gives 65537.
    return BigNumber(BN_bin2bn(Unsigned(bytes), static_cast<int>(bytes.size()), nullptr));
}

Key RsaPublicKey(std::string_view modulus, std::string_view exponent) {
    const BigNumber n = ToBigNumber(modulus);
    const BigNumber e = ToBigNumber(exponent);
    const OpenSslHandle<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> builder(OSSL_PARAM_BLD_new());
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get());
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get());
    // The builder holds pointers to the numbers until this call, so n and e must live at least
    // this long.
    const OpenSslHandle<OSSL_PARAM, OSSL_PARAM_free> parameters(OSSL_PARAM_BLD_to_param(builder.get()));
    const OpenSslHandle<EVP_PKEY_CTX, EVP_PKEY_CTX_free> context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    // Stays null if a step fails, and the caller gets an empty handle to test.
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_fromdata_init(context.get()) == 1) {
        EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, parameters.get());
    }
    return Key(key);
}

}  // namespace

// Splitting the input does not change the result: Crc32("cd", Crc32("ab")) equals Crc32("abcd").
uint32_t Crc32(std::string_view bytes, uint32_t crc) {
    // libdeflate's takes about a fifth of the time of zlib's (the city's model, 11.6 MB: 5 ms → 1.1 ms).
    // Given no bytes at all, it would start afresh rather than give back the CRC so far.
    return bytes.empty() ? crc : libdeflate_crc32(crc, bytes.data(), bytes.size());
}

std::string Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

std::string Sha1(std::string_view bytes) {
    return Digest(EVP_sha1(), bytes);
}

std::string HmacSha1(std::string_view key, std::string_view bytes) {
    DigestBuffer digest{};
    unsigned size = 0;
    if (!HMAC(EVP_sha1(), Unsigned(key), static_cast<int>(key.size()), Unsigned(bytes), bytes.size(), digest.data(),
              &size)) {
        throw Error("The system does not offer HMAC-SHA1");
    }
    return {digest.begin(), digest.begin() + size};
}

bool VerifyRsaSha1(std::string_view bytes, std::string_view signature, std::string_view modulus,
                   std::string_view exponent) {
    const Key key = RsaPublicKey(modulus, exponent);
    const OpenSslHandle<EVP_MD_CTX, EVP_MD_CTX_free> context(EVP_MD_CTX_new());
    // An empty key stops the chain before OpenSSL sees it. EVP_DigestVerify can also return a
    // negative number on errors, which would pass for true, hence the comparison with 1.
    const bool valid =
        key && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), Unsigned(signature), signature.size(), Unsigned(bytes), bytes.size()) == 1;
    // A mismatch leaves entries in the thread's error queue, where later OpenSSL work on this
    // thread could trip over them.
    ERR_clear_error();
    return valid;
}

}  // namespace engine
