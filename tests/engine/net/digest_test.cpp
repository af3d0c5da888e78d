/*
 * Checks the digests, the RSA signature check, gzip and the URL functions against fixed inputs and
 * outputs. Binary values are written as hexadecimal or Base64 and decoded by the encoding helpers,
 * so a fault in those would show up here too.
 */
#include "engine/net/digest.h"

#include <gmock/gmock.h>

#include "engine/base/encoding.h"
#include "engine/base/error.h"
#include "engine/net/gzip.h"
#include "engine/net/url.h"

namespace engine {
namespace {

TEST(Digest, MatchesThePublishedVectors) {
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    // Passing an earlier checksum as the second argument continues it, so two pieces give the same
    // result as the whole.
    EXPECT_EQ(Crc32("6789", Crc32("12345")), 0xCBF43926u);
    // With no bytes to add, the checksum passed in comes back unchanged.
    EXPECT_EQ(Crc32({}, 7), 7u);
    EXPECT_EQ(ToHex(Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ToHex(HmacSha1("Jefe", "what do ya want for nothing?")), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    EXPECT_EQ(ToHex(HmacSha1({}, {})), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

TEST(Digest, AnRsaSignatureHoldsForItsOwnBytesAndKeyOnly) {
    const std::string modulus = *FromHex(
        "B9083BA85FC10238E6AB337FF9C9AB5B230279F8AB81082DD973444A252C3963A7BB3405601D3B69486592"
        "868FAAA4F3FB32B4F3C103CF8354C3C19B24F3587F479A9C1C002224033A38F457A430503AF5546A84F408"
        "23F9B5FABF9AE8463FA4685B6406031F7B2FF0B3AC8C1FF0E64993BF7F0324D18E545E3A28B08C3502E7");
    const std::string signature = *FromHex(
        "b093540ffa34f98d54fed4aaf265d7d3c209c90a4a6f344a73a2f74ddf30ec33a2a131579777b6eb60a9ab"
        "9ce8f7d652bf83e0c908175434d4d7e156e0618478200e34633f646bdd178ffce611397aba2c2d391f423c"
        "8f135ee6c42b8a67c4d27879045e005a43826f0723d520ac920bb56250eaabcfb62b9ffcdff805c3e6f0");
    const std::string exponent = *FromHex("010001");
    EXPECT_TRUE(VerifyRsaSha1("receipt", signature, modulus, exponent));
    EXPECT_FALSE(VerifyRsaSha1("receipt!", signature, modulus, exponent));
    // Without its first byte the signature is shorter than the modulus and must be refused, not
    // padded.
    EXPECT_FALSE(VerifyRsaSha1("receipt", signature.substr(1), modulus, exponent));
    // An empty key gives false instead of an exception.
    EXPECT_FALSE(VerifyRsaSha1("receipt", signature, "", ""));
}

TEST(Gzip, ReadsWhatItAndOthersWriteAndRefusesTheRest) {
    const std::string text(100'000, 'x');
    const std::string packed = Gzip(text);
    EXPECT_EQ(Gunzip(packed), text);
    EXPECT_EQ(Gunzip(Gzip("")), "");
    EXPECT_EQ(Gunzip(*FromBase64("H4sIAAAAAAAAA8tIzcnJBwCGphA2BQAAAA==")), "hello");
    // A single missing byte at the end is enough for refusal, so the trailer has to be read as
    // well as the packed data.
    EXPECT_THROW(Gunzip(packed.substr(0, packed.size() - 1)), Error);
    EXPECT_THROW(Gunzip("not gzip"), Error);
    // The second argument limits the unpacked size. One byte less than the text needs must throw
    // instead of returning a shortened text.
    EXPECT_THROW(Gunzip(packed, text.size() - 1), Error);
}

TEST(Url, EscapesAllButTheUnreservedCharactersAndSplitsAddresses) {
    // A space becomes %20 and not a plus sign, and an empty value keeps its equals sign.
    EXPECT_EQ(UrlEncodeForm({{"a b", "(é)*~-._"}, {"c", ""}}), "a%20b=%28%C3%A9%29%2A~-._&c=");
    // Hexadecimal digits are read in either case. A plus sign stays as it is, and an escape that
    // is not hexadecimal is left in the text.
    EXPECT_EQ(UrlUnescape("%28%c3%A9+%zz"), "(é+%zz");
    // Scheme and host are put in lower case, while the path keeps its case and escapes. The query
    // comes without its question mark.
    EXPECT_THAT(*Url::Parse("HTTPS://Example.test:8443/a%20b?x=1"),
                testing::FieldsAre("https", "example.test", 8443, "/a%20b", "x=1"));
    for (const char* malformed : {"", "example.test/a", "http://", "http://host:port/", "http://host/a b"}) {
        EXPECT_FALSE(Url::Parse(malformed)) << malformed;
    }
}

}  // namespace
}  // namespace engine
