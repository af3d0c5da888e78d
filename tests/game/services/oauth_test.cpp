/*
 * Runs the token client against a local HTTP server that plays the token service. The server
 * recomputes the signature of each request, answers 403 on a mismatch, and otherwise hands out a
 * request token, an access token, or an echo showing which token signed the call. Tests send two
 * requests together and count the exchanges behind them, shifting the clock or changing the
 * server's answers to make tokens expire or fail. The remaining tests check signatures and
 * response proofs directly, without the server.
 */
#include <gmock/gmock.h>

#include "engine/base/regex.h"
#include "engine/base/stored_settings.h"
#include "game/services/oauth/auth_token_acquirer.h"
#include "game/services/service_settings.h"
#include "game_support/services_test.h"
#include "support/errors.h"
#include "support/http_server.h"

namespace quorrel {
namespace {

using engine::Json;
using support::ServedRequest;
using support::TextAnswer;
using testing::ElementsAre;

constexpr const char* NotSent = "Failed getting tokens. Request not sent.";

class OAuthTest : public support::ServicesTest {
protected:
    /// Checks the signature as a token service would.
    engine::HttpResponse Serve(const ServedRequest& request) {
        // The user id of a token request travels outside the header but is part of what was
        // signed, so it has to be put back by hand.
        Json parameters = request.path == "/request_token" ? Json::Object{{"userId", "u1"}} : Json::Object();
        // Collects the name="value" pairs of the header. The values are percent-escaped there and
        // must be unescaped before signing, or they would be escaped twice.
        for (const auto& match :
             engine::Regex(R"re((\w+)="([^"]*)")re").Matches(request.headers.Get("Authorization"))) {
            parameters.Set(match.groups[1], engine::UrlUnescape(match.groups[2]));
        }
        const Json& token = parameters["oauth_token"];
        // The server keeps no table of tokens: a secret is the token's name with a fixed ending.
        // The first request has no token yet and signs with an empty secret.
        const std::string secret = token.IsNull() ? "" : token.AsString() + "-secret";
        // The parameters still contain oauth_signature itself, so the two agree only if
        // GenerateSignature leaves that one out.
        if (parameters["oauth_signature"] !=
            Json(consumer.GenerateSignature(request.method, server.Url() + request.path.substr(1), parameters,
                                            secret))) {
            return {.status = 403};
        }
        if (request.path == "/request_token") {
            return TextAnswer("oauth_token=r&oauth_token_secret=r-secret" + requestDuration);
        }
        if (request.path == "/access_token") {
            return accessAnswer;
        }
        // Echoes the token and the body hash, as "a null" for a request without a body.
        return TextAnswer(token.AsString() + " " + parameters["oauth_body_hash"].Dump());
    }

    /// Sends two requests at once through a new client, and gives their outcomes.
    std::vector<std::string> SendTwo() {
        std::vector<std::string> outcomes(2);
        const auto client = std::make_shared<AuthTokenAcquirer>(server.Url(), "u1");
        // Makes a handler that stores its result in one slot. The index is copied, since the
        // parameter is gone by the time the transfer ends, while the outcomes are held by
        // reference.
        const auto into = [&](size_t index) {
            return [&, index](const engine::HttpTransfer& done) {
                outcomes[index] = done.Response() ? done.Response()->body : done.Failure();
            };
        };
        client->SendRequest({.url = server.Url() + "data"}, into(0));
        client->SendRequest(
            {engine::HttpMethod::Put, server.Url() + "data", {{{"Content-Type", "Application/JSON"}}}, "abc"}, into(1));
        // Both handlers write into locals of this function, so the transfers have to finish before
        // it returns.
        Settle();
        return outcomes;
    }

    long Calls(const std::string& path) const {
        return std::ranges::count(server.Requests(), path, &ServedRequest::path);
    }

    const AuthHeaderGenerator consumer{ServiceSettings().consumerKey, ServiceSettings().consumerSecret};
    // The request token lasts an hour and the access token a minute, so a test can let the second
    // expire while the first stays usable.
    std::string requestDuration = "&oauth_token_duration=3600";
    engine::HttpResponse accessAnswer = TextAnswer("oauth_token=a&oauth_token_secret=a-secret&oauth_token_duration=60");
    // Declared last and therefore destroyed first, while the members that Serve reads still exist.
    support::HttpServer server{[this](const ServedRequest& request) { return Serve(request); }};
};

TEST_F(OAuthTest, SignaturesMatchTheExamplesOfRfc5849) {
    const AuthHeaderGenerator printer("dpf43f3p2l4k3l03", "kd24iq12o263ja94");
    const Json initiate =
        Json::Parse(R"({"oauth_consumer_key": "dpf43f3p2l4k3l03", "oauth_signature_method": "HMAC-SHA1",
        "oauth_timestamp": "137131200", "oauth_nonce": "wIjqoS", "oauth_callback": "http://printer.example.com/ready"})");
    // The standard port 443 is left out of the signed address, and with no token the secret is
    // empty.
    EXPECT_EQ(printer.GenerateSignature("POST", "https://photos.example.net:443/initiate", initiate, ""),
              "74KNZJeDHnMBp0EMJ9ZHt/XKycU=");
    Json photo = Json::Parse(R"({"size": "original", "file": "vacation.jpg", "oauth_consumer_key": "dpf43f3p2l4k3l03",
        "oauth_token": "nnpp935s01sl7vtp", "oauth_signature_method": "HMAC-SHA1", "oauth_timestamp": 137131202,
        "oauth_nonce": "chapoH"})");
    // The method is signed in upper case whatever case it is given in, the query in the address is
    // ignored, and the numeric timestamp is signed like its text.
    EXPECT_EQ(printer.GenerateSignature("get", "http://photos.example.net/photos?x=y", photo, "pfkkdhi9sl3r4s00"),
              "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
    // The host is lowered in case, the query dropped, and port 80 removed even under https.
    EXPECT_EQ(AuthHeaderGenerator::NormalizeUrl("https://Host:80/a?b"), "https://host:80/a");
    // The header supplies its own nonce, so parameters that already contain one are refused by
    // name.
    EXPECT_ERROR(printer.GetAuthHeader("http://host/", "GET", photo), "oauth_nonce");
}

TEST_F(OAuthTest, QueuedRequestsShareOneExchangeAndTheTokensLastUntilTheyExpire) {
    // The first request has no body and so no hash; the second carries the hash of its body. Both
    // were signed with access token a.
    const auto signedByAccessToken = ElementsAre("a null", R"(a "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=")");
    EXPECT_THAT(SendTwo(), signedByAccessToken);
    Reboot();
    EXPECT_THAT(SendTwo(), signedByAccessToken);
    // Two requests in one client and two more after a reboot still cost a single exchange, so the
    // tokens are shared by the queue and kept in storage.
    EXPECT_EQ(Calls("/access_token"), 1);
    // No setting exists under this plainly readable name.
    EXPECT_FALSE(engine::Settings().HasKey("CloudSave_AccessToken_u1Secret"));
    // One second past the access token's 60, well within the request token's 3600, so only the
    // access token is fetched again.
    clock.Skip(61);
    EXPECT_THAT(SendTwo(), signedByAccessToken);
    EXPECT_EQ(Calls("/access_token"), 2);
    EXPECT_EQ(Calls("/request_token"), 1);
}

TEST_F(OAuthTest, AFailedExchangeFailsTheQueueAndNeverLoops) {
    accessAnswer = {.status = 401};
    EXPECT_THAT(SendTwo(), ElementsAre(NotSent, NotSent));
    EXPECT_TRUE(Logged("GetAccessToken - failed. error : 401"));
    // The exchange succeeds this time, but its duration is not a number, so the tokens cannot be
    // used.
    accessAnswer = TextAnswer("oauth_token=a&oauth_token_secret=a-secret&oauth_token_duration=soon");
    EXPECT_THAT(SendTwo(), ElementsAre(NotSent, NotSent));
    EXPECT_EQ(Calls("/request_token"), 2);  // the refusal made it start over
    // Passes the hour of the second request token, forcing a new one, whose answer now lacks a
    // duration. That stops the exchange before the access token is asked for.
    clock.Skip(3601);
    requestDuration = "";
    EXPECT_THAT(SendTwo(), ElementsAre(NotSent, NotSent));
    // Two requests in the first round, two in the second and one in the last. None retried, and no
    // data request was sent.
    EXPECT_EQ(server.Requests().size(), 5u);
}

TEST_F(OAuthTest, AnAnswersProofCoversItsBodyAndTheRequestsSignature) {
    const engine::HttpRequest request{.headers = {{{"Authorization", R"(OAuth a="b",oauth_signature="s%3D")"}}}};
    // The hash covers the media type without its "; x" part, a line break, and the body.
    const std::string hash = AuthHeaderGenerator::GenerateUTF8Hash("key", "text/plain\nbody");
    // The second code covers the request's signature, unescaped from s%3D to "s=", then an
    // ampersand and the hash, which ties the answer to this one request.
    const std::string proof =
        fmt::format(R"(MAC hash="{}", mac="{}")", hash, AuthHeaderGenerator::GenerateUTF8Hash("key", "s=&" + hash));
    engine::HttpResponse response{200, {{{"Content-Type", "text/plain; x"}, {"Server-Authorization", proof}}}, "body"};
    EXPECT_TRUE(AuthTokenAcquirer::IsResponseValid(request, response, "key"));
    // Without the request's Authorization header there is no signature to compare with, so the
    // answer is refused.
    EXPECT_FALSE(AuthTokenAcquirer::IsResponseValid({}, response, "key"));
    response.body = "forged";
    EXPECT_FALSE(AuthTokenAcquirer::IsResponseValid(request, response, "key"));
    // An answer that carries no proof at all is refused as well.
    EXPECT_FALSE(AuthTokenAcquirer::IsResponseValid(request, TextAnswer("body"), "key"));
}

}  // namespace
}  // namespace quorrel
