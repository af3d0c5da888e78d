/*
 * Runs the two-step token exchange for one user and holds back requests until it ends. SendRequest
 * signs at once while the access token is valid; otherwise it queues the request and starts at the
 * request token or, if that is still valid, at the access token. Exchange sends either step and
 * passes the answer to the handler given to it, and the last handler sends or fails the whole
 * queue. The flag _acquiringTokens keeps further requests from starting a second exchange
 * meanwhile. Accepted tokens are written to the key store at once, so a later instance can resume
 * with them.
 */
#include "game/services/oauth/auth_token_acquirer.h"

#include <map>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "game/services/rest/rest_client.h"
#include "game/services/service_settings.h"

namespace quorrel {
namespace {

using engine::Json;

// The user's id and then the token's field follow the prefix: user 7 has
// "CloudSave_AccessToken_7Key", "CloudSave_AccessToken_7Secret" and
// "CloudSave_AccessToken_7Expiration". Another prefix would no longer find tokens stored earlier.
constexpr const char* AccessTokenPrefix = "CloudSave_AccessToken_";
constexpr const char* RequestTokenPrefix = "CloudSave_RequestToken_";
constexpr size_t RequestSchemeLength = 6;  // "OAuth "
constexpr size_t ServerSchemeLength = 4;
constexpr int Unauthorized = 401;

/// Reads the pairs name="value" that follow a header's scheme.
std::map<std::string, std::string> HeaderDictionary(const std::string& header, size_t schemeLength) {
    // Splits at commas, then at quotes: hash="ab=" gives the name "hash" and the value "ab=".
    // Cutting at the quotes keeps the "=" that may end a Base64 value. A piece without a quote is
    // skipped, and a header shorter than its scheme yields no entries.
    std::map<std::string, std::string> entries;
    for (const std::string& piece : engine::Split(header.substr(std::min(schemeLength, header.size())), ",")) {
        const std::vector<std::string> parts = engine::Split(piece, "\"");
        if (parts.size() >= 2) {
            entries[engine::Trim(parts[0].substr(0, parts[0].find('=')))] = engine::Trim(parts[1]);
        }
    }
    return entries;
}

}  // namespace

// The tokens are restored under _userId, not under the parameter, which has been moved from by
// then. This relies on _userId being declared before both tokens.
AuthTokenAcquirer::AuthTokenAcquirer(std::string baseUrl, std::string userId)
    : _baseUrl(std::move(baseUrl)),
      _userId(std::move(userId)),
      _auth(ServiceSettings::Current().consumerKey, ServiceSettings::Current().consumerSecret),
      _requestToken(Auth1Token::Restore(RequestTokenPrefix + _userId)),
      _accessToken(Auth1Token::Restore(AccessTokenPrefix + _userId)) {}

void AuthTokenAcquirer::SendRequest(engine::HttpRequest request, Completion completion, Json parameters) {
    PendingRequest pending{std::move(request), std::move(completion), std::move(parameters)};
    if (_accessToken.IsValid()) {
        SignAndSend(std::move(pending));
        return;
    }
    _pendingRequests.push_back(std::move(pending));
    AcquireTokens();
}

void AuthTokenAcquirer::SignAndSend(PendingRequest pending) const {
    auto& [request, completion, parameters] = pending;
    parameters.Set("oauth_token", _accessToken.key);
    // Set before the header is made, so that the signature covers the hash and, through it, the
    // body.
    if (!request.body.empty() && DeclaresJson(request.headers)) {
        parameters.Set("oauth_body_hash", AuthHeaderGenerator::GenerateBodyHash(request.body));
    }
    request.headers.Set("Authorization", _auth.GetAuthHeader(request.url, HttpMethodName(request.method), parameters,
                                                             _accessToken.secret));
    engine::SendHttp(std::move(request), std::move(completion));
}

void AuthTokenAcquirer::AcquireTokens() {
    if (_acquiringTokens) {
        return;
    }
    // A request token outlives a failed access step unless the answer was 401, so the next try can
    // skip the first step.
    if (_requestToken.IsValid()) {
        GetAccessToken();
    } else {
        GetRequestToken();
    }
}

void AuthTokenAcquirer::GetRequestToken() {
    // The user's id is both signed and sent in the form body, because the header leaves it out. No
    // token exists yet, hence the empty token secret.
    Exchange("request_token", Json::Object{{"oauth_callback", "oob"}, {"userId", _userId}}, "",
             "userId=" + engine::UrlEscape(_userId), &AuthTokenAcquirer::OnRequestToken);
}

void AuthTokenAcquirer::GetAccessToken() {
    Exchange("access_token", Json::Object{{"oauth_token", _requestToken.key}}, _requestToken.secret, "",
             &AuthTokenAcquirer::OnAccessToken);
}

void AuthTokenAcquirer::Exchange(const std::string& endpoint, Json parameters, std::string_view tokenSecret,
                                 std::string body, Step next) {
    // Address and endpoint are joined as they stand, so the base address must bring its own
    // closing slash.
    engine::HttpRequest request{.method = engine::HttpMethod::Post,
                                .url = _baseUrl + endpoint,
                                .body = std::move(body),
                                .timeoutSeconds = RestClient::DefaultTimeout};
    request.headers.Set("Authorization", _auth.GetAuthHeader(request.url, "POST", parameters, tokenSecret));
    request.headers.Set("Content-Type", "application/x-www-form-urlencoded; charset=UTF-8");
    // Set only after signing, which can throw: the flag would otherwise stay set with no answer to
    // clear it.
    _acquiringTokens = true;
    engine::SendHttp(std::move(request), [self = shared_from_this(), next](const engine::HttpTransfer& transfer) {
        // Cleared before the handler runs, since the handler may start the next exchange, which
        // sets the flag again.
        self->_acquiringTokens = false;
        (*self.*next)(transfer);
    });
}

void AuthTokenAcquirer::OnRequestToken(const engine::HttpTransfer& transfer) {
    if (TakeToken(transfer, _requestToken)) {
        GetAccessToken();
    } else {
        FailPendingRequests();
    }
}

void AuthTokenAcquirer::OnAccessToken(const engine::HttpTransfer& transfer) {
    if (TakeToken(transfer, _accessToken)) {
        // The queue is emptied before the loop, so a request queued meanwhile goes into the new
        // queue and does not disturb the iteration.
        for (PendingRequest& pending : std::exchange(_pendingRequests, {})) {
            engine::Log::Guard([&] { SignAndSend(std::move(pending)); });
        }
        return;
    }
    if (const RestError error = ErrorOf(transfer, "500 Unknown error")) {
        engine::Log::Info("CloudSaveRest: GetAccessToken - failed. error : {0}", *error);
    }
    // Reset first, so that a completion that tries again starts with a new request token.
    if (transfer.Response() && transfer.Response()->status == Unauthorized) {
        Reset();
    }
    FailPendingRequests();
}

// Replaces the token only when the answer is a success with a key, a secret and time left;
// otherwise the old token stays. An answer without a duration is therefore refused.
bool AuthTokenAcquirer::TakeToken(const engine::HttpTransfer& transfer, Auth1Token& token) {
    if (!transfer.Response() || !transfer.Response()->IsSuccess()) {
        return false;
    }
    const Auth1Token received = Auth1Token::FromResponse(transfer.Response()->body);
    // A token that arrives expired would be asked for again without end.
    if (received.key.empty() || received.secret.empty() || received.IsExpired()) {
        return false;
    }
    token = received;
    StoreTokens();
    return true;
}

// Requests without a completion are dropped silently. A completion may call SendRequest again: its
// request joins a new queue and is not failed by this loop.
void AuthTokenAcquirer::FailPendingRequests() {
    for (PendingRequest& pending : std::exchange(_pendingRequests, {})) {
        if (pending.completion) {
            engine::Log::Guard([&] {
                pending.completion(engine::HttpTransfer::Failed(std::move(pending.request),
                                                                "Failed getting tokens. Request not sent."));
            });
        }
    }
}

void AuthTokenAcquirer::Reset() {
    _requestToken = Auth1Token::Expired();
    _accessToken = Auth1Token::Expired();
    _acquiringTokens = false;
    // Overwrites the stored tokens too, or the next instance would restore the old ones. Waiting
    // requests stay queued.
    StoreTokens();
}

void AuthTokenAcquirer::StoreTokens() const {
    _requestToken.Store(RequestTokenPrefix + _userId);
    _accessToken.Store(AccessTokenPrefix + _userId);
}

bool AuthTokenAcquirer::IsResponseValid(const engine::HttpRequest& request, const engine::HttpResponse& response,
                                        std::string_view secret) {
    // The header carries the signature escaped, while the sender's proof is computed over the
    // plain Base64 text.
    const std::string signature = engine::UrlUnescape(
        HeaderDictionary(request.headers.Get("Authorization"), RequestSchemeLength)["oauth_signature"]);
    const std::string contentType = response.headers.Get("Content-Type");
    // Covers the media type without its parameters, a line break and the body: "application/json;
    // charset=utf-8" counts as "application/json".
    const std::string payloadHash = AuthHeaderGenerator::GenerateUTF8Hash(
        secret, contentType.substr(0, contentType.find(';')) + "\n" + response.body);
    auto proof = HeaderDictionary(response.headers.Get("Server-Authorization"), ServerSchemeLength);
    // The first value ties the proof to this body, the second to this request's signature, so an
    // answer to another request does not pass. Without the header both entries are empty and the
    // result is false.
    return proof["hash"] == payloadHash &&
           proof["mac"] == AuthHeaderGenerator::GenerateUTF8Hash(secret, signature + "&" + payloadHash);
}

}  // namespace quorrel
