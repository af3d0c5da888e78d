/*
 * Builds the OAuth 1.0 "Authorization" header for a request. GetAuthHeader first adds the
 * protocol's parameters, then has GenerateSignature sign the whole set, and lastly writes out
 * those that belong in the header. The caller's parameters are changed on the way, so each signing
 * needs a set that has not been signed before.
 */
#include "game/services/oauth/auth_header_generator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/date_time.h"
#include "engine/base/encoding.h"
#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/net/digest.h"
#include "engine/scene/time.h"
#include "game/services/rest/json_helper.h"

namespace quorrel {
namespace {

using engine::Json;
using AuthKeyValue = engine::NameValues::value_type;

// Left out of the signed text. The names here and in the next list are compared with escaped
// names, which works because escaping leaves letters and underscores as they are.
constexpr auto SecretParameters =
    std::to_array<std::string_view>({"oauth_consumer_secret", "oauth_token_secret", "oauth_signature"});
// Other parameters, such as a "userId", are signed but do not appear in the header, so the request
// must carry them elsewhere.
constexpr auto AuthorizationHeaderParameters = std::to_array<std::string_view>(
    {"oauth_consumer_key", "oauth_nonce", "oauth_signature", "oauth_signature_method", "oauth_timestamp", "oauth_token",
     "oauth_version", "oauth_body_hash", "oauth_callback"});

// Escapes before sorting, as OAuth orders parameters by their encoded form: by name, then by value
// for equal names. The server must arrive at the same order, or the signatures differ.
engine::NameValues EncodedAndSorted(const Json& parameters) {
    engine::NameValues entries;
    for (const auto& [name, value] : JsonHelper::TextMembers(parameters)) {
        entries.emplace_back(engine::UrlEscape(name), engine::UrlEscape(value));
    }
    std::ranges::sort(entries);
    return entries;
}

void AddNew(Json& parameters, std::string_view name, Json value) {
    if (parameters.Find(name)) {
        throw engine::Error("The parameter {} is the signer's to add", name);
    }
    parameters.Set(name, std::move(value));
}

}  // namespace

AuthHeaderGenerator::AuthHeaderGenerator(std::string consumerKey, std::string consumerSecret)
    : _consumerKey(std::move(consumerKey)), _consumerSecret(std::move(consumerSecret)) {}

void AuthHeaderGenerator::Decorate(engine::HttpRequest& request, Json& parameters) const {
    request.headers.Set("Authorization", GetAuthHeader(request.url, HttpMethodName(request.method), parameters));
}

std::string AuthHeaderGenerator::GetAuthHeader(const std::string& address, std::string_view verb, Json& parameters,
                                               std::string_view tokenSecret) const {
    // Must come before the signature, which covers these parameters.
    AddDefaultParameters(parameters);
    AddNew(parameters, "oauth_signature", GenerateSignature(verb, address, parameters, tokenSecret));
    std::vector<std::string> entries;
    for (const AuthKeyValue& entry : EncodedAndSorted(parameters)) {
        if (std::ranges::count(AuthorizationHeaderParameters, entry.first) != 0) {
            entries.push_back(fmt::format("{}=\"{}\"", entry.first, entry.second));
        }
    }
    return "OAuth " + engine::Join(entries, ",");
}

void AuthHeaderGenerator::AddDefaultParameters(Json& parameters) const {
    const double seconds = (engine::Time::UtcNow() - engine::DateTime::UnixEpoch()).TotalSeconds();
    AddNew(parameters, "oauth_version", "1.0");
    // A new nonce for each signing makes two otherwise equal requests differ in their signatures.
    AddNew(parameters, "oauth_nonce", engine::NewGuid());
    AddNew(parameters, "oauth_timestamp", std::to_string(std::llrint(seconds)));
    AddNew(parameters, "oauth_signature_method", "HMAC-SHA1");
    AddNew(parameters, "oauth_consumer_key", _consumerKey);
}

// The signed text is the verb, the address and the parameter list, each escaped and joined with
// "&". Parameters a=1 and b=2 form "a=1&b=2", which enters the text as "a%3D1%26b%3D2". Values are
// thus escaped twice: "x&y" becomes "x%26y" in the list and "x%2526y" in the text.
std::string AuthHeaderGenerator::GenerateSignature(std::string_view verb, const std::string& address,
                                                   const Json& parameters, std::string_view tokenSecret) const {
    std::vector<std::string> entries;
    for (const AuthKeyValue& entry : EncodedAndSorted(parameters)) {
        if (std::ranges::count(SecretParameters, entry.first) == 0) {
            entries.push_back(entry.first + "=" + entry.second);
        }
    }
    const std::string baseString =
        engine::ToUpper(verb) + "&" + UrlEncode(NormalizeUrl(address)) + "&" + UrlEncode(engine::Join(entries, "&"));
    // The "&" stays even when there is no token secret, as the protocol demands. Both secrets are
    // escaped, so an "&" inside one cannot be taken for the separator.
    return GenerateASCIIHash(UrlEncode(_consumerSecret) + "&" + UrlEncode(tokenSecret), baseString);
}

std::string AuthHeaderGenerator::UrlEncode(std::string_view text) {
    return engine::UrlEscape(text);
}

std::string AuthHeaderGenerator::NormalizeUrl(const std::string& address) {
    const std::optional<engine::Url> url = engine::Url::Parse(address);
    if (!url) {
        throw engine::Error("A malformed address cannot be signed");
    }
    // Port 0 counts as the default as well. With https, 443 is dropped while 8443 stays as
    // ":8443".
    const bool defaultPort =
        url->port == 0 || (url->scheme == "http" && url->port == 80) || (url->scheme == "https" && url->port == 443);
    return url->scheme + "://" + url->host + (defaultPort ? "" : ":" + std::to_string(url->port)) + url->path;
}

std::string AuthHeaderGenerator::GenerateBodyHash(std::string_view body) {
    return engine::ToBase64(engine::Sha1(body));
}

std::string AuthHeaderGenerator::GenerateASCIIHash(std::string_view key, std::string_view text) {
    return GenerateUTF8Hash(engine::ToAscii(key), engine::ToAscii(text));
}

std::string AuthHeaderGenerator::GenerateUTF8Hash(std::string_view key, std::string_view text) {
    return engine::ToBase64(engine::HmacSha1(key, text));
}

}  // namespace quorrel
