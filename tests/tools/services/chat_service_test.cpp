/*
 * Checks that what happens in a clan is published to its chat room over MQTT and kept in a history
 * served over HTTP. A Listener subscribes to the room as a game would, the tests change the clan
 * through HTTP calls, and the events heard are compared with those calls. Broker events arrive on
 * the client's threads, so the tests wait on a condition variable for them. The clan has to be
 * founded before its room is listened to, and the listener has to be subscribed before the calls
 * whose events it should hear.
 */
#include <condition_variable>
#include <mutex>

#include <gmock/gmock.h>

#include "engine/net/mqtt.h"
#include "stand.h"

namespace support {
namespace {

using namespace std::chrono_literals;

/// A member's game as the broker sees it: what reaches the clan's room. The client's threads may still be in a
/// handler as it goes, so what they write is shared with them.
struct Listener {
    // Everything here is guarded by lock; changed is signalled after each change, so waiters can
    // test their condition again.
    struct Heard {
        std::mutex lock;
        std::condition_variable changed;
        std::vector<engine::Json> events;
        bool subscribed = false;

        void Note(const std::function<void()>& change) {
            {
                // The change is made under the lock, so a waiter cannot miss it between testing
                // its condition and going to sleep. The notification follows the release, so the
                // woken thread need not wait for this one.
                const std::scoped_lock held(lock);
                change();
            }
            changed.notify_all();
        }
    };

    // Declared before the client and therefore destroyed after it; handlers hold copies of this
    // pointer, so the state lives as long as the last of them.
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    engine::MqttClient client{"p-listener", "quorrel:listener", "listener"};

    explicit Listener(const std::string& address, const std::string& topic) {
        // Connected once, before this is built.
        client.OnConnected([this, topic] { client.Subscribe(topic); });
        // Captures the shared pointer and not this, so a late call does not touch a destroyed
        // Listener. The inner lambda may capture by reference because Note runs it before
        // returning.
        client.OnSubscribed([heard = heard](int) { heard->Note([&] { heard->subscribed = true; }); });
        client.OnMessage([heard = heard](const std::string&, const std::string& payload) {
            heard->Note([&] { heard->events.push_back(engine::Json::Parse(payload)); });
        });
        // Splits at the last colon: "localhost:1883" gives the host "localhost" and the port 1883.
        const size_t colon = address.rfind(':');
        // Called after the handlers are set, so that neither the connection nor the subscription
        // can be reported before someone listens.
        client.Init(address.substr(0, colon), std::stoi(address.substr(colon + 1)), false, nullptr, [](auto) {});
        // The constructor returns once the subscription is confirmed, since events published
        // earlier could pass unheard. It uses EXPECT because GoogleTest's ASSERT macros return
        // from the function and cannot be used in a constructor.
        std::unique_lock held(heard->lock);
        EXPECT_TRUE(heard->changed.wait_for(held, 10s, [&] { return heard->subscribed; }));
    }

    /// The types of the events heard once `count` have come.
    std::vector<int64_t> Types(size_t count) {
        std::unique_lock held(heard->lock);
        // A timeout is not reported here: the events that did come are returned, and the caller's
        // comparison shows what is missing. Surplus events are returned too, so they fail the
        // comparison as well.
        heard->changed.wait_for(held, 10s, [&] { return heard->events.size() >= count; });
        std::vector<int64_t> types;
        for (const engine::Json& event : heard->events) {
            types.push_back(event["type"].AsInteger());
        }
        return types;
    }
};

class ChatServiceTest : public testing::Test {
protected:
    ChatServiceTest() { stand.Start(); }

    // Gives back the public id, by which clan calls name the member acted upon; the one who acts
    // is named by user id.
    std::string Register(const std::string& user, const std::string& name) {
        const auto result = stand.client->Post(
            "/pvp/players", R"({"player": {"user_id": ")" + user + R"(", "name": ")" + name + R"("}})",
            "application/json");
        return engine::Json::Parse(result->body)["player"]["public_id"].AsString();
    }

    httplib::Result Post(const std::string& path, const std::string& json) {
        return stand.client->Post(path, json, "application/json");
    }

    engine::Json GetJson(const std::string& path) { return engine::Json::Parse(stand.Get(path)->body); }

    Stand stand;
};

TEST_F(ChatServiceTest, MembersHearTheClansEventsAndReadThemBackNewestFirst) {
    const std::string owner = Register("ann-user", "Ann");
    const std::string member = Register("bo-user", "Bo");
    Register("cy-user", "Cy");
    const engine::Json info = GetJson("/pvp/clans/ann-user/chatinfo");
    EXPECT_EQ(info["use_ssl"].AsBool(), false);
    EXPECT_EQ(info["is_auth"].AsBool(), true);
    // The history address is handed out without the trailing slash that the server's own address
    // has.
    EXPECT_EQ(info["history_url"].AsString() + "/", stand.server->Url());
    EXPECT_EQ(stand.Get("/pvp/clans/nobody/chatinfo")->status, 404);

    ASSERT_EQ(Post("/pvp/clans", R"({"name": "Wolves", "ownerUserID": "ann-user", "autoJoin": false,
        "allowApplication": true, "metadata": {"emblem": "Emblem3", "color": "Red", "country": "CN",
        "description": "d"}})")
                  ->status,
              201);
    // Subscribed after the founding and before the application, so the application is the first
    // event heard.
    Listener room(info["chat_url"].AsString(), "chat/quorrel/room/c1");

    ASSERT_EQ(Post("/pvp/clans/c1/memberships/application", R"({"userID": "bo-user", "message": ""})")->status, 200);
    // One body serves approval, promotion and removal: Bo is the one acted upon, Ann the one who
    // acts.
    const std::string act = R"({"publicID": ")" + member + R"(", "requestorUserID": "ann-user"})";
    ASSERT_EQ(Post("/pvp/clans/c1/memberships/application/approve", act)->status, 200);
    ASSERT_EQ(Post("/pvp/clans/c1/memberships/promote", act)->status, 200);
    ASSERT_EQ(Post("/pvp/clans/c1/memberships/delete", act)->status, 200);
    // One event for each call, in order: application 7, approval 8, promotion 10, removal 12.
    EXPECT_THAT(room.Types(4), testing::ElementsAre(7, 8, 10, 12));
    {
        // Types has released the lock by now; the mutex is not recursive, so calling Types inside
        // this block would deadlock.
        const std::scoped_lock held(room.heard->lock);
        const engine::Json& approved = room.heard->events.at(1);
        EXPECT_EQ(approved["player"]["publicID"].AsString(), member);
        EXPECT_EQ(approved["player"]["membershipLevel"].AsString(), "Member");
        EXPECT_EQ(approved["requestor"]["publicID"].AsString(), owner);
        EXPECT_EQ(approved["clan"]["publicID"].AsString(), "c1");
        // The approval already counts Bo: Ann and he make 2.
        EXPECT_EQ(approved["clan"]["membershipCount"].AsInteger(), 2);
        EXPECT_EQ(approved["clan"]["metadata"]["emblem"].AsString(), "Emblem3");
        EXPECT_EQ(room.heard->events.at(3)["player"]["membershipLevel"].AsString(), "Official")
            << "as he was on leaving";
    }

    // Lines that members publish are kept too, whatever their shape.
    room.client.Publish("chat/quorrel/room/c1", "not json");
    // Nothing signals that the line has been stored, so the test gives the history time to receive
    // it.
    std::this_thread::sleep_for(300ms);
    const engine::Json history = GetJson("/history/chat/quorrel/room/c1?userid=quorrel:" + owner + "&limit=40");
    // Four events and the published line make five. Newest first, the line is entry 0 and the
    // application, the oldest, is entry 4; the founding left no entry.
    ASSERT_EQ(history.AsArray().size(), 5u);
    EXPECT_EQ(history.AsArray()[0]["payload"].AsString(), "not json");
    EXPECT_EQ(engine::Json::Parse(history.AsArray()[4]["payload"].AsString())["type"].AsInteger(), 7);
    EXPECT_EQ(history.AsArray()[4]["topic"].AsString(), "chat/quorrel/room/c1");
    // The same request as Ann's with Bo's public id: his removal closed the room's past to him as
    // well.
    EXPECT_EQ(stand.Get("/history/chat/quorrel/room/c1?userid=quorrel:" + member + "&limit=40")->status, 403)
        << "no longer a member";
}

TEST_F(ChatServiceTest, TheRoomsComeBackWithTheBroker) {
    Register("ann-user", "Ann");
    ASSERT_EQ(Post("/pvp/clans", R"({"name": "Wolves", "ownerUserID": "ann-user", "autoJoin": true,
        "allowApplication": true, "metadata": {"emblem": "Emblem3", "color": "Red", "country": "CN",
        "description": "d"}})")
                  ->status,
              201);
    const std::string address = GetJson("/pvp/clans/ann-user/chatinfo")["chat_url"].AsString();
    ASSERT_EQ(stand.client->Post("/control/broker", "state=stopped", "application/x-www-form-urlencoded")->status, 200);
    ASSERT_EQ(stand.client->Post("/control/broker", "state=running", "application/x-www-form-urlencoded")->status, 200);
    // The address must survive the restart, because games that were given it earlier connect to it
    // again.
    EXPECT_EQ(GetJson("/pvp/clans/ann-user/chatinfo")["chat_url"].AsString(), address);
    Listener room(address, "chat/quorrel/room/c1");
    std::this_thread::sleep_for(500ms);  // the services' own client is back within its period
    Register("bo-user", "Bo");
    ASSERT_EQ(Post("/pvp/clans/c1/memberships/application", R"({"userID": "bo-user", "message": ""})")->status, 200);
    // An application is announced as type 7 in this clan too, although it has autoJoin set.
    EXPECT_THAT(room.Types(1), testing::ElementsAre(7));
}

}  // namespace
}  // namespace support
