#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/text_asset.h"
#include "game/core/app.h"
#include "game/services/rest/base_rest_client.h"
#include "game/services/rest/network_utils.h"
#include "game/services/rest/rest_client.h"
#include "game/services/security/secure_networking.h"
#include "game/services/service_settings.h"
#include "game_support/services_test.h"
#include "support/errors.h"
#include "support/http_server.h"
#include "support/socket_servers.h"

namespace quorrel {
namespace {

using engine::HttpMethod;
using engine::Json;
using support::HttpServer;
using support::JsonAnswer;
using support::TextAnswer;
using support::Tls;
namespace SecureNetworking = Ovix::Modules::SecureNetworking;

class RestTest : public support::ServicesTest {
protected:
    /// The outcome as "error body status".
    std::string Call(const RestClient& client, HttpMethod verb = HttpMethod::Get, Json parameters = {}) {
        std::string outcome;
        client.CreateAndSend("v1", verb, std::move(parameters),
                             [&](const RestError& error, const Json& body, int status) {
                                 outcome += fmt::format("{} {} {}", error.value_or("ok"), body.Dump(), status);
                             });
        Settle();
        return outcome;
    }

    static RestClient JsonClient(const std::string& url, RestClient::Decorators decorators = {}) {
        return RestClient(url, UserAgent{"PvpClient", "1"}, std::make_shared<JsonRequestSerializer>(),
                          std::make_shared<JsonResponseSerializer>(), std::move(decorators));
    }

    HttpServer server{JsonAnswer(R"({"a":1})")};
};

TEST_F(RestTest, ParametersBecomeTheQueryOrTheBody) {
    const Json parameters = Json::Object{{"a", "x y"}, {"b", ""}, {"c", nullptr}, {"d", true}, {"e", 1.5}};
    const RestClient form(server.Url());
    const RestClient json = JsonClient(server.Url());
    const struct {
        const RestClient& client;
        HttpMethod verb;
        Json parameters;
        std::string sent;
    } cases[] = {
        {form, HttpMethod::Get, parameters, "GET /v1?a=x%20y&d=True&e=1.5||"},
        {form, HttpMethod::Get, Json::Object(), "GET /v1||"},
        {form, HttpMethod::Post, parameters, "POST /v1|application/x-www-form-urlencoded|a=x%20y&b=&c=&d=True&e=1.5"},
        {json, HttpMethod::Put, Json::Object{{"n", 2}}, R"(PUT /v1|application/json; charset=UTF-8|{"n":2})"},
        {json, HttpMethod::Delete, nullptr, "DELETE /v1||"},
    };
    for (const auto& [client, verb, given, sent] : cases) {
        EXPECT_EQ(Call(client, verb, given), &client == &json ? R"(ok {"a":1} 200)" : R"(ok "{\"a\":1}" 200)");
        const support::ServedRequest served = server.Requests().back();
        EXPECT_EQ(served.method + " " + served.target + "|" + served.headers.Get("Content-Type") + "|" + served.body,
                  sent);
        EXPECT_EQ(served.headers.Get("Accept-Encoding"), "gzip");
    }
    EXPECT_EQ(server.Requests().back().headers.Get("User-Agent"),
              "quorrel/" + App::BuildNumber() + ",RestClient/1.2,PvpClient/1");
}

TEST_F(RestTest, EveryKindOfAnswerHasItsOutcome) {
    const std::pair<engine::HttpResponse, std::string> cases[] = {
        {{.status = 304}, "ok null 304"},
        {JsonAnswer(R"({"why":"gone"})", 404), R"(404 {"why":"gone"} 404)"},
        {JsonAnswer("{cut"), "ok null 200"},
        {TextAnswer("{}", 500), "500 null 500"},
    };
    for (const auto& [answer, outcome] : cases) {
        server.SetAnswer(answer);
        EXPECT_EQ(Call(JsonClient(server.Url())), outcome);
    }
    EXPECT_EQ(Call(JsonClient(support::RefusingUrl())), "Couldn't connect to server null -1");
}

TEST_F(RestTest, ASilentServerRunsIntoTheConnectOrTheOverallTimeOut) {
    const support::FaultyServer silent("", support::FaultyServer::Ending::Stall);
    std::vector<std::string> ended;
    for (const std::string scheme : {"http", "https"}) {  // https never gets past connecting
        RestClient(silent.Url(scheme)).Get("", {}, [&, scheme](const RestError& error, const Json&) {
            ended.push_back(scheme + ": " + *error);
        });
    }
    Settle();
    EXPECT_THAT(ended, testing::UnorderedElementsAre("https: Timeout was reached", "http: Timeout was reached"));
}

TEST_F(RestTest, AMalformedAddressIsRefusedAtOnce) {
    EXPECT_ERROR(RestClient("http://host"), "baseUrl is not in the expected format");
    EXPECT_ERROR(RestClient(server.Url()).Get("a b", {}, [](const RestError&, const Json&) {}), "valid address");
}

TEST_F(RestTest, TheRootsDecoratorAcceptsOnlyAPinnedKeyThatIsNotSelfSigned) {
    StartApp();
    const engine::Certificate authority(engine::Assets::Load<engine::TextAsset>("ovix_test_ca.cer")->Bytes());
    const auto pinsAuthority = std::make_shared<ValidateCertificatesRequestDecorator>(Certificates{authority});
    const auto reaches = [&](Tls tls, const std::shared_ptr<ValidateCertificatesRequestDecorator>& decorator) {
        const HttpServer secure(TextAnswer(""), tls);
        return Call(JsonClient(secure.Url(), {decorator})).starts_with("ok");
    };
    EXPECT_TRUE(reaches(Tls::Pinned, App::CertificateValidator.Shared()));
    EXPECT_FALSE(reaches(Tls::Unpinned, App::CertificateValidator.Shared()));
    EXPECT_FALSE(reaches(Tls::Pinned, pinsAuthority));
    EXPECT_FALSE(reaches(Tls::SelfSigned, pinsAuthority));
    EXPECT_TRUE(Logged("Self signed certificate. Rejecting connection"));
    EXPECT_TRUE(SslCertificateValidator({authority}).ValidateServerCertificate(authority));
    EXPECT_FALSE(SslCertificateValidator({}).ValidateServerCertificate(authority));
    EXPECT_EQ(GetSubjectCommonName("O=x,CN=a=b,C=y"), "b");
}

TEST_F(RestTest, SecureNetworkingShowsItsClientCertificateToPinnedServersOnly) {
    for (const Tls tls : {Tls::PinnedNeedsClient, Tls::Unpinned, Tls::SelfSigned}) {
        const HttpServer secure(TextAnswer("hello"), tls);
        std::string heard;
        SecureNetworking::Post({secure.Url(), "/a/", "us", "er"}, engine::NameValues{{"k", "v"}},
                               [&](const auto& response) { heard = response ? response->DataAsText() : "none"; });
        Settle();
        EXPECT_EQ(heard, tls == Tls::PinnedNeedsClient ? "hello" : "none");
        for (const support::ServedRequest& served : secure.Requests()) {
            EXPECT_EQ(served.target + served.body + served.headers.Get("Authorization"),
                      R"(/a{"k":"v"}Basic dXM6ZXI=)");
        }
    }
    const engine::NameValues query = {{"a", "1"}, {"b", ""}, {"a", "2"}};
    EXPECT_EQ(SecureNetworking::CreateRequest({"https://h", "/config"}, HttpMethod::Get, "", query).url,
              "https://h/config?a=1&a=2");
}

TEST_F(RestTest, SecureNetworkingSendsNothingWithAWrongBundlePassword) {
    ServiceSettings::Current().clientBundlePassword = "wrong";
    EXPECT_ERROR(SecureNetworking::Get({server.Url(), ""}, {}), "password");
    EXPECT_ERROR(SecureNetworking::Get({server.Url(), ""}, {}), "password");
}

TEST_F(RestTest, TheRemoteConfigurationChoosesBetweenStagingAndPinnedProduction) {
    StartApp();
    const HttpServer production(JsonAnswer("2"), Tls::Pinned);
    ServiceSettings::Current().environments["pvp"].production = production.Url();
    const auto service = Spawn(fmt::format(R"({{"components": {{"BaseRestClient": {{"service": "pvp", "useLocal": true,
        "urlStagingQA": "http://a/", "urlProduction": "http://b/", "localAddress": "{}"}}}}}})",
                                           server.Url()))
                             ->Get<BaseRestClient>();
    service->CreateClients({"PvpClient", "1"}, App::CertificateValidator.Shared());
    EXPECT_EQ(Call(*service->RestClient()), R"(ok {"a":1} 200)");
    support::ReceiveRemoteConfig(R"({"MultiplayerClients": {"IsStaging": false}})");
    EXPECT_EQ(Call(*service->RestClient()), "ok 2 200");
    support::ReceiveRemoteConfig("{}");
    EXPECT_EQ(service->RestClient(), service->StagingClient());
}

TEST_F(RestTest, RetriesBackOffUntilOneSucceedsOrTheLimitIsReached) {
    const auto owner = engine::SceneObject::Create("Owner")->Add<BaseRestClientDependent>();
    std::vector<double> attempts;
    bool gaveUp = false;
    const auto run = [&](int maxRetries) {
        attempts.clear();
        const auto thirdTimeLucky = [&](const auto& attempt) {
            attempts.push_back(engine::Time::Game());
            attempt->Complete(attempts.size() == 3);
        };
        const engine::RoutineHandle loop = owner->Start(NetworkUtils::TryConnectWithRetries(
            owner, 0.5f, maxRetries, NetworkUtils::ClientConnectOptions::Exponential, thirdTimeLucky,
            [&] { gaveUp = true; }));
        ASSERT_TRUE(RunUntil([&] { return !loop.IsRunning(); }));
    };
    run(5);
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_NEAR(attempts[1] - attempts[0], 2.5, 0.55);
    EXPECT_NEAR(attempts[2] - attempts[1], 6.5, 2.55);
    EXPECT_TRUE(Logged("Connection succesfull with 2 retries"));
    EXPECT_FALSE(gaveUp);
    run(0);
    EXPECT_EQ(attempts.size(), 1u);
    EXPECT_TRUE(gaveUp);
}

TEST_F(RestTest, AnAttemptThatFaultsEndsTheRetriesAndItsErrorIsLogged) {
    const auto owner = engine::SceneObject::Create("Owner")->Add<BaseRestClientDependent>();
    int attempts = 0;
    const engine::RoutineHandle loop = owner->Start(NetworkUtils::TryConnectWithRetries(
        owner, 0.5f, 5, NetworkUtils::ClientConnectOptions::Linear, [&](const auto& attempt) {
            ++attempts;
            attempt->Throw(std::make_exception_ptr(engine::Error("The squads' server refused the socket")));
        }));
    ASSERT_TRUE(RunUntil([&] { return !loop.IsRunning(); }));
    EXPECT_EQ(attempts, 1);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("The squads' server refused the socket")));
}

}  // namespace
}  // namespace quorrel
