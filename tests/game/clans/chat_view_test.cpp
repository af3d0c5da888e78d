#include "game/clans/chat/chat_view.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/base/temporary_folder.h"
#include "engine/base/text.h"
#include "engine/net/mqtt.h"
#include "engine/scene/time.h"
#include "game/campaign/region_list.h"
#include "game/clans/chat/chat_client.h"
#include "game/clans/chat/chat_controller.h"
#include "game/clans/chat/chat_window.h"
#include "game/clans/chat/chat_window_view_item.h"
#include "game/clans/clans_interactor.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "services/server.h"
#include "squads_test.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel::Chat {
namespace {

using engine::Json;

/// The menus with squads on, the local player Ann the owner of a squad that asks for applications, its chat connected
/// on a real stand-in, and a stranger's client on the squad's room that publishes whatever it likes.
class ChatViewTest : public SquadsTest {
protected:
    ChatViewTest() {
        StartWithSquads(true);
        FoundOwls();
        Game::Clans::ClansInteractor& clans = *App::ClansInteractor();
        clans.GetClanInfo(clans.ClanPlayer().Clan().Id(), [](auto, auto) {});
        Settle();
        view = engine::Scenes::Find<ChatView>(engine::Inactive::Include);
        window = engine::Scenes::Find<ChatWindow>(engine::Inactive::Include);
        EXPECT_TRUE(WaitUntil(
            [this] { return view->Initialized() && App::ChatController()->IsSubscribedToTopic(view->Topic()); }, 30));
        // The room's history comes after the subscription, and lines published before it would meet it.
        EXPECT_TRUE(WaitUntil([this] { return Logged("Received history"); }, 30));
        Settle();
    }
    /// Publishes on the squad's room as any client on the broker could, and lets the game take it.
    void Publish(const std::string& payload) {
        SendAsStranger(payload);
        const size_t before = window->Rows().size();
        // A line shows within a few frames once it has come; what is skipped never shows.
        (void)WaitUntil([&] { return window->Rows().size() > before; }, 1);
        Settle();
    }
    /// Returns once the broker has taken the line: the stranger hears it back. A client let go at once after its
    /// publish may close before its thread has written it.
    void SendAsStranger(const std::string& payload) {
        const std::string address = App::ChatController()->ChatClient()->HostInfo().ChatServer;
        engine::MqttClient stranger("stranger", "quorrel:stranger", "guess");
        // The client's threads may still be in a handler as it goes: what they touch outlives this call.
        struct Heard {
            std::mutex lock;
            std::condition_variable changed;
            bool connected = false;
            bool subscribed = false;
            bool echoed = false;
        };
        const auto heard = std::make_shared<Heard>();
        const auto note = [heard](bool Heard::* what) {
            const std::scoped_lock held(heard->lock);
            (*heard).*what = true;
            heard->changed.notify_all();
        };
        const auto await = [heard](bool Heard::* what) {
            std::unique_lock held(heard->lock);
            return heard->changed.wait_for(held, std::chrono::seconds(10), [&] { return (*heard).*what; });
        };
        stranger.OnConnected([note] { note(&Heard::connected); });
        stranger.OnSubscribed([note](int) { note(&Heard::subscribed); });
        stranger.OnMessage([note, payload](const std::string&, const std::string& line) {
            if (line == payload) {
                note(&Heard::echoed);
            }
        });
        stranger.Init("127.0.0.1", std::stoi(address.substr(address.find(':') + 1)), false, nullptr, [](auto) {});
        ASSERT_TRUE(await(&Heard::connected));
        ASSERT_GT(stranger.Subscribe(view->Topic()), 0);
        ASSERT_TRUE(await(&Heard::subscribed));
        ASSERT_TRUE(stranger.Publish(view->Topic(), payload));
        ASSERT_TRUE(await(&Heard::echoed));
    }

    /// Runs the game until `done`. What it waits for takes the chat's retry delay in game time and the broker's answers
    /// in real time, so it gives up only once 30 seconds of both have passed, however slow the build.
    bool Eventually(const std::function<bool()>& done) {
        constexpr double LimitSeconds = 30;
        const double gameEnd = engine::Time::Real() + LimitSeconds;
        const auto realEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(LimitSeconds);
        for (; !done(); RunFrames()) {
            if (engine::Time::Real() >= gameEnd && std::chrono::steady_clock::now() >= realEnd) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    void Broker(const std::string& state) {
        httplib::Client direct(server->Url().substr(0, server->Url().size() - 1));
        ASSERT_EQ(direct.Post("/control/broker", "state=" + state, "application/x-www-form-urlencoded")->status, 200);
    }

    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const engine::Ref<ChatWindowViewItem>& row : window->Rows()) {
            texts.push_back(row->Owner().FindDescendant("Name")->Get<widgets::Label>()->Text() + ": " +
                            row->Owner().FindDescendant("Text")->Get<widgets::Label>()->Text());
        }
        return texts;
    }

    engine::Ref<ChatView> view;
    engine::Ref<ChatWindow> window;
};

TEST_F(ChatViewTest, WhateverAStrangerPublishesIsFilteredOrSkippedAndNeverRemovesThePlayer) {
    const std::string me = App::ClansInteractor()->ClanPlayer().PublicId();
    Publish(R"({"type":1,"message":"what the fuck","player":{"publicID":")" + me + R"(","name":"fuck you","role":1}})");
    Publish(R"({"type":1,"message":{"not":"a text"},"player":{"publicID":")" + me + R"(","name":"Cy"}})");
    // Events about a member that name none.
    for (const char* type : {"7", "10", "11", "12"}) {
        Publish(std::string(R"({"type":)") + type + "}");
    }
    Publish("not json at all");
    Publish(R"({"type":12,"player":{"publicID":")" + me + R"(","name":"Ann"}})");
    EXPECT_TRUE(App::ClansInteractor()->ClanPlayer().HasMembershipInClan()) << "a forged removal removes nobody";
    // On a slow build the line may come later than each publish waits for. The one whose text is no text shows
    // nothing, and is no row.
    EXPECT_TRUE(WaitUntil([&] { return !window->Rows().empty(); }, 10));
    EXPECT_THAT(Texts(), testing::ElementsAre("Ann: what the ***"));

    // A stranger's application, which the owner may answer.
    Publish(R"({"type":"7","player":{"publicID":"x2","name":"Dee"},"requestor":{"publicID":"x2"}})");
    // The row may come later than a publish waits for on a busy machine.
    ASSERT_TRUE(WaitUntil([&] { return window->Rows().size() == 2; }, 10)) << window->Rows().size();
    const ChatWindowViewItem& request = *window->Rows().back();
    EXPECT_EQ(request.ItemType(), ChatWindowViewItem::ChatItemType::ClanJoinRequest);
    EXPECT_TRUE(request.Owner().FindDescendant("Accept")->Get<widgets::Button>()->Enabled());
    EXPECT_THAT(Texts().back(), testing::HasSubstr("Dee"));
}

// A plain line shows only under the id of one of the squad's members: a stranger's, or one that names nobody, never.
TEST_F(ChatViewTest, APlainLineShowsOnlyUnderAMembersId) {
    const std::string me = App::ClansInteractor()->ClanPlayer().PublicId();
    Publish(R"({"type":1,"message":"buy gems here","player":{"publicID":"x1","name":"Ann"}})");
    Publish(R"({"type":1,"message":"nobody's","player":{"name":"Cy"}})");
    Publish(R"({"type":1,"message":"nobody's either"})");
    EXPECT_TRUE(WaitUntil([&] { return Logged("does not bear out"); }, 10));
    EXPECT_TRUE(Logged("names no sender"));
    EXPECT_TRUE(window->Rows().empty()) << Texts().front();

    // Under a member's id, the line shows the member's name in the squad's record, not the one that it gives.
    Publish(R"({"type":1,"message":"mine","player":{"publicID":")" + me + R"(","name":"Mallory"}})");
    ASSERT_TRUE(WaitUntil([&] { return !window->Rows().empty(); }, 10));
    EXPECT_THAT(Texts(), testing::ElementsAre("Ann: mine"));
}

// A line that shows nothing would be an empty row: one typed is not sent, and one that a member's id publishes is not
// shown, nor marked unread.
TEST_F(ChatViewTest, ALineThatShowsNothingIsNeitherSentNorShown) {
    const std::string me = App::ClansInteractor()->ClanPlayer().PublicId();
    const auto line = [&](const std::string& text) {
        return Json(Json::Object{
                        {"type", 1}, {"message", text}, {"player", Json::Object{{"publicID", me}, {"name", "Ann"}}}})
            .Dump();
    };
    for (const std::string text : {"\u200b\u200b\u200b", "   ", "\u202e\u2066", "\u00ad\u2060\t", ""}) {
        SCOPED_TRACE(testing::PrintToString(text));
        window->OnSendMessage(text);
        EXPECT_TRUE(window->CurrentMessageId().empty()) << "nothing sent";
        EXPECT_TRUE(window->Owner().FindDescendant("Send")->Get<widgets::Button>()->Enabled());
        Publish(line(text));
    }
    EXPECT_TRUE(WaitUntil([&] { return Logged("a chat line that shows nothing"); }, 10));
    Publish(line("\u200bhi\u200b"));
    ASSERT_TRUE(WaitUntil([&] { return !window->Rows().empty(); }, 10));
    EXPECT_THAT(Texts(), testing::ElementsAre("Ann: \u200bhi\u200b"));
}

TEST_F(ChatViewTest, ANewMembersLineShowsTheNameThatTheSquadsRecordGivesHim) {
    httplib::Client direct(server->Url().substr(0, server->Url().size() - 1));
    const auto post = [&](const std::string& path, const Json& body) {
        const auto answer = direct.Post(path, body.Dump(), "application/json");
        return answer ? answer->body : std::string();
    };
    const std::string bo = Json::Parse(post(
        "/pvp/players",
        Json::Object{{"player", Json::Object{{"user_id", "bo-user"}, {"name", "Bo"}}}}))["player"]["public_id"]
                               .AsString();
    const std::string squad =
        "/pvp/clans/" + App::ClansInteractor()->ClanPlayer().Clan().Id() + "/memberships/application";
    post(squad, Json::Object{{"userID", "bo-user"}, {"message", ""}});
    post(squad + "/approve", Json::Object{{"publicID", bo}, {"requestorUserID", App::PvpManager()->Player().UserId()}});

    Publish(R"({"type":1,"message":"hi all","player":{"publicID":")" + bo + R"(","name":"Mallory"}})");
    EXPECT_TRUE(WaitUntil([&] { return std::ranges::count(Texts(), "Bo: hi all") == 1; }, 10))
        << testing::PrintToString(Texts());
    EXPECT_THAT(Texts(), testing::Not(testing::Contains(testing::HasSubstr("Mallory"))));
}

// A service event shows only once the squad's record bears it out: anyone on the room may publish one.
TEST_F(ChatViewTest, ASquadEventShowsOnlyWhenTheSquadsRecordConfirmsIt) {
    const std::string me = App::ClansInteractor()->ClanPlayer().PublicId();
    for (const char* forged : {
             R"({"type":5})",
             R"({"type":5,"newOwner":{"publicID":"","name":""}})",
             R"({"type":5,"newOwner":{"publicID":"x4","name":"Dee","membershipLevel":"Owner"}})",
             R"({"type":10,"player":{"publicID":"x5","name":"Eve","membershipLevel":"Official"}})",
             R"({"type":8,"player":{"publicID":"x6","name":"Fay"}})",
         }) {
        Publish(forged);
    }
    EXPECT_TRUE(window->Rows().empty()) << Texts().front();
    EXPECT_TRUE(Logged("does not bear out"));

    Publish(R"({"type":5,"newOwner":{"publicID":")" + me + R"(","name":"Ann","membershipLevel":"Owner"}})");
    ASSERT_TRUE(WaitUntil([&] { return !window->Rows().empty(); }, 10));
    EXPECT_THAT(Texts(), testing::ElementsAre(testing::StartsWith("Ann: ")));
}

// No game writes a line longer than its input takes; one that comes is dropped before it is filtered or shown,
// while the frames go on at their pace.
TEST_F(ChatViewTest, ALineLongerThanAPlayerCanTypeIsDroppedWithoutHoldingUpAFrame) {
    std::string forged;
    while (forged.size() < 900 * 1024) {
        forged += "fuck you, ";
    }
    // The bound is in bytes: 40 KB of Chinese is far fewer characters than the bound's number of bytes.
    std::string chinese = R"({"type":1,"message":"hi","player":{"publicID":")" +
                          App::ClansInteractor()->ClanPlayer().PublicId() + R"(","name":"Ann"},"note":")";
    while (chinese.size() < 40 * 1024) {
        chinese += "好";
    }
    chinese += R"("})";
    const auto payloadDropped = [](const std::string& payload) {
        return fmt::format("Dropped a chat payload of {} bytes", payload.size());
    };
    const std::string longest = Json(Json::Object{{"type", 1}, {"message", forged}}).Dump();
    const struct {
        std::string payload, dropped;
    } cases[] = {
        {longest, payloadDropped(longest)},
        {chinese, payloadDropped(chinese)},
        {Json(Json::Object{{"type", 1}, {"message", std::string(121, 'a')}}).Dump(), "Dropped a chat line"},
        {Json(Json::Object{{"type", 7}, {"player", Json::Object{{"publicID", "x3"}, {"name", std::string(21, 'b')}}}})
             .Dump(),
         "Dropped a chat line's player name"},
    };
    for (const auto& [payload, dropped] : cases) {
        SendAsStranger(payload);
        double longestMs = 0;
        auto last = std::chrono::steady_clock::now();
        EXPECT_TRUE(WaitUntil(
            [&] {
                const auto now = std::chrono::steady_clock::now();
                longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
                return Logged(dropped);
            },
            20))
            << dropped;
        std::cout << "[ measure  ] " << payload.size() << " bytes: longest frame " << longestMs << " ms\n";
        EXPECT_LT(longestMs, 100) << dropped;
    }
    Publish(Json(Json::Object{{"type", 1},
                              {"message", std::string(120, 'a')},
                              {"player", Json::Object{{"publicID", App::ClansInteractor()->ClanPlayer().PublicId()},
                                                      {"name", "Cy"}}}})
                .Dump());
    EXPECT_THAT(Texts(), testing::ElementsAre("Ann: " + std::string(120, 'a'))) << "a line at the limit shows";
}

TEST_F(ChatViewTest, ASentLineWaitsForItsEchoAndTheListKeepsItsNewestRows) {
    window->OnSendMessage("first");
    const std::string sent = window->CurrentMessageId();
    EXPECT_FALSE(sent.empty());
    EXPECT_FALSE(window->Owner().FindDescendant("Send")->Get<widgets::Button>()->Enabled()) << "one line at a time";
    ASSERT_TRUE(WaitUntil([&] { return window->CurrentMessageId().empty(); }, 10));
    EXPECT_TRUE(window->Owner().FindDescendant("Send")->Get<widgets::Button>()->Enabled());
    EXPECT_THAT(Texts(), testing::ElementsAre("Ann: first"));

    ChatMessageObject line;
    line.type = static_cast<int>(ChatMessageObject::ChatMessageType::Normal);
    // The history asked for on opening may bring the line back once it has come.
    line.messageId = sent;
    line.message = "first";
    window->AddChatItem(ChatMessage(view->Topic(), line));
    EXPECT_THAT(Texts(), testing::ElementsAre("Ann: first"));

    line.messageId.clear();
    for (int i = 0; i < 55; ++i) {
        line.message = std::to_string(i);
        window->AddChatItem(ChatMessage(view->Topic(), line));
    }
    RunFrames(2);
    ASSERT_EQ(window->Rows().size(), 51u);
    EXPECT_EQ(Texts().front(), ": 4");
    EXPECT_EQ(Texts().back(), ": 54");
    // Also once newer lines have pushed it out of the list.
    line.messageId = sent;
    line.message = "first";
    window->AddChatItem(ChatMessage(view->Topic(), line));
    EXPECT_EQ(Texts().back(), ": 54");
}

// A line as long as the field allows, in Chinese, and a letter under 119 accents, each below a short line.
TEST_F(ChatViewTest, ARowGrowsToShowItsWholeLineAndKeepsAFewMarksOnALetter) {
    std::string longest;
    for (int i = 0; i < 60; ++i) {
        longest += "风向";
    }
    std::string piled = "e";
    for (int mark = 0; mark < 119; ++mark) {
        piled += "\u0301";
    }
    ChatMessageObject line;
    line.type = static_cast<int>(ChatMessageObject::ChatMessageType::Normal);
    for (const std::string& text : {std::string("short"), longest, std::string("short"), piled}) {
        line.message = text;
        window->AddChatItem(ChatMessage(view->Topic(), line));
    }
    window->Owner().SetActive(true);
    RunFrames(2);
    const std::vector<engine::Ref<ChatWindowViewItem>> rows = window->Rows();
    ASSERT_EQ(rows.size(), 4u);
    std::optional<engine::Rect> above;
    for (const engine::Ref<ChatWindowViewItem>& row : rows) {
        const auto& label = *row->Owner().FindDescendant("Text")->Get<widgets::Label>();
        const engine::Rect rect = row->Get<widgets::Widget>()->RectIn(nullptr);
        const engine::Rect text = label.RectIn(nullptr);
        EXPECT_FALSE(label.Overflows()) << label.Text();
        EXPECT_GE(text.y, rect.y);
        EXPECT_LE(text.YMax(), rect.YMax());
        if (above) {
            EXPECT_LE(rect.YMax(), above->y) << "rows overlap";
        }
        above = rect;
    }
    EXPECT_GT(rows[1]->Get<widgets::Widget>()->Height(), rows[0]->Get<widgets::Widget>()->Height());
    EXPECT_EQ(engine::ToUtf32(rows[3]->Owner().FindDescendant("Text")->Get<widgets::Label>()->PrintedText()).size(),
              4u);
}

// The broker sends the room's lines from the subscription on, and the history is asked for after it: a line said in
// between comes before the history, and still shows after the older lines, once, also when the history fails.
TEST_F(ChatViewTest, ALineSaidWhileTheHistoryIsOnItsWayShowsAfterTheHistoryOnce) {
    for (const char* text : {"one", "two"}) {
        window->OnSendMessage(text);
        ASSERT_TRUE(WaitUntil([&] { return window->CurrentMessageId().empty(); }, 10));
    }
    ASSERT_THAT(Texts(), testing::ElementsAre("Ann: one", "Ann: two"));
    // Said under the player's own id, which the squad's record names, from another of his devices.
    const std::string me = App::ClansInteractor()->ClanPlayer().PublicId();
    ChatClient& client = *App::ChatController()->ChatClient();
    const auto heard = std::make_shared<std::atomic<int>>(0);
    client.OnMessageReceived.Add(this, [heard](const std::string&, const std::string&) { ++*heard; });
    const auto connections = std::make_shared<int>(0);
    App::ChatController()->OnConnectedToChat.Add([connections] { ++*connections; });

    const struct {
        const char* line;
        const char* history;  // what the history route answers once the line has come
        std::vector<std::string> shown;
    } cases[] = {
        {"three", "stall:0", {"Ann: one", "Ann: two", "Ann: three"}},
        {"four", "500", {"Ann: four"}},
    };
    for (const auto& [line, history, shown] : cases) {
        // The connection comes back after a loss, and subscribes the room again; its history waits for the test.
        server->Fail("chat.history", "stall:600");
        const int before = *connections;
        Broker("stopped");
        ASSERT_TRUE(WaitUntil([&] { return !client.IsConnected(); }, 30));
        Broker("running");
        ASSERT_TRUE(Eventually([&] {
            return *connections > before && view->Initialized() &&
                   App::ChatController()->IsSubscribedToTopic(view->Topic());
        }));
        const int heardBefore = *heard;
        SendAsStranger(Json(Json::Object{{"id", std::string("line-") + line},
                                         {"type", 1},
                                         {"message", line},
                                         {"player", Json::Object{{"publicID", me}, {"name", "Bo"}}}})
                           .Dump());
        ASSERT_TRUE(WaitUntil([&] { return *heard > heardBefore; }, 10)) << line;
        RunFrames(5);
        server->Fail("chat.history", history);
        EXPECT_TRUE(WaitUntil([&] { return Texts() == shown; }, 30)) << testing::PrintToString(Texts());
        RunFrames(10);
        EXPECT_THAT(Texts(), testing::ElementsAreArray(shown)) << line;
        server->Fail("chat.history", "");
    }
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Error getting chat history")));
    client.OnMessageReceived.Remove(this);
}

}  // namespace
}  // namespace quorrel::Chat
