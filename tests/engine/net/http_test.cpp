/*
 * Checks HTTP transfers, certificate checks, the proxy, file addresses and datagrams against
 * servers started by the tests on the same machine. Most tests go through Fetch, which sends a
 * request, runs until the network is idle and hands back the finished transfer. Progress, aborting
 * and awaited answers need a transfer that is still under way, so those tests call SendHttp
 * themselves with a server that stalls. Results come back through callbacks, so a test has to wait
 * before it reads them.
 */
#include "engine/net/http.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/streaming_assets.h"
#include "engine/assets/text_asset.h"
#include "engine/base/files.h"
#include "engine/net/datagram.h"
#include "engine/net/network.h"
#include "support/engine_test.h"
#include "support/errors.h"
#include "support/http_server.h"
#include "support/socket_servers.h"

namespace engine {
namespace {

using support::FaultyServer;
using support::HttpServer;
using support::TextAnswer;
using support::Tls;
using testing::ElementsAre;

class HttpTest : public support::EngineTest {
protected:
    // Sends the request and waits for it to end. It also checks for every caller that nothing
    // completes inside SendHttp itself and that the completion is called exactly once, for
    // failures as well as answers. The wait is for the whole network to be idle, so no other
    // transfer may be left running.
    HttpTransfer Fetch(HttpRequest request) {
        int completions = 0;
        const auto transfer = SendHttp(std::move(request), [&](const HttpTransfer&) { ++completions; });
        EXPECT_FALSE(transfer->IsDone());
        EXPECT_TRUE(WaitUntil([] { return !IsNetworkBusy(); }));
        EXPECT_EQ(completions, 1);
        return *transfer;
    }

    static std::string Resource(const std::string& name) {
        return Assets::Load<TextAsset>("Certificates/" + name)->Bytes();
    }

    // Accepts a server by comparing public keys, not whole certificates. The pinned certificate is
    // loaded once, when the check is made, and lives in the lambda.
    static CertificateCheck PinnedOnly() {
        return [pin = Certificate(Resource("ovix.cer"))](const Certificate& presented) {
            return presented.PublicKey() == pin.PublicKey();
        };
    }
};

TEST_F(HttpTest, EveryVerbCarriesItsBodyAndCredentialsAndUnpacksTheAnswer) {
    const std::string text(50'000, 'z');
    // The explicit length keeps the zero byte and what follows it. Without it the body would end
    // after the first letter.
    const std::string body("a\0b", 3);
    HttpServer server(TextAnswer(text));
    using enum HttpMethod;
    for (const HttpMethod method : {Get, Post, Put, Patch, Delete}) {
        const HttpTransfer transfer =
            Fetch({.method = method, .url = server.Url() + "a?b=c", .body = body, .credentials = {{"us", "er"}}});
        ASSERT_EQ(transfer.ErrorText(), "");
        // The body arrives unpacked, but the headers still say how it was sent.
        EXPECT_EQ(transfer.Response()->headers.Get("content-encoding"), "gzip");
        EXPECT_EQ(transfer.Response()->body, text);
        const support::ServedRequest served = server.Requests().back();
        EXPECT_EQ(served.method, HttpMethodName(method));
        EXPECT_EQ(served.target, "/a?b=c");
        // A body given with Get is not sent.
        EXPECT_EQ(served.body, method == Get ? "" : body);
        // This is the Base64 form of the user name and password joined by a colon, us:er.
        EXPECT_EQ(served.headers.Get("Authorization"), "Basic dXM6ZXI=");
        // No content type is made up for a body when the request names none.
        EXPECT_EQ(served.headers.Get("Content-Type"), "");
    }
    EXPECT_EQ(server.Requests().size(), 5u);
}

TEST_F(HttpTest, AFailingStatusIsStillAnAnswer) {
    const HttpServer server(TextAnswer("gone", 404));
    const HttpTransfer transfer = Fetch({.url = server.Url()});
    EXPECT_EQ(transfer.Response()->body, "gone");
    // Failure is for transfers that got no answer. ErrorText also covers an answer with a failing
    // status, which is why the two differ here.
    EXPECT_EQ(transfer.Failure(), "");
    EXPECT_EQ(transfer.ErrorText(), "404 Not Found");
}

TEST_F(HttpTest, AMisbehavingServerOrABadRequestEndsInAFailure) {
    // Promises 100 bytes, sends 4 and closes, so the body is known to be incomplete.
    const FaultyServer cut("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf", FaultyServer::Ending::Close);
    const FaultyServer stalling("", FaultyServer::Ending::Stall);
    // Gives no length and never stops sending, so only the limit on the response size can end this
    // transfer.
    const FaultyServer endless("HTTP/1.1 200 OK\r\n\r\n", FaultyServer::Ending::SendForEver);
    const HttpServer toFile({.status = 302, .headers = {{{"Location", "file:///etc/passwd"}}}});
    const HttpServer sound(TextAnswer("fine"));
    // The stalled requests have limits of 0.05 seconds to keep the test short. The https one never
    // gets past its handshake, so the connect limit ends it, while the plain one connects and then
    // waits for an answer. In the last request, the line break in the header value would otherwise
    // start a second header.
    const HttpRequest requests[] = {
        {.url = support::RefusingUrl()},
        {.url = cut.Url()},
        {.url = stalling.Url(), .timeoutSeconds = 0.05f},
        {.url = stalling.Url("https"), .connectTimeoutSeconds = 0.05f},
        {.url = endless.Url(), .maxResponseBytes = 1 << 20},
        {.url = toFile.Url()},
        {.url = "file:///etc/passwd"},
        {.url = "no address"},
        {.url = sound.Url(), .headers = {{{"Name", "x\r\nSmuggled: y"}}}},
    };
    for (const HttpRequest& request : requests) {
        const HttpTransfer transfer = Fetch(request);
        // There must be no partial response, even where some bytes had arrived.
        EXPECT_FALSE(transfer.Response()) << request.url;
        EXPECT_NE(transfer.Failure(), "") << request.url;
    }
}

TEST_F(HttpTest, ProgressIsReportedAndAnAbortedRequestNeverCompletes) {
    const FaultyServer server("HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nhalf", FaultyServer::Ending::Stall);
    int64_t reported = 0;
    // The completion handler fails the test if it is ever called, since an aborted request must
    // not complete.
    const auto transfer = SendHttp(
        {.url = server.Url()}, [](const HttpTransfer&) { ADD_FAILURE(); },
        [&](const HttpTransfer& running) { reported = running.BytesReceived(); });
    // Four of the promised eight bytes have come, so the progress is 4 / 8 = 0.5, which a float
    // holds exactly. The server then stalls, which keeps the transfer open for the abort.
    ASSERT_TRUE(WaitUntil([&] { return reported == 4 && transfer->Progress() == 0.5f; }));
    transfer->Abort();
    // Gives a wrongly queued completion the chance to run before the test ends.
    RunFrames();
    EXPECT_EQ(transfer->Failure(), "Request aborted");
    EXPECT_FALSE(IsNetworkBusy());
}

TEST_F(HttpTest, AnAnswerAwaitedAgainstADeadlineIsARequestUnderWayUntilItComes) {
    const FaultyServer server("HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nhalf", FaultyServer::Ending::Stall);
    const auto transfer = SendHttp({.url = server.Url()}, [](const HttpTransfer&) {});
    RunFrames();
    EXPECT_TRUE(IsNetworkBusy());
    // A request under way does not by itself count as an awaited answer. That takes the condition
    // handed to AwaitEachFrame below.
    EXPECT_FALSE(IsAnswerAwaited());
    bool answered = false;
    AwaitEachFrame([&] { return answered; });
    RunFrames(3);
    EXPECT_TRUE(IsAnswerAwaited());
    answered = true;
    // The condition is looked at as frames run, so the change shows only after another one.
    RunFrames();
    EXPECT_FALSE(IsAnswerAwaited());
    transfer->Abort();
    RunFrames();
    EXPECT_FALSE(IsNetworkBusy());
}

TEST_F(HttpTest, TheCertificateCheckAloneDecidesAndWithoutOneTheSystemDoes) {
    const HttpServer pinned(TextAnswer("secret"), Tls::Pinned);
    const HttpServer other(TextAnswer("secret"), Tls::Unpinned);
    EXPECT_EQ(Fetch({.url = pinned.Url(), .certificateCheck = PinnedOnly()}).ErrorText(), "");
    EXPECT_FALSE(Fetch({.url = other.Url(), .certificateCheck = PinnedOnly()}).Response());
    // Without a check the system decides, and it does not accept the test server's certificate.
    EXPECT_FALSE(Fetch({.url = pinned.Url()}).Response());
    // A check that throws counts as a refusal, and the exception does not reach the caller.
    const CertificateCheck throwing = [](const Certificate&) -> bool { throw Error("no"); };
    EXPECT_FALSE(Fetch({.url = pinned.Url(), .certificateCheck = throwing}).Response());
    // Of the three fetches from this server only the accepted one arrived as a request. The
    // refusals came before anything was sent.
    EXPECT_EQ(pinned.Requests().size(), 1u);
    EXPECT_EQ(other.Requests().size(), 0u);
}

TEST_F(HttpTest, AServerThatDemandsAClientCertificateGetsIt) {
    const HttpServer server(TextAnswer("welcome"), Tls::PinnedNeedsClient);
    HttpRequest request{.url = server.Url(), .certificateCheck = PinnedOnly()};
    // The server's certificate is accepted here, so the failure comes from the missing client
    // identity.
    EXPECT_FALSE(Fetch(request).Response());
    request.clientIdentity = ClientIdentity(Resource("client.p12"), "lomvar759?");
    EXPECT_EQ(Fetch(request).Response().value().body, "welcome");
    EXPECT_ERROR(ClientIdentity(Resource("client.p12"), "wrong"), "password");
    EXPECT_ERROR(Certificate(Resource("ovix.cer").substr(0, 100)), "not a certificate");
}

TEST_F(HttpTest, RequestsGoThroughTheProxy) {
    const HttpServer proxy(TextAnswer("relayed"));
    SetHttpProxy(proxy.Url());
    // Nothing accepts connections at this address, so the answer can only have come from the
    // proxy.
    EXPECT_EQ(Fetch({.url = support::RefusingUrl() + "x"}).Response().value().body, "relayed");
    // A proxy is sent the full address as its target, where a server gets just the path.
    EXPECT_EQ(proxy.Requests().at(0).target, support::RefusingUrl() + "x");
}

TEST_F(HttpTest, OnlyStreamingAssetsCanBeReadAsFiles) {
    const std::filesystem::path streaming = folder.Path() / "my streaming";
    StreamingAssets::SetPath(streaming);
    WriteFileAtomically(streaming / "Manifest", "{}");
    // This file exists next to the streaming folder, so the refusal of the path with two dots
    // below is not merely due to a missing file.
    WriteFileAtomically(folder.Path() / "private", "no");
    const std::string base = "file://" + streaming.string();
    EXPECT_EQ(Fetch({.url = base + "/Manifest"}).Response().value().body, "{}");
    // A missing file reads like a missing page, as an answer with status 404. A path that leads
    // out of the folder gets no answer at all.
    EXPECT_EQ(Fetch({.url = base + "/Absent"}).ErrorText(), "404 Not Found");
    EXPECT_FALSE(Fetch({.url = base + "/../private"}).Response());
}

using DatagramTest = support::EngineTest;

TEST_F(DatagramTest, AnExchangeGivesTheAnswerOrNone) {
    const support::UdpServer server([](const std::string& question) {
        return question == "ping" ? std::optional<std::string>("pong") : std::nullopt;
    });
    std::vector<std::optional<std::string>> answers;
    const auto exchange = [&](const std::string& host, const std::string& question, float timeout) {
        ResolveHost(host, [&](const std::vector<std::string>& addresses) {
            ExchangeDatagram(addresses.at(0), server.Port(), question, timeout,
                             [&](const auto& answer) { answers.push_back(answer); });
        });
        // Waiting here also keeps the question and the timeout alive, which the callbacks above
        // hold by reference.
        EXPECT_TRUE(WaitUntil([] { return !IsNetworkBusy(); }));
    };
    exchange("localhost", "ping", 60);
    // The server never answers this question, so the short timeout decides. The long one above
    // leaves a slow machine time to answer.
    exchange("127.0.0.1", "silence", 0.02f);
    EXPECT_THAT(answers, ElementsAre("pong", std::nullopt));
}

}  // namespace
}  // namespace engine
