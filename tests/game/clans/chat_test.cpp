/*
 * Takes the clan chat from the JSON of one line to a live connection with a broker. The message
 * tests write and read lines without a server. The others found a clan on a local server, then
 * drive ChatController, which keeps subscriptions and handlers, and ChatClient, which connects and
 * retries. Founding the clan already starts a connection, so a test that needs a clean start first
 * calls Disconnect and StopAllRoutines. The fixture counts connections, and the tests measure
 * against that count.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/base/files.h"
#include "engine/base/temporary_folder.h"
#include "game/campaign/region_list.h"
#include "game/clans/chat/chat_client.h"
#include "game/clans/chat/chat_controller.h"
#include "game/clans/chat/chat_message.h"
#include "game/clans/clans_interactor.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/time/app_date_time.h"
#include "game_support/game_test.h"
#include "game_support/services_content.h"
#include "services/server.h"
#include "squads_test.h"
#include "support/socket_servers.h"

namespace quorrel::Chat {
namespace {

using engine::Json;
using Type = ChatMessageObject::ChatMessageType;

/// The messages need the trusted clock, which needs the game.
class ChatMessageTest : public support::GameTest {
protected:
    ChatMessageTest() { StartApp(); }
};

TEST_F(ChatMessageTest, WritesALineInTheRoomsFormat) {
    ChatMessageObject line;
    line.type = static_cast<int>(Type::Normal);
    line.message = "hi";
    const Json player = Json::Object{{"public_id", "p9"}, {"name", "Pilot7"}, {"role", "Member"}};
    line.player = Game::Clans::ClanPlayerBrief(&player);
    const Json written = CreateMessageJson(line);
    std::vector<std::string> keys;
    // The keys are gathered in the order in which they were written, because the test fixes the
    // order and not just the set.
    for (const auto& [key, value] : written.AsObject()) {
        keys.push_back(key);
    }
    EXPECT_THAT(keys, testing::ElementsAre("id", "timestamp", "gameID", "type", "message", "player"));
    // 36 characters is the length of a GUID in its usual text with hyphens.
    EXPECT_EQ(written["id"].AsString().size(), 36u);
    EXPECT_EQ(written["gameID"].AsString(), "quorrel");
    EXPECT_EQ(written["player"].Dump(), R"({"publicID":"p9","name":"Pilot7","role":1})");
    // A tick is 100 nanoseconds, so 5,000,000 of them are half a second and one is the seventh
    // decimal. The fraction is written without trailing zeros and left out when it is zero.
    const auto at = [](int64_t extraTicks) {
        return engine::DateTime::FromTicks(
            engine::TryParseDateTime("2024-05-01T12:34:56Z")->ToUniversalTime().Ticks() + extraTicks,
            engine::DateTimeKind::Utc);
    };
    EXPECT_EQ(ChatTimestamp(at(5'000'000)), "2024-05-01T12:34:56.5Z");
    EXPECT_EQ(ChatTimestamp(at(0)), "2024-05-01T12:34:56Z");
    EXPECT_EQ(ChatTimestamp(at(1)), "2024-05-01T12:34:56.0000001Z");

    line.type = static_cast<int>(Type::ClanUpdated);
    EXPECT_EQ(CreateMessageJson(line).Find("message"), nullptr) << "only a player's line carries text";

    // Read back, the number that this game writes as a role names none.
    const ChatMessageObject back(written);
    ASSERT_TRUE(back.player);
    EXPECT_EQ(back.player->PublicId(), "p9");
    EXPECT_EQ(back.player->Role(), ClanRoles::None);
    EXPECT_EQ(back.message, "hi");
}

TEST_F(ChatMessageTest, ReadsWhateverIsPublishedWithoutFailing) {
    struct Case {
        const char* payload;
        int type;
        const char* message;
        bool player;
    };
    // A type is taken from text or cut down to a whole number ("7" gives 7, 1.9 gives 1), and an
    // unknown one such as 12 is kept. A message that is not text reads as empty, and a player that
    // is not an object as none. Valid JSON of another shape gives an empty line of type 0.
    for (const Case& example : std::initializer_list<Case>{
             {R"({"type":"7","player":{"publicID":"p2","membershipLevel":"Official"}})", 7, "", true},
             {R"({"type":1,"message":{"text":"hi"}})", 1, "", false},
             {R"({"type":1.9,"message":42,"player":"p2"})", 1, "", false},
             {R"({"type":12})", 12, "", false},
             {R"([1,2,3])", 0, "", false},
             {R"("just text")", 0, "", false},
         }) {
        const std::optional<ChatMessageObject> read = ParseMessageJson(example.payload);
        ASSERT_TRUE(read) << example.payload;
        EXPECT_EQ(read->type, example.type) << example.payload;
        EXPECT_EQ(read->message, example.message) << example.payload;
        EXPECT_EQ(read->player.has_value(), example.player) << example.payload;
    }
    // Text that is not JSON at all is the one case here without a result.
    EXPECT_FALSE(ParseMessageJson("not json {"));

    const ChatMessageObject event(Json::Parse(R"({"type":8,"timestamp":"2024-05-01T12:34:56.5Z",
        "player":{"publicID":"p2","name":"Bo","membershipLevel":"Official"},
        "clan":{"publicID":"c1","name":"Owls","autoJoin":true,"membershipCount":3,
                "metadata":{"country":"CN","emblem":"Emblem3","color":"Blue"}}})"));
    EXPECT_EQ(event.player->Role(), ClanRoles::Official);
    ASSERT_TRUE(event.clan);
    EXPECT_EQ(event.clan->ClanId(), "c1");
    EXPECT_TRUE(event.clan->AutoJoin());
    EXPECT_EQ(event.clan->MembersNum(), 3);
    EXPECT_EQ(event.clan->CountryCode(), "CN");
    // Both times are compared as universal time, so the result does not depend on the machine's
    // time zone.
    EXPECT_EQ(event.TimeStamp().ToUniversalTime().Ticks(),
              engine::TryParseDateTime("2024-05-01T12:34:56.5Z")->ToUniversalTime().Ticks());

    // Each payload is JSON inside a JSON string. Of the four entries, the one with an unreadable
    // payload and the bare number are skipped, and the other two keep their order.
    const std::vector<ChatMessage> history = ReadChatHistory(Json::Parse(
        R"([{"topic":"t","payload":"{\"type\":1,\"message\":\"b\"}"},{"topic":"t","payload":"nope"},7,
            {"topic":"t","payload":"{\"type\":1,\"message\":\"a\"}"}])"));
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].Message().message, "b");
    EXPECT_EQ(history[1].Topic(), "t");
    // An answer that is not a list counts as an empty history, not as an error.
    EXPECT_TRUE(ReadChatHistory(Json::Parse(R"({"rows":[]})")).empty());
}

/// The game with clans on, its player the owner of a clan on a real stand-in with its broker.
class ChatTest : public SquadsTest {
protected:
    explicit ChatTest(bool tls = false) {
        // The callback adds small versions of three content files to the folder it is given. Their
        // folders may not exist yet, so they are created before writing.
        StartWithSquads(false, tls, [](const std::filesystem::path& content) {
            for (const auto& [file, text] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"offers/banners.json", R"({"bundleId": "b", "banners": []})"},
                     {"tournament/rank_tiers.json", R"({"tiers": [{"first": 1}]})"},
                     {"pvp/tiers.json", R"({"tiers": [{"first": 1}]})"}}) {
                std::filesystem::create_directories((content / file).parent_path());
                engine::WriteFileAtomically(content / file, text);
            }
        });
        // Founding the clan connects the chat, and a slow run may be connected before the test begins.
        Controller().OnConnectedToChat.Add([this] { ++connections; });
        FoundOwls();
        // The topic is made from the clan's id, so it can be asked for only after the founding.
        topic = ChatClient::GetClanTopic(App::ClansInteractor()->ClanPlayer().Clan().Id());
    }

    ChatController& Controller() { return *App::ChatController(); }
    ChatClient& Client() { return *Controller().ChatClient(); }

    bool Until(const std::function<bool()>& done) { return WaitUntil(done, 30); }

    // Sets the state of the server's broker, such as stopped or running. The last character of the
    // URL, its slash, is cut off because httplib::Client takes a host without a path.
    void Broker(const std::string& state) {
        httplib::Client direct(server->Url().substr(0, server->Url().size() - 1));
        ASSERT_EQ(direct.Post("/control/broker", "state=" + state, "application/x-www-form-urlencoded")->status, 200);
    }

    std::string topic;
    int connections = 0;
};

TEST_F(ChatTest, SubscribesOnceConnectedAndHearsEachLineOnce) {
    ASSERT_FALSE(topic.empty());
    std::vector<std::string> lines;
    std::vector<size_t> histories;
    bool subscribed = false;
    // Founding the squad set the chat connecting, and a slow run may be connected by now: close it, so that what
    // follows is asked for before the connection.
    Client().Disconnect();
    Client().StopAllRoutines();
    RunFrames(1);
    // The founding may or may not have connected already, so what counts is the increase from
    // here.
    const int connectionsBefore = connections;
    Controller().SetOnMessageReceived(topic, [&](ChatMessage& message) { lines.push_back(message.Message().message); });
    Controller().SetOnHistoryReceived(topic, [&](std::vector<ChatMessage>& list) { histories.push_back(list.size()); });
    // Asked for before the connection, it waits for it.
    Controller().RegisterSubscription(topic, [&] { subscribed = true; });
    EXPECT_EQ(Controller().PublishSomething(topic, ChatMessageObject()), "") << "nothing goes out unconnected";

    Client().TryConnect();
    Client().TryConnect();  // no second attempt
    ASSERT_TRUE(Until([&] { return subscribed; }));
    EXPECT_EQ(connections, connectionsBefore + 1);
    // Subscribing delivers the room's history once, here an empty one because nothing has been
    // said yet.
    EXPECT_THAT(histories, testing::ElementsAre(0u));
    EXPECT_TRUE(Controller().IsSubscribedToTopic(topic));
    EXPECT_EQ(Client().GetUserName(), "quorrel:" + App::ClansInteractor()->ClanPlayer().PublicId());

    ChatMessageObject line;
    line.type = static_cast<int>(Type::Normal);
    line.message = "hello";
    const std::string id = Controller().PublishSomething(topic, line);
    EXPECT_FALSE(id.empty());
    ASSERT_TRUE(Until([&] { return !lines.empty(); }));
    // Half a second more gives a line delivered twice the time to show up.
    RunSeconds(0.5);
    EXPECT_THAT(lines, testing::ElementsAre("hello"));

    // A handler that fails is not handed the same line again.
    int failures = 0;
    // This replaces the first handler. The client has to survive the exception, log it and drop
    // the line; offering it again in a later frame would raise the count above 1.
    Controller().SetOnMessageReceived(topic, [&](ChatMessage&) {
        ++failures;
        throw std::runtime_error("a broken handler");
    });
    Controller().PublishSomething(topic, line);
    ASSERT_TRUE(Until([&] { return failures > 0; }));
    RunFrames(10);
    EXPECT_EQ(failures, 1);
    // The error is expected, so it is taken out of the log here.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("a broken handler")));

    // The history is the room's, newest first, once the services have kept both lines.
    httplib::Client direct(server->Url().substr(0, server->Url().size() - 1));
    const std::string history = "/history/" + topic + "?userid=" + Client().GetUserName() + "&limit=40";
    // The broker may deliver a line before the services have stored it. Asking the server directly
    // until both are there keeps the second history below from coming up short.
    ASSERT_TRUE(WaitUntil([&] {
        const auto answer = direct.Get(history);
        return answer && Json::Parse(answer->body).AsArray().size() == 2;
    }));
    // Unsubscribing is what makes the next subscription fetch the history again. The handlers stay
    // registered, so the second list, now with two lines, reaches the same vector.
    Controller().UnsubscribeFromTopic(topic);
    EXPECT_FALSE(Controller().IsSubscribedToTopic(topic));
    subscribed = false;
    Controller().RegisterSubscription(topic, [&] { subscribed = true; });
    ASSERT_TRUE(Until([&] { return subscribed; }));
    EXPECT_THAT(histories, testing::ElementsAre(0u, 2u));
}

TEST_F(ChatTest, ALostConnectionComesBackAndADisconnectStaysDisconnected) {
    Client().TryConnect();
    ASSERT_TRUE(Until([&] { return connections == 1; }));

    Broker("stopped");
    // The loss has to be noticed first. After that the client goes back to Starting by itself and
    // reaches the broker once it runs again, with no call from the test.
    ASSERT_TRUE(Until([&] { return !Client().IsConnected(); }));
    ASSERT_TRUE(Until([&] { return Client().State() == ChatClient::ConnectionState::Starting; }))
        << "retrying from the next frame, every 5 s";
    Broker("running");
    ASSERT_TRUE(Until([&] { return connections == 2; }));

    // Closed by the game, it stays closed, even in the middle of an attempt.
    Client().Disconnect();
    // Six seconds is longer than the 5 s between retries, so a retry that was still alive would
    // have shown itself.
    RunSeconds(6);
    EXPECT_EQ(Client().State(), ChatClient::ConnectionState::Disconnected);
    Broker("stopped");
    Client().StopAllRoutines();
    // With the broker stopped this attempt cannot succeed, so Disconnect meets the client while it
    // is still Starting.
    Client().TryConnect();
    RunFrames(5);
    EXPECT_EQ(Client().State(), ChatClient::ConnectionState::Starting);
    Client().Disconnect();
    Client().StopAllRoutines();
    EXPECT_EQ(Client().State(), ChatClient::ConnectionState::Disconnected);
    Broker("running");
    Client().TryConnect();
    // Exactly three: neither the time after the first Disconnect nor the interrupted attempt added
    // a connection.
    ASSERT_TRUE(Until([&] { return connections == 3; }));
}

TEST_F(ChatTest, ABrokerThatNeverAnswersEndsTheAttemptAtTheConnectLimitAndIsTriedAgain) {
    // Takes the connection and never answers the CONNECT.
    const support::FaultyServer silent("", support::FaultyServer::Ending::Stall);
    // Converting to a number and back drops the slash after the port: ":5123/" becomes 5123.
    const std::string port = std::to_string(std::stoi(silent.Url().substr(silent.Url().rfind(':') + 1)));
    // The server now answers chat.info with this body, which sends the client to the silent
    // listener.
    server->Fail("chat.info",
                 R"(body:{"chat_url":"127.0.0.1:)" + port + R"(","history_url":"","use_ssl":false,"is_auth":true})");
    // Founding the squad connected the chat: close it, and let its broker's address grow old.
    Client().Disconnect();
    Client().StopAllRoutines();
    // After a minute the client asks chat.info again. Sooner, it would go back to the broker that
    // it already knows.
    RunSeconds(61);
    // The founding's attempt logged these lines too: what counts is that this attempt logs them again.
    const int connecting = TimesLogged("Connecting to the mqtt broker...");
    const int attempting = TimesLogged("Attempting connection");
    const int failed = TimesLogged("Couudn't connect to mqtt broker");
    Client().TryConnect();
    ASSERT_TRUE(WaitUntil([&] { return TimesLogged("Connecting to the mqtt broker...") > connecting; }, 10));
    // The game's frames must go on while the broker keeps silent; a connect that blocked them
    // would fail here.
    EXPECT_TRUE(RunUntil([&] { return TimesLogged("Attempting connection") > attempting; }, 1))
        << "while the broker keeps it waiting";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitUntil([&] { return TimesLogged("Couudn't connect to mqtt broker") > failed; }, 15));
    // The lower bound shows that the attempt ended by its time limit and not by an early error.
    // The measuring starts after the attempt was seen in the log, so it covers slightly less than
    // the whole wait.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(7));
    EXPECT_TRUE(RunUntil([&] { return Client().State() == ChatClient::ConnectionState::Starting; }, 6))
        << "tried again 5 s later";
    EXPECT_FALSE(Client().IsConnected());
}

TEST_F(ChatTest, ABrokerAddressWithoutAPortIsAnUnknownFaultAndIsAskedForAgain) {
    server->Fail("chat.info", R"(body:{"chat_url":"127.0.0.1","history_url":"","use_ssl":false,"is_auth":true})");
    Client().Disconnect();
    Client().StopAllRoutines();
    // As above, the known address has to age before the client asks for the one without a port.
    RunSeconds(61);
    Client().TryConnect();
    ASSERT_TRUE(WaitUntil([&] { return Logged("chat connection fail unknow exception"); }, 10));
    // The client logs two kinds of connection fault, and a missing port must land in the unknown
    // kind alone. It stays in Starting, so it will try again.
    EXPECT_FALSE(Logged("chat connection fail know exception"));
    EXPECT_EQ(Client().State(), ChatClient::ConnectionState::Starting);
}

/// The same, with the chat info sending the game to the broker's TLS listener.
class ChatTlsTest : public ChatTest {
protected:
    // The flag goes through to StartWithSquads, which starts the server with TLS.
    ChatTlsTest() : ChatTest(true) {}
};

TEST_F(ChatTlsTest, ConnectsToABrokerWhoseKeyIsPinned) {
    Client().TryConnect();
    ASSERT_TRUE(Until([&] { return connections == 1; }));
    // Checked along with the connection, because a connection over the plain listener would
    // satisfy the other checks too.
    EXPECT_TRUE(Client().HostInfo().UseSsl);
    EXPECT_TRUE(Client().IsConnected());
}

}  // namespace
}  // namespace quorrel::Chat
