#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/oauth/auth1_token.h"
#include "game/services/oauth/auth_header_generator.h"

namespace quorrel {

/// Obtains and keeps one user's OAuth 1.0 tokens, and signs requests with them. Requests wait while tokens are being
/// fetched. Own it through a `shared_ptr`: an exchange under way keeps it alive. Main thread only.
class AuthTokenAcquirer : public std::enable_shared_from_this<AuthTokenAcquirer> {
public:
    /// Gets the request as it was signed, and the answer or why there is none.
    using Completion = engine::HttpCallback;

    /// Restores the user's tokens from the key store.
    AuthTokenAcquirer(std::string baseUrl, std::string userId);

    /// Signs and sends the request, first fetching an access token if there is no valid one. If none can be had, the
    /// request completes with the failure "Failed getting tokens. Request not sent.".
    void SendRequest(engine::HttpRequest request, Completion completion, engine::Json parameters = {});

    /// Forgets both tokens.
    void Reset();

    /// Whether the answer's "Server-Authorization" header proves that its sender knows the secret.
    static bool IsResponseValid(const engine::HttpRequest& request, const engine::HttpResponse& response,
                                std::string_view secret);

private:
    struct PendingRequest {
        engine::HttpRequest request;
        Completion completion;
        engine::Json parameters;
    };
    using Step = void (AuthTokenAcquirer::*)(const engine::HttpTransfer&);

    void SignAndSend(PendingRequest pending) const;
    void AcquireTokens();
    void GetRequestToken();
    void GetAccessToken();
    void Exchange(const std::string& endpoint, engine::Json parameters, std::string_view tokenSecret, std::string body,
                  Step next);
    void OnRequestToken(const engine::HttpTransfer& transfer);
    void OnAccessToken(const engine::HttpTransfer& transfer);
    bool TakeToken(const engine::HttpTransfer& transfer, Auth1Token& token);
    void FailPendingRequests();
    void StoreTokens() const;

    std::string _baseUrl;
    std::string _userId;
    AuthHeaderGenerator _auth;
    std::vector<PendingRequest> _pendingRequests;
    bool _acquiringTokens = false;
    Auth1Token _requestToken;
    Auth1Token _accessToken;
};

}  // namespace quorrel
