/*
 * Checks MqttClient against a real broker process or object started by the fixture and against
 * servers that refuse or stay silent. The client reports from its own threads, so handlers write
 * into Reports under a lock and the tests block in Await until the state they expect is there.
 * Init's outcome and the later connected or lost reports are separate signals, and several tests
 * turn on which of them arrives.
 */
#include "engine/net/mqtt.h"

#include <condition_variable>
#include <mutex>

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/text_asset.h"
#include "engine/base/files.h"
#include "services/broker.h"
#include "support/engine_test.h"
#include "support/http_server.h"
#include "support/socket_servers.h"

namespace engine {
namespace {

using Outcome = MqttClient::InitOutcome;
using namespace std::chrono_literals;

/// What one client reported, in order. The client's threads may still be inside a handler once the client is gone,
/// so what they write lies in a part that they share, which the members below name.
struct Reports {
    struct State {
        std::mutex lock;
        std::condition_variable changed;
        std::vector<Outcome> outcomes;
        int connected = 0;
        int lost = 0;
        std::vector<std::pair<std::string, std::string>> messages;
        std::vector<int> subscribed;

        // Makes a change under the lock and then wakes those waiting in Await. The lock is
        // released before the notification, so a woken thread need not wait for it again.
        void Note(const std::function<void()>& change) {
            {
                const std::scoped_lock held(lock);
                change();
            }
            changed.notify_all();
        }
    };

    // Must stay ahead of the references below, because members are initialised in the order of
    // their declaration and each reference is bound into this object.
    std::shared_ptr<State> state = std::make_shared<State>();
    std::mutex& lock = state->lock;
    std::vector<Outcome>& outcomes = state->outcomes;
    int& connected = state->connected;
    int& lost = state->lost;
    std::vector<std::pair<std::string, std::string>>& messages = state->messages;
    std::vector<int>& subscribed = state->subscribed;

    // Each handler holds its own copy of the shared pointer and never the Reports object, so a
    // late call writes into state that is still alive.
    void Watch(MqttClient& client) {
        client.OnConnected([state = state] { state->Note([&] { ++state->connected; }); });
        client.OnConnectionLost([state = state] { state->Note([&] { ++state->lost; }); });
        client.OnMessage([state = state](const std::string& topic, const std::string& payload) {
            state->Note([&] { state->messages.emplace_back(topic, payload); });
        });
        client.OnSubscribed([state = state](int id) { state->Note([&] { state->subscribed.push_back(id); }); });
    }

    MqttClient::InitCompletion Completion() {
        return [state = state](Outcome outcome) { state->Note([&] { state->outcomes.push_back(outcome); }); };
    }

    // Waits until the condition holds and returns false if it still does not when the patience
    // runs out. The condition runs with the lock held, so it can read the reports directly but
    // must not take the lock or call Note, which would block on itself.
    bool Await(const std::function<bool()>& done, std::chrono::milliseconds patience = 10s) {
        std::unique_lock held(state->lock);
        return state->changed.wait_for(held, patience, done);
    }
};

class MqttTest : public support::EngineTest {
protected:
    services::Broker& StartBroker() {
        _broker = std::make_unique<services::Broker>(
            services::BrokerOptions{.folder = _folder.Path(),
                                    .certificate = support::ServerCertificateFile("pinned.pem"),
                                    .key = support::ServerCertificateFile("pinned.key")});
        return *_broker;
    }

    static CertificateCheck Pinned(bool accept) {
        // With accept false, even the right certificate is refused, which lets a test reject a
        // server that would otherwise pass.
        return [accept, pin = Certificate(Assets::Load<TextAsset>("Certificates/ovix.cer")->Bytes())](
                   const Certificate& presented) { return accept && presented.PublicKey() == pin.PublicKey(); };
    }

    /// A client that has been accepted by the broker.
    std::unique_ptr<MqttClient> Connected(const std::string& id, Reports& reports, bool tls = false) {
        auto client = std::make_unique<MqttClient>(id, "quorrel:" + id, "secret-" + id);
        // The handlers are set before Init, so that no early report is lost.
        reports.Watch(*client);
        client->Init("127.0.0.1", tls ? _broker->TlsPort() : _broker->Port(), tls, tls ? Pinned(true) : nullptr,
                     reports.Completion());
        EXPECT_TRUE(reports.Await([&] { return reports.connected == 1; }))
            << id << " was not accepted: " << engine::ReadFile(_folder / "broker.log");
        // The outcome says only that connecting has begun. Acceptance by the broker is the
        // separate report awaited above.
        EXPECT_EQ(reports.outcomes, std::vector{Outcome::Connecting});
        return client;
    }

    // Declared before the broker, which works in this folder, so that it is destroyed after it.
    support::TemporaryFolder _folder;
    std::unique_ptr<services::Broker> _broker;
};

TEST_F(MqttTest, SubscribersGetEachLineOnceWithTheIdOfTheirSubscription) {
    StartBroker();
    for (const bool tls : {false, true}) {
        Reports first;
        Reports second;
        auto sender = Connected("p1", first, tls);
        auto listener = Connected("p2", second, tls);
        EXPECT_TRUE(sender->IsConnected());

        const int id = sender->Subscribe("chat/quorrel/room/c1");
        const int otherId = listener->Subscribe("chat/quorrel/room/c1");
        EXPECT_GT(id, 0);
        // Both subscriptions must be confirmed before anything is published, or the line could be
        // sent before the broker knows of a subscriber.
        ASSERT_TRUE(first.Await([&] { return !first.subscribed.empty(); }));
        ASSERT_TRUE(second.Await([&] { return !second.subscribed.empty(); }));
        EXPECT_EQ(first.subscribed, std::vector{id});
        EXPECT_EQ(second.subscribed, std::vector{otherId});

        const std::string line = R"({"type":1,"message":"你好"})";
        EXPECT_TRUE(sender->Publish("chat/quorrel/room/c1", line));
        EXPECT_TRUE(sender->Publish("chat/quorrel/room/other", "not for us"));
        for (Reports* reports : {&first, &second}) {
            ASSERT_TRUE(reports->Await([&] { return !reports->messages.empty(); }));
            // Leaves time for a second copy, or for the line of the other topic, to arrive and
            // break the exact comparison below.
            std::this_thread::sleep_for(200ms);
            const std::scoped_lock held(reports->lock);
            EXPECT_THAT(reports->messages, testing::ElementsAre(std::pair{"chat/quorrel/room/c1", line}));
        }

        EXPECT_GT(listener->Unsubscribe({"chat/quorrel/room/c1"}), 0);
        sender->Disconnect();
        EXPECT_FALSE(sender->IsConnected());
        EXPECT_FALSE(sender->Publish("chat/quorrel/room/c1", line));
        EXPECT_EQ(sender->Subscribe("chat/quorrel/room/c1"), -1);
        // A lost connection would be reported from another thread, so its absence can be checked
        // only after a pause.
        std::this_thread::sleep_for(300ms);
        const std::scoped_lock held(first.lock);
        EXPECT_EQ(first.lost, 0) << "a disconnect asked for is no lost connection";
    }
}

TEST_F(MqttTest, ARefusedConnectOrAStoppedBrokerIsALostConnection) {
    // Answers the CONNECT with a CONNACK that refuses it: not authorised.
    const support::FaultyServer refusing(std::string("\x20\x02\x00\x05", 4), support::FaultyServer::Ending::Stall);
    Reports refused;
    MqttClient stranger("p1", "quorrel:p1", "guessed");
    refused.Watch(stranger);
    // The port is what follows the last colon. The conversion stops at the first character that is
    // not a digit, so a path after it does no harm.
    stranger.Init("127.0.0.1", std::stoi(refusing.Url().substr(refusing.Url().rfind(':') + 1)), false, nullptr,
                  refused.Completion());
    ASSERT_TRUE(refused.Await([&] { return refused.lost == 1; }));
    // The network connection was made, so Init reports Connecting. The refusal comes later and
    // shows as a lost connection, without a connected report.
    EXPECT_EQ(refused.outcomes, std::vector{Outcome::Connecting});
    EXPECT_EQ(refused.connected, 0);
    EXPECT_FALSE(stranger.IsConnected());

    services::Broker& broker = StartBroker();
    Reports accepted;
    auto member = Connected("p1", accepted);
    broker.Stop();
    ASSERT_TRUE(accepted.Await([&] { return accepted.lost == 1; }));
    EXPECT_FALSE(member->IsConnected());

    Reports down;
    MqttClient late("p1", "quorrel:p1", "secret-p1");
    late.Init("127.0.0.1", broker.Port(), false, nullptr, down.Completion());
    ASSERT_TRUE(down.Await([&] { return !down.outcomes.empty(); }));
    // Nothing listens on the port any more, so the attempt fails within Init's own outcome instead
    // of starting to connect.
    EXPECT_EQ(down.outcomes, std::vector{Outcome::Error});
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(down.lost, 0);
}

TEST_F(MqttTest, TlsAcceptsOnlyWhatTheCallersCheckAccepts) {
    StartBroker();
    Reports reports;
    MqttClient client("p1", "quorrel:p1", "secret-p1");
    reports.Watch(client);
    client.Init("127.0.0.1", _broker->TlsPort(), true, Pinned(false), reports.Completion());
    ASSERT_TRUE(reports.Await([&] { return !reports.outcomes.empty(); }));
    // A refused certificate ends the attempt before the MQTT exchange, so the outcome is Error and
    // not Connecting.
    EXPECT_EQ(reports.outcomes, std::vector{Outcome::Error});
    EXPECT_EQ(reports.connected, 0);
}

TEST_F(MqttTest, AnAttemptThatHangsEndsAtTheConnectLimit) {
    // Each takes the TCP connection and never answers: the first the TLS handshake, the second the CONNECT.
    for (const bool tls : {true, false}) {
        const support::FaultyServer silent("", support::FaultyServer::Ending::Stall);
        const int port = std::stoi(silent.Url().substr(silent.Url().rfind(':') + 1));
        Reports reports;
        MqttClient client("p1", "quorrel:p1", "secret-p1");
        reports.Watch(client);
        const auto start = std::chrono::steady_clock::now();
        client.Init("127.0.0.1", port, tls, Pinned(true), reports.Completion());
        // With TLS the handshake hangs and the outcome itself comes late. Without it Connecting is
        // reported early, so the wait has to go on until the loss. The patience is above the
        // default to leave room beyond the limits checked below.
        ASSERT_TRUE(reports.Await([&] { return !reports.outcomes.empty() && (tls || reports.lost > 0); }, 12s));
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(reports.outcomes, std::vector{tls ? Outcome::Timeout : Outcome::Connecting});
        EXPECT_EQ(reports.lost, tls ? 0 : 1);
        // The lower bound shows that the limit ended the attempt and not some early failure. The
        // upper one shows that no second wait was added.
        EXPECT_GE(waited, 7900ms);
        EXPECT_LT(waited, 9500ms);
    }
}

TEST_F(MqttTest, DisconnectingDoesNotWaitForAHandlerThatIsBlocked) {
    StartBroker();
    Reports reports;
    auto client = Connected("p1", reports);
    // The handler goes on after the test, and what it touches with it.
    struct Game {
        std::mutex lock;
        std::atomic<bool> entered = false;
    };
    const auto game = std::make_shared<Game>();
    // Held until the end of the test, so the handler stops at its own lock for as long as the
    // client is being taken down.
    std::unique_lock held(game->lock);
    // The handler owns a share of the game, so the mutex outlives this function if the handler is
    // still running then.
    client->OnMessage([game](const std::string&, const std::string&) {
        game->entered = true;
        const std::scoped_lock waiting(game->lock);
    });
    client->Subscribe("t");
    ASSERT_TRUE(reports.Await([&] { return !reports.subscribed.empty(); }));
    client->Publish("t", "x");
    // The timing must not start before the handler has been entered, or the client could be gone
    // before there was anything to block it.
    while (!game->entered) {
        std::this_thread::sleep_for(10ms);
    }
    const auto start = std::chrono::steady_clock::now();
    client->ClearHandlers();
    client->Disconnect();
    // Destroying the client is part of the timed span, so the destructor must not wait for the
    // handler either.
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
    // Lets the blocked handler go on and finish.
    held.unlock();
}

}  // namespace
}  // namespace engine
