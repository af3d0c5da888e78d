#pragma once

#include <string>
#include <string_view>

#include "game/services/rest/request_decorator.h"

namespace quorrel {

/// Signs requests with OAuth 1.0 (RFC 5849, HMAC-SHA1). As a decorator it signs with the consumer's credentials alone.
/// An address's own query is not signed: pass what is to be signed as parameters. A malformed address throws.
class AuthHeaderGenerator : public IRequestDecorator {
public:
    AuthHeaderGenerator(std::string consumerKey, std::string consumerSecret);

    void Decorate(engine::HttpRequest& request, engine::Json& parameters) const override;

    /// The value of the "Authorization" header. Adds the protocol's parameters and the signature to `parameters`, and
    /// throws if it holds one of them already.
    std::string GetAuthHeader(const std::string& address, std::string_view verb, engine::Json& parameters,
                              std::string_view tokenSecret = {}) const;
    std::string GenerateSignature(std::string_view verb, const std::string& address, const engine::Json& parameters,
                                  std::string_view tokenSecret) const;

    static std::string UrlEncode(std::string_view text);
    /// The address without its query and without the scheme's default port.
    static std::string NormalizeUrl(const std::string& address);
    /// SHA-1, in Base64.
    static std::string GenerateBodyHash(std::string_view body);
    /// HMAC-SHA1, in Base64. The first takes every character beyond ASCII as "?".
    static std::string GenerateASCIIHash(std::string_view key, std::string_view text);
    static std::string GenerateUTF8Hash(std::string_view key, std::string_view text);

private:
    void AddDefaultParameters(engine::Json& parameters) const;

    std::string _consumerKey;
    std::string _consumerSecret;
};

}  // namespace quorrel
