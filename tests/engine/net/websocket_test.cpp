/*
 * Drives a WebSocket through connections that cannot succeed and checks what it tells its
 * handlers, its sender and the caller of its constructor. Reports is attached to a socket before
 * Connect, collects errors and close codes from the handlers, and lets the test wait for the close
 * before it reads them. Being declared ahead of the socket, it is destroyed after it.
 */
#include "engine/net/websocket.h"

#include <condition_variable>
#include <future>
#include <mutex>

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/text_asset.h"
#include "engine/base/error.h"
#include "support/engine_test.h"
#include "support/http_server.h"
#include "support/socket_servers.h"

namespace engine {
namespace {

using support::HttpServer;
using support::Tls;
using testing::HasSubstr;

/// What a socket reported, in order. It must outlive the socket, whose thread may still be inside a handler.
struct Reports {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> errors;
    std::vector<int> closes;

    void Watch(WebSocket& socket) {
        socket.OnError([this](const std::string& error) {
            const std::scoped_lock held(lock);
            errors.push_back(error);
        });
        socket.OnClose([this](int code, const std::string&) {
            {
                const std::scoped_lock held(lock);
                closes.push_back(code);
            }
            changed.notify_all();
        });
    }

    // Gives up quietly after ten seconds and leaves closes empty for the caller's next check to
    // fail on. The predicate also covers a close that came before the wait. The lists are read
    // without the lock afterwards, so an error has to be reported ahead of the close.
    void AwaitClose() {
        std::unique_lock held(lock);
        changed.wait_for(held, std::chrono::seconds(10), [this] { return !closes.empty(); });
    }
};

class WebSocketTest : public support::EngineTest {
protected:
    // The pin is loaded once and held by the check itself, which can thus outlive this call. With
    // accept false even the matching key is refused.
    static CertificateCheck Pinned(bool accept) {
        return [accept, pin = Certificate(Assets::Load<TextAsset>("Certificates/ovix.cer")->Bytes())](
                   const Certificate& presented) { return accept && presented.PublicKey() == pin.PublicKey(); };
    }

    // Drops the five letters of https and keeps the rest, from the colon on.
    static std::string WssOf(const HttpServer& server) { return "wss" + server.Url().substr(5); }
};

TEST_F(WebSocketTest, RefusesEveryServerWhoseKeyTheCheckDoesNotAccept) {
    HttpServer server(HttpResponse{.status = 404}, Tls::Pinned);
    for (const bool accept : {true, false}) {
        Reports reports;
        WebSocket socket(WssOf(server));
        socket.SetCertificateCheck(Pinned(accept));
        reports.Watch(socket);
        EXPECT_FALSE(socket.Connect());
        reports.AwaitClose();
        // 1006 is the protocol's code for a connection that ended without a close frame.
        ASSERT_EQ(reports.closes, std::vector<int>{1006});
        ASSERT_EQ(reports.errors.size(), 1u);
        // A pinned key passes TLS and fails only at the upgrade, which a plain web server refuses.
        EXPECT_THAT(reports.errors[0], HasSubstr(accept ? "WebSocket handshake" : "TLS handshake"));
    }
    // Without a check, the system's roots decide, and they know nothing of the build's throwaway authority.
    Reports reports;
    WebSocket socket(WssOf(server));
    reports.Watch(socket);
    EXPECT_FALSE(socket.Connect());
    reports.AwaitClose();
    EXPECT_THAT(reports.errors.at(0), HasSubstr("TLS handshake"));
}

TEST_F(WebSocketTest, AFailedConnectionClosesOnceAndFailsWhatWasSent) {
    Reports reports;
    WebSocket socket("ws" + support::RefusingUrl().substr(4));
    reports.Watch(socket);
    EXPECT_FALSE(socket.Connect());
    reports.AwaitClose();
    EXPECT_EQ(reports.closes, std::vector<int>{1006});
    EXPECT_FALSE(socket.IsAlive());
    EXPECT_FALSE(socket.Ping());

    std::promise<bool> sent;
    socket.SendAsync("{}", [&](bool success) { sent.set_value(success); });
    // Blocks until the callback has run, so a send that was dropped without an answer would hang
    // here.
    EXPECT_FALSE(sent.get_future().get());
    // A second close of a finished connection must not reach the handler again.
    socket.Close(1006, "Matchmaking timed out.");
    EXPECT_EQ(reports.closes.size(), 1u);
}

TEST_F(WebSocketTest, TakesOnlyWebSocketAddresses) {
    EXPECT_THROW(WebSocket("http://127.0.0.1/"), Error);
    EXPECT_THROW(WebSocket("ws://"), Error);
}

}  // namespace
}  // namespace engine
